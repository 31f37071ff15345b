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

// Exists only to give Texts::tr, which translates in the "Cli" context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// The options of send (FILE) and delivery-report (--id N); false after a printed usage message.
bool parse(const cli::Context &ctx, bool send, cli::Options &o)
{
    // --id exists only for delivery-report.
    QStringList values = {QStringLiteral("--unit"), QStringLiteral("--portal-user")};
    if (!send)
        values << QStringLiteral("--id");
    // send takes exactly one positional FILE; delivery-report takes none.
    const int files = send ? 1 : 0;
    QStringList flags;
    if (send)
        flags << QStringLiteral("--yes"); // send a file this program did not save (or that changed since)
    // --unit is listed as the mandatory option for both commands.
    auto parsed = cli::parseOptions(ctx, {values, flags, {QStringLiteral("--unit")}, files, files});
    if (!parsed)
        return false;
    o = *parsed;
    if (o.has(QStringLiteral("--id"))) {
        bool ok = false;
        // The id must parse as a whole number above zero, so "0", "-3" and "abc" are all refused
        // with the usage message.
        if (o.value(QStringLiteral("--id")).toInt(&ok) <= 0 || !ok) {
            cli::usageError(ctx);
            return false;
        }
    }
    return true;
}

// The logged-in session on --unit and its exchange with the portal.
struct PortalSession
{
    // exchange is declared last, so it is destroyed before the prompter and password store that
    // are passed to its constructor.
    cli::StderrPrompter prompter;
    WebPassStore passwords;
    Tdm *dm = nullptr;
    std::unique_ptr<PortalExchange> exchange;

    // Opens the data, makes --unit the session's unit and prepares the exchange with the portal user
    // (--portal-user, else the unit's stored name) and password; false (message printed) on failure.
    bool open(cli::Context &ctx, const cli::Options &o)
    {
        // A null module means opening the unit failed.
        dm = cli::openUnit(ctx, o.value(QStringLiteral("--unit")));
        if (!dm)
            return false;
        // Portal settings come from the program's ini file; without them nothing is sent.
        const PortalConfig portal = PortalConfig::read(startup::iniPath());
        if (!portal.isSet()) {
            cli::printError(PortalConfig::notSetText());
            return false;
        }
        // SQL errors raised while building the exchange or reading the sending settings become a
        // printed message and false.
        try {
            exchange = std::make_unique<PortalExchange>(*dm, prompter, passwords, portal);
            Tsvc_request &r = exchange->request;
            const QString portalUser = o.value(QStringLiteral("--portal-user"));
            // An empty --portal-user falls back to the stored web name of the session's unit
            // (ident.idsubjekt), with spaces trimmed.
            r.uName = portalUser.isEmpty() ? unitWebName(*dm, dm->ident.idsubjekt).trimmed() : portalUser;
            // An unset variable gives empty text here, not an error.
            r.uPassword = qEnvironmentVariable("KOLVEX_PORTAL_PASSWORD");
            const Outcome<SendingSettings> settings = readSendingSettings(*dm);
            if (!settings) {
                cli::printError(settings.firstError());
                return false;
            }
            // The parser choice comes from the stored sending settings.
            r.MsParser = settings->msParser;
        } catch (const SqlError &e) {
            cli::printError(e.text());
            return false;
        }
        // Checked after the try, so an empty stored name with no --portal-user refuses before any
        // exchange is run.
        if (exchange->request.uName.isEmpty()) {
            cli::printError(
                Texts::tr("Spravodajská jednotka nemá prihlasovacie meno na portál; zadajte --portal-user"));
            return false;
        }
        return true;
    }
};

// Prints one record per reply row. Timestamps are shown as "yyyy-MM-dd HH:mm:ss", or as empty text
// when invalid, and the status appears twice: raw and through Tsvc_client::StatusToSK.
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

