/*
 * Loads the code lists offered in item entry for a declaration's year and provides lookups and
 * display helpers over them. load reads each list through CodeListAccess::ValidRows and turns
 * every row into a code plus a shown text; tryLoad wraps load so that a database error becomes the
 * result instead of an exception. The FindItem functions search the filled lists by code, and the
 * remaining helpers build the texts shown for amounts, value captions and unit titles.
 */
#include "declarations/declaration_records.h"

#include "app/sql_outcome.h"
#include "codelists/code_list_access.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlRecord>

namespace {

// Keeps the rows in the order ValidRows returns them, with the "kod" column index looked up once.
// A row whose trimmed code equals skip is dropped, and an empty skip drops nothing; the stored
// code itself stays untrimmed.
QList<TStlpec> readList(const CodeListAccess &access, int year, const QString &base,
                        const std::function<QString(const QSqlQuery &)> &shown, const QString &skip = {})
{
    QList<TStlpec> list;
    QSqlQuery q = access.ValidRows(year, base);
    const int kod = q.record().indexOf(QStringLiteral("kod"));
    while (q.next()) {
        const QString code = q.value(kod).toString();
        if (!skip.isEmpty() && code.trimmed() == skip)
            continue;
        list.append({code, shown(q)});
    }
    return list;
}

QString text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

QString codeDash(const QSqlQuery &q)
{
    return text(q, "kod") + QLatin1Char('-') + text(q, "popis");
}

} // namespace

Result DeclarationCodeLists::tryLoad(Tdm &dm, int year)
{
    return sqlBoundary([&]() -> Result {
        load(dm, year);
        return Done{};
    });
}

void DeclarationCodeLists::load(Tdm &dm, int year)
{
    const CodeListAccess access(dm);
    FDodpodm = readList(access, year, QStringLiteral("dod_podm"), [](const QSqlQuery &q) {
        return text(q, "kod") + QLatin1Char('-') + text(q, "vyznam") + QLatin1Char(' ') + text(q, "miesto");
    });
    // SK is left out of the member states; the skip test trims the code, so "SK " is dropped too.
    FStat = readList(access, year, QStringLiteral("krajina"), codeDash, QStringLiteral("SK"));
    FStatv = readList(access, year, QStringLiteral("krajinav"), codeDash);
    FRegion = readList(access, year, QStringLiteral("region"), codeDash);
    FDoprava = readList(access, year, QStringLiteral("druh_dopravy"), codeDash);
    // FObchod is cleared first so a second load replaces the list instead of appending to it; the
    // other lists are replaced by assignment.
    FObchod.clear();
    QSqlQuery q = access.ValidRows(year, QStringLiteral("obchod"));
    while (q.next()) {
        TObchod o{text(q, "kod1"), text(q, "kod2"), text(q, "popis1"), text(q, "popis2"), {}};
        // A second code "0" shows only the first pair: kod1 "1", kod2 "0", popis1 "A" gives "1-A",
        // while kod2 "2" with popis2 "B" gives "1,2-A,B".
        o.popis = o.kod2 == QLatin1String("0")
                      ? o.kod1 + QLatin1Char('-') + o.popis1
                      : o.kod1 + QLatin1Char(',') + o.kod2 + QLatin1Char('-') + o.popis1 + QLatin1Char(',') + o.popis2;
        FObchod.append(o);
    }
}

int FindItem2(const QList<TStlpec> &list, const QString &kod)
{
    // Codes are compared exactly, with no trimming, and on duplicates the first entry wins.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].kod == kod)
            return static_cast<int>(i);
    return -1;
}

QString FindItem(const QList<TStlpec> &list, const QString &kod)
{
    const int i = FindItem2(list, kod);
    return i < 0 ? QString() : list[i].popis;
}

int FindItem3(const QList<TObchod> &list, const QString &kod1, const QString &kod2)
{
    // Both codes must match exactly; the first match wins.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].kod1 == kod1 && list[i].kod2 == kod2)
            return static_cast<int>(i);
    return -1;
}

QString FindItem1(const QList<TObchod> &list, const QString &kod1, const QString &kod2)
{
    const int i = FindItem3(list, kod1, kod2);
    return i < 0 ? QString() : list[i].popis;
}

QString formatWhole(double value)
{
    // Rounds to the nearest whole number first, so 0.4 shows empty and 1234.6 shows 1235 with the
    // default locale's group separator.
    const qint64 whole = qRound64(value);
    if (whole == 0)
        return {};
    QLocale locale;
    // Separators are switched on even when the default locale's options omit them.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(whole);
}

QString valueCaption(int year)
{
    return year < 2009 ? QCoreApplication::translate("Declaration", "Hodnota tovaru (Sk)")
                       : QCoreApplication::translate("Declaration", "Hodnota tovaru (€)");
}

QString unitTitle(const QString &nazov, const QString &oj)
{
    // Blank means empty or only whitespace; the unit code itself is inserted untrimmed.
    return oj.trimmed().isEmpty() ? nazov : nazov + QStringLiteral(" (") + oj + QLatin1Char(')');
}
