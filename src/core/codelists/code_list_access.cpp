/*
 * Resolves which year-versioned table of the tariff (cs) or code lists (cis) to query, and runs
 * validity lookups on it. The directories cs_rok and cis_rok map years to table names or suffixes.
 * readDirectory drops rows with names that are not plain, and pickYear picks the year's row or
 * clamps to the first or last year. The language suffix is appended only when the interface
 * language is set and the English tables exist. Existence is probed with an empty SELECT, so
 * without a directory the base tables and year 2004 serve. Codes and today's date are bound as
 * parameters. Directory names and the language suffix are concatenated into SQL only after the
 * plain-name checks. TariffCheck keeps two prepared statements and, after 64 lookups, loads all
 * month windows into a hash.
 */
#include "codelists/code_list_access.h"

#include "app/data_module.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "declarations/special_codes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <optional>

namespace {

// Letters and underscore are allowed anywhere, digits only after the first character: "a1" passes,
// while "1a" fails at index 0.
bool isIdentChar(QChar c, bool first)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_')
        return true;
    return !first && u >= '0' && u <= '9';
}

// A table-name suffix from cis_rok: empty, or letters, digits and "_".
bool isPlainSuffix(QStringView suffix)
{
    // An empty suffix passes because the loop never runs; GetCIS then uses the bare base name.
    for (const QChar c : suffix)
        if (!isIdentChar(c, false))
            return false;
    return true;
}

// Existence probe: a statement that selects nothing opens exactly when the table exists.
bool tableExists(const QSqlDatabase &db, const QString &name)
{
    // A name that is not plain counts as absent, so only plain identifiers are concatenated into
    // the probe.
    if (!IsPlainIdentifier(name))
        return false;
    QSqlQuery q(db);
    // WHERE 1=2 returns no rows, so whether prepare and exec succeed is the whole answer. An error
    // such as a missing table gives false instead of throwing.
    return q.prepare(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE 1=2")) && q.exec();
}

struct DirectoryRow
{
    int rok;
    QString tab; // trimmed
};

// The rows of cs_rok / cis_rok in ascending year, without the rows whose name is not plain.
QList<DirectoryRow> readDirectory(const QSqlDatabase &db, const QString &table, bool suffixes)
{
    QSqlQuery q(db);
    // Ascending years let pickYear take the first row read for a duplicated year.
    prepareOrThrow(q, QStringLiteral("SELECT rok, tab FROM ") + table + QStringLiteral(" ORDER BY rok"));
    execOrThrow(q);
    QList<DirectoryRow> rows;
    while (q.next()) {
        const QString tab = q.value(1).toString().trimmed();
        // Rows with a null year are skipped. Tariff rows need a full identifier, while cis rows
        // need only suffix characters and may be empty.
        if (q.value(0).isNull() || !(suffixes ? isPlainSuffix(tab) : IsPlainIdentifier(tab)))
            continue;
        rows.append({q.value(0).toInt(), tab});
    }
    return rows;
}

// The directory's name for a year: the year's own row (the first one read), below the first year the first
// year's, above the last year the last year's; nothing for a gap or an empty directory.
std::optional<QString> pickYear(const QList<DirectoryRow> &rows, int year)
{
    // Example with rows for 2010 and 2015: 2012 lies between them and gives nothing, 2008 gives
    // 2010's name, and 2020 gives 2015's name.
    const DirectoryRow *smallest = nullptr;
    const DirectoryRow *largest = nullptr;
    for (const DirectoryRow &row : rows) {
        if (row.rok == year)
            return row.tab;
        if (!smallest || row.rok < smallest->rok)
            smallest = &row;
        if (!largest || row.rok > largest->rok)
            largest = &row;
    }
    if (smallest && year < smallest->rok)
        return smallest->tab;
    if (largest && year > largest->rok)
        return largest->tab;
    return std::nullopt;
}

QString languageSuffix(const Tdm &dm)
{
    // A non-empty plain code becomes "_" plus its lower case, so "ENU" gives "_enu"; callers add
    // it only when an English table exists.
    const QString lang = dm.languageCode.trimmed().toLower();
    if (lang.isEmpty() || !isPlainSuffix(lang))
        return {};
    return QLatin1Char('_') + lang;
}

int countRows(QSqlQuery &q)
{
    execOrThrow(q);
    // A COUNT or EXISTS query returns one row; 0 is used if none comes back. finish frees the
    // result before the query is reused or dropped.
    const int n = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return n;
}

QString validRowsSql(const QString &table, bool obchod)
{
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + ValidityCondition() +
           (obchod ? QStringLiteral(" ORDER BY kod1, kod2") : QStringLiteral(" ORDER BY kod"));
}

const QString kCsRok = QStringLiteral("cs_rok");
const QString kCisRok = QStringLiteral("cis_rok");
const QString kCs = QStringLiteral("cs");
// The year the base tables stand for when there is no directory or no year matches.
constexpr int kBaseYear = 2004;

} // namespace

