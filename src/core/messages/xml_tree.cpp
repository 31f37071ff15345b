/*
 * Reads XML text into an in-memory element tree with QXmlStreamReader, with namespace processing
 * turned off so that names keep their written prefixes. Parsing keeps a stack of pointers to the
 * open elements and a matching stack of flags that records whether each one already has its first
 * text run. It also notes whether anything besides whitespace was seen, which separates an empty
 * text from a prolog with no root. Lookups compare upper-cased names, either whole or after the
 * first colon. The destructor frees deep subtrees iteratively, so nesting depth never grows the
 * call stack.
 */
#include "messages/xml_tree.h"

#include <QXmlStreamReader>

XmlElement::~XmlElement()
{
    // A leaf has nothing to flatten.
    if (children.empty())
        return;
    // Each element popped from pending hands its children to pending before it is destroyed, so no
    // element is ever destroyed while it still holds children.
    std::vector<XmlElement> pending = std::move(children);
    while (!pending.empty()) {
        XmlElement last = std::move(pending.back());
        pending.pop_back();
        for (XmlElement &c : last.children)
            pending.push_back(std::move(c));
        // The moved-from children are cleared so that this element's own destructor returns at the
        // early check.
        last.children.clear();
    }
}

QString XmlElement::key(Naming naming) const
{
    if (naming == LocalName) {
        // With LocalName, "ns:Item" gives "ITEM"; with FullName it gives "NS:ITEM".
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            return name.mid(colon + 1).toUpper();
    }
    return name.toUpper();
}

const XmlElement *XmlElement::child(const QString &upperName, Naming naming) const
{
    for (const XmlElement &c : children)
        if (c.key(naming) == upperName)
            return &c;
    return nullptr;
}

QString XmlElement::value(const QString &upperName, Naming naming) const
{
    // Scans from the end, so the last matching child wins, whereas child() returns the first
    // match.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (it->key(naming) == upperName)
            return it->text;
    return {};
}

QString XmlElement::attribute(const QString &upperName) const
{
    // Compares the upper-cased qualified name as written, prefix included, and returns the first
    // match.
    for (const auto &[n, v] : attributes)
        if (n.toUpper() == upperName)
            return v;
    return {};
}

XmlTree parseXmlTree(const QString &text)
{
    XmlTree tree;
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    std::vector<XmlElement *> open;
    bool sawContent = false;
    bool textOpen = false; // the current element's first text run is still being read
    std::vector<bool> hasText;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // Any token other than text, including a child element or a comment, closes the current
        // text run, so "<a>x<b/>y</a>" gives a the text "x".
        if (token != QXmlStreamReader::Characters)
            textOpen = false;
        switch (token) {
        case QXmlStreamReader::StartElement: {
            sawContent = true;
            // raiseError makes atEnd() true, so the loop stops and the tree ends on the Syntax
            // path.
            if (open.size() >= size_t(kMaxXmlDepth)) {
                reader.raiseError(QStringLiteral("Elements are nested deeper than %1 levels.").arg(kMaxXmlDepth));
                break;
            }
            XmlElement element;
            element.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &a : reader.attributes())
                element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            if (open.empty()) {
                tree.root = std::move(element);
                // Right after a start tag is read, the character offset points just past that tag.
                tree.rootContentStart = reader.characterOffset();
                open.push_back(&*tree.root);
            } else {
                open.back()->children.push_back(std::move(element));
                // Only the innermost open element's children grow, and each open element is the
                // last child of its parent, so the pointers on the stack stay valid.
                open.push_back(&open.back()->children.back());
            }
            hasText.push_back(false);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            hasText.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root, such as whitespace in the prolog, is ignored and does not
            // count as content.
            if (open.empty())
                break;
            if (textOpen) {
                open.back()->text += reader.text();
            } else if (!hasText.back()) {
                hasText.back() = true;
                textOpen = true;
                open.back()->text = reader.text().toString();
            }
            break;
        case QXmlStreamReader::StartDocument:
            // The document start counts as content only when it carries an XML declaration with a
            // version.
            sawContent = sawContent || !reader.documentVersion().isEmpty();
            break;
        case QXmlStreamReader::DTD:
            tree.dtd = true;
            sawContent = true;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            sawContent = true;
            break;
        default:
            break;
        }
    }
    if (!reader.hasError()) {
        tree.status = XmlTree::Ok;
        return tree;
    }
    // If the text ends before any root is read, the result is NoRoot when something was seen (for
    // example only an XML declaration) and Empty for an empty or whitespace-only text.
    if (!tree.root && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        tree.status = sawContent ? XmlTree::NoRoot : XmlTree::Empty;
        return tree;
    }
    // Any other error drops the partial root and keeps the reader's position and message.
    tree.root.reset();
    tree.status = XmlTree::Syntax;
    tree.line = reader.lineNumber();
    tree.column = reader.columnNumber();
    tree.message = reader.errorString();
    return tree;
}
