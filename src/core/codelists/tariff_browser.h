#pragma once

#include "app/outcome.h"
#include "codelists/code_list_access.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The tariff browser's rules: which year tab to show, the depth of a line, the lookups by code and by
// words of the text, and the hierarchy of a line.

// The tab (index into years, ascending) shown for a year: that year's tab; below the first year the first
// tab, above the last the last; a year inside the range without a tab of its own, the first tab. -1 when
// there are no tabs.
int TabForYear(const Tcs_roky &years, int year);

// The depth of a tariff line: the number of "-" at the start of the text (blanks between the dashes
// allowed); a single "-" followed directly by another character (a number such as "-5 %") is 0.
int DashLevel(QStringView text);

// One line of a year's tariff table.
struct TariffRow
{
    QString cpolcsr;
    int cisrcs = 0;
    QString nazpolcs;
    QString mj;
    // The code as the grid shows it: on line 1 only.
    QString displayedCode() const { return cisrcs == 1 ? cpolcsr : QString(); }
};

// Every line of a tariff table ordered by code and line. A database error is the outcome's problem (also
// of the search, the hierarchy and the units below).
Outcome<QList<TariffRow>> LoadTariffTable(const QSqlDatabase &db, const QString &table);
// The first row whose code begins with the prefix (case-insensitive); -1 for none or an empty prefix.
int FindTariffCode(const QList<TariffRow> &rows, QStringView prefix);
// The row of a code's line; -1 when there is none.
int FindTariffLine(const QList<TariffRow> &rows, QStringView code, int line);

// Letters in one case for comparisons regardless of case, also of accented letters ("KOŇ" -> "koň").
QString FoldCase(QStringView text);

// The lines whose text contains the text as typed, regardless of case; "%", "_" and "'" are plain
// characters. In code and line order.
Outcome<QList<TariffRow>> SearchTariffNames(const QSqlDatabase &db, const QString &table, const QString &text);

// The lowest line number of a code in the table; nothing when the table lacks the code. Raises SqlError.
std::optional<int> FirstLineOf(const QSqlDatabase &db, const QString &table, const QString &code);

// The hierarchy box of a line: the heading texts and ancestors above it within its four-digit heading (the
// siblings and their children left out), the line itself and the continuation lines of its code, top to
// bottom.
Outcome<QStringList> TariffHierarchy(const QSqlDatabase &db, const QString &table, const QString &code, int line);

// The browser offers "Pridať do lokálneho CS" only to a logged-in user, on a line 1 of a full code.
bool CanAddToLocalTariff(bool loggedIn, const QString &displayedCode);

// One row of the measurement-unit window.
struct UnitRow
{
    QString kod;
    QString kodplus; // kod, or "kod (kod1)" when kod1 is set
    QString kodcn;
    QString popis;
};
// The measurement units in their list order (mj, or mj_<language> with English tables).
Outcome<QList<UnitRow>> MeasurementUnits(const CodeListAccess &access);
// The row to highlight for a unit code (compared trimmed); -1 when none.
int FindMeasurementUnit(const QList<UnitRow> &rows, const QString &kod);
