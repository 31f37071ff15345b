#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"
#include "reports/table_report.h"

#include <optional>

class Tdm;

// A listing ready to print, or the message that explains why there is none.
struct ListingOutcome
{
    std::optional<TableReport> report;
    QString message;
    // The summary band's figures.
    int count = 0;
    double value = 0, mass = 0, quantity = 0;
};

// The plain item list of a declaration ("Tlač hlásenia") on A4 landscape: every row, no state filter.
// Nil and cancelling declarations have no items (message). Reads only. Throws SqlError.
ListingOutcome itemListReport(Tdm &dm, const DeclarationKey &key);

// The options of the summary reports over the current reporting unit's declarations.
enum class SummaryMode { Items, Codes, Invoices, Totals };
struct SummaryRequest
{
    QString flow = QStringLiteral("O");
    SummaryMode mode = SummaryMode::Items;
    bool uncumulated = false; // the source items that cumulation merged instead of the declared items
    int fromMonth = 0;        // 1-12; 0 no lower bound
    QString fromYear;
    int toMonth = 0;
    QString toYear;
};

// A period field the user has to correct.
struct PeriodProblem
{
    QString message;
    bool toSide = false; // the "do:" side, otherwise "od:"
    bool year = false;   // the year field, otherwise the month
};
// The period checks, "od" before "do".
std::optional<PeriodProblem> checkSummaryPeriod(const SummaryRequest &request);

// The month's name, 1 "Január" to 12 "December".
QString monthName(int month);

// The summary report "Tlačová zostava". Refuses periods that mix crowns and euros and empty results with their
// messages. Reads only. A database error is the outcome's problem.
Outcome<ListingOutcome> summaryReport(Tdm &dm, const SummaryRequest &request);
