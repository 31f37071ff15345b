/*
 * Reads INSTAT/XML messages into TEnvelope structures in two ways. readFile streams the file
 * through InstatStream and collects every declaration it reports. readBytes decodes a byte buffer,
 * builds an XmlTree and walks it with readElement and the read* helpers. Failures set error and
 * errorDetail through fail, and errorText formats them. readBytes also keeps the decoded text and
 * the offset just after the root's start tag, which serviceText needs; readFile clears both, so
 * serviceText only succeeds after readBytes.
 */
#include "messages/instat_reader.h"

#include "messages/instat_stream.h"
#include "messages/xml_tree.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// Shorthand for the key mode that every name lookup in this file passes.
constexpr auto N = XmlElement::FullName;

QString val(const XmlElement &e, const char *name)
{
    return e.value(QLatin1String(name), N);
}

void readAddress(const XmlElement *e, TAddress &a)
{
    // A missing ADDRESS leaves the address as it was.
    if (!e)
        return;
    a.streetName = val(*e, "STREETNAME");
    a.postalCode = val(*e, "POSTALCODE");
    a.cityName = val(*e, "CITYNAME");
    a.phoneNumber = val(*e, "PHONENUMBER");
    a.faxNumber = val(*e, "FAXNUMBER");
    a.email = val(*e, "E-MAIL");
}

// The last child of a name (a repeated element: the last occurrence wins).
const XmlElement *last(const XmlElement &e, const char *name)
{
    const XmlElement *found = nullptr;
    for (const XmlElement &c : e.children)
        if (c.key(N) == QLatin1String(name))
            found = &c;
    return found;
}

void readParty(const XmlElement &e, TParty &p)
{
    p.partyType = e.attribute(QStringLiteral("PARTYTYPE"));
    p.partyRole = e.attribute(QStringLiteral("PARTYROLE"));
    p.partyId = val(e, "PARTYID");
    p.organizationUnit = val(e, "ORGANIZATIONUNIT");
    p.partyName = val(e, "PARTYNAME");
    readAddress(last(e, "ADDRESS"), p.Address);
    if (const XmlElement *c = last(e, "CONTACTPERSON")) {
        p.ContactPerson.contactPersonName = val(*c, "CONTACTPERSONNAME");
        readAddress(last(*c, "ADDRESS"), p.ContactPerson.Address);
    }
}

TItem readItem(const XmlElement &e)
{
    TItem item;
    item.itemNumber = val(e, "ITEMNUMBER");
    if (const XmlElement *cn8 = last(e, "CN8")) {
        item.CN8.CN8Code = val(*cn8, "CN8CODE");
        item.CN8.SUCode = val(*cn8, "SUCODE");
    }
    item.goodsDesription = val(e, "GOODSDESCRIPTION");
    item.MSConsDestCode = val(e, "MSCONSDESTCODE");
    item.countryOfOriginCode = val(e, "COUNTRYOFORIGINCODE");
    item.netMass = val(e, "NETMASS");
    item.quantityInSU = val(e, "QUANTITYINSU");
    item.invoicedAmount = val(e, "INVOICEDAMOUNT");
    if (const XmlElement *nt = last(e, "NATUREOFTRANSACTION")) {
        item.NatureOfTransaction.ACode = val(*nt, "NATUREOFTRANSACTIONACODE");
        item.NatureOfTransaction.BCode = val(*nt, "NATUREOFTRANSACTIONBCODE");
    }
    item.modeOfTransportCode = val(e, "MODEOFTRANSPORTCODE");
    item.regionCode = val(e, "REGIONCODE");
    if (const XmlElement *dt = last(e, "DELIVERYTERMS"))
        item.DeliveryTerms.TODCode = val(*dt, "TODCODE");
    item.partnerId = val(e, "PARTNERID");
    return item;
}

