/*
 * Builds the SOAP requests of the Intrastat portal's web service, sends them over HTTPS and turns
 * the answers into Tsvc_response values. SvcConnection holds what every call shares: one network
 * access manager, the host, the CA file, the proxy credentials, the timeouts and the size limit.
 * SvcCall is a job for a single POST. run builds the TLS configuration and the request and starts
 * two timers, the reply's progress signals keep rearming the shorter one, and answered turns HTTP
 * errors, redirects or the parsed body into the outcome. Tsvc_client holds the stateless pieces:
 * the body builder, the answer and date parsers, and the status translation.
 */
#include "messages/svc_client.h"

#include "messages/xml_tree.h"

#include <QAuthenticator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

namespace {

const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kCrLf = QStringLiteral("\r\n");

int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A text that is not an integer, such as an empty one, reads as 0. A missing RESULT therefore
    // counts as a refusal.
    return ok ? value : 0;
}

Tsvc_response_data readRow(const XmlElement &parent)
{
    constexpr auto L = XmlElement::LocalName;
    Tsvc_response_data row;
    row.fName = parent.value(QStringLiteral("FILENAME"), L);
    row.fNameOrig = parent.value(QStringLiteral("FILENAMEORIG"), L);
    row.status = parent.value(QStringLiteral("STATUS"), L);
    row.details = parent.value(QStringLiteral("DETAILS"), L);
    // A date the service leaves out or writes in another form becomes an invalid QDateTime.
    row.uDate = Tsvc_client::parseServiceDate(parent.value(QStringLiteral("UPLOADEDDATE"), L));
    row.pDate = Tsvc_client::parseServiceDate(parent.value(QStringLiteral("PROCESSEDDATE"), L));
    return row;
}

// At most kErrorExcerpt characters of a server's text on one line, marked when cut.
QString errorExcerpt(const QByteArray &body)
{
    // A UTF-8 character takes at most four bytes, so this many bytes always hold kErrorExcerpt
    // characters. simplified() folds line breaks and runs of spaces so that the text fits on one
    // log line. For example, a body of twice the limit gives its first kErrorExcerpt characters
    // followed by "…".
    const QString text = QString::fromUtf8(body.left(SvcConnection::kErrorExcerpt * 4)).simplified();
    if (text.size() <= SvcConnection::kErrorExcerpt)
        return text;
    return text.left(SvcConnection::kErrorExcerpt) + QStringLiteral("…");
}

} // namespace

SvcConnection::SvcConnection() : m_manager(std::make_unique<QNetworkAccessManager>())
{
    // Calls go direct until setProxy installs the proxy from the settings.
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // A redirect is never followed: it would carry the portal credentials and the message elsewhere.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The handler reads proxyUser and proxyPassword each time a proxy asks, so values set after
    // construction (by configureConnection) are the ones used.
    QObject::connect(m_manager.get(), &QNetworkAccessManager::proxyAuthenticationRequired, m_manager.get(),
                     [this](const QNetworkProxy &, QAuthenticator *auth) {
                         auth->setUser(proxyUser);
                         auth->setPassword(proxyPassword);
                     });
}

SvcConnection::~SvcConnection() = default;

void SvcConnection::setProxy(const QNetworkProxy &proxy)
{
    m_manager->setProxy(proxy);
}

QString Tsvc_client::StatusToSK(const QString &status)
{
    static const QList<std::pair<const char *, const char *>> table = {
        {"Sent", QT_TR_NOOP("Odoslané")},
        {"Warning", QT_TR_NOOP("Varovanie")},
        {"Error", QT_TR_NOOP("Chybné")},
        {"Accepted", QT_TR_NOOP("Prijaté")},
        {"Approved", QT_TR_NOOP("Schválené")},
        {"Partial Error", QT_TR_NOOP("Čiastočne chybné")},
        {"Partially Approved", QT_TR_NOOP("Čiastočne schválené")},
    };
    // The match is exact and case-sensitive. An unknown word gives an empty string, and the Slovak
    // text is translated only when it is looked up.
    for (const auto &[word, sk] : table)
        if (status == QLatin1String(word))
            return tr(sk);
    return {};
}

QString Tsvc_client::serviceNamespace(const QString &host)
{
    // The same namespace names the kvx prefix in the body and begins the SOAPAction header in
    // SvcCall::run.
    return QStringLiteral("https://") + host + QStringLiteral("/service/Kolvex_svc");
}

