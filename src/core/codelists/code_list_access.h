#pragma once

#include "app/outcome.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>

class Tdm;

// One year of a directory. Tariff (cs_rok): tab is the table to query (with the language suffix when the
// English tables are in use), tabShort the same name without the suffix. Code lists (cis_rok): tab and
// tabShort are the suffixes appended to a list's base name.
struct Tcs_rok
{
    int rok = 0;
    QString tab;
    QString tabShort;
    bool operator==(const Tcs_rok &) const = default;
};
using Tcs_roky = QList<Tcs_rok>;
using Tcis_rok = Tcs_rok;
using Tcis_roky = Tcs_roky;

// One line of the tariff as the item entry shows it.
struct TariffLine
{
    QString mj;       // measurement unit, empty when none
    QString nazpolcs; // text
};

// Status of CS_needs_update.
enum TariffStatus {
    TariffPresent = 0,        // the tariff for the year is present
    TariffUpdateMissing = 1,  // missing; an update would bring it (no directory, year after 2004)
    TariffNotAvailable = 2,   // the tariff for the year is not available
    TariffCurrentMissing = 3, // the current year's tariff is missing; an update would bring it
};

// The month window of a tariff line: "(P BETWEEN COALESCE(f,1) AND COALESCE(t,12))", P the month's placeholder
// as written (":mesiac", or "?" for values bound by position).
QString MonthCondition(const QString &placeholder, const QString &fromColumn, const QString &toColumn);
// The tariff's month window (MonthCondition(placeholder, "m_od", "m_do")), the month bound as :mesiac by default.
QString TariffMonthCondition(const QString &placeholder = QStringLiteral(":mesiac"));
// The validity of a dated code-list row on the day bound as :current.
QString ValidityCondition();
// True for a name made only of ASCII letters, digits and "_", not starting with a digit.
bool IsPlainIdentifier(QStringView name);

// Access to the year-versioned code lists (cis.sqlite) and tariff (cs.sqlite).
//
// Every call reads the directories afresh, so a database replaced by an update is seen at the next call.
// Table names read from cs_rok / cis_rok are used only when they are plain identifiers; a row naming
// anything else is ignored as if it were not in the directory. The names returned carry no blanks.
// Existence probes never raise; queries on the tables themselves raise SqlError on a database error.
class CodeListAccess
{
public:
    explicit CodeListAccess(Tdm &dm) : m_dm(dm) {}

    Tdm &dm() const { return m_dm; }

    bool Is_CS() const;                          // cs_rok exists
    bool Is_CS_Lang() const;                     // cs_enu exists
    bool Is_CIS() const;                         // cis_rok exists
    bool Is_CIS_Lang() const;                    // krajina_enu exists
    bool Is_CisTable(const QString &name) const; // the table exists in cis.sqlite

    // The tariff table for a year: the directory's table of that year; below the first year the first
    // year's table, above the last the last year's; "cs" for a gap or without a directory. With the
    // English interface and English tables present, the name gets "_enu".
    QString GetCS(int year) const;
    // The table of a code list (base name such as "krajina") for a year, by the same rules over cis_rok;
    // the bare base name for a gap or without a directory.
    QString GetCIS(int year, const QString &base) const;
    // The description of a currency from cube (cube_enu in English), empty when unknown.
    QString GetCountry(const QString &currency) const;
    // Whether the tariff of a year is present (TariffStatus).
    int CS_needs_update(int year) const;
    // The year lists in ascending order; at least one entry (2004 and the base tables without a directory).
    int PopCS(Tcs_roky &years) const;
    int PopCIS(Tcis_roky &years) const;
    // The same lists for a window: a database error is the outcome's problem.
    Outcome<Tcs_roky> tariffYears() const;
    Outcome<Tcis_roky> codeListYears() const;
    // The year whose tariff knows a commodity code: the current year when its tariff has it, otherwise the
    // latest year that has it (special 9960/9880 codes count), otherwise 2004.
    int GetCS_From_Item(const QString &code) const;
    Outcome<int> tariffYearOf(const QString &code) const; // the same; a database error is the problem
    // True when "GB" is a valid country today in the year's krajina list.
    bool Is_GB_Valid(int year) const;

    // A code of the year's tariff valid in a month (1-12), or in any month of the year when month is 0.
    bool IsTariffCodeValid(int year, const QString &code, int month) const;
    // The first line (lowest cisrcs) of a code in the year's tariff valid in the month (any month for 0):
    // its measurement unit and text; nothing when the code has no such line.
    std::optional<TariffLine> FirstTariffLine(int year, const QString &code, int month) const;
    // A code of a dated code list (base name, keyed by kod) valid today.
    bool IsCodeValid(int year, const QString &base, const QString &kod) const;
    // A nature of transaction (obchod: kod1, kod2) valid today.
    bool IsObchodValid(int year, const QString &kod1, const QString &kod2) const;
    // The rows of a dated code list valid today, ordered by kod (kod1, kod2 for obchod); executed.
    QSqlQuery ValidRows(int year, const QString &base) const;

private:
    int popYears(Tcs_roky &years, bool tariff) const;

    Tdm &m_dm;
};

// The tariff check of item entry and import, for repeated calls on one year: the table is resolved once and
// the statement stays prepared; after the first few dozen checks (an import, a long session) the year's month
// windows are read into memory at once. Create one per operation (a window, an import run), so that a tariff
// replaced by an update is seen by the next one.
class TariffCheck
{
public:
    TariffCheck(const CodeListAccess &access, int year);
    const QString &table() const { return m_table; }
    // The code is in the tariff in the month (1-12), or in any month when month is 0.
    bool isValid(const QString &code, int month) const;

private:
    struct MonthWindow
    {
        int from;
        int to;
    };
    static constexpr int kLookupsBeforeLoading = 64;
    void load() const;

    QSqlDatabase m_db;
    QString m_table;
    mutable QSqlQuery m_inMonth;
    mutable QSqlQuery m_anyMonth;
    mutable int m_lookups = 0;
    mutable bool m_loaded = false;
    mutable QHash<QString, QVarLengthArray<MonthWindow, 1>> m_windows;
};
