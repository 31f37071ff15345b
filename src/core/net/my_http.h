#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QFile;
class QTimer;

// How one HTTP client reaches its servers: proxy, time-outs, limits, the extra CA certificate.
struct HttpClientSettings
{
    QString caFile; // extra CA certificate (PEM) to trust besides the system's; empty for none
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 10000;          // longest silence while the answer arrives
    int overallTimeoutMs = 120000;      // the whole transfer, so that a trickling server cannot keep it alive
    qint64 maxBytes = 64 * 1024 * 1024; // larger answers are refused
    QByteArray userAgent = "Kolvex";
    QByteArray accept = "text/html, */*";
    QNetworkProxy proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    QString proxyUser;
    QString proxyPassword;
};

// One HTTP GET at a time, in the background of the event loop: the body as text (GetString) or into a
// file (GetFile). Events come on the thread that owns the object: zero or more progress(), then exactly
// one of doneString(), doneFile(), error(). Abort() ends a running transfer with error(true, ...).
// TLS peers are verified; redirects (at most 10) are followed only on the same host: to the same scheme and
// port, or from http to https. A transfer that ends without a 2xx answer is an error, never an empty result.
class TMyHTTP : public QObject
{
    Q_OBJECT
public:
    explicit TMyHTTP(QObject *parent = nullptr);
    ~TMyHTTP() override;

    // The start operations wait (serving the event loop) until the final event has run.
    bool WaitThread = false;
    HttpClientSettings settings;

    // Both do nothing when a transfer is running.
    void GetString(const QUrl &url);
    void GetFile(const QUrl &url, const QString &fileName);
    void Abort();
    bool running() const { return m_reply != nullptr || m_ending; }

signals:
    void progress(qint64 totalSize, qint64 readed);
    void doneString(const QString &result);
    void doneFile(const QString &fileName, qint64 fileSize);
    void error(bool abortUsed, const QString &errStr);
    // After the final event has run and the object is idle again.
    void ended();

private:
    void start(const QUrl &url, const QString &fileName, bool toFile);
    void send(const QUrl &url);
    void redirectTo(const QUrl &target);
    void fail(const QString &text);
    void readMore();
    void finish();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTimer> m_idle;
    std::unique_ptr<QTimer> m_deadline;
    QUrl m_url;            // of the request on the way
    QUrl m_redirectTarget; // where the finished reply sends the transfer next
    QSslConfiguration m_tls;
    int m_redirects = 0;
    QByteArray m_body;
    QString m_failure;
    qint64 m_total = -1;
    qint64 m_received = 0;
    bool m_toFile = false;
    bool m_abort = false;
    bool m_sent = false;
    bool m_ending = false;
    bool m_progressAtStart = false;
};
