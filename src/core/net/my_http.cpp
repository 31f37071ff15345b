/*
 * Runs one HTTP GET at a time on a QNetworkAccessManager and follows redirects itself. start
 * resets the state, builds the TLS configuration and opens the target file, then send issues a
 * request for each hop. metaDataChanged either records a redirect or checks the declared length,
 * readyRead feeds readMore, which stores or writes the chunks under the size cap, and finished
 * leads to finish. finish either sends the next hop or emits the final event followed by ended.
 * Two single-shot timers guard the transfer: idle covers connecting and then each silence while
 * reading, and deadline covers the whole transfer across hops. Both set m_failure and abort the
 * reply.
 */
#include "net/my_http.h"

#include "net/text_decoding.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QFile>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <utility>

namespace {

// Uses the URL's own port when it has one, otherwise 443 for https and 80 for anything else.
int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// A redirect stays on the server it comes from: the same host, and either the same scheme and port or the
// move from http to https (whose port is the server's own choice). Never back from https to http.
bool redirectAllowed(const QUrl &from, const QUrl &to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString a = from.scheme().toLower();
    const QString b = to.scheme().toLower();
    if (a == b)
        return portOf(from) == portOf(to);
    return a == QLatin1String("http") && b == QLatin1String("https");
}

// The statuses whose Location is followed; any other status outside 2xx ends the transfer as an error.
bool followedStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The counter is raised before the comparison, so the eleventh redirect is refused.
constexpr int kMaxRedirects = 10;

} // namespace

TMyHTTP::TMyHTTP(QObject *parent)
    : QObject(parent), m_manager(std::make_unique<QNetworkAccessManager>()), m_idle(std::make_unique<QTimer>()),
      m_deadline(std::make_unique<QTimer>())
{
    m_idle->setSingleShot(true);
    m_deadline->setSingleShot(true);
    connect(m_idle.get(), &QTimer::timeout, this, [this] {
        // m_sent tells which phase timed out: connecting before the request went out, reading
        // after it.
        m_failure = !m_sent ? tr("Časový limit pripojenia uplynul") : tr("Časový limit čítania odpovede uplynul");
        if (m_reply)
            m_reply->abort();
    });
    connect(m_deadline.get(), &QTimer::timeout, this, [this] {
        m_failure = tr("Prenos trval príliš dlho");
        if (m_reply)
            m_reply->abort();
    });
    // Proxy credentials are read from settings at the moment the proxy challenges.
    connect(m_manager.get(), &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy &, QAuthenticator *auth) {
                auth->setUser(settings.proxyUser);
                auth->setPassword(settings.proxyPassword);
            });
}

TMyHTTP::~TMyHTTP()
{
    // Nobody listens any more: the transfer just ends.
    blockSignals(true);
    // Abort sets the abort flag; with this object's signals blocked, the error and ended that
    // finish emits reach no receiver.
    Abort();
}

void TMyHTTP::GetString(const QUrl &url)
{
    start(url, QString(), false);
}

void TMyHTTP::GetFile(const QUrl &url, const QString &fileName)
{
    start(url, fileName, true);
}

