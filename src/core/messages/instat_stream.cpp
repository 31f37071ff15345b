/*
 * Streams an INSTAT/XML file into TEnvelope values without building a tree. The file is read in 1
 * MiB chunks, decoded by the encoding InstatEncoding finds in the first chunk, and fed to a
 * QXmlStreamReader. A stack of Frame values records where each open element stands. The namesOf
 * tables say which children each context knows: a known element either resets the struct it starts
 * or collects a text value, which assign writes to its field at the end tag. Finished items and
 * declarations go to the onItem and onDeclaration callbacks, and keepItems decides whether items
 * stay in their declaration. The checks after the loop map the reader's final state to
 * InstatReader error codes.
 */
#include "messages/instat_stream.h"

#include "messages/xml_tree.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <vector>

namespace {

// Where an open element stands; Ignored covers unknown elements and everything inside them.
enum class Ctx {
    // Given to unknown elements. namesOf has no children for it, so nothing below such an element
    // is read.
    Ignored,
    // The INSTAT root; the loop recognises only its first ENVELOPE child.
    Root,
    Envelope,
    DateTime,
    // The two party contexts share one table of children. They differ only in which TParty the
    // start tag points party at.
    EnvelopeParty,
    DeclarationParty,
    // The two address contexts likewise differ only in which TAddress address points at.
    PartyAddress,
    Contact,
    ContactAddress,
    Declaration,
    Function,
    Item,
    Cn8,
    Nature,
    Delivery,
    // Value has no known children, so Value elements never nest and one value buffer is enough.
    Value, // a simple element whose first text is a value
};

// The member a Value element's text goes to. None is used for elements that open a context
// instead.
enum class Field {
    None,
    EnvelopeId,
    SoftwareUsed,
    NumberOfDeclarations,
    Date,
    Time,
    PartyId,
    OrganizationUnit,
    PartyName,
    StreetName,
    PostalCode,
    CityName,
    PhoneNumber,
    FaxNumber,
    Email,
    ContactPersonName,
    DeclarationId,
    ReferencePeriod,
    PsiId,
    DeclarationUnit,
    FunctionCode,
    PreviousDeclarationId,
    DeclarationTypeCode,
    FlowCode,
    CurrencyCode,
    TotalNumberLines,
    TotalNumberDetailedLines,
    ItemNumber,
    Cn8Code,
    SuCode,
    GoodsDescription,
    MsConsDestCode,
    CountryOfOriginCode,
    NetMass,
    QuantityInSu,
    InvoicedAmount,
    ACode,
    BCode,
    ModeOfTransportCode,
    RegionCode,
    PartnerId,
    TodCode,
};

// One known child: its upper-case name, the context it opens and, for a Value, the field it fills.
struct Name
{
    const char *upper;
    Ctx ctx;
    Field field = Field::None;
};

// The children each context knows.
const std::vector<Name> &namesOf(Ctx parent)
{
    // Returned for Ignored, Root and Value, so a lookup under them finds nothing; the root's
    // ENVELOPE is matched separately in read.
    static const std::vector<Name> none;
    static const std::vector<Name> envelope{{"ENVELOPEID", Ctx::Value, Field::EnvelopeId},
                                            {"DATETIME", Ctx::DateTime},
                                            {"PARTY", Ctx::EnvelopeParty},
                                            {"SOFTWAREUSED", Ctx::Value, Field::SoftwareUsed},
                                            {"DECLARATION", Ctx::Declaration},
                                            {"NUMBEROFDECLARATIONS", Ctx::Value, Field::NumberOfDeclarations}};
    static const std::vector<Name> dateTime{{"DATE", Ctx::Value, Field::Date}, {"TIME", Ctx::Value, Field::Time}};
    static const std::vector<Name> party{{"PARTYID", Ctx::Value, Field::PartyId},
                                         {"ORGANIZATIONUNIT", Ctx::Value, Field::OrganizationUnit},
                                         {"PARTYNAME", Ctx::Value, Field::PartyName},
                                         {"ADDRESS", Ctx::PartyAddress},
                                         {"CONTACTPERSON", Ctx::Contact}};
    static const std::vector<Name> address{
        {"STREETNAME", Ctx::Value, Field::StreetName}, {"POSTALCODE", Ctx::Value, Field::PostalCode},
        {"CITYNAME", Ctx::Value, Field::CityName},     {"PHONENUMBER", Ctx::Value, Field::PhoneNumber},
        {"FAXNUMBER", Ctx::Value, Field::FaxNumber},   {"E-MAIL", Ctx::Value, Field::Email}};
    static const std::vector<Name> contact{{"CONTACTPERSONNAME", Ctx::Value, Field::ContactPersonName},
                                           {"ADDRESS", Ctx::ContactAddress}};
    static const std::vector<Name> declaration{
        {"DECLARATIONID", Ctx::Value, Field::DeclarationId},
        {"REFERENCEPERIOD", Ctx::Value, Field::ReferencePeriod},
        {"PSIID", Ctx::Value, Field::PsiId},
        {"ORGANIZATIONUNIT", Ctx::Value, Field::DeclarationUnit},
        {"PARTY", Ctx::DeclarationParty},
        {"FUNCTION", Ctx::Function},
        {"DECLARATIONTYPECODE", Ctx::Value, Field::DeclarationTypeCode},
        {"FLOWCODE", Ctx::Value, Field::FlowCode},
        {"CURRENCYCODE", Ctx::Value, Field::CurrencyCode},
        {"ITEM", Ctx::Item},
        {"TOTALNUMBERLINES", Ctx::Value, Field::TotalNumberLines},
        {"TOTALNUMBERDETAILEDLINES", Ctx::Value, Field::TotalNumberDetailedLines}};
    static const std::vector<Name> function{{"FUNCTIONCODE", Ctx::Value, Field::FunctionCode},
                                            {"PREVIOUSDECLARATIONID", Ctx::Value, Field::PreviousDeclarationId}};
    static const std::vector<Name> item{{"ITEMNUMBER", Ctx::Value, Field::ItemNumber},
                                        {"CN8", Ctx::Cn8},
                                        {"GOODSDESCRIPTION", Ctx::Value, Field::GoodsDescription},
                                        {"MSCONSDESTCODE", Ctx::Value, Field::MsConsDestCode},
                                        {"COUNTRYOFORIGINCODE", Ctx::Value, Field::CountryOfOriginCode},
                                        {"NETMASS", Ctx::Value, Field::NetMass},
                                        {"QUANTITYINSU", Ctx::Value, Field::QuantityInSu},
                                        {"INVOICEDAMOUNT", Ctx::Value, Field::InvoicedAmount},
                                        {"NATUREOFTRANSACTION", Ctx::Nature},
                                        {"MODEOFTRANSPORTCODE", Ctx::Value, Field::ModeOfTransportCode},
                                        {"REGIONCODE", Ctx::Value, Field::RegionCode},
                                        {"DELIVERYTERMS", Ctx::Delivery},
                                        {"PARTNERID", Ctx::Value, Field::PartnerId}};
    static const std::vector<Name> cn8{{"CN8CODE", Ctx::Value, Field::Cn8Code}, {"SUCODE", Ctx::Value, Field::SuCode}};
    static const std::vector<Name> nature{{"NATUREOFTRANSACTIONACODE", Ctx::Value, Field::ACode},
                                          {"NATUREOFTRANSACTIONBCODE", Ctx::Value, Field::BCode}};
    static const std::vector<Name> delivery{{"TODCODE", Ctx::Value, Field::TodCode}};
    switch (parent) {
    case Ctx::Envelope:
        return envelope;
    case Ctx::DateTime:
        return dateTime;
    case Ctx::EnvelopeParty:
    case Ctx::DeclarationParty:
        return party;
    case Ctx::PartyAddress:
    case Ctx::ContactAddress:
        return address;
    case Ctx::Contact:
        return contact;
    case Ctx::Declaration:
        return declaration;
    case Ctx::Function:
        return function;
    case Ctx::Item:
        return item;
    case Ctx::Cn8:
        return cn8;
    case Ctx::Nature:
        return nature;
    case Ctx::Delivery:
        return delivery;
    default:
        return none;
    }
}

const Name *known(Ctx parent, QStringView name)
{
    // Case-insensitive, so <partyId> matches PARTYID. The first table entry with that name wins.
    for (const Name &n : namesOf(parent))
        if (name.compare(QLatin1String(n.upper), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// Finds an attribute by case-insensitive qualified name. An absent attribute gives an empty
// string.
QString attribute(const QXmlStreamAttributes &attributes, const char *upper)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName().compare(QLatin1String(upper), Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return {};
}

// One entry of the open-element stack, pushed at each start tag and popped at its end tag.
struct Frame
{
    Ctx ctx;
    Field field = Field::None;
    // Set at the first text run of a Value element, so later text does not replace it. Example:
    // <NETMASS>12<!--x-->3</NETMASS> keeps "12".
    bool hasText = false;
};

// 1 MiB per read, so the whole file is never held at once.
constexpr qint64 ChunkSize = 1 << 20;

} // namespace

// Always returns false, so callers can write return fail(...).
bool InstatStream::fail(InstatReader::Error code, const QString &detail)
{
    error = code;
    errorDetail = detail;
    return false;
}

bool InstatStream::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Cleared so that a failed open leaves no envelope from an earlier read.
        envelope = TEnvelope();
        return fail(InstatReader::OtherError, file.errorString());
    }
    return read(file);
}

bool InstatStream::read(QIODevice &device)
{
    // Every result field is reset, so one InstatStream can read several inputs in turn.
    envelope = TEnvelope();
    declarationCount = 0;
    error = InstatReader::NoError;
    errorDetail.clear();
    stopRequested = false;

    // The encoding: a UTF-8 byte-order mark, else the declaration's, else ISO-8859-2.
    QByteArray chunk = device.read(ChunkSize);
    // Strips a UTF-8 byte-order mark from this first chunk before it is decoded.
    const QByteArray encoding = InstatEncoding(chunk);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return fail(InstatReader::OtherError,
                    InstatReader::tr("Neznáme kódovanie %1").arg(QString::fromLatin1(encoding)));

    QXmlStreamReader reader;
    // With namespace processing off, qualifiedName carries any prefix exactly as written.
    reader.setNamespaceProcessing(false);
    std::vector<Frame> open;
    // Set by a start tag, a versioned declaration, a DTD, a comment or a processing instruction.
    // It tells NoRootElement apart from NoDocument.
    bool sawContent = false;
    bool sawRoot = false;
    bool rootIsInstat = false;
    bool sawEnvelope = false;
    // True while consecutive Characters tokens continue one text run of the current Value element.
    bool textOpen = false;
    QString value;
    // declaration and item are built in place while their elements are open, then handed out at
    // the end tag.
    TDeclaration declaration;
    TItem item;
    // The number of items in the current declaration. The item just ended is passed to onItem
    // counted from 1.
    int itemCount = 0;
    // Point into envelope or declaration at the party or address being filled; assign writes
    // through them.
    TParty *party = nullptr;
    TAddress *address = nullptr;
    // Decodes the pending chunk into the reader and reads the next one. Returns false at end of
    // input or on a decoding error. The decoder keeps state between calls, so a multi-byte
    // character split across chunks decodes correctly.
    const auto feed = [&]() -> bool {
        if (chunk.isEmpty())
            return false;
        reader.addData(decoder.decode(chunk));
        if (decoder.hasError())
            return fail(InstatReader::OtherError,
                        InstatReader::tr("Text nie je v kódovaní %1").arg(QString::fromLatin1(encoding)));
        // Reading ahead here means an empty chunk on the next call signals that the device is
        // exhausted.
        chunk = device.read(ChunkSize);
        return true;
    };
    // Party, contact and address fields are only known under contexts whose start tags set party
    // and address, so those pointers are set whenever such a field is assigned.
    const auto assign = [&](Field field, const QString &v) {
        switch (field) {
        case Field::None:
            break;
        case Field::EnvelopeId:
            envelope.envelopeId = v;
            break;
        case Field::SoftwareUsed:
            envelope.softwareUsed = v;
            break;
        case Field::NumberOfDeclarations:
            envelope.numberOfDeclarations = v;
            break;
        case Field::Date:
            envelope.DateTime.date = v;
            break;
        case Field::Time:
            envelope.DateTime.time = v;
            break;
        case Field::PartyId:
            party->partyId = v;
            break;
        case Field::OrganizationUnit:
            party->organizationUnit = v;
            break;
        case Field::PartyName:
            party->partyName = v;
            break;
        case Field::StreetName:
            address->streetName = v;
            break;
        case Field::PostalCode:
            address->postalCode = v;
            break;
        case Field::CityName:
            address->cityName = v;
            break;
        case Field::PhoneNumber:
            address->phoneNumber = v;
            break;
        case Field::FaxNumber:
            address->faxNumber = v;
            break;
        case Field::Email:
            address->email = v;
            break;
        case Field::ContactPersonName:
            party->ContactPerson.contactPersonName = v;
            break;
        case Field::DeclarationId:
            declaration.declarationID = v;
            break;
        case Field::ReferencePeriod:
            declaration.referencePeriod = v;
            break;
        case Field::PsiId:
            declaration.PSIId = v;
            break;
        case Field::DeclarationUnit:
            declaration.organizationUnit = v;
            break;
        case Field::FunctionCode:
            declaration.Func.functionCode = v;
            break;
        case Field::PreviousDeclarationId:
            declaration.Func.previousDeclarationId = v;
            break;
        case Field::DeclarationTypeCode:
            declaration.declarationTypeCode = v;
            break;
        case Field::FlowCode:
            declaration.flowCode = v;
            break;
        case Field::CurrencyCode:
            declaration.currencyCode = v;
            break;
        case Field::TotalNumberLines:
            declaration.totalNumberLines = v;
            break;
        case Field::TotalNumberDetailedLines:
            declaration.totalNumberDetailedLines = v;
            break;
        case Field::ItemNumber:
            item.itemNumber = v;
            break;
        case Field::Cn8Code:
            item.CN8.CN8Code = v;
            break;
        case Field::SuCode:
            item.CN8.SUCode = v;
            break;
        case Field::GoodsDescription:
            item.goodsDesription = v;
            break;
        case Field::MsConsDestCode:
            item.MSConsDestCode = v;
            break;
        case Field::CountryOfOriginCode:
            item.countryOfOriginCode = v;
            break;
        case Field::NetMass:
            item.netMass = v;
            break;
        case Field::QuantityInSu:
            item.quantityInSU = v;
            break;
        case Field::InvoicedAmount:
            item.invoicedAmount = v;
            break;
        case Field::ACode:
            item.NatureOfTransaction.ACode = v;
            break;
        case Field::BCode:
            item.NatureOfTransaction.BCode = v;
            break;
        case Field::ModeOfTransportCode:
            item.modeOfTransportCode = v;
            break;
        case Field::RegionCode:
            item.regionCode = v;
            break;
        case Field::PartnerId:
            item.partnerId = v;
            break;
        case Field::TodCode:
            item.DeliveryTerms.TODCode = v;
            break;
        }
    };

    // With an empty input nothing is fed, and the first readNext ends with a premature-end error
    // that the checks below turn into NoDocument.
    feed();
    while (error == InstatReader::NoError && !stopRequested) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid) {
            // Running out of data only ends parsing when no further chunk can be fed; otherwise
            // parsing resumes where it stopped.
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            break;
        }
        // Any other token ends the current text run.
        if (token != QXmlStreamReader::Characters)
            textOpen = false;
        switch (token) {
        case QXmlStreamReader::StartElement: {
            sawContent = true;
            // raiseError makes the next readNext return Invalid with a non-premature error, so the
            // loop ends and this is reported as ParseError.
            if (open.size() >= size_t(kMaxXmlDepth)) {
                reader.raiseError(QStringLiteral("Elements are nested deeper than %1 levels.").arg(kMaxXmlDepth));
                break;
            }
            if (open.empty()) {
                // The rest of a document under another root is still read to the end: a file that is
                // not well-formed reports that first.
                sawRoot = true;
                rootIsInstat = reader.qualifiedName().compare(QLatin1String("INSTAT"), Qt::CaseInsensitive) == 0;
                // A root other than INSTAT opens an Ignored frame, so its whole content is parsed
                // for well-formedness but not read.
                open.push_back({rootIsInstat ? Ctx::Root : Ctx::Ignored});
                break;
            }
            const Ctx parent = open.back().ctx;
            Frame frame{Ctx::Ignored};
            if (parent == Ctx::Root) {
                // Under the root only the first ENVELOPE is read; a second one, like any other
                // child, is ignored.
                if (!sawEnvelope &&
                    reader.qualifiedName().compare(QLatin1String("ENVELOPE"), Qt::CaseInsensitive) == 0) {
                    sawEnvelope = true;
                    frame.ctx = Ctx::Envelope;
                }
            } else if (const Name *n = known(parent, reader.qualifiedName())) {
                frame = {n->ctx, n->field};
            }
            // Starting a known element resets the struct it fills, so a repeated element replaces
            // the earlier one rather than merging with it.
            switch (frame.ctx) {
            case Ctx::Value:
                value.clear();
                break;
            case Ctx::DateTime:
                envelope.DateTime = TDateTimex();
                break;
            case Ctx::EnvelopeParty: {
                const QString type = attribute(reader.attributes(), "PARTYTYPE");
                // PARTYTYPE CC, in any letter case, selects PartyCC; anything else, or no
                // attribute, selects PartyPSI.
                party = type.toUpper() == QLatin1String("CC") ? &envelope.PartyCC : &envelope.PartyPSI;
                *party = TParty();
                party->partyType = type;
                party->partyRole = attribute(reader.attributes(), "PARTYROLE");
                break;
            }
            case Ctx::DeclarationParty:
                party = &declaration.Party;
                *party = TParty();
                party->partyType = attribute(reader.attributes(), "PARTYTYPE");
                party->partyRole = attribute(reader.attributes(), "PARTYROLE");
                break;
            case Ctx::PartyAddress:
                // party was set by the enclosing party frame, because ADDRESS is only known under
                // a party.
                address = &party->Address;
                *address = TAddress();
                break;
            case Ctx::Contact:
                party->ContactPerson = TContactPerson();
                break;
            case Ctx::ContactAddress:
                address = &party->ContactPerson.Address;
                *address = TAddress();
                break;
            case Ctx::Declaration:
                declaration = TDeclaration();
                itemCount = 0;
                break;
            case Ctx::Function:
                declaration.Func = TFunction();
                break;
            case Ctx::Item:
                item = TItem();
                break;
            case Ctx::Cn8:
                item.CN8 = TCN8();
                break;
            case Ctx::Nature:
                item.NatureOfTransaction = TNatureOfTransaction();
                break;
            case Ctx::Delivery:
                item.DeliveryTerms = TDeliveryTerms();
                break;
            default:
                break;
            }
            open.push_back(frame);
            break;
        }
        case QXmlStreamReader::EndElement: {
            // The reader only reports an end tag that matches an open start tag, so the stack is
            // never empty here.
            const Frame frame = open.back();
            open.pop_back();
            if (frame.ctx == Ctx::Value) {
                // Example: <NETMASS> 12 </NETMASS> assigns " 12 " untrimmed. An empty element
                // assigns an empty string, because value was cleared at its start.
                assign(frame.field, value);
            } else if (frame.ctx == Ctx::Item) {
                ++itemCount;
                // declarationCount + 1 is the 1-based number of the declaration still open. onItem
                // sees that declaration as read so far.
                if (onItem)
                    onItem(declarationCount + 1, itemCount, declaration, item);
                // Without keepItems no item is kept. The next ITEM start resets item whether or
                // not it was moved from.
                if (keepItems && keepItems(declarationCount + 1))
                    declaration.Item.append(std::move(item));
            } else if (frame.ctx == Ctx::Declaration) {
                ++declarationCount;
                // onDeclaration may move from declaration, which is reset right after.
                if (onDeclaration)
                    onDeclaration(declarationCount, declaration, itemCount);
                declaration = TDeclaration();
            } else if (frame.ctx == Ctx::DeclarationParty || frame.ctx == Ctx::EnvelopeParty) {
                // After a declaration party, party stays on declaration.Party; after an envelope
                // party, it becomes null.
                party = frame.ctx == Ctx::DeclarationParty ? &declaration.Party : nullptr;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty() && open.back().ctx == Ctx::Value) {
                Frame &frame = open.back();
                // Joins text that arrives as several Characters tokens with no other token between
                // them.
                if (textOpen) {
                    value += reader.text();
                } else if (!frame.hasText) {
                    frame.hasText = true;
                    textOpen = true;
                    value = reader.text().toString();
                }
            }
            break;
        case QXmlStreamReader::StartDocument:
            // A declaration with a version counts as content, so a file holding only that reports
            // NoRootElement rather than NoDocument.
            sawContent = sawContent || !reader.documentVersion().isEmpty();
            break;
        case QXmlStreamReader::DTD:
            sawContent = true;
            // The DTD is only reported to onDtd; nothing in it is used here.
            if (onDtd)
                onDtd();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            sawContent = true;
            break;
        default:
            break;
        }
        // Once the root has closed, the reader is at its end, and the loop stops instead of asking
        // for more data.
        if (reader.atEnd() && !reader.hasError())
            break;
    }
    // A stop also returns false but leaves error as NoError, so callers can tell a stop from a
    // failure.
    if (error != InstatReader::NoError || stopRequested)
        return false;
    if (reader.hasError()) {
        // A premature end with no root means the input ran out: NoRootElement if a declaration,
        // comment or similar came first, otherwise NoDocument.
        if (!sawRoot && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(sawContent ? InstatReader::NoRootElement : InstatReader::NoDocument);
        // Any other reader error, including the depth limit, is reported with its line number.
        return fail(InstatReader::ParseError,
                    InstatReader::tr("Riadok: \"%1\" - \"%2\"").arg(reader.lineNumber()).arg(reader.errorString()));
    }
    if (!sawRoot)
        return fail(sawContent ? InstatReader::NoRootElement : InstatReader::NoDocument);
    if (!rootIsInstat)
        return fail(InstatReader::NoInstat);
    // An INSTAT root without ENVELOPE fails here; an envelope without declarations still returns
    // true.
    if (!sawEnvelope)
        return fail(InstatReader::NoEnvelope);
    return true;
}
