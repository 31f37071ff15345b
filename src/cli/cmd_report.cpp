// kolvex-cli --user NAME report --unit DIC[/OJ] --flow O|P --from YYYY-MM --to YYYY-MM
// --mode items|codes|invoices|totals [--uncumulated] --out FILE.pdf: a summary report as a PDF file and its totals.
#include "cli.h"
#include "cli_printing.h"

#include "app/data_module.h"
#include "reports/listings.h"

namespace {

// The usage text that the registrar at the end of this file ties to the command name "report".
const char *const Usage = "--user NAME report --unit DIC[/OJ] --flow O|P --from YYYY-MM --to YYYY-MM "
                          "--mode items|codes|invoices|totals [--uncumulated] --out FILE.pdf";

// Validates every option before any data is opened. It then fills a SummaryRequest and builds the
// report inside cli::guardedSql, writes it as a PDF and prints the rounded totals only when that
// write succeeds.
int runReport(cli::Context &ctx)
{
    const QStringList values = {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--from"),
                                QStringLiteral("--to"),   QStringLiteral("--mode"), QStringLiteral("--out")};
    // The six value options are both accepted and listed in the third member, where other commands
    // put their mandatory options (--unit, --dic). The trailing zeros allow no positional
    // arguments.
    const auto o = cli::parseOptions(ctx, {values, {QStringLiteral("--uncumulated")}, values, 0, 0});
    if (!o)
        return cli::Usage;
    // readPeriod yields a year/month pair or nothing; an unreadable period leads to the usage
    // error below.
    const auto from = cli::readPeriod(o->value(QStringLiteral("--from")));
    const auto to = cli::readPeriod(o->value(QStringLiteral("--to")));
    const QMap<QString, SummaryMode> modes = {{QStringLiteral("items"), SummaryMode::Items},
                                              {QStringLiteral("codes"), SummaryMode::Codes},
                                              {QStringLiteral("invoices"), SummaryMode::Invoices},
                                              {QStringLiteral("totals"), SummaryMode::Totals}};
    const QString flow = o->value(QStringLiteral("--flow"));
    // The mode must be one of the four keys of modes, and the flow must be exactly "O" or "P",
    // with case kept. An empty --out is also a usage error.
    if (!from || !to || !modes.contains(o->value(QStringLiteral("--mode"))) ||
        (flow != QLatin1String("O") && flow != QLatin1String("P")) || o->value(QStringLiteral("--out")).isEmpty())
        return cli::usageError(ctx);
    Tdm *dm = cli::openUnitData(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    SummaryRequest request;
    request.flow = flow;
    request.mode = modes.value(o->value(QStringLiteral("--mode")));
    request.uncumulated = o->has(QStringLiteral("--uncumulated"));
    // Years go into the request as text and months as numbers; a period read as (2024, 3) gives
    // fromYear "2024" and fromMonth 3.
    request.fromYear = QString::number(from->first);
    request.fromMonth = from->second;
    request.toYear = QString::number(to->first);
    request.toMonth = to->second;
    // The int the lambda returns becomes the command's status through cli::guardedSql.
    return cli::guardedSql([&]() -> int {
        const Outcome<ListingOutcome> made = summaryReport(*dm, request);
        // There are two failure levels: the outcome itself failing (its first error is printed) or
        // a successful outcome that carries no report (its message is printed).
        if (!made) {
            cli::printError(made.firstError());
            return int(cli::Refused);
        }
        const ListingOutcome &outcome = made.value();
        if (!outcome.report) {
            cli::printError(outcome.message);
            return cli::Refused;
        }
        // The report table is drawn through the callback onto the pages that writePrintout
        // supplies for the --out file.
        const int status = cli::writePrintout(o->value(QStringLiteral("--out")), outcome.report->title,
                                              [&](PageSink &pages) { return renderTable(*outcome.report, pages); });
        // Totals are rounded with qRound64, so a value of 1234.5 prints as "1235".
        if (status == cli::Ok)
            cli::printRecord({{QStringLiteral("total_value"), QString::number(qRound64(outcome.value))},
                              {QStringLiteral("total_mass"), QString::number(qRound64(outcome.mass))},
                              {QStringLiteral("total_quantity"), QString::number(qRound64(outcome.quantity))}});
        return status;
    });
}

const cli::Registrar registrar("report", Usage, runReport);
const cli::NeedsFonts fonts("report");

} // namespace
