#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <memory>

class QNetworkAccessManager;

// One request to the authority's web service.
struct Tsvc_request
{
    QString action;    // "UploadXML", "GetDeliveryStatusByID" or "GetCompleteDeliveryStatus"
    QString uName;     // portal user (HTTP Basic authentication)
    QString uPassword; // portal password
    QString uDic;      // VAT number of the current reporting unit (header X-Custom-Data)
    bool utoSave = false;
    QString description; // UploadXML: file name of the message without folder
    int ID = 0;          // GetDeliveryStatusByID: the upload identifier
    QString genXML;      // UploadXML: the message text (CR LF lines)
    bool MsParser = false;
};

// One delivery report row.
struct Tsvc_response_data
{
    QString fName;
    QString fNameOrig;
    QDateTime uDate; // invalid when missing or not parseable
    QDateTime pDate;
    QString status;
    QString details;
};

struct Tsvc_response
{
    int resultCode = 0;
    QString resultMsg;
    int ID = 0;
    QList<Tsvc_response_data> Data;
};

// The HTTP connection the caller lends to the client: where the service is, how it is reached
// (proxy, time-outs) and which extra CA certificate is trusted besides the system's.
class SvcConnection
{
public:
    SvcConnection();
    ~SvcConnection();
    SvcConnection(const SvcConnection &) = delete;
    SvcConnection &operator=(const SvcConnection &) = delete;

    QString host;   // host[:port] of the portal
    QString caFile; // extra CA certificate (PEM) to trust; empty for the system's only
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 10000;
    int overallTimeoutMs = 120000;            // the whole exchange, however the server trickles its answer
    qint64 maxAnswerBytes = 8 << 20;          // a longer answer is abandoned
    static constexpr int kErrorExcerpt = 200; // characters of an error body shown to the user
    QByteArray userAgent = "Kolvex";
    QByteArray accept = "text/html, */*";
    QString proxyUser; // answered whenever the proxy asks for authentication
    QString proxyPassword;
    void setProxy(const QNetworkProxy &proxy);

    QNetworkAccessManager &manager() { return *m_manager; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// The client of the authority's SOAP service: builds the envelope of one operation, posts it over
// HTTPS and parses the answer or the fault. Every failure ends in svcXMLErrorStr; the caller decides
// success by an empty svcXMLErrorStr and a non-zero svcResponse.resultCode.
class Tsvc_client
{
    Q_DECLARE_TR_FUNCTIONS(Tsvc_client)
public:
    QString svcXMLErrorStr;
    Tsvc_response svcResponse;

    void SendServiceRequest(const Tsvc_request &request, SvcConnection &http);
    static QString StatusToSK(const QString &status);

    // The pieces of an exchange, public for the service stand-in and the tests.
    static QString serviceNamespace(const QString &host);
    static int operationNumber(const QString &action);
    static QByteArray buildBody(const Tsvc_request &request, const QString &host);
    // Parses an answer text; faultMode looks for the SOAP fault instead of the response element.
    void parseAnswer(const QByteArray &answer, bool faultMode);
    // Starts afresh for the action and parses an answer to it.
    void parseAnswerFor(const QString &action, const QByteArray &answer, bool faultMode)
    {
        reset(action);
        parseAnswer(answer, faultMode);
    }
    // A date-time read by fixed positions (YYYY?MM?DD?HH?MM?SS); invalid when it does not convert.
    static QDateTime parseServiceDate(const QString &value);

private:
    void reset(const QString &action);
    QString m_action;
};
