#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// A small in-memory element tree read with QXmlStreamReader (no DTD processing, no external
// entities). The readers of answers and of message files walk it by their own naming rules.
struct XmlElement
{
    // How names are compared: both upper-case; LocalName first drops everything up to the first ":".
    enum Naming { FullName, LocalName };

    QString name; // as written, prefix included
    QString text; // the first text child, not trimmed; empty when there is none
    QList<std::pair<QString, QString>> attributes;
    std::vector<XmlElement> children;

    XmlElement() = default;
    XmlElement(const XmlElement &) = default;
    XmlElement(XmlElement &&) noexcept = default;
    XmlElement &operator=(const XmlElement &) = default;
    XmlElement &operator=(XmlElement &&) noexcept = default;
    // Frees the subtree without recursion, however deep it is.
    ~XmlElement();

    QString key(Naming naming) const;
    // The first child with the name (upper-case), or nullptr.
    const XmlElement *child(const QString &upperName, Naming naming) const;
    // The text of the last child with the name, or empty.
    QString value(const QString &upperName, Naming naming) const;
    // An attribute compared by its upper-cased full name; empty when missing.
    QString attribute(const QString &upperName) const;
};

struct XmlTree
{
    enum Status {
        Ok,
        Empty,  // no content at all: no document
        NoRoot, // a prolog without a root element
        Syntax  // not well-formed
    };
    Status status = Empty;
    std::optional<XmlElement> root;
    qint64 line = 0;
    qint64 column = 0;
    QString message;
    bool dtd = false;             // the text carries a document type declaration
    qint64 rootContentStart = -1; // the character offset just after the root's start tag
};

// Elements nested deeper than this are refused as not well-formed (a message is a few levels deep).
inline constexpr int kMaxXmlDepth = 256;

XmlTree parseXmlTree(const QString &text);