// Follows this order: options, read and check the file, open the session, match the file to saved
// declarations, upload, print, then mark declarations sent. The portal is contacted only after the
// file has passed every local check.
int runSend(cli::Context &ctx)
{
    cli::Options o;
    if (!parse(ctx, true, o))
        return cli::Usage;
    const QString fileName = o.args.first();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        cli::printError(Texts::tr("Súbor %1 sa nedá otvoriť: %2").arg(fileName, file.errorString()));
        return cli::Refused;
    }
    // The same bytes feed both uploadText and writtenRowsOfFile, so the declarations matched are
    // those of the text uploaded.
    const QByteArray message = file.readAll();
    // The text uploaded is the text just read and checked.
    QString problem;
    // uploadText gives the text to upload, or nothing with its reason written into problem.
    const std::optional<QString> upload = uploadText(message, &problem);
    if (!upload) {
        cli::printError(problem);
        return cli::Refused;
    }
    // The session is opened only after the file itself has been accepted.
    PortalSession session;
    if (!session.open(ctx, o))
        return cli::Refused;
    std::optional<QList<WrittenRow>> written;
    try {
        // Nothing means the file matches no file this program saved.
        written = writtenRowsOfFile(session.dm->db(), message);
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    // Without --yes the command stops here. With --yes it warns and continues, but written stays
    // empty, so no declaration is marked sent.
    if (!written) {
        const QString notOurs =
            Texts::tr("Súbor %1 neuložil tento program alebo bol odvtedy zmenený; po odoslaní sa žiadne "
                      "hlásenie neoznačí ako odoslané")
                .arg(fileName);
        if (!o.has(QStringLiteral("--yes"))) {
            cli::printError(notOurs + Texts::tr("; odošlite ho s --yes"));
            return cli::Refused;
        }
        cli::printError(notOurs);
    }
    PortalExchange &exchange = *session.exchange;
    // Only the file name, without its folders, describes the upload: "/tmp/x/decl.xml" becomes
    // "decl.xml".
    exchange.request.description = QFileInfo(fileName).fileName();
    exchange.request.genXML = *upload;
    // The result of RunToEnd is not used here; exchange.sent decides success.
    RunToEnd(exchange, [&exchange] { exchange.beginUpload(); });
    if (!exchange.sent) {
        cli::printError(exchange.problem);
        return cli::Refused;
    }
    // The upload id is printed before any delivery report rows.
    cli::printRecord({{QStringLiteral("upload"), QString::number(exchange.uploadId)}});
    if (exchange.problem.isEmpty())
        printRows(exchange.rows);
    else
        cli::printError(exchange.problem); // the delivery report failed; the upload stands

    // Exactly the declarations this program wrote into the file become sent, while they are unchanged.
    try {
        // A database error while marking refuses the command even though the upload has already
        // been made.
        if (written)
            markWrittenDeclarationsSent(*session.dm, session.prompter, *written);
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

// With --id it fetches the delivery report of that upload; without it, the complete report. A
// failed answer refuses with the exchange's problem text.
int runDeliveryReport(cli::Context &ctx)
{
    cli::Options o;
    if (!parse(ctx, false, o))
        return cli::Usage;
    PortalSession session;
    if (!session.open(ctx, o))
        return cli::Refused;
    PortalExchange &exchange = *session.exchange;
    // parse admits only positive ids, so 0 here means no --id was given.
    const int id = o.value(QStringLiteral("--id")).toInt();
    exchange.uploadId = id;
    const JobResult answered = RunToEnd(exchange, [&exchange, id] {
        if (id)
            exchange.beginDeliveryReport();
        else
            exchange.beginCompleteReport();
    });
    // Unlike send, success here is judged by the JobResult of RunToEnd.
    if (!answered.ok()) {
        cli::printError(exchange.problem);
        return cli::Refused;
    }
    // For a given --id, a reply of a single row with neither file name nor status prints no
    // record; any other reply prints every row.
    const bool emptyReportRow = id && exchange.rows.size() == 1 && exchange.rows.first().status.isEmpty() &&
                                exchange.rows.first().file.isEmpty();
    if (!emptyReportRow)
        printRows(exchange.rows);
    return cli::Ok;
}

// Both commands share parse, PortalSession and printRows.
cli::Registrar sendReg("send", "send FILE --unit DIC[/OJ] [--portal-user NAME] [--yes]", runSend);
cli::Registrar reportReg("delivery-report", "delivery-report [--id N] --unit DIC[/OJ] [--portal-user NAME]",
                         runDeliveryReport);

} // namespace