QString MonthCondition(const QString &placeholder, const QString &fromColumn, const QString &toColumn)
{
    // For example, (":mesiac","m_od","m_do") gives (:mesiac BETWEEN COALESCE(m_od,1) AND
    // COALESCE(m_do,12)), so a null bound is open towards January or December.
    return QStringLiteral("(%1 BETWEEN COALESCE(%2,1) AND COALESCE(%3,12))").arg(placeholder, fromColumn, toColumn);
}

QString TariffMonthCondition(const QString &placeholder)
{
    return MonthCondition(placeholder, QStringLiteral("m_od"), QStringLiteral("m_do"));
}

QString ValidityCondition()
{
    // platnostdo is inclusive and NULL means no end. :current appears twice and is bound once by
    // name.
    return QStringLiteral("platnostod<=:current AND (platnostdo IS NULL OR platnostdo>=:current)");
}

bool IsPlainIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!isIdentChar(name[i], i == 0))
            return false;
    return true;
}

bool CodeListAccess::Is_CS() const
{
    return tableExists(m_dm.cs(), kCsRok);
}

bool CodeListAccess::Is_CS_Lang() const
{
    return tableExists(m_dm.cs(), QStringLiteral("cs_enu"));
}

bool CodeListAccess::Is_CIS() const
{
    return tableExists(m_dm.cis(), kCisRok);
}

bool CodeListAccess::Is_CIS_Lang() const
{
    return tableExists(m_dm.cis(), QStringLiteral("krajina_enu"));
}

bool CodeListAccess::Is_CisTable(const QString &name) const
{
    return tableExists(m_dm.cis(), name.trimmed());
}

QString CodeListAccess::GetCS(int year) const
{
    if (!Is_CS())
        return kCs;
    // A gap or an empty directory falls back to "cs", and the language suffix is still added when
    // cs_enu exists.
    QString result = pickYear(readDirectory(m_dm.cs(), kCsRok, false), year).value_or(kCs);
    const QString suffix = languageSuffix(m_dm);
    if (!suffix.isEmpty() && Is_CS_Lang())
        result += suffix;
    return result;
}

QString CodeListAccess::GetCIS(int year, const QString &base) const
{
    const QString name = base.trimmed();
    if (!Is_CIS())
        return name;
    // The year's suffix follows the trimmed base name; a gap appends nothing before the language
    // suffix.
    QString result = name + pickYear(readDirectory(m_dm.cis(), kCisRok, true), year).value_or(QString());
    const QString suffix = languageSuffix(m_dm);
    if (!suffix.isEmpty() && Is_CIS_Lang())
        result += suffix;
    return result;
}

QString CodeListAccess::GetCountry(const QString &currency) const
{
    const QString cube = QStringLiteral("cube");
    if (!Is_CisTable(cube))
        return {};
    const QString suffix = languageSuffix(m_dm);
    // The English cube is chosen when krajina_enu exists; cube_enu itself is not probed.
    const QString table = !suffix.isEmpty() && Is_CIS_Lang() ? cube + suffix : cube;
    QSqlQuery q(m_dm.cis());
    prepareOrThrow(q, QStringLiteral("SELECT popis FROM ") + table + QStringLiteral(" WHERE kod=:kod"));
    q.bindValue(QStringLiteral(":kod"), currency);
    execOrThrow(q);
    return q.next() ? q.value(0).toString() : QString();
}

