/*
 * Answers a local imitation of the Intrastat SOAP web service and its start page, keeping every
 * upload as a row of an SQLite table. soap() checks the Basic credentials, the UTF-8 text, the
 * envelope and the SOAPAction, then hands UploadXML to upload() and both status operations to
 * report(). upload() computes a verdict with verdict() at once but holds it back. Each upload is
 * first listed as "Sent", and report() copies the verdict into its status on the next status query
 * after that. open() must succeed before requests arrive, and setHost() sets the namespace that
 * answer() writes into every response.
 */
#include "portal_service.h"

#include "declarations/vat_check.h"
#include "messages/instat_reader.h"
#include "messages/svc_client.h"
#include "messages/xml_tree.h"

#include <QDateTime>
#include <QDir>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QUrlQuery>
#include <QXmlStreamWriter>
#include <functional>
#include <optional>

namespace {

constexpr auto L = XmlElement::LocalName;
const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QByteArray kXml = "text/xml; charset=utf-8";

QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// The PSIId as a VAT number: a bare Slovak number gets its "SK" prefix.
bool validPsiId(const QString &psiId)
{
    // A number that does not start with two letters gets "SK" in front, so " 2020123456" becomes
    // "SK2020123456"; a number with another country's letters fails the SK test.
    QString number = psiId.trimmed().toUpper();
    if (number.isEmpty())
        return false;
    if (number.size() < 2 || !number.at(0).isLetter() || !number.at(1).isLetter())
        number.prepend(QStringLiteral("SK"));
    return number.startsWith(QLatin1String("SK")) && IsPartnerIdFormat(number, true) && IsPartnerIdValid(number, true);
}

} // namespace

PortalService::PortalService(QHash<QString, Account> accounts) : m_accounts(std::move(accounts)) {}

void PortalService::setHost(const QString &host)
{
    // answer() writes every response body element in this namespace, so it follows the host and
    // port that were actually bound.
    m_namespace = Tsvc_client::serviceNamespace(host);
}

PortalService::~PortalService()
{
    // The handle is dropped before removeDatabase, which otherwise warns that the connection is
    // still in use.
    m_db = QSqlDatabase();
    if (!m_connection.isEmpty())
        QSqlDatabase::removeDatabase(m_connection);
}

QString PortalService::open(const QString &dir)
{
    // The connection name is fixed, so a second open() in the same process would replace this
    // connection.
    m_connection = QStringLiteral("portal-state");
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(QDir(dir).filePath(QStringLiteral("portal.sqlite")));
    if (!m_db.open())
        return m_db.lastError().text();
    QSqlQuery q(m_db);
    // The table is created on the first run and kept in the state folder, so uploads and their ids
    // survive restarts. processed stays NULL until a stored verdict has been reported, and shown
    // marks rows that a status query has already listed.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS upload (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "username TEXT, dic TEXT, filename TEXT, fileorig TEXT, uploaded TEXT, "
                               "processed TEXT, status TEXT, details TEXT, verdict TEXT, verdictdetails TEXT, "
                               "shown INTEGER, message TEXT)")))
        return q.lastError().text();
    return {};
}

QHttpServerResponse PortalService::fault(const QString &code, const QString &text) const
{
    // Faults go out with HTTP status 500; writeEndDocument closes the Fault, Body and Envelope
    // elements that are still open.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kSoapNs, QStringLiteral("SOAP-ENV"));
    w.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNs, QStringLiteral("Body"));
    w.writeStartElement(kSoapNs, QStringLiteral("Fault"));
    w.writeTextElement(QStringLiteral("faultcode"), code);
    w.writeTextElement(QStringLiteral("faultstring"), text);
    w.writeEndDocument();
    return QHttpServerResponse(kXml, out, QHttpServerResponse::StatusCode::InternalServerError);
}