int Tsvc_client::operationNumber(const QString &action)
{
    if (action == QLatin1String("UploadXML"))
        return 1;
    if (action == QLatin1String("GetDeliveryStatusByID"))
        return 2;
    if (action == QLatin1String("GetCompleteDeliveryStatus"))
        return 3;
    // An unknown action gets an empty operation element in the body and no result message, ID or
    // data from parseAnswer.
    return 0;
}

QByteArray Tsvc_client::buildBody(const Tsvc_request &request, const QString &host)
{
    QString body;
    const auto line = [&body](const QString &text) { body += text + kCrLf; };
    line(QStringLiteral("<soap:Envelope xmlns:xsi=\"%1\" xmlns:xsd=\"%2\" xmlns:soap=\"%3\" xmlns:kvx=\"%4\">")
             .arg(kXsiNs, kXsdNs, kSoapNs, serviceNamespace(host).toHtmlEscaped()));
    line(QStringLiteral("<soap:Body>"));
    const QString action = request.action.toHtmlEscaped();
    // The action is written as the element name on both sides. For GetDeliveryStatusByID with ID
    // 42 the body holds <kvx:GetDeliveryStatusByID>, then <kvx:ID>42</kvx:ID>, then the closing
    // element.
    line(QStringLiteral("<kvx:") + action + QLatin1Char('>'));
    switch (operationNumber(request.action)) {
    case 1:
        line(QStringLiteral("<kvx:Description>") + request.description.toHtmlEscaped() +
             QStringLiteral("</kvx:Description>"));
        // The message XML goes in unescaped because it is markup itself. Only the description and
        // the action are escaped.
        body += request.genXML;
        // A CRLF is added only when the message does not already end with one, so that the closing
        // element starts a line of its own.
        if (!request.genXML.isEmpty() && !request.genXML.endsWith(kCrLf))
            body += kCrLf;
        break;
    case 2:
        line(QStringLiteral("<kvx:ID>") + QString::number(request.ID) + QStringLiteral("</kvx:ID>"));
        break;
    default:
        break;
    }
    line(QStringLiteral("</kvx:") + action + QLatin1Char('>'));
    line(QStringLiteral("</soap:Body>"));
    line(QStringLiteral("</soap:Envelope>"));
    return body.toUtf8();
}

QDateTime Tsvc_client::parseServiceDate(const QString &value)
{
    const QString v = value.trimmed();
    // The fields are read at fixed positions: year 0–3, month 5–6, day 8–9, hour 11–12, minute
    // 14–15 and second 17–18. The separator characters between them are not checked. Any field
    // that is not a number gives a null result.
    const auto part = [&v](int from, int length, int *out) {
        bool ok = false;
        *out = v.mid(from, length).toInt(&ok);
        return ok;
    };
    int y, mo, d, h, mi, s;
    if (!part(0, 4, &y) || !part(5, 2, &mo) || !part(8, 2, &d) || !part(11, 2, &h) || !part(14, 2, &mi) ||
        !part(17, 2, &s))
        return {};
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    // Numbers out of range, such as month 13 or hour 25, give a null result instead of an invalid
    // date.
    if (!date.isValid() || !time.isValid())
        return {};
    // Without a time spec, the date and time are taken as local time.
    return QDateTime(date, time);
}