int CodeListAccess::CS_needs_update(int year) const
{
    // Without cs_rok: 2004 is present, years from 2005 to the current year are missing but could
    // be updated, and all other years are not available. With cs_rok and current year Y: a missing
    // Y gives TariffCurrentMissing, and a missing Y-1 gives TariffNotAvailable.
    const int current = m_dm.today().year();
    if (!Is_CS()) {
        if (year == kBaseYear)
            return TariffPresent;
        if (year < kBaseYear || year > current)
            return TariffNotAvailable;
        return TariffUpdateMissing;
    }
    for (const DirectoryRow &row : readDirectory(m_dm.cs(), kCsRok, false))
        if (row.rok == year)
            return TariffPresent;
    return year == current ? TariffCurrentMissing : TariffNotAvailable;
}

int CodeListAccess::popYears(Tcs_roky &years, bool tariff) const
{
    // Cleared first, so a reused list holds only this call's years.
    years.clear();
    if (tariff ? Is_CS() : Is_CIS()) {
        const QString suffix = languageSuffix(m_dm);
        const bool english = !suffix.isEmpty() && (tariff ? Is_CS_Lang() : Is_CIS_Lang());
        const auto rows = tariff ? readDirectory(m_dm.cs(), kCsRok, false) : readDirectory(m_dm.cis(), kCisRok, true);
        for (const DirectoryRow &row : rows)
            years.append({row.rok, english ? row.tab + suffix : row.tab, row.tab});
    }
    // without a directory the base tables serve 2004
    if (years.isEmpty())
        years.append({kBaseYear, tariff ? kCs : QString(), QString()});
    return int(years.size());
}

int CodeListAccess::PopCS(Tcs_roky &years) const
{
    return popYears(years, true);
}

int CodeListAccess::PopCIS(Tcis_roky &years) const
{
    return popYears(years, false);
}

Outcome<Tcs_roky> CodeListAccess::tariffYears() const
{
    return sqlBoundary([&]() -> Outcome<Tcs_roky> {
        Tcs_roky years;
        PopCS(years);
        return years;
    });
}

Outcome<Tcis_roky> CodeListAccess::codeListYears() const
{
    return sqlBoundary([&]() -> Outcome<Tcis_roky> {
        Tcis_roky years;
        PopCIS(years);
        return years;
    });
}

Outcome<int> CodeListAccess::tariffYearOf(const QString &code) const
{
    return sqlBoundary([&]() -> Outcome<int> { return GetCS_From_Item(code); });
}

int CodeListAccess::GetCS_From_Item(const QString &code) const
{
    // Without a directory only the base tables exist, so the answer is 2004.
    if (!Is_CS())
        return kBaseYear;
    const int current = m_dm.today().year();
    Tcs_roky years;
    PopCS(years);
    int result = 0;
    // Years run in ascending order, so result ends at the latest year with a hit. A hit in the
    // current year stops the scan: with current year 2024, hits in 2023, 2024 and 2025 give 2024,
    // while hits in only 2023 and 2025 give 2025.
    for (const Tcs_rok &entry : years) {
        QSqlQuery q(m_dm.cs());
        prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + entry.tab +
                              QStringLiteral(" WHERE cpolcsr=:cpolcsr"));
        q.bindValue(QStringLiteral(":cpolcsr"), code);
        // Is9960 and Is9880 are tried only when the table's count is zero.
        const bool hit = countRows(q) > 0 || Is9960(*this, code, entry.rok, 1) || Is9880(code, entry.rok);
        if (!hit)
            continue;
        result = entry.rok;
        if (entry.rok == current)
            break;
    }
    return result == 0 ? kBaseYear : result;
}

bool CodeListAccess::Is_GB_Valid(int year) const
{
    return IsCodeValid(year, QStringLiteral("krajina"), QStringLiteral("GB"));
}

bool CodeListAccess::IsTariffCodeValid(int year, const QString &code, int month) const
{
    return TariffCheck(*this, year).isValid(code, month);
}

std::optional<TariffLine> CodeListAccess::FirstTariffLine(int year, const QString &code, int month) const
{
    QSqlQuery q(m_dm.cs());
    // With month 0, the month condition and its :mesiac binding are left out, so any line of the
    // code matches. ORDER BY cisrcs puts the lowest cisrcs first.
    prepareOrThrow(q, QStringLiteral("SELECT mj, nazpolcs FROM ") + GetCS(year) +
                          QStringLiteral(" WHERE cpolcsr=:cpolcsr") +
                          (month == 0 ? QString() : QStringLiteral(" AND ") + TariffMonthCondition()) +
                          QStringLiteral(" ORDER BY cisrcs"));
    q.bindValue(QStringLiteral(":cpolcsr"), code);
    if (month != 0)
        q.bindValue(QStringLiteral(":mesiac"), month);
    execOrThrow(q);
    if (!q.next())
        return std::nullopt;
    return TariffLine{q.value(0).toString().trimmed(), q.value(1).toString()};
}