QHttpServerResponse PortalService::answer(const QString &operation, int result, const QString &message,
                                          const std::function<void(QXmlStreamWriter &)> &more) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    const QString &ns = m_namespace;
    w.writeNamespace(kSoapNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(ns, QStringLiteral("ns1"));
    w.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNs, QStringLiteral("Body"));
    // The body element is the operation plus "_Response", e.g. "UploadXML_Response". It holds
    // result (1 for success, 0 for a refusal) and resultMsg before any elements that more adds.
    w.writeStartElement(ns, operation + QStringLiteral("_Response"));
    w.writeTextElement(QStringLiteral("result"), QString::number(result));
    w.writeTextElement(QStringLiteral("resultMsg"), message);
    if (more)
        more(w);
    w.writeEndDocument();
    return QHttpServerResponse(kXml, out);
}

QHttpServerResponse PortalService::soap(const QHttpServerRequest &request)
{
    const QByteArray authorization = request.value("Authorization");
    // A request without Basic credentials gets an HTTP 401 page with a challenge, not a SOAP
    // message.
    if (!authorization.startsWith("Basic ")) {
        QHttpServerResponse denied(
            "text/html; charset=utf-8",
            "<html><head><title>401 Authorization Required</title></head><body><h1>Authorization Required</h1>"
            "</body></html>",
            QHttpServerResponse::StatusCode::Unauthorized);
        denied.addHeader("WWW-Authenticate", "Basic realm=\"Intrastat\"");
        return denied;
    }
    // The text after "Basic " is base64-decoded. Text without a colon becomes a user name with an
    // empty password, which then matches only an account whose password is empty.
    const QString credentials = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6).trimmed()));
    const qsizetype colon = credentials.indexOf(QLatin1Char(':'));
    const QString user = credentials.left(colon);
    const QString password = colon < 0 ? QString() : credentials.mid(colon + 1);

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(request.body());
    // A body that is not valid UTF-8 is refused before it is parsed.
    if (utf8.hasError())
        return fault(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("The request is not UTF-8 text"));
    const XmlTree tree = parseXmlTree(text);
    if (tree.status != XmlTree::Ok)
        return fault(QStringLiteral("SOAP-ENV:Client"),
                     QStringLiteral("Malformed request: line %1: %2").arg(tree.line).arg(tree.message));
    // The root must be an Envelope holding a Body. The first child of the Body is the call, and
    // its prefix up to ":" is dropped to get the operation, so "ns1:UploadXML" gives "UploadXML".
    const XmlElement *body =
        tree.root->key(L) == QLatin1String("ENVELOPE") ? tree.root->child(QStringLiteral("BODY"), L) : nullptr;
    if (!body || body->children.empty())
        return fault(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("No SOAP envelope with a body"));
    const XmlElement &call = body->children.front();
    const qsizetype prefix = call.name.indexOf(QLatin1Char(':'));
    const QString operation = call.name.mid(prefix + 1);
    if (operation != QLatin1String("UploadXML") && operation != QLatin1String("GetDeliveryStatusByID") &&
        operation != QLatin1String("GetCompleteDeliveryStatus"))
        return fault(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("Unknown operation %1").arg(operation));
    // The SOAPAction header may be quoted. Once the quotes are dropped it must end with
    // "/service/Kolvex_svc/" plus the operation, so an action naming a different operation from
    // the body is refused.
    QByteArray action = request.value("SOAPAction").trimmed();
    if (action.startsWith('"') && action.endsWith('"') && action.size() >= 2)
        action = action.mid(1, action.size() - 2);
    if (!action.endsWith("/service/Kolvex_svc/" + operation.toUtf8()))
        return fault(QStringLiteral("SOAP-ENV:Client"),
                     QStringLiteral("SOAPAction %1 does not name %2").arg(QString::fromUtf8(action), operation));

    // A wrong login and an expired password are ordinary answers with result 0, not faults, and
    // are checked only once the request is well formed.
    const auto account = m_accounts.constFind(user);
    if (account == m_accounts.constEnd() || account->password != password)
        return answer(operation, 0, QStringLiteral("Nesprávne prihlasovacie meno alebo heslo"));
    if (account->expired)
        return answer(operation, 0,
                      QStringLiteral("Platnosť hesla vypršala, zmeňte si ho na portáli (expired password)"));

    if (operation == QLatin1String("UploadXML"))
        return upload(user, QString::fromUtf8(request.value("X-Custom-Data")), call);
    if (operation == QLatin1String("GetDeliveryStatusByID")) {
        bool ok = false;
        // An ID that is not an integer is a client fault; a well-formed ID that matches none of
        // the user's uploads gets a result-0 answer from report().
        const int id = call.value(QStringLiteral("ID"), L).trimmed().toInt(&ok);
        if (!ok)
            return fault(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("ID must be an integer"));
        return report(operation, user, id);
    }
    return report(operation, user, std::nullopt);
}