TDeclaration readDeclaration(const XmlElement &e)
{
    TDeclaration d;
    d.declarationID = val(e, "DECLARATIONID");
    d.referencePeriod = val(e, "REFERENCEPERIOD");
    d.PSIId = val(e, "PSIID");
    d.organizationUnit = val(e, "ORGANIZATIONUNIT");
    if (const XmlElement *party = last(e, "PARTY"))
        readParty(*party, d.Party);
    if (const XmlElement *f = last(e, "FUNCTION")) {
        d.Func.functionCode = val(*f, "FUNCTIONCODE");
        d.Func.previousDeclarationId = val(*f, "PREVIOUSDECLARATIONID");
    }
    d.declarationTypeCode = val(e, "DECLARATIONTYPECODE");
    d.flowCode = val(e, "FLOWCODE");
    d.currencyCode = val(e, "CURRENCYCODE");
    // Every ITEM child is read in full, so all items are kept in file order; any other repeated
    // child counts only once through last().
    for (const XmlElement &c : e.children)
        if (c.key(N) == QLatin1String("ITEM"))
            d.Item.append(readItem(c));
    d.totalNumberLines = val(e, "TOTALNUMBERLINES");
    d.totalNumberDetailedLines = val(e, "TOTALNUMBERDETAILEDLINES");
    return d;
}

} // namespace

bool InstatReader::fail(Error code, const QString &detail)
{
    error = code;
    errorDetail = detail;
    return false;
}

QString InstatReader::errorText() const
{
    QString text;
    switch (error) {
    case NoError:
        return {};
    case NoDocument:
    case NoRootElement:
        // Both structural cases share one message; the number in the line still tells them apart.
        text = tr("Chybná štruktúra XML súboru");
        break;
    case NoInstat:
        text = tr("Chýbajúci TAG INSTAT");
        break;
    case NoEnvelope:
        text = tr("Chýbajúci TAG ENVELOPE");
        break;
    case ParseError:
        text = tr("Chyba pri parsovaní XML súboru");
        break;
    case OtherError:
        text = tr("Iná chyba");
        break;
    case NoDeclaration:
        text = tr("Žiadne hlásenie");
        break;
    }
    // Example: NoEnvelope gives "Chyba: 4 - " and its message, followed by the detail in
    // parentheses when one was set.
    QString line = tr("Chyba: %1 - %2").arg(int(error)).arg(text);
    if (!errorDetail.isEmpty())
        line += QStringLiteral(" (") + errorDetail + QLatin1Char(')');
    return line;
}

bool InstatReader::readFile(const QString &path)
{
    // Read piece by piece: no copy of the whole file is held beside what is read from it.
    m_text.clear();
    // Cleared so that serviceText reports the file as not read after a streamed read; only
    // readBytes fills these.
    m_bodyStart = -1;
    m_dtd = false;
    QList<TDeclaration> declarations;
    InstatStream stream;
    // Keeps the items of every declaration; the stream's declaration number and item count are not
    // needed here.
    stream.keepItems = [](int) { return true; };
    // The declaration is moved out of the stream's buffer, which the stream resets right after
    // this callback.
    stream.onDeclaration = [&](int, TDeclaration &d, int) { declarations.append(std::move(d)); };
    const bool read = stream.readFile(path);
    // The error fields are copied whether or not reading succeeded. On failure the partly read
    // envelope is discarded.
    envelope = std::move(stream.envelope);
    error = stream.error;
    errorDetail = stream.errorDetail;
    if (!read) {
        envelope = TEnvelope();
        return false;
    }
    // The stream never adds declarations to its own envelope; they arrive only through
    // onDeclaration.
    envelope.Declaration = std::move(declarations);
    // The stream accepts an envelope with no declarations, so that case is caught here.
    if (envelope.Declaration.isEmpty())
        return fail(NoDeclaration);
    return true;
}

