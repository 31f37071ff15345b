/*
 * Supplies the rules and queries behind the tariff browser: picking a year's tab, measuring a
 * line's dash depth, finding rows in a loaded table, searching names regardless of case, building
 * a line's hierarchy and listing measurement units. Table names arrive as strings and are
 * concatenated into SQL, so every query passes them through checkTable first. The in-memory
 * lookups rely on the code-and-line order that LoadTariffTable produces. The name search registers
 * a SQLite function, kolvex_fold, on the connection and applies the same folding, FoldCase, to the
 * typed text, so both sides of LIKE are compared in one case.
 */
#include "codelists/tariff_browser.h"

#include "app/data_module.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <string>

int TabForYear(const Tcs_roky &years, int year)
{
    // With years 2019, 2020 and 2022: 2023 gives 2, 2020 gives 1, and both 2021 and 2018 fall
    // through the loop to 0.
    if (years.isEmpty())
        return -1;
    if (year > years.last().rok)
        return int(years.size()) - 1;
    for (qsizetype i = 0; i < years.size(); ++i)
        if (years[i].rok == year)
            return int(i);
    return 0;
}

int DashLevel(QStringView text)
{
    int dashes = 0;
    qsizetype i = 0;
    // Dashes and blanks are skipped together, so "- - text" gives 2 and stops at "t".
    for (; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('-'))
            ++dashes;
        else if (text[i] != QLatin1Char(' '))
            break;
    }
    // "-5 %" is a text, not a depth
    if (dashes == 1 && text.size() > 1 && text[1] != QLatin1Char(' '))
        return 0;
    return dashes;
}