Outcome<Tsvc_response> Tsvc_client::parseAnswer(const QString &action, const QByteArray &answer, bool faultMode)
{
    using Parsed = Outcome<Tsvc_response>;
    Tsvc_response answered;
    constexpr auto L = XmlElement::LocalName;
    // A stateless strict decoder reports any byte that is not valid UTF-8, and the whole answer is
    // then refused.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(answer);
    if (utf8.hasError())
        return Parsed::failure(tr("CHYBA PARSOVANIA - %1").arg(tr("odpoveď nie je text v kódovaní UTF-8")));
    const XmlTree tree = parseXmlTree(text);
    switch (tree.status) {
    case XmlTree::Syntax:
        return Parsed::failure(tr("CHYBA PARSOVANIA - Riadok: \"%1\" - \"%2\"").arg(tree.line).arg(tree.message));
    case XmlTree::Empty:
        return Parsed::failure(tr("XML Error - Document nenájdený"));
    case XmlTree::NoRoot:
        return Parsed::failure(tr("XML Error - Document element nenájdený"));
    case XmlTree::Ok:
        break;
    }
    const XmlElement &root = *tree.root;
    if (root.key(L) != QLatin1String("ENVELOPE"))
        return Parsed::failure(tr("XML Error - ENVELOPE tag nenájdený"));
    const XmlElement *body = root.child(QStringLiteral("BODY"), L);
    if (!body)
        return Parsed::failure(tr("XML Error - BODY tag nenájdený"));
    // The expected element is the action in upper case plus _RESPONSE: UploadXML looks for
    // UPLOADXML_RESPONSE. An HTTP error looks for FAULT instead.
    const QString wanted = faultMode ? QStringLiteral("FAULT") : action.toUpper() + QStringLiteral("_RESPONSE");
    const XmlElement *response = body->child(wanted, L);
    if (!response)
        return Parsed::failure(tr("XML Error - tag %1 nenájdený").arg(wanted));
    if (faultMode) {
        // A fault code that is not numeric (SOAP codes are usually words) reads as 0. The fault
        // string is what the caller shows.
        answered.resultCode = toIntOrZero(response->value(QStringLiteral("FAULTCODE"), L));
        answered.resultMsg = response->value(QStringLiteral("FAULTSTRING"), L);
        return answered;
    }
    const int operation = operationNumber(action);
    answered.resultCode = toIntOrZero(response->value(QStringLiteral("RESULT"), L));
    if (operation != 0)
        answered.resultMsg = response->value(QStringLiteral("RESULTMSG"), L);
    if (operation == 1)
        answered.ID = toIntOrZero(response->value(QStringLiteral("ID"), L));
    // Only the two report operations carry data, and an answer without a DATA element keeps an
    // empty list.
    if (operation != 2 && operation != 3)
        return answered;
    const XmlElement *data = nullptr;
    for (const XmlElement &c : response->children)
        if (c.key(L) == QLatin1String("DATA"))
            data = &c; // the last one wins
    if (!data)
        return answered;
    answered.Data.clear();
    // The delivery report of one upload is the DATA element itself. The complete report lists one
    // ITEM child per message, and other children are skipped.
    if (operation == 2) {
        answered.Data.append(readRow(*data));
        return answered;
    }
    for (const XmlElement &item : data->children)
        if (item.key(L) == QLatin1String("ITEM"))
            answered.Data.append(readRow(item));
    return answered;
}

SvcCall::SvcCall(SvcConnection &http, QObject *parent)
    : Job(parent), m_http(http), m_timer(new QTimer(this)), m_deadline(new QTimer(this))
{
    // m_timer watches each phase in turn (connecting, then silence while reading), and its text
    // names the phase that ran out. m_deadline bounds the whole call.
    m_timer->setSingleShot(true);
    m_deadline->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { abortWith(m_timeoutText); });
    connect(m_deadline, &QTimer::timeout, this,
            [this] { abortWith(Tsvc_client::tr("Časový limit komunikácie so serverom uplynul")); });
}