std::pair<QString, QString> PortalService::verdict(const XmlElement *instat)
{
    const QString error = QStringLiteral("Error");
    // Without an INSTAT element, or when InstatReader cannot read it, the verdict is Error with
    // that reason.
    if (!instat)
        return {error, QStringLiteral("Správa neobsahuje INSTAT")};
    InstatReader reader;
    if (!reader.readElement(*instat))
        return {error, reader.errorText()};
    QStringList problems;
    // Every declaration is checked, and the problems are numbered from 1 and joined with "; ", so
    // two bad declarations give a single Error text naming both.
    for (qsizetype i = 0; i < reader.envelope.Declaration.size(); ++i) {
        const TDeclaration &d = reader.envelope.Declaration.at(i);
        if (!validPsiId(d.PSIId))
            problems << QStringLiteral("Hlásenie č. %1: PSIId \"%2\" nie je platné IČ DPH").arg(i + 1).arg(d.PSIId);
        if (d.flowCode != QLatin1String("A") && d.flowCode != QLatin1String("D"))
            problems << QStringLiteral("Hlásenie č. %1: neznámy flowCode \"%2\"").arg(i + 1).arg(d.flowCode);
    }
    if (!problems.isEmpty())
        return {error, problems.join(QStringLiteral("; "))};
    // Accepted carries the count of declarations, so three declarations give "Počet prijatých
    // hlásení: 3".
    return {QStringLiteral("Accepted"),
            QStringLiteral("Počet prijatých hlásení: %1").arg(reader.envelope.Declaration.size())};
}

QHttpServerResponse PortalService::upload(const QString &user, const QString &dic, const XmlElement &call)
{
    const QString description = call.value(QStringLiteral("DESCRIPTION"), L);
    const XmlElement *instat = call.child(QStringLiteral("INSTAT"), L);
    // The verdict is decided now but stored aside in verdict and verdictdetails, while status
    // starts as Sent and shown as 0.
    const auto [status, details] = verdict(instat);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO upload(username,dic,fileorig,uploaded,status,verdict,verdictdetails,shown) "
                             "VALUES(:username,:dic,:fileorig,:uploaded,'Sent',:verdict,:verdictdetails,0)"));
    q.bindValue(QStringLiteral(":username"), user);
    q.bindValue(QStringLiteral(":dic"), dic);
    q.bindValue(QStringLiteral(":fileorig"), description);
    q.bindValue(QStringLiteral(":uploaded"), stamp(QDateTime::currentDateTime()));
    q.bindValue(QStringLiteral(":verdict"), status);
    q.bindValue(QStringLiteral(":verdictdetails"), details);
    if (!q.exec())
        return fault(QStringLiteral("SOAP-ENV:Server"), q.lastError().text());
    const int id = q.lastInsertId().toInt();
    q.prepare(QStringLiteral("UPDATE upload SET filename=:filename WHERE id=:id"));
    // The file name needs the new id, so it is set in a second statement: dic "SK123" and id 42
    // give "SK123_000042.xml".
    q.bindValue(QStringLiteral(":filename"), QStringLiteral("%1_%2.xml").arg(dic).arg(id, 6, 10, QLatin1Char('0')));
    q.bindValue(QStringLiteral(":id"), id);
    q.exec();
    return answer(QStringLiteral("UploadXML"), 1, QStringLiteral("OK"),
                  [id](QXmlStreamWriter &w) { w.writeTextElement(QStringLiteral("ID"), QString::number(id)); });
}

