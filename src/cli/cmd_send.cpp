// kolvex-cli send FILE --unit DIC[/OJ] [--portal-user NAME] [--yes]
// kolvex-cli delivery-report [--id N] --unit DIC[/OJ] [--portal-user NAME]
// The portal password comes from KOLVEX_PORTAL_PASSWORD, never from an argument.
#include "cli.h"
#include "cli_prompter.h"
#include "cli_unit.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "declarations/cumulation.h"
#include "messages/instat_reader.h"
#include "messages/message_generation.h"
#include "messages/message_sending.h"
#include "messages/portal_exchange.h"
#include "messages/written_declarations.h"
#include "users/access.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Cli", text);
}

struct Options
{
    QString file;
    QString unit;
    QString portalUser;
    int id = 0;
    bool yes = false; // send a file this program did not save (or that changed since) without asking
};

// Parses the options; false on wrong usage.
bool parse(const QStringList &args, bool send, Options &o)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--unit") && hasValue) {
            o.unit = args.at(++i);
        } else if (a == QLatin1String("--portal-user") && hasValue) {
            o.portalUser = args.at(++i);
        } else if (!send && a == QLatin1String("--id") && hasValue) {
            bool ok = false;
            o.id = args.at(++i).toInt(&ok);
            if (!ok || o.id <= 0)
                return false;
        } else if (send && a == QLatin1String("--yes")) {
            o.yes = true;
        } else if (send && o.file.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            o.file = a;
        } else {
            return false;
        }
    }
    return !o.unit.isEmpty() && (!send || !o.file.isEmpty());
}

// The logged-in session on --unit and its exchange with the portal.
struct PortalSession
{
    cli::StderrPrompter prompter;
    WebPassStore passwords;
    Tdm *dm = nullptr;
    std::unique_ptr<PortalExchange> exchange;

    // Opens the data, makes --unit the session's unit and prepares the exchange with the portal user
    // (--portal-user, else the unit's stored name) and password; false (message printed) on failure.
    bool open(cli::Context &ctx, const Options &o)
    {
        dm = ctx.openData();
        if (!dm || !cli::selectUnit(*dm, o.unit))
            return false;
        const PortalConfig portal = PortalConfig::read(startup::iniPath());
        if (!portal.isSet()) {
            cli::printError(PortalConfig::notSetText());
            return false;
        }
        try {
            exchange = std::make_unique<PortalExchange>(*dm, prompter, passwords, portal);
            Tsvc_request &r = exchange->request;
            r.uName = o.portalUser.isEmpty() ? unitWebName(*dm, dm->ident.idsubjekt).trimmed() : o.portalUser;
            r.uPassword = qEnvironmentVariable("KOLVEX_PORTAL_PASSWORD");
            r.MsParser = readSendingSettings(*dm).msParser;
        } catch (const SqlError &e) {
            cli::printError(e.text());
            return false;
        }
        if (exchange->request.uName.isEmpty()) {
            cli::printError(tr("Spravodajská jednotka nemá prihlasovacie meno na portál; zadajte --portal-user"));
            return false;
        }
        return true;
    }
};

void printRows(const QList<ReportRow> &rows)
{
    const auto stamp = [](const QDateTime &dt) {
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    };
    for (const ReportRow &r : rows)
        cli::printRecord({{QStringLiteral("file"), r.file},
                          {QStringLiteral("uploaded"), stamp(r.uploaded)},
                          {QStringLiteral("processed"), stamp(r.processed)},
                          {QStringLiteral("status"), r.status},
                          {QStringLiteral("stav"), Tsvc_client::StatusToSK(r.status)},
                          {QStringLiteral("details"), r.details}});
}

int runSend(cli::Context &ctx)
{
    Options o;
    if (!parse(ctx.args, true, o)) {
        cli::printError(QStringLiteral("usage: kolvex-cli send FILE --unit DIC[/OJ] [--portal-user NAME] [--yes]"));
        return cli::Usage;
    }
    QFile file(o.file);
    if (!file.open(QIODevice::ReadOnly)) {
        cli::printError(tr("Súbor %1 sa nedá otvoriť: %2").arg(o.file, file.errorString()));
        return cli::Refused;
    }
    const QByteArray message = file.readAll();
    // The text uploaded is the text just read and checked.
    QString problem;
    const std::optional<QString> upload = uploadText(message, &problem);
    if (!upload) {
        cli::printError(problem);
        return cli::Refused;
    }
    PortalSession session;
    if (!session.open(ctx, o))
        return cli::Refused;
    std::optional<QList<WrittenRow>> written;
    try {
        written = writtenRowsOfFile(session.dm->db(), message);
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    if (!written) {
        const QString notOurs = tr("Súbor %1 neuložil tento program alebo bol odvtedy zmenený; po odoslaní sa žiadne "
                                   "hlásenie neoznačí ako odoslané")
                                    .arg(o.file);
        if (!o.yes) {
            cli::printError(notOurs + tr("; odošlite ho s --yes"));
            return cli::Refused;
        }
        cli::printError(notOurs);
    }
    PortalExchange &exchange = *session.exchange;
    exchange.request.description = QFileInfo(o.file).fileName();
    exchange.request.genXML = *upload;
    exchange.upload();
    if (!exchange.sent) {
        cli::printError(exchange.problem);
        return cli::Refused;
    }
    cli::printRecord({{QStringLiteral("upload"), QString::number(exchange.uploadId)}});
    if (exchange.problem.isEmpty())
        printRows(exchange.rows);
    else
        cli::printError(exchange.problem); // the delivery report failed; the upload stands

    // Exactly the declarations this program wrote into the file become sent, while they are unchanged.
    try {
        if (written)
            markWrittenDeclarationsSent(*session.dm, session.prompter, *written);
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

int runDeliveryReport(cli::Context &ctx)
{
    Options o;
    if (!parse(ctx.args, false, o)) {
        cli::printError(
            QStringLiteral("usage: kolvex-cli delivery-report [--id N] --unit DIC[/OJ] [--portal-user NAME]"));
        return cli::Usage;
    }
    PortalSession session;
    if (!session.open(ctx, o))
        return cli::Refused;
    PortalExchange &exchange = *session.exchange;
    exchange.uploadId = o.id;
    const bool answered = o.id ? exchange.deliveryReport() : exchange.completeReport();
    if (!answered) {
        cli::printError(exchange.problem);
        return cli::Refused;
    }
    const bool emptyReportRow = o.id && exchange.rows.size() == 1 && exchange.rows.first().status.isEmpty() &&
                                exchange.rows.first().file.isEmpty();
    if (!emptyReportRow)
        printRows(exchange.rows);
    return cli::Ok;
}

cli::Registrar sendReg("send", "send FILE --unit DIC[/OJ] [--portal-user NAME] [--yes]", runSend);
cli::Registrar reportReg("delivery-report", "delivery-report [--id N] --unit DIC[/OJ] [--portal-user NAME]",
                         runDeliveryReport);

} // namespace
