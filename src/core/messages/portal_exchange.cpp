/*
 * Drives the communication window's exchanges with the portal's web service. Each run picks an
 * operation, and call sends one request through the SvcCall job. When that job finishes, callEnded
 * hands the answer to the member function stored for that step, and that function either chains a
 * further call or ends the run with end. The upload chains straight into its delivery report. The
 * request, the log, problem, rows and the outcome flags are shared state that each step rewrites,
 * and the caller reads them after the job finishes.
 */
#include "messages/portal_exchange.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/settings_row.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "maintenance/proxy.h"
#include "messages/instat_reader.h"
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
    // With no row for the unit, the name is empty, just as with a stored empty name.
    return q.next() ? q.value(0).toString() : QString();
}

Outcome<WebCredentials> storedWebCredentials(Tdm &dm, const WebPassStore &passwords)
{
    return sqlBoundary([&]() -> Outcome<WebCredentials> {
        WebCredentials c;
        c.name = unitWebName(dm, dm.ident.idsubjekt).trimmed();
        c.password = passwords.get(dm.ident.idsubjekt);
        return c;
    });
}

Outcome<std::optional<QString>> acceptWebLogin(Tdm &dm, const QString &name, bool saveName)
{
    using Answer = Outcome<std::optional<QString>>;
    // A name of only spaces is refused here, before the database is touched. The name that is
    // stored is the untrimmed text.
    if (name.trimmed().isEmpty())
        return Answer(QCoreApplication::translate("PortalExchange", "Meno musí byť vyplnené"));
    return sqlBoundary([&]() -> Answer {
        if (saveName) {
            QSqlQuery q(dm.db());
            prepareOrThrow(q, QStringLiteral("UPDATE subjekt SET webmeno=:webmeno WHERE idsubjekt=:idsubjekt"));
            q.bindValue(QStringLiteral(":webmeno"), textOrNull(name));
            q.bindValue(QStringLiteral(":idsubjekt"), dm.ident.idsubjekt);
            execOrThrow(q);
        }
        // Success is an empty optional: a value would be the error text to show in the dialog.
        return Answer(std::nullopt);
    });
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
    // The proxy credentials are copied so that the manager's proxyAuthenticationRequired handler
    // (see SvcConnection) answers with them on every later call.
    const QNetworkProxy proxy = ApplyProxySettings(http.manager(), dm);
    http.proxyUser = proxy.user();
    http.proxyPassword = proxy.password();
}

RowColour reportRowColour(const QString &stav)
{
    // The error words are matched case-insensitively anywhere in the text. "Čiastočne chybné"
    // lowers to a text containing "chybné", and "Partial Error" contains "error", so both are
    // coloured as errors. The warning words must match exactly.
    const QString lower = stav.toLower();
    if (lower.contains(QStringLiteral("chybné")) || lower.contains(QLatin1String("error")))
        return RowColour::Error;
    if (stav == QStringLiteral("Varovanie") || stav == QLatin1String("Warning"))
        return RowColour::Warning;
    return RowColour::Default;
}

PortalExchange::PortalExchange(Tdm &dm, Prompter &prompter, WebPassStore &passwords, const PortalConfig &portal,
                               QObject *parent)
    : Job(parent), m_dm(dm), m_prompter(prompter), m_passwords(passwords), m_portal(portal), m_call(m_http)
{
    title = tr("Komunikácia s portálom Intrastatu");
    configureConnection(dm, portal, m_http);
    connect(&m_call, &Job::finished, this, &PortalExchange::callEnded);
}

void PortalExchange::begin(Operation operation)
{
    // A second start while a run is under way is ignored, so the operation and request of that run
    // are not replaced.
    if (isRunning())
        return;
    m_operation = operation;
    start();
}

void PortalExchange::run()
{
    switch (m_operation) {
    case Operation::Work:
        // Only the window's initial work clears authError. A later manual upload or report keeps
        // the flag of the earlier run until an upload refusal sets it again.
        authError = false;
        if (statusMode)
            completeReport();
        else
            upload();
        break;
    case Operation::Upload:
        upload();
        break;
    case Operation::DeliveryReport:
        deliveryReport();
        break;
    case Operation::CompleteReport:
        completeReport();
        break;
    }
}

void PortalExchange::stop()
{
    // Only the service call can be interrupted. Between calls the steps chain synchronously, so
    // nothing else is pending.
    m_call.cancel();
}

void PortalExchange::addLog(const QString &line)
{
    log << line;
    if (onLog)
        onLog(line);
}

// One call of the service; answered gets the service's answer (which may be a refusal). When it does
// not answer, the error is logged and the run ends.
void PortalExchange::call(const QString &action, const QString &what, Answered answered)
{
    // The action and the VAT number are filled on every call. The caller's request only needs to
    // bring the credentials, the message and its description.
    request.action = action;
    request.uDic = m_dm.ident.dic;
    problem.clear();
    addLog(what);
    // Without a portal host the run fails at once, with no network call, and the reason is logged.
    if (!m_portal.isSet()) {
        problem = PortalConfig::notSetText();
        addLog(problem);
        end(false);
        return;
    }
    m_answered = answered;
    // The call gets a copy of the request as it stands now. A later change to request (such as ID
    // for the next step) does not reach a call already started.
    m_call.request = request;
    m_call.start();
}