namespace {

void checkTable(const QString &table)
{
    // Rejects a name that is not a plain identifier before it is spliced into a statement. Callers
    // wrapped in sqlBoundary turn the throw into the outcome's problem.
    if (!IsPlainIdentifier(table))
        throw SqlError(QStringLiteral("invalid tariff table name: %1").arg(table));
}

TariffRow rowOf(const QSqlQuery &q)
{
    // The column order follows the SELECT lists: cpolcsr, cisrcs, nazpolcs, mj.
    return TariffRow{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

// The lower case of every code point below U+0800 (the one- and two-byte sequences of UTF-8).
const std::array<char32_t, 0x800> &lowerTable()
{
    // Built once, on first use. QChar::toLower returns a code point unchanged when it has no lower
    // case, so entries for non-letters hold the code point itself.
    static const std::array<char32_t, 0x800> table = [] {
        std::array<char32_t, 0x800> t{};
        for (char32_t c = 0; c < t.size(); ++c)
            t[c] = QChar::toLower(c);
        return t;
    }();
    return table;
}

void appendUtf8(std::string &out, char32_t c)
{
    // One byte below 0x80, two below 0x800, and three for any other value up to U+FFFF.
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// kolvex_fold(text): the text with every letter below U+0800 in lower case, as FoldCase does, for LIKE
// regardless of case beyond ASCII. Works on the UTF-8 bytes: the search runs it on every line of a year.
void foldFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto *text = sqlite3_value_text(argv[0]);
    // A NULL argument gives NULL, and NULL LIKE anything is not true, so a row with no name never
    // matches.
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const int size = sqlite3_value_bytes(argv[0]);
    const auto &lower = lowerTable();
    // The buffer is reused within a thread to avoid an allocation per row. SQLITE_TRANSIENT below
    // makes SQLite copy the result, so clearing the buffer on the next call leaves earlier results
    // intact.
    thread_local std::string out;
    out.clear();
    out.reserve(size_t(size) + 8);
    for (int i = 0; i < size;) {
        const unsigned char b = text[i];
        if (b < 0x80) {
            // ASCII letters are lowered directly, without the table.
            out.push_back(char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b));
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < size) {
            // Decodes a two-byte sequence into its code point, which is always below 0x800. For
            // example, bytes C3 81 give U+00C1, whose entry U+00E1 is written back as C3 A1. A
            // lead byte in the last position goes to the branch below and is copied as is.
            appendUtf8(out, lower[((b & 0x1F) << 6) | (text[i + 1] & 0x3F)]);
            i += 2;
        } else {
            out.push_back(char(b)); // longer sequences stay as they are
            ++i;
        }
    }
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

void registerFold(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The Qt SQLite driver exposes its connection as a QVariant of type "sqlite3*". Any other
    // driver is refused, because the function is registered through the SQLite C API.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw SqlError(QStringLiteral("the tariff database is not an SQLite database"));
    auto *h = *static_cast<sqlite3 *const *>(handle.data());
    // The function is registered on every search; registering the same name and argument count
    // again replaces the earlier definition.
    if (!h || sqlite3_create_function_v2(h, "kolvex_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                                         nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(QStringLiteral("cannot register kolvex_fold"));
}

// A LIKE pattern matching the text anywhere, with "\" escaping the pattern's own characters.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    // Escapes LIKE's wildcards and the escape character itself: "50%_a" becomes "%50\%\_a%", which
    // the search matches with ESCAPE '\'.
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

} // namespace

Outcome<QList<TariffRow>> LoadTariffTable(const QSqlDatabase &db, const QString &table)
{
    return sqlBoundary([&]() -> Outcome<QList<TariffRow>> {
        checkTable(table);
        QSqlQuery q(db);
        // Forward-only, since the rows are read once, in order.
        q.setForwardOnly(true);
        execOrThrow(q, QStringLiteral("SELECT cpolcsr,cisrcs,nazpolcs,mj FROM ") + table +
                           QStringLiteral(" ORDER BY cpolcsr,cisrcs"));
        QList<TariffRow> rows;
        while (q.next())
            rows << rowOf(q);
        return rows;
    });
}

int FindTariffCode(const QList<TariffRow> &rows, QStringView prefix)
{
    if (prefix.isEmpty())
        return -1;
    // codes are digits; the case only matters for a typed letter
    const QString wanted = prefix.toString().toUpper();
    // Binary search over rows in code order. For "8471" it finds the first row whose upper-cased
    // code is not below "8471", and accepts it only if that code starts with "8471", so the match
    // is the prefix's first line.
    const auto it = std::lower_bound(rows.begin(), rows.end(), wanted,
                                     [](const TariffRow &r, const QString &p) { return r.cpolcsr.toUpper() < p; });
    if (it == rows.end() || !it->cpolcsr.toUpper().startsWith(wanted))
        return -1;
    return int(it - rows.begin());
}

int FindTariffLine(const QList<TariffRow> &rows, QStringView code, int line)
{
    // The key is compared as (code, line), the same order as ORDER BY cpolcsr,cisrcs; the row
    // found must match both exactly.
    const auto it = std::lower_bound(rows.begin(), rows.end(), std::pair(code, line), [](const TariffRow &r, auto key) {
        const int c = QStringView(r.cpolcsr).compare(key.first);
        return c < 0 || (c == 0 && r.cisrcs < key.second);
    });
    if (it == rows.end() || it->cpolcsr != code || it->cisrcs != line)
        return -1;
    return int(it - rows.begin());
}

QString FoldCase(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text)
        folded += c.unicode() < 0x800 ? QChar(char16_t(lowerTable()[c.unicode()])) : c;
    return folded;
}

Outcome<QList<TariffRow>> SearchTariffNames(const QSqlDatabase &db, const QString &table, const QString &text)
{
    return sqlBoundary([&]() -> Outcome<QList<TariffRow>> {
        checkTable(table);
        registerFold(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        prepareOrThrow(q, QStringLiteral("SELECT cpolcsr,cisrcs,nazpolcs,mj FROM ") + table +
                              QStringLiteral(" WHERE kolvex_fold(nazpolcs) LIKE :pattern ESCAPE '\\' ORDER BY "
                                             "cpolcsr,cisrcs"));
        // The typed text is folded the same way as the column and then wrapped as a
        // contains-pattern.
        q.bindValue(QStringLiteral(":pattern"), containsPattern(FoldCase(text)));
        execOrThrow(q);
        QList<TariffRow> hits;
        while (q.next())
            hits << rowOf(q);
        return hits;
    });
}

std::optional<int> FirstLineOf(const QSqlDatabase &db, const QString &table, const QString &code)
{
    checkTable(table);
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT MIN(cisrcs) FROM ") + table + QStringLiteral(" WHERE cpolcsr=:code"));
    q.bindValue(QStringLiteral(":code"), code);
    execOrThrow(q);
    // MIN over no matching rows still returns one row holding NULL; that NULL marks a code the
    // table lacks.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

Outcome<QStringList> TariffHierarchy(const QSqlDatabase &db, const QString &table, const QString &code, int line)
{
    return sqlBoundary([&]() -> Outcome<QStringList> {
        checkTable(table);
        QStringList box;
        // Upward: the line and everything above it within its heading, nearest first. The range from the heading's
        // four characters up to the code holds exactly the codes that begin with them.
        QSqlQuery up(db);
        up.setForwardOnly(true);
        prepareOrThrow(up, QStringLiteral("SELECT nazpolcs FROM ") + table +
                               QStringLiteral(" WHERE cpolcsr>=:heading AND cpolcsr<=:code AND "
                                              "(cpolcsr<:code2 OR cisrcs<=:line) ORDER BY cpolcsr DESC,cisrcs DESC"));
        up.bindValue(QStringLiteral(":heading"), code.left(4));
        up.bindValue(QStringLiteral(":code"), code);
        up.bindValue(QStringLiteral(":code2"), code);
        up.bindValue(QStringLiteral(":line"), line);
        execOrThrow(up);
        // level starts high so that the first dashed text, normally the line itself, is always
        // kept.
        int level = 100;
        QStringList saved;
        while (up.next()) {
            const QString text = up.value(0).toString();
            const int d = DashLevel(text);
            // Walking upward, a depth not below the last kept ancestor belongs to a sibling
            // branch. The box goes back to the kept chain, which also drops undashed texts
            // prepended from that sibling. For example, starting from "- - b" with "- - - a1", "-
            // - a" and "- parent" above it, a1 and a are dropped and "- parent" is kept at level
            // 1.
            if (d >= level) {
                box = saved; // a sibling or a sibling's child: drop what came from it
            } else if (d > 0) {
                box.prepend(text);
                saved = box;
                level = d;
            } else {
                box.prepend(text);
            }
        }
        // Downward: the continuation lines of the code.
        QSqlQuery down(db);
        down.setForwardOnly(true);
        prepareOrThrow(down, QStringLiteral("SELECT nazpolcs FROM ") + table +
                                 QStringLiteral(" WHERE cpolcsr=:code AND cisrcs>:line ORDER BY cpolcsr,cisrcs"));
        down.bindValue(QStringLiteral(":code"), code);
        down.bindValue(QStringLiteral(":line"), line);
        execOrThrow(down);
        while (down.next()) {
            const QString text = down.value(0).toString();
            // Stops at the first dashed text, so only the undashed lines directly after the line
            // are added.
            if (DashLevel(text) > 0)
                break;
            box << text;
        }
        return box;
    });
}

bool CanAddToLocalTariff(bool loggedIn, const QString &displayedCode)
{
    return loggedIn && (displayedCode.size() == 8 || displayedCode.size() == 10);
}

Outcome<QList<UnitRow>> MeasurementUnits(const CodeListAccess &access)
{
    return sqlBoundary([&]() -> Outcome<QList<UnitRow>> {
        QString table = QStringLiteral("mj");
        const QString language = access.dm().languageCode.trimmed();
        // The language table mj_<language> is used only when a language is set and Is_CIS_Lang
        // holds. checkTable then rejects a language code that does not form a plain identifier.
        if (!language.isEmpty() && access.Is_CIS_Lang())
            table += QLatin1Char('_') + language.toLower();
        checkTable(table);
        QSqlQuery q(access.dm().cis());
        q.setForwardOnly(true);
        // kodplus is kod alone when kod1 is NULL or empty. Otherwise kod "A" with kod1 "b" gives
        // "A (b)", trimmed.
        execOrThrow(q, QStringLiteral("SELECT kod,TRIM(CASE WHEN COALESCE(kod1,'')<>'' THEN kod||' ('||kod1||')' ELSE "
                                      "kod END) AS kodplus,kodcn,popis FROM ") +
                           table + QStringLiteral(" ORDER BY idmj"));
        QList<UnitRow> rows;
        while (q.next())
            rows << UnitRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        return rows;
    });
}

int FindMeasurementUnit(const QList<UnitRow> &rows, const QString &kod)
{
    const QString wanted = kod.trimmed();
    if (wanted.isEmpty())
        return -1;
    // Two passes: first kod across all rows, then kodcn, so a kod match anywhere beats an earlier
    // row that matches only by kodcn.
    for (const bool byTariffCode : {false, true})
        for (qsizetype i = 0; i < rows.size(); ++i)
            if ((byTariffCode ? rows[i].kodcn : rows[i].kod).trimmed() == wanted)
                return int(i);
    return -1;
}