bool CodeListAccess::IsCodeValid(int year, const QString &base, const QString &kod) const
{
    QSqlQuery q(m_dm.cis());
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + GetCIS(year, base) +
                          QStringLiteral(" WHERE kod=:kod AND ") + ValidityCondition());
    // The code is trimmed and upper-cased, so " gb" matches GB.
    q.bindValue(QStringLiteral(":kod"), kod.trimmed().toUpper());
    q.bindValue(QStringLiteral(":current"), sqlDate(m_dm.today()));
    return countRows(q) > 0;
}

bool CodeListAccess::IsObchodValid(int year, const QString &kod1, const QString &kod2) const
{
    QSqlQuery q(m_dm.cis());
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + GetCIS(year, QStringLiteral("obchod")) +
                          QStringLiteral(" WHERE kod1=:kod1 AND kod2=:kod2 AND ") + ValidityCondition());
    q.bindValue(QStringLiteral(":kod1"), kod1);
    q.bindValue(QStringLiteral(":kod2"), kod2);
    q.bindValue(QStringLiteral(":current"), sqlDate(m_dm.today()));
    return countRows(q) > 0;
}

QSqlQuery CodeListAccess::ValidRows(int year, const QString &base) const
{
    QSqlQuery q(m_dm.cis());
    // The query comes back already executed and positioned before the first row.
    prepareOrThrow(q, validRowsSql(GetCIS(year, base), base.trimmed() == QLatin1String("obchod")));
    q.bindValue(QStringLiteral(":current"), sqlDate(m_dm.today()));
    execOrThrow(q);
    return q;
}

TariffCheck::TariffCheck(const CodeListAccess &access, int year)
    : m_db(access.dm().cs()), m_table(access.GetCS(year)), m_inMonth(m_db), m_anyMonth(m_db)
{
    const QString head = QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + m_table;
    m_inMonth.setForwardOnly(true);
    m_anyMonth.setForwardOnly(true);
    prepareOrThrow(m_inMonth, head + QStringLiteral(" WHERE cpolcsr=:cpolcsr AND ") + TariffMonthCondition() +
                                  QStringLiteral(")"));
    prepareOrThrow(m_anyMonth, head + QStringLiteral(" WHERE cpolcsr=:cpolcsr)"));
}

bool TariffCheck::isValid(const QString &code, int month) const
{
    // Once loaded, answers come only from the hash. An unknown code is false, month 0 accepts any
    // window, and otherwise the month must lie in one of the code's windows: windows 1-6 and 9-12
    // reject month 7.
    if (m_loaded) {
        const auto it = m_windows.constFind(code);
        if (it == m_windows.cend())
            return false;
        if (month == 0)
            return true;
        return std::any_of(it->cbegin(), it->cend(),
                           [month](const MonthWindow &w) { return month >= w.from && month <= w.to; });
    }
    // The 65th lookup loads the table, and the recursive call answers it from memory.
    if (++m_lookups > kLookupsBeforeLoading) {
        load();
        return isValid(code, month);
    }
    // Month 0 uses the statement without :mesiac.
    QSqlQuery &q = month == 0 ? m_anyMonth : m_inMonth;
    q.bindValue(QStringLiteral(":cpolcsr"), code);
    if (month != 0)
        q.bindValue(QStringLiteral(":mesiac"), month);
    return countRows(q) > 0;
}

void TariffCheck::load() const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Null bounds become 1 and 12, as in the SQL condition, so in-memory answers match queried
    // ones. A code with several lines gets several windows.
    prepareOrThrow(q, QStringLiteral("SELECT cpolcsr, COALESCE(m_od,1), COALESCE(m_do,12) FROM ") + m_table);
    execOrThrow(q);
    while (q.next()) {
        const MonthWindow w{q.value(1).toInt(), q.value(2).toInt()};
        m_windows[q.value(0).toString()].append(w);
    }
    m_loaded = true;
}