void PortalExchange::callEnded()
{
    const Outcome<Tsvc_response> &outcome = m_call.outcome();
    if (!outcome.ok()) {
        problem = outcome.firstError();
        addLog(problem);
        end(false);
        return;
    }
    (this->*m_answered)(outcome.value());
}

void PortalExchange::end(bool answered)
{
    // Each run closes its log with an empty line, and the job result carries problem when it
    // failed.
    addLog(QString());
    finish(answered ? JobResult::done() : JobResult::failed(problem));
}

void PortalExchange::refused(const Tsvc_response &response)
{
    problem = tr("Chyba - %1").arg(response.resultMsg);
    addLog(problem);
    // The expired-password hint depends only on the refusal text, compared case-insensitively.
    if (response.resultMsg.toLower().contains(QLatin1String("expired password")))
        m_prompter.warn(tr("Vaše heslo expirovalo. Heslo si musíte zmeniť na portáli Intrastatu."));
}

ReportRow PortalExchange::row(const Tsvc_response_data &data) const
{
    ReportRow r;
    r.file = data.fNameOrig;
    r.uploaded = data.uDate;
    r.processed = data.pDate;
    r.status = data.status;
    // Only the ENU language shows the service's own word. Otherwise StatusToSK translates it, and
    // a word it does not know leaves "Stav" empty.
    r.stav = m_dm.languageCode == QLatin1String("ENU") ? data.status : Tsvc_client::StatusToSK(data.status);
    r.details = data.details;
    return r;
}

void PortalExchange::upload()
{
    call(QStringLiteral("UploadXML"), tr("Odosielanie XML správy"), &PortalExchange::uploadAnswered);
}

void PortalExchange::uploadAnswered(const Tsvc_response &response)
{
    // A non-zero result code is the service's success flag. With result 1 and ID 0 the upload
    // fails here; with result 1 and ID 42, uploadId becomes 42 and the report of 42 follows; with
    // result 0 it is a refusal, whatever the ID.
    if (response.resultCode != 0 && response.ID <= 0) {
        // Without an identifier the upload cannot be followed: it does not count as sent.
        problem = tr("CHYBA - %1").arg(tr("Služba nevrátila identifikátor odoslanej správy"));
        addLog(problem);
        end(false);
        return;
    }
    if (response.resultCode != 0) {
        uploadId = response.ID;
        addLog(tr("OK"));
        // sent is set before the delivery report runs, so a failing report ends the run failed
        // while the upload still counts as sent.
        sent = true;
        deliveryReport();
        return;
    }
    refused(response);
    // Only an upload refusal is taken as a login problem. It does not forget the remembered
    // password, whereas report refusals do.
    authError = true;
    end(false);
}

// A report's answer: a refusal forgets the remembered password and ends the run (false); otherwise
// the password is remembered when asked for and the answer is logged as OK.
bool PortalExchange::reportAccepted(const Tsvc_response &response)
{
    if (response.resultCode == 0) {
        refused(response);
        // A refused report clears the password remembered for the unit, so the next run asks for
        // it again.
        m_passwords.clear(m_dm.ident.idsubjekt);
        end(false);
        return false;
    }
    // The password is remembered only after the service has accepted it, and only when the login
    // dialog asked for that.
    if (request.utoSave)
        m_passwords.save(m_dm.ident.idsubjekt, request.uPassword);
    addLog(tr("OK"));
    return true;
}

void PortalExchange::deliveryReport()
{
    // The grid shows a single empty row until an answer fills it. If the call fails, that empty
    // row stays.
    rows = {ReportRow()};
    // The ID is the upload of this object's last successful upload, or 0 when there was none.
    request.ID = uploadId;
    call(QStringLiteral("GetDeliveryStatusByID"), tr("Získavanie výpisu o doručení XML správy"),
         &PortalExchange::deliveryReportAnswered);
}

void PortalExchange::deliveryReportAnswered(const Tsvc_response &response)
{
    if (!reportAccepted(response))
        return;
    // Only the first data row is shown, and parseAnswer yields at most one for this operation. An
    // answer without DATA keeps the empty row.
    if (!response.Data.isEmpty())
        rows.first() = row(response.Data.first());
    end(true);
}

void PortalExchange::completeReport()
{
    rows = {ReportRow()};
    call(QStringLiteral("GetCompleteDeliveryStatus"), tr("Získavanie výpisu o doručení všetkých XML správ"),
         &PortalExchange::completeReportAnswered);
}

void PortalExchange::completeReportAnswered(const Tsvc_response &response)
{
    if (!reportAccepted(response))
        return;
    // The number of records received (the service's result code is only its success flag).
    addLog(tr("Počet záznamov: %1").arg(response.Data.size()));
    // Unlike a reset, an accepted answer with no records leaves the grid with no rows at all.
    rows.clear();
    for (const Tsvc_response_data &data : response.Data)
        rows << row(data);
    end(true);
}
