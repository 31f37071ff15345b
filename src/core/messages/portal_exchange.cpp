#include "messages/portal_exchange.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/settings_row.h"
#include "app/sqlvalue.h"
#include "messages/instat_reader.h"
#include "maintenance/proxy.h"
#include "users/access.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

QString unitWebName(Tdm &dm, int idsubjekt)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT webmeno FROM subjekt WHERE idsubjekt=:idsubjekt"));
    q.bindValue(QStringLiteral(":idsubjekt"), idsubjekt);
    execOrThrow(q);
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<WebCredentials> rememberedWebCredentials(Tdm &dm, const WebPassStore &passwords)
{
    WebCredentials c;
    c.name = unitWebName(dm, dm.ident.idsubjekt);
    c.password = passwords.get(dm.ident.idsubjekt);
    if (c.name.trimmed().isEmpty() || c.password.isEmpty())
        return std::nullopt;
    return c;
}

std::optional<QString> acceptWebLogin(Tdm &dm, const QString &name, bool saveName)
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("PortalExchange", "Meno musí byť vyplnené");
    if (saveName) {
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("UPDATE subjekt SET webmeno=:webmeno WHERE idsubjekt=:idsubjekt"));
        q.bindValue(QStringLiteral(":webmeno"), textOrNull(name));
        q.bindValue(QStringLiteral(":idsubjekt"), dm.ident.idsubjekt);
        execOrThrow(q);
    }
    return std::nullopt;
}

std::optional<QString> uploadText(const QByteArray &message, QString *problem)
{
    InstatReader reader;
    reader.readBytes(message);
    return reader.serviceText(problem);
}

void configureConnection(Tdm &dm, const PortalConfig &portal, SvcConnection &http)
{
    http.host = portal.host;
    http.caFile = portal.caFile;
    const QNetworkProxy proxy = ApplyProxySettings(http.manager(), dm);
    http.proxyUser = proxy.user();
    http.proxyPassword = proxy.password();
}

RowColour reportRowColour(const QString &stav)
{
    const QString lower = stav.toLower();
    if (lower.contains(QStringLiteral("chybné")) || lower.contains(QLatin1String("error")))
        return RowColour::Error;
    if (stav == QStringLiteral("Varovanie") || stav == QLatin1String("Warning"))
        return RowColour::Warning;
    return RowColour::Default;
}

PortalExchange::PortalExchange(Tdm &dm, Prompter &prompter, WebPassStore &passwords, const PortalConfig &portal)
    : m_dm(dm), m_prompter(prompter), m_passwords(passwords), m_portal(portal)
{
    configureConnection(dm, portal, m_http);
}

void PortalExchange::addLog(const QString &line)
{
    log << line;
    if (onLog)
        onLog(line);
}

// One call of the service; false with the error logged when it did not answer.
bool PortalExchange::call(const QString &action, const QString &what)
{
    request.action = action;
    request.uDic = m_dm.ident.dic;
    problem.clear();
    addLog(what);
    if (!m_portal.isSet()) {
        problem = PortalConfig::notSetText();
        addLog(problem);
        return false;
    }
    m_client.SendServiceRequest(request, m_http);
    if (!m_client.svcXMLErrorStr.isEmpty()) {
        problem = m_client.svcXMLErrorStr;
        addLog(problem);
        return false;
    }
    return true;
}

void PortalExchange::refused()
{
    problem = tr("Chyba - %1").arg(m_client.svcResponse.resultMsg);
    addLog(problem);
    if (m_client.svcResponse.resultMsg.toLower().contains(QLatin1String("expired password")))
        m_prompter.warn(tr("Vaše heslo expirovalo. Heslo si musíte zmeniť na portáli Intrastatu."));
}

ReportRow PortalExchange::row(const Tsvc_response_data &data) const
{
    ReportRow r;
    r.file = data.fNameOrig;
    r.uploaded = data.uDate;
    r.processed = data.pDate;
    r.status = data.status;
    r.stav = m_dm.languageCode == QLatin1String("ENU") ? data.status : Tsvc_client::StatusToSK(data.status);
    r.details = data.details;
    return r;
}

void PortalExchange::start()
{
    authError = false;
    if (statusMode)
        completeReport();
    else
        upload();
}

void PortalExchange::upload()
{
    if (!call(QStringLiteral("UploadXML"), tr("Odosielanie XML správy"))) {
        addLog(QString());
        return;
    }
    if (m_client.svcResponse.resultCode != 0 && m_client.svcResponse.ID <= 0) {
        // Without an identifier the upload cannot be followed: it does not count as sent.
        problem = tr("CHYBA - %1").arg(tr("Služba nevrátila identifikátor odoslanej správy"));
        addLog(problem);
        addLog(QString());
        return;
    }
    if (m_client.svcResponse.resultCode != 0) {
        uploadId = m_client.svcResponse.ID;
        addLog(tr("OK"));
        sent = true;
        deliveryReport();
        return;
    }
    refused();
    addLog(QString());
    authError = true;
}

bool PortalExchange::deliveryReport()
{
    rows = {ReportRow()};
    request.ID = uploadId;
    bool answered = false;
    if (call(QStringLiteral("GetDeliveryStatusByID"), tr("Získavanie výpisu o doručení XML správy"))) {
        if (m_client.svcResponse.resultCode != 0) {
            answered = true;
            if (request.utoSave)
                m_passwords.save(m_dm.ident.idsubjekt, request.uPassword);
            addLog(tr("OK"));
            if (!m_client.svcResponse.Data.isEmpty())
                rows.first() = row(m_client.svcResponse.Data.first());
        } else {
            refused();
            m_passwords.clear(m_dm.ident.idsubjekt);
        }
    }
    addLog(QString());
    return answered;
}

bool PortalExchange::completeReport()
{
    rows = {ReportRow()};
    bool answered = false;
    if (call(QStringLiteral("GetCompleteDeliveryStatus"), tr("Získavanie výpisu o doručení všetkých XML správ"))) {
        if (m_client.svcResponse.resultCode != 0) {
            answered = true;
            if (request.utoSave)
                m_passwords.save(m_dm.ident.idsubjekt, request.uPassword);
            addLog(tr("OK"));
            // The number of records received (the service's result code is only its success flag).
            addLog(tr("Počet záznamov: %1").arg(m_client.svcResponse.Data.size()));
            rows.clear();
            for (const Tsvc_response_data &data : std::as_const(m_client.svcResponse.Data))
                rows << row(data);
        } else {
            refused();
            m_passwords.clear(m_dm.ident.idsubjekt);
        }
    }
    addLog(QString());
    return answered;
}