bool InstatReader::readBytes(const QByteArray &bytes)
{
    envelope = TEnvelope();
    error = NoError;
    errorDetail.clear();
    m_text.clear();
    m_bodyStart = -1;
    m_dtd = false;
    // InstatEncoding may strip a byte-order mark, so it must work on a copy of the const input.
    QByteArray data = bytes;
    const QByteArray encoding = InstatEncoding(data);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return fail(OtherError, tr("Neznáme kódovanie %1").arg(QString::fromLatin1(encoding)));
    const QString text = decoder.decode(data);
    // Checked after the whole buffer is decoded, which catches any byte sequence that is invalid
    // in the named encoding.
    if (decoder.hasError())
        return fail(OtherError, tr("Text nie je v kódovaní %1").arg(QString::fromLatin1(encoding)));
    const XmlTree tree = parseXmlTree(text);
    switch (tree.status) {
    case XmlTree::Empty:
        return fail(NoDocument);
    case XmlTree::NoRoot:
        return fail(NoRootElement);
    case XmlTree::Syntax:
        return fail(ParseError, tr("Riadok: \"%1\" - \"%2\"").arg(tree.line).arg(tree.message));
    case XmlTree::Ok:
        break;
    }
    // readElement resets envelope and error itself. On failure the text fields stay cleared.
    if (!readElement(*tree.root))
        return false;
    // Stored only after a successful walk, so m_bodyStart >= 0 means the last read was a good
    // readBytes.
    m_text = text;
    m_bodyStart = tree.rootContentStart;
    m_dtd = tree.dtd;
    return true;
}

std::optional<QString> InstatReader::serviceText(QString *problem) const
{
    // m_bodyStart < 0 covers both no read at all and a read by readFile. problem must not be null,
    // because every empty result writes to it.
    if (error != NoError || m_bodyStart < 0) {
        *problem = error != NoError ? errorText() : tr("Súbor nebol načítaný");
        return std::nullopt;
    }
    if (m_dtd) {
        *problem = tr("Súbor obsahuje deklaráciu typu dokumentu (DOCTYPE); taký súbor sa neodosiela");
        return std::nullopt;
    }
    // Example: <?xml ...?><INSTAT a="1"><ENVELOPE>... becomes <INSTAT><ENVELOPE>..., dropping the
    // declaration and the root's attributes.
    const QString text = QStringLiteral("<INSTAT>") + m_text.mid(m_bodyStart);
    // Re-parsing the shortened text catches prefixes whose declarations sat only on the dropped
    // root attributes.
    QXmlStreamReader check(text);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError()) {
        *problem = tr("Súbor bez hlavičky nie je správny XML dokument: %1").arg(check.errorString());
        return std::nullopt;
    }
    return text;
}

bool InstatReader::readElement(const XmlElement &root)
{
    envelope = TEnvelope();
    error = NoError;
    errorDetail.clear();
    if (root.key(N) != QLatin1String("INSTAT"))
        return fail(NoInstat);
    const XmlElement *env = root.child(QStringLiteral("ENVELOPE"), N);
    if (!env)
        return fail(NoEnvelope);
    envelope.envelopeId = val(*env, "ENVELOPEID");
    if (const XmlElement *dt = last(*env, "DATETIME")) {
        envelope.DateTime.date = val(*dt, "DATE");
        envelope.DateTime.time = val(*dt, "TIME");
    }
    envelope.softwareUsed = val(*env, "SOFTWAREUSED");
    envelope.numberOfDeclarations = val(*env, "NUMBEROFDECLARATIONS");
    for (const XmlElement &c : env->children) {
        const QString key = c.key(N);
        if (key == QLatin1String("PARTY")) {
            // PARTYTYPE CC, in any letter case, fills PartyCC; any other type or none fills
            // PartyPSI. A later party of the same kind overwrites the fields readParty sets.
            const bool cc = c.attribute(QStringLiteral("PARTYTYPE")).toUpper() == QLatin1String("CC");
            readParty(c, cc ? envelope.PartyCC : envelope.PartyPSI);
        } else if (key == QLatin1String("DECLARATION")) {
            envelope.Declaration.append(readDeclaration(c));
        }
    }
    if (envelope.Declaration.isEmpty())
        return fail(NoDeclaration);
    return true;
}

QByteArray InstatEncoding(QByteArray &head)
{
    // The mark is removed so that the decoder and the declaration match see only the text.
    if (head.startsWith("\xEF\xBB\xBF")) {
        head.remove(0, 3);
        return "UTF-8";
    }
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Only the first 200 bytes are searched, read as Latin-1. Example: <?xml version="1.0"
    // encoding='windows-1250'?> yields windows-1250. Without an encoding attribute, the ISO-8859-2
    // default is returned.
    const auto match = declaration.match(QString::fromLatin1(head.left(200)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray("ISO-8859-2");
}
