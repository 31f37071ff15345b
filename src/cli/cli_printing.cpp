/*
 * Helpers for the print and report commands: a strict YYYY-MM reader, unit opening, a wrapper that
 * turns database errors into a refusal, and a PDF writer that reports the page count.
 */
#include "cli_printing.h"

#include "cli_unit.h"

#include "app/sqlvalue.h"
#include "reports/page_output.h"

namespace cli {

std::optional<std::pair<int, int>> readPeriod(const QString &text)
{
    bool okYear = false, okMonth = false;
    const int year = text.left(4).toInt(&okYear);
    const int month = text.mid(5).toInt(&okMonth);
    // The size and dash checks make the form exact; e.g. 2024-3 is refused, and 2024-03 gives
    // (2024, 3). The month must be 1 to 12.
    if (text.size() != 7 || text[4] != QLatin1Char('-') || !okYear || !okMonth || month < 1 || month > 12)
        return std::nullopt;
    return std::pair(year, month);
}

Tdm *openUnitData(Context &ctx, const QString &unit)
{
    return openUnit(ctx, unit);
}

int guardedSql(const std::function<int()> &work)
{
    try {
        return work();
    } catch (const SqlError &e) {
        printError(e.text());
        return Refused;
    }
}

int writePrintout(const QString &file, const QString &title, const std::function<int(PageSink &)> &render)
{
    const PdfOutcome outcome = writePdf(file, title, render);
    if (!outcome.ok) {
        printError(outcome.error);
        return Refused;
    }
    // Only success prints a record; a failed write prints its error text instead.
    printRecord({{QStringLiteral("pages"), QString::number(outcome.pages)}});
    return Ok;
}

} // namespace cli
