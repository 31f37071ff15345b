#pragma once

// Shared by the print and report commands: their period, unit and how a printout is written.
#include "cli.h"

#include <QMap>
#include <functional>
#include <optional>

class PageSink;
class Tdm;

namespace cli {

// "YYYY-MM" as (year, month).
std::optional<std::pair<int, int>> readPeriod(const QString &text);
// Logs in and makes the unit current; nullptr after a printed refusal.
Tdm *openUnitData(Context &ctx, const QString &unit);
// Runs a command's work; a database error is printed and refuses.
int guardedSql(const std::function<int()> &work);
// Writes the pages to the PDF file and prints pages=N; the exit status.
int writePrintout(const QString &file, const QString &title, const std::function<int(PageSink &)> &render);

} // namespace cli