void TMyHTTP::start(const QUrl &url, const QString &fileName, bool toFile)
{
    // running() stays true while a reply exists and while the final event runs, so a start from
    // inside a result handler is ignored.
    if (running())
        return;
    m_url = url;
    m_redirectTarget.clear();
    m_toFile = toFile;
    m_body.clear();
    m_failure.clear();
    m_total = -1;
    m_received = 0;
    m_abort = false;
    m_sent = false;
    // Progress is emitted only if a receiver was connected when the transfer started, and this is
    // checked once per transfer.
    m_progressAtStart = isSignalConnected(QMetaMethod::fromSignal(&TMyHTTP::progress));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // A CA file that cannot be opened or holds no PEM certificate refuses the transfer before
    // anything is sent.
    if (!settings.caFile.isEmpty()) {
        QFile ca(settings.caFile);
        const QList<QSslCertificate> extra = ca.open(QIODevice::ReadOnly)
                                                 ? QSslCertificate::fromData(ca.readAll(), QSsl::Pem)
                                                 : QList<QSslCertificate>();
        if (extra.isEmpty())
            m_failure = tr("Certifikát %1 sa nedá načítať").arg(settings.caFile);
        tls.addCaCertificates(extra);
    }
    // The file is created and truncated only when nothing has failed yet.
    if (m_failure.isEmpty() && toFile) {
        m_file = std::make_unique<QFile>(fileName);
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_failure = tr("Súbor %1 sa nedá vytvoriť: %2").arg(fileName, m_file->errorString());
    }
    if (!m_failure.isEmpty()) {
        // Refused before anything was sent: the one final event still comes from the event loop.
        m_ending = true;
        // The refusal is delivered from the event loop so that the caller returns first, and
        // m_ending keeps running() true until then.
        QTimer::singleShot(0, this, [this] {
            m_file.reset();
            emit error(false, m_failure);
            m_ending = false;
            emit ended();
        });
    } else {
        m_tls = tls;
        m_redirects = 0;
        // The deadline starts once per transfer; send does not restart it, so redirects share one
        // time budget.
        m_deadline->start(settings.overallTimeoutMs);
        send(url);
    }
    // With WaitThread set, a nested event loop runs until ended is emitted.
    if (WaitThread && running()) {
        QEventLoop loop;
        connect(this, &TMyHTTP::ended, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Redirects are followed here, hop by hop, rather than inside the network access manager: each hop is a
// fresh request that is judged against the one before, and the body of a redirect is never kept.
void TMyHTTP::send(const QUrl &url)
{
    // Per-hop state is reset here, but m_received is not, because redirect bodies are never
    // counted.
    m_url = url;
    m_total = -1;
    m_sent = false;
    QNetworkRequest req(url);
    req.setSslConfiguration(m_tls);
    req.setHeader(QNetworkRequest::UserAgentHeader, settings.userAgent);
    req.setRawHeader("Accept", settings.accept);
    // Manual policy makes the manager hand back 3xx replies instead of following them, so each hop
    // can be judged here.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_manager->setProxy(settings.proxy);
    m_reply = m_manager->get(req);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (followedStatus(status) && !location.isEmpty()) {
            redirectTo(m_url.resolved(location));
            return;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            m_total = length.toLongLong();
        // A declared Content-Length above the cap is refused before any body is read.
        if (m_total > settings.maxBytes) {
            m_failure = tr("Odpoveď je väčšia ako povolených %1 bajtov").arg(settings.maxBytes);
            m_reply->abort();
        }
    });
    // Once the request is out, the idle timer switches from the connect limit to the read limit.
    connect(m_reply, &QNetworkReply::requestSent, this, [this] {
        m_sent = true;
        m_idle->start(settings.readTimeoutMs);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &TMyHTTP::readMore);
    connect(m_reply, &QNetworkReply::finished, this, &TMyHTTP::finish);
    m_idle->start(settings.connectTimeoutMs);
}

// A redirect announced by the reply's headers: the target is kept for when the reply has finished, or the
// transfer ends with the reason it may not go there.
void TMyHTTP::redirectTo(const QUrl &target)
{
    if (++m_redirects > kMaxRedirects) {
        m_failure = tr("Príliš veľa presmerovaní (viac ako %1)").arg(kMaxRedirects);
    } else if (redirectAllowed(m_url, target)) {
        m_redirectTarget = target;
        return;
    } else {
        // "Less safe" covers only the same host going from https to a non-https scheme; that
        // message leaves out user info and query. Other refusals name host:port when the host is
        // the same and the host alone when it differs.
        const bool sameHost = m_url.host().compare(target.host(), Qt::CaseInsensitive) == 0;
        const bool lessSafe = sameHost && m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                              target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        m_failure = lessSafe ? tr("Presmerovanie na menej bezpečnú adresu (%1) nie je povolené")
                                   .arg(target.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                             : tr("Presmerovanie na iný server (%1) nie je povolené")
                                   .arg(sameHost ? QStringLiteral("%1:%2").arg(target.host()).arg(portOf(target))
                                                 : target.host());
    }
    // Aborting leads to finish with m_failure already set.
    m_reply->abort();
}

void TMyHTTP::readMore()
{
    // Once a failure is recorded, later data is ignored.
    if (!m_reply || !m_failure.isEmpty())
        return;
    // Each chunk restarts the idle timer, so the read limit measures the silence between chunks.
    m_idle->start(settings.readTimeoutMs);
    const QByteArray chunk = m_reply->readAll();
    // The data is read before this check so that a redirect's body is drained and then dropped.
    if (m_redirectTarget.isValid())
        return; // the body of a redirect is dropped
    m_received += chunk.size();
    // The cap is checked against the running total before the chunk is written or kept.
    if (m_received > settings.maxBytes) {
        m_failure = tr("Odpoveď je väčšia ako povolených %1 bajtov").arg(settings.maxBytes);
        m_reply->abort();
        return;
    }
    if (m_toFile) {
        // A short write aborts the transfer with the file's error.
        if (m_file->write(chunk) != chunk.size()) {
            m_failure = tr("Zápis do súboru %1 zlyhal: %2").arg(m_file->fileName(), m_file->errorString());
            m_reply->abort();
            return;
        }
    } else {
        m_body += chunk;
    }
    // The total is -1 when the server declared no length.
    if (m_progressAtStart && !chunk.isEmpty())
        emit progress(m_total, m_received);
}

void TMyHTTP::finish()
{
    // A second finished, or one that arrives after the reply was dropped, is ignored.
    if (!m_reply)
        return;
    // Drains whatever data arrived together with finished.
    readMore();
    m_idle->stop();
    // m_reply is cleared before any signal is emitted; deleteLater keeps the reply usable for the
    // rest of this function.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // The next hop is sent only when no abort, failure or network error occurred; the deadline
    // keeps running.
    if (m_redirectTarget.isValid() && !m_abort && m_failure.isEmpty() && reply->error() == QNetworkReply::NoError) {
        send(std::exchange(m_redirectTarget, QUrl()));
        return;
    }
    m_deadline->stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a network error but with a status outside 2xx is a failure: for example 404,
    // or a 3xx with no followable Location. A missing status means no answer at all.
    if (m_failure.isEmpty() && reply->error() == QNetworkReply::NoError &&
        (status.toInt() < 200 || status.toInt() > 299))
        m_failure = status.isValid() ? tr("Server neposlal obsah: HTTP %1 %2")
                                           .arg(status.toInt())
                                           .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                     : tr("Server neposlal žiadnu odpoveď");
    // m_ending keeps running() true while the final event and ended run.
    m_ending = true;
    if (m_file)
        m_file->close();
    const QString fileName = m_file ? m_file->fileName() : QString();
    m_file.reset();
    // Only one final event is emitted, in this order of precedence: abort, then this class's own
    // failure, then a network error, then the result.
    if (m_abort) {
        emit error(true, m_failure);
    } else if (!m_failure.isEmpty()) {
        emit error(false, m_failure);
    } else if (reply->error() != QNetworkReply::NoError) {
        emit error(false, reply->errorString());
    } else if (m_toFile) {
        // The reported size is the declared length when there was one, otherwise the bytes
        // received.
        emit doneFile(fileName, m_total >= 0 ? m_total : m_received);
    } else {
        emit doneString(decodeBody(m_body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
    }
    m_body.clear();
    m_ending = false;
    emit ended();
}

void TMyHTTP::Abort()
{
    // Only a transfer with a live reply can be aborted; a refusal already queued by start still
    // arrives.
    if (!m_reply)
        return;
    m_abort = true;
    // The abort message replaces any failure recorded earlier.
    m_failure = tr("Prenos bol prerušený");
    m_reply->abort();
}
