#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

struct XmlElement;

// An INSTAT/XML message read into memory. Every value is kept as the text found in the file.
struct TAddress
{
    QString streetName, postalCode, cityName, phoneNumber, faxNumber, email;
};

struct TContactPerson
{
    QString contactPersonName;
    TAddress Address;
};

struct TParty
{
    QString partyType, partyRole, partyId, partyName, organizationUnit;
    TAddress Address;
    TContactPerson ContactPerson;
};

struct TDateTimex
{
    QString date, time;
};

struct TCN8
{
    QString CN8Code, SUCode;
};

struct TNatureOfTransaction
{
    QString ACode, BCode;
};

struct TDeliveryTerms
{
    QString TODCode;
};

struct TFunction
{
    QString functionCode, previousDeclarationId;
};

struct TItem
{
    QString itemNumber;
    TCN8 CN8;
    QString goodsDesription;
    QString MSConsDestCode, countryOfOriginCode, netMass, quantityInSU, invoicedAmount;
    TNatureOfTransaction NatureOfTransaction;
    QString modeOfTransportCode, regionCode, partnerId;
    TDeliveryTerms DeliveryTerms;
};

struct TDeclaration
{
    QString declarationID, referencePeriod, PSIId, organizationUnit;
    TParty Party;
    TFunction Func;
    QString declarationTypeCode, flowCode, currencyCode;
    QList<TItem> Item;
    QString totalNumberLines, totalNumberDetailedLines;
};

struct TEnvelope
{
    QString envelopeId, softwareUsed, numberOfDeclarations;
    TDateTimex DateTime;
    TParty PartyCC, PartyPSI;
    QList<TDeclaration> Declaration;
};

// The encoding of a message whose first bytes are head: UTF-8 after a byte-order mark (which is removed
// from head), else the one its XML declaration names, else ISO-8859-2.
QByteArray InstatEncoding(QByteArray &head);

// Reads INSTAT/XML messages: the file's bytes are decoded by the encoding its declaration names
// (ISO-8859-2 when it names none; a UTF-8 byte-order mark is skipped in memory, the file is never
// changed), no DTD or external entity is resolved, and names compare upper-cased without namespaces.
class InstatReader
{
    Q_DECLARE_TR_FUNCTIONS(InstatReader)
public:
    enum Error {
        NoError = 0,
        NoDocument = 1,
        NoRootElement = 2,
        NoInstat = 3,
        NoEnvelope = 4,
        ParseError = 5,
        OtherError = 6,
        NoDeclaration = 7
    };

    TEnvelope envelope;
    Error error = NoError;
    QString errorDetail;

    bool readFile(const QString &path);
    bool readBytes(const QByteArray &bytes);
    // Walks an already parsed INSTAT element (for example one carried inside a SOAP body).
    bool readElement(const XmlElement &root);

    // "Chyba: %d - %s" with the detail in parentheses when there is one; empty without an error.
    QString errorText() const;

    // The text the web service takes for the file just read by readBytes: the file's own text after the
    // root's start tag behind a bare "<INSTAT>" (the XML declaration and the root's attributes are
    // dropped). Nothing, with the reason in problem, when the file was not read or cannot travel that
    // way (a document type declaration, or prefixes that only the root declared).
    std::optional<QString> serviceText(QString *problem) const;

private:
    bool fail(Error code, const QString &detail = {});
    QString m_text;
    qint64 m_bodyStart = -1;
    bool m_dtd = false;
};