QHttpServerResponse PortalService::report(const QString &operation, const QString &user, std::optional<int> id)
{
    // With an id, each statement below is limited to that row; without one, they cover all of the
    // user's uploads.
    const QString filter = id ? QStringLiteral(" AND id=:id") : QString();
    // An upload is processed once it has been reported as "Sent".
    QSqlQuery q(m_db);
    // Only rows already listed once (shown=1) and not yet processed take their stored verdict. A
    // new upload therefore reports Sent on the first status query and its verdict from the second
    // query on.
    q.prepare(QStringLiteral("UPDATE upload SET status=verdict, details=verdictdetails, processed=:now "
                             "WHERE username=:username AND shown=1 AND processed IS NULL") +
              filter);
    q.bindValue(QStringLiteral(":now"), stamp(QDateTime::currentDateTime()));
    q.bindValue(QStringLiteral(":username"), user);
    if (id)
        q.bindValue(QStringLiteral(":id"), *id);
    if (!q.exec())
        return fault(QStringLiteral("SOAP-ENV:Server"), q.lastError().text());

    q.prepare(QStringLiteral("SELECT filename,fileorig,uploaded,processed,status,details FROM upload "
                             "WHERE username=:username") +
              filter + QStringLiteral(" ORDER BY id"));
    q.bindValue(QStringLiteral(":username"), user);
    if (id)
        q.bindValue(QStringLiteral(":id"), *id);
    if (!q.exec())
        return fault(QStringLiteral("SOAP-ENV:Server"), q.lastError().text());
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString()});
    // A requested id that matches none of this user's rows, including an id belonging to another
    // user, gets result 0.
    if (id && rows.isEmpty())
        return answer(operation, 0, QStringLiteral("Správa s ID %1 neexistuje").arg(*id));

    // Rows are marked shown only after being read, so this answer still carries their old status
    // and the next query processes them.
    q.prepare(QStringLiteral("UPDATE upload SET shown=1 WHERE username=:username") + filter);
    q.bindValue(QStringLiteral(":username"), user);
    if (id)
        q.bindValue(QStringLiteral(":id"), *id);
    q.exec();

    const auto writeRow = [](QXmlStreamWriter &w, const QStringList &r) {
        static const char *names[] = {"FILENAME", "FILENAMEORIG", "UPLOADEDDATE", "PROCESSEDDATE", "STATUS", "DETAILS"};
        for (int i = 0; i < 6; ++i)
            w.writeTextElement(QLatin1String(names[i]), r.at(i));
    };
    return answer(operation, 1, QStringLiteral("OK"), [&](QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("DATA"));
        // A single id writes its row directly inside DATA; the complete status wraps each row in
        // ITEM, and no uploads give an empty DATA.
        if (id) {
            writeRow(w, rows.first());
        } else {
            for (const QStringList &r : rows) {
                w.writeStartElement(QStringLiteral("ITEM"));
                writeRow(w, r);
                w.writeEndElement();
            }
        }
        w.writeEndElement();
    });
}

QHttpServerResponse PortalService::page(const QHttpServerRequest &request) const
{
    const QUrlQuery query(request.url());
    QString body = QStringLiteral("<h1>Intrastat &ndash; kolvex-portal</h1>");
    // The xmlfile value is HTML-escaped before it enters the page; page=vypis shows a fixed note,
    // and any other query shows just the heading.
    if (query.hasQueryItem(QStringLiteral("xmlfile")))
        body += QStringLiteral("<p>Súbor na odoslanie: %1</p><p>Správy sa odosielajú cez webovú službu "
                               "/service/server.php.</p>")
                    .arg(query.queryItemValue(QStringLiteral("xmlfile"), QUrl::FullyDecoded).toHtmlEscaped());
    else if (query.queryItemValue(QStringLiteral("page")) == QLatin1String("vypis"))
        body += QStringLiteral("<p>Výpis o doručení správ poskytuje webová služba.</p>");
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Intrastat</title>"
                                        "</head><body>%1</body></html>")
                             .arg(body);
    return QHttpServerResponse("text/html; charset=utf-8", html.toUtf8());
}
