#pragma once

#include "app/job.h"
#include "app/outcome.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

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

// The pieces of the authority's SOAP service: the envelope of one operation, the answer or the fault.
class Tsvc_client
{
    Q_DECLARE_TR_FUNCTIONS(Tsvc_client)
public:
    static QString StatusToSK(const QString &status);

    // Public for the service stand-in and the tests.
    static QString serviceNamespace(const QString &host);
    static int operationNumber(const QString &action);
    static QByteArray buildBody(const Tsvc_request &request, const QString &host);
    // Parses an answer to the action; faultMode looks for the SOAP fault instead of the response element.
    // A refusal by the service is an answer (resultCode 0 and its reason); a text that is not such an
    // answer is a failure whose message names what is wrong.
    static Outcome<Tsvc_response> parseAnswer(const QString &action, const QByteArray &answer, bool faultMode);
    // A date-time read by fixed positions (YYYY?MM?DD?HH?MM?SS); invalid when it does not convert.
    static QDateTime parseServiceDate(const QString &value);
};

// One exchange with the service as a job: posts request over HTTPS through the connection and finishes
// when the answer has been read, the connection failed or a time limit passed. The outcome holds the
// service's answer (which may be a refusal: resultCode 0) or the failure. Set request before start().
class SvcCall : public Job
{
    Q_OBJECT
public:
    explicit SvcCall(SvcConnection &http, QObject *parent = nullptr);
    ~SvcCall() override;

    Tsvc_request request;
    const Outcome<Tsvc_response> &outcome() const { return m_outcome; }

protected:
    void run() override;
    void stop() override;

private:
    void fail(const QString &detail);
    void abortWith(const QString &detail);
    void answered();
    void readingAnswer();

    SvcConnection &m_http;
    Outcome<Tsvc_response> m_outcome = Outcome<Tsvc_response>::failure(QString());
    std::unique_ptr<QNetworkReply> m_reply;
    QTimer *m_timer;    // connecting, then reading
    QTimer *m_deadline; // the whole exchange
    QString m_timeoutText;
    QString m_abortReason;
};
