#include "messages/svc_client.h"

#include "messages/xml_tree.h"

#include <QAuthenticator>
#include <QEventLoop>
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
    row.uDate = Tsvc_client::parseServiceDate(parent.value(QStringLiteral("UPLOADEDDATE"), L));
    row.pDate = Tsvc_client::parseServiceDate(parent.value(QStringLiteral("PROCESSEDDATE"), L));
    return row;
}

// At most kErrorExcerpt characters of a server's text on one line, marked when cut.
QString errorExcerpt(const QByteArray &body)
{
    const QString text = QString::fromUtf8(body.left(SvcConnection::kErrorExcerpt * 4)).simplified();
    if (text.size() <= SvcConnection::kErrorExcerpt)
        return text;
    return text.left(SvcConnection::kErrorExcerpt) + QStringLiteral("…");
}

} // namespace

SvcConnection::SvcConnection() : m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // A redirect is never followed: it would carry the portal credentials and the message elsewhere.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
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
    for (const auto &[word, sk] : table)
        if (status == QLatin1String(word))
            return tr(sk);
    return {};
}

QString Tsvc_client::serviceNamespace(const QString &host)
{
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
    line(QStringLiteral("<kvx:") + action + QLatin1Char('>'));
    switch (operationNumber(request.action)) {
    case 1:
        line(QStringLiteral("<kvx:Description>") + request.description.toHtmlEscaped() +
             QStringLiteral("</kvx:Description>"));
        body += request.genXML;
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
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

void Tsvc_client::reset(const QString &action)
{
    svcResponse = Tsvc_response();
    svcXMLErrorStr.clear();
    m_action = action;
}

void Tsvc_client::parseAnswer(const QByteArray &answer, bool faultMode)
{
    constexpr auto L = XmlElement::LocalName;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(answer);
    if (utf8.hasError()) {
        svcXMLErrorStr = tr("CHYBA PARSOVANIA - %1").arg(tr("odpoveď nie je text v kódovaní UTF-8"));
        return;
    }
    const XmlTree tree = parseXmlTree(text);
    switch (tree.status) {
    case XmlTree::Syntax:
        svcXMLErrorStr = tr("CHYBA PARSOVANIA - Riadok: \"%1\" - \"%2\"").arg(tree.line).arg(tree.message);
        return;
    case XmlTree::Empty:
        svcXMLErrorStr = tr("XML Error - Document nenájdený");
        return;
    case XmlTree::NoRoot:
        svcXMLErrorStr = tr("XML Error - Document element nenájdený");
        return;
    case XmlTree::Ok:
        break;
    }
    const XmlElement &root = *tree.root;
    if (root.key(L) != QLatin1String("ENVELOPE")) {
        svcXMLErrorStr = tr("XML Error - ENVELOPE tag nenájdený");
        return;
    }
    const XmlElement *body = root.child(QStringLiteral("BODY"), L);
    if (!body) {
        svcXMLErrorStr = tr("XML Error - BODY tag nenájdený");
        return;
    }
    const QString wanted = faultMode ? QStringLiteral("FAULT") : m_action.toUpper() + QStringLiteral("_RESPONSE");
    const XmlElement *response = body->child(wanted, L);
    if (!response) {
        svcXMLErrorStr = tr("XML Error - tag %1 nenájdený").arg(wanted);
        return;
    }
    if (faultMode) {
        svcResponse.resultCode = toIntOrZero(response->value(QStringLiteral("FAULTCODE"), L));
        svcResponse.resultMsg = response->value(QStringLiteral("FAULTSTRING"), L);
        return;
    }
    const int operation = operationNumber(m_action);
    svcResponse.resultCode = toIntOrZero(response->value(QStringLiteral("RESULT"), L));
    if (operation != 0)
        svcResponse.resultMsg = response->value(QStringLiteral("RESULTMSG"), L);
    if (operation == 1)
        svcResponse.ID = toIntOrZero(response->value(QStringLiteral("ID"), L));
    if (operation != 2 && operation != 3)
        return;
    const XmlElement *data = nullptr;
    for (const XmlElement &c : response->children)
        if (c.key(L) == QLatin1String("DATA"))
            data = &c; // the last one wins
    if (!data)
        return;
    svcResponse.Data.clear();
    if (operation == 2) {
        svcResponse.Data.append(readRow(*data));
        return;
    }
    for (const XmlElement &item : data->children)
        if (item.key(L) == QLatin1String("ITEM"))
            svcResponse.Data.append(readRow(item));
}

void Tsvc_client::SendServiceRequest(const Tsvc_request &request, SvcConnection &http)
{
    reset(request.action);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!http.caFile.isEmpty()) {
        QFile ca(http.caFile);
        const QList<QSslCertificate> extra = ca.open(QIODevice::ReadOnly)
                                                 ? QSslCertificate::fromData(ca.readAll(), QSsl::Pem)
                                                 : QList<QSslCertificate>();
        if (extra.isEmpty()) {
            svcXMLErrorStr = tr("CHYBA - %1").arg(tr("Certifikát %1 sa nedá načítať").arg(http.caFile));
            return;
        }
        tls.addCaCertificates(extra);
    }

    QNetworkRequest req(QUrl(QStringLiteral("https://") + http.host + QStringLiteral("/service/server.php")));
    req.setSslConfiguration(tls);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    req.setHeader(QNetworkRequest::UserAgentHeader, http.userAgent);
    req.setRawHeader("Accept", http.accept);
    req.setRawHeader("SOAPAction", (serviceNamespace(http.host) + QLatin1Char('/') + request.action).toUtf8());
    req.setRawHeader("X-Custom-Data", request.uDic.toUtf8());
    req.setRawHeader("Authorization",
                     "Basic " + (request.uName + QLatin1Char(':') + request.uPassword).toUtf8().toBase64());
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);

    QNetworkAccessManager &manager = http.manager();
    manager.clearAccessCache(); // no authentication state of an earlier exchange survives

    const QByteArray body = buildBody(request, http.host);
    std::unique_ptr<QNetworkReply> reply(manager.post(req, body));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QString timeoutText = tr("Časový limit pripojenia uplynul");
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        svcXMLErrorStr = tr("CHYBA - %1").arg(timeoutText);
        reply->abort();
    });
    const auto reading = [&] {
        timeoutText = tr("Časový limit čítania odpovede uplynul");
        timer.start(http.readTimeoutMs);
    };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, reading);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, reading);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (received > http.maxAnswerBytes || total > http.maxAnswerBytes) {
            svcXMLErrorStr =
                tr("CHYBA - %1").arg(tr("Odpoveď servera je dlhšia ako %1 bajtov").arg(http.maxAnswerBytes));
            reply->abort();
            return;
        }
        reading();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        svcXMLErrorStr = tr("CHYBA - %1").arg(tr("Časový limit komunikácie so serverom uplynul"));
        reply->abort();
    });
    deadline.start(http.overallTimeoutMs);
    timer.start(http.connectTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    deadline.stop();

    if (!svcXMLErrorStr.isEmpty())
        return; // timed out or too long
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString statusText = QStringLiteral("HTTP/1.1 %1 %2")
                                   .arg(status)
                                   .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    if (status >= 300 && status < 400) {
        const QString target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().toString();
        svcXMLErrorStr = tr("CHYBA - %1")
                             .arg(statusText + QLatin1Char(' ') +
                                  tr("(presmerovanie na %1 sa nenasleduje)").arg(errorExcerpt(target.toUtf8())));
        return;
    }
    if (status >= 400) {
        parseAnswer(answer, true);
        QString detail;
        if (!svcResponse.resultMsg.isEmpty()) {
            detail = statusText + QLatin1Char('(') + errorExcerpt(svcResponse.resultMsg.toUtf8()) + QLatin1Char(')');
        } else {
            detail = statusText;
            if (const QString excerpt = errorExcerpt(answer); !excerpt.isEmpty())
                detail += QStringLiteral(": ") + excerpt;
        }
        svcXMLErrorStr = tr("CHYBA - %1").arg(detail);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        svcXMLErrorStr = tr("CHYBA - %1").arg(reply->errorString());
        return;
    }
    parseAnswer(answer, false);
}