SvcCall::~SvcCall()
{
    if (m_reply) {
        // The reply is disconnected first so that the finished signal raised by abort does not
        // reach this object while it is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void SvcCall::fail(const QString &detail)
{
    m_timer->stop();
    m_deadline->stop();
    // Every failure is logged with the "CHYBA - " prefix, and the timers are stopped so that a
    // late timeout cannot abort a following call.
    m_outcome = Outcome<Tsvc_response>::failure(Tsvc_client::tr("CHYBA - %1").arg(detail));
    finish(JobResult::of(m_outcome));
}

void SvcCall::abortWith(const QString &detail)
{
    // The first reason wins: a timeout arriving after a stop, or the other way round, changes
    // nothing. Without a reply in flight there is nothing to abort.
    if (!m_reply || !m_abortReason.isEmpty())
        return;
    m_abortReason = detail;
    m_reply->abort(); // finished() follows and reports the reason
}

void SvcCall::stop()
{
    abortWith(Tsvc_client::tr("Prerušené používateľom"));
}

void SvcCall::readingAnswer()
{
    m_timeoutText = Tsvc_client::tr("Časový limit čítania odpovede uplynul");
    // Each sign of progress restarts the read timer. A slow answer that keeps arriving therefore
    // only runs into the overall deadline.
    m_timer->start(m_http.readTimeoutMs);
}

void SvcCall::run()
{
    m_abortReason.clear();
    // The outcome starts as a failure with no text, so reading it before the call ends never
    // yields a response.
    m_outcome = Outcome<Tsvc_response>::failure(QString());

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_http.caFile.isEmpty()) {
        QFile ca(m_http.caFile);
        const QList<QSslCertificate> extra = ca.open(QIODevice::ReadOnly)
                                                 ? QSslCertificate::fromData(ca.readAll(), QSsl::Pem)
                                                 : QList<QSslCertificate>();
        // An unreadable CA file, or one without PEM certificates, fails the call before anything
        // is sent. The certificates it holds are added to the default ones and do not replace
        // them.
        if (extra.isEmpty()) {
            fail(Tsvc_client::tr("Certifikát %1 sa nedá načítať").arg(m_http.caFile));
            return;
        }
        tls.addCaCertificates(extra);
    }

    const QString host = m_http.host;
    QNetworkRequest req(QUrl(QStringLiteral("https://") + host + QStringLiteral("/service/server.php")));
    req.setSslConfiguration(tls);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    req.setHeader(QNetworkRequest::UserAgentHeader, m_http.userAgent);
    req.setRawHeader("Accept", m_http.accept);
    req.setRawHeader("SOAPAction", (Tsvc_client::serviceNamespace(host) + QLatin1Char('/') + request.action).toUtf8());
    req.setRawHeader("X-Custom-Data", request.uDic.toUtf8());
    // Basic authentication is built by hand from "name:password" in UTF-8 and Base64. Together
    // with the manual reuse attribute and the cache clearing below, each call sends exactly the
    // credentials of its own request.
    req.setRawHeader("Authorization",
                     "Basic " + (request.uName + QLatin1Char(':') + request.uPassword).toUtf8().toBase64());
    // The redirect policy is set on the request as well as on the manager, so that a request never
    // follows a redirect.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);

    QNetworkAccessManager &manager = m_http.manager();
    manager.clearAccessCache(); // no authentication state of an earlier exchange survives

    // m_reply owns the reply until answered releases it. A destructor running earlier aborts the
    // reply.
    m_reply.reset(manager.post(req, Tsvc_client::buildBody(request, host)));
    QNetworkReply *reply = m_reply.get();
    connect(reply, &QNetworkReply::requestSent, this, &SvcCall::readingAnswer);
    connect(reply, &QNetworkReply::uploadProgress, this, &SvcCall::readingAnswer);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Qt reports the total as -1 when it is unknown, so then only the bytes received are
        // checked against the limit.
        if (received > m_http.maxAnswerBytes || total > m_http.maxAnswerBytes) {
            abortWith(Tsvc_client::tr("Odpoveď servera je dlhšia ako %1 bajtov").arg(m_http.maxAnswerBytes));
            return;
        }
        readingAnswer();
    });
    connect(reply, &QNetworkReply::finished, this, &SvcCall::answered);
    // Connecting is timed first. requestSent or any progress switches the timer to the reading
    // timeout.
    m_timeoutText = Tsvc_client::tr("Časový limit pripojenia uplynul");
    m_deadline->start(m_http.overallTimeoutMs);
    m_timer->start(m_http.connectTimeoutMs);
}

void SvcCall::answered()
{
    // A reply must not be deleted inside its own finished() signal: it is freed when control returns
    // to the event loop.
    QNetworkReply *const reply = m_reply.release();
    reply->disconnect(this);
    reply->deleteLater();
    // An aborted reply is reported with the reason that caused the abort, not with Qt's generic
    // cancellation error.
    if (!m_abortReason.isEmpty()) {
        fail(m_abortReason); // timed out, too long or stopped
        return;
    }
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString statusText = QStringLiteral("HTTP/1.1 %1 %2")
                                   .arg(status)
                                   .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // A 3xx answer fails, naming the target it pointed to, cut to one short line.
    if (status >= 300 && status < 400) {
        const QString target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().toString();
        fail(statusText + QLatin1Char(' ') +
             Tsvc_client::tr("(presmerovanie na %1 sa nenasleduje)").arg(errorExcerpt(target.toUtf8())));
        return;
    }
    if (status >= 400) {
        // An error status may still carry a SOAP fault, and its fault string is appended in
        // parentheses, for example "HTTP/1.1 500 Internal Server Error(text)". Without one, the
        // start of the body follows a colon.
        const Outcome<Tsvc_response> fault = Tsvc_client::parseAnswer(request.action, answer, true);
        QString detail = statusText;
        if (fault.ok() && !fault->resultMsg.isEmpty()) {
            detail += QLatin1Char('(') + errorExcerpt(fault->resultMsg.toUtf8()) + QLatin1Char(')');
        } else if (const QString excerpt = errorExcerpt(answer); !excerpt.isEmpty()) {
            detail += QStringLiteral(": ") + excerpt;
        }
        fail(detail);
        return;
    }
    // Status 0, when no HTTP answer arrived at all, reaches this point, and Qt's error text is
    // used.
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    m_timer->stop();
    m_deadline->stop();
    // A 2xx body that cannot be parsed still fails the job, through the failed outcome of
    // parseAnswer.
    m_outcome = Tsvc_client::parseAnswer(request.action, answer, false);
    finish(JobResult::of(m_outcome));
}
