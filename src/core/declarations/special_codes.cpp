/*
 * Recognises special commodity codes by fixed patterns: exact lists, prefixes and digit positions.
 * It also reads the yearly threshold rows of table prah. Most tests are plain string comparisons.
 * Is9960, Limit and IsSimplifiedAllowed each prepare and run their own query, raising on database
 * errors through prepareOrThrow and execOrThrow. The two rounding helpers work on doubles alone.
 */
#include "declarations/special_codes.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"

#include <QSqlQuery>
#include <cmath>

namespace {

bool isOneOf(QStringView code, std::initializer_list<const char16_t *> codes)
{
    for (const char16_t *c : codes)
        if (code == QStringView(c))
            return true;
    return false;
}

// Two characters read as a number 0-99; -1 when they are not two digits.
int twoDigits(QStringView text)
{
    const auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    // Only ASCII digits count: "1a", "1" or "123" give -1.
    if (text.size() != 2 || !digit(text[0]) || !digit(text[1]))
        return -1;
    return (text[0].unicode() - '0') * 10 + (text[1].unicode() - '0');
}

} // namespace

bool IsCode9950(QStringView code)
{
    return code == u"99500000";
}

bool IsCode98or99(QStringView code)
{
    return (code.startsWith(u"98") || code.startsWith(u"99")) && !IsCode9950(code);
}

bool IsStoresCode9930(QStringView code)
{
    return isOneOf(code, {u"99302400", u"99302700", u"99309900"});
}

bool IsStoresCode9931(QStringView code)
{
    return isOneOf(code, {u"99312400", u"99312700", u"99319900"});
}

bool IsStoresCode(QStringView code)
{
    return IsStoresCode9930(code) || IsStoresCode9931(code);
}

bool IsElectricity(QStringView code, int year)
{
    return year >= 2006 && code == u"27160000";
}

bool Is9880(QStringView code, int year)
{
    // Example: 98800100 passes, giving chapter 1; 98809800 gives 98 and 98800000 gives 0, and both
    // fail. A code too short to hold "00" at positions 6–7 fails the mid test.
    if (year < 2005 || !code.startsWith(u"9880") || code.mid(6, 2) != u"00")
        return false;
    const int chapter = twoDigits(code.mid(4, 2));
    return chapter >= 1 && chapter <= 97;
}

bool Is9960(const CodeListAccess &access, QStringView code, int year, int month)
{
    if (year < 2005 || year > 2021 || !code.startsWith(u"9960"))
        return false;
    const QString heading = code.mid(4, 4).toString();
    // Headings 98 and 99 are refused before any query runs.
    if (heading.startsWith(u"98") || heading.startsWith(u"99"))
        return false;
    // The heading is compared as a prefix, so that characters of the code never act as wildcards.
    QSqlQuery q(access.dm().cs());
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet FROM ") + access.GetCS(year) +
                          QStringLiteral(" WHERE substr(cpolcsr,1,:dlzka)=:hlavicka AND ") + TariffMonthCondition());
    // The bound length is the heading's real length, up to four. Example: 99608471 compares "8471"
    // with the first four characters of cpolcsr.
    q.bindValue(QStringLiteral(":dlzka"), int(heading.size()));
    q.bindValue(QStringLiteral(":hlavicka"), heading);
    q.bindValue(QStringLiteral(":mesiac"), month);
    execOrThrow(q);
    return q.next() && q.value(0).toInt() > 0;
}

double Limit(Tdm &dm, int year)
{
    QSqlQuery q(dm.cis());
    prepareOrThrow(q, QStringLiteral("SELECT prah, euro FROM prah WHERE rok=:rok ORDER BY idprah"));
    q.bindValue(QStringLiteral(":rok"), year);
    execOrThrow(q);
    // Only the first row by idprah counts; a year without rows gives 200.
    if (!q.next())
        return 200;
    const double prah = q.value(0).toDouble();
    // A euro threshold of 200 gives 199; a nonzero euro column subtracts one.
    return q.value(1).toInt() != 0 ? prah - 1 : prah;
}

bool IsSimplifiedAllowed(Tdm &dm, int year)
{
    QSqlQuery q(dm.cis());
    // Year 0 scans every row of the table.
    prepareOrThrow(q, year == 0 ? QStringLiteral("SELECT zjedn FROM prah")
                                : QStringLiteral("SELECT zjedn FROM prah WHERE rok=:rok"));
    if (year != 0)
        q.bindValue(QStringLiteral(":rok"), year);
    execOrThrow(q);
    while (q.next())
        if (q.value(0).toInt() != 0)
            return true;
    return false;
}

double RoundUpWhole(double x)
{
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    // The result is the whole part moved one step away from zero for any fraction: -0.2 gives -1,
    // and 5.0 stays 5.
    return whole + (fraction > 0 ? 1 : fraction < 0 ? -1 : 0);
}

double RoundMassKg(double x)
{
    // Zero and negative masses also give 1; example: 0.7 gives 1.
    if (x < 1)
        return 1;
    const double whole = std::trunc(x);
    return x - whole >= 0.5 ? whole + 1 : whole;
}
