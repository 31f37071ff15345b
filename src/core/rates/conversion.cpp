/*
 * Converts between foreign amounts and values in the national currency, using one rounding rule
 * for euros and another for crowns, and inverts that conversion without rounding. It reads rate
 * rows from the current list kurz and from the monthly lists kurzm and kurzmeur, keeping only rows
 * valid on the data module's current day. selection picks which row a list should show.
 */
#include "rates/conversion.h"

#include "app/data_module.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Drops what binary arithmetic adds below a millionth (255.99999999999997 is 256).
double settled(double x)
{
    return std::round(x * 1e6) / 1e6;
}

// :datum is bound only for a valid day; :current is always the data module's today.
QList<TMena> entries(Tdm &dm, const QString &sql, const QDate &day)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, sql);
    if (day.isValid())
        q.bindValue(QStringLiteral(":datum"), sqlDate(day));
    q.bindValue(QStringLiteral(":current"), sqlDate(dm.today()));
    execOrThrow(q);
    QList<TMena> list;
    while (q.next())
        list.append({q.value(QStringLiteral("idkurz")).toInt(), q.value(QStringLiteral("mnozstvo")).toDouble(),
                     q.value(QStringLiteral("kurz")).toDouble(), q.value(QStringLiteral("znacka")).toString(),
                     q.value(QStringLiteral("popis")).toString()});
    return list;
}

} // namespace

double RateConversion::result(bool eur, double q, double k, double v)
{
    if (eur) {
        if (k == 0)
            return 0;
        // Euros round up to a whole unit: with q=1, k=30.126 and v=1000 the quotient is about
        // 33.19, which gives 34, while a settled 256.0000000001 stays 256.
        const double x = settled(q * v / k);
        return x == std::trunc(x) ? x : std::trunc(x) + 1;
    }
    if (q == 0)
        return 0;
    // Crowns truncate: with q=1, k=30.5 and v=3 the product is 91.5, which gives 91.
    return std::trunc(settled(k / q * v));
}

double RateConversion::valueFor(bool eur, double q, double k, double result)
{
    // Inverts the conversion without rounding; a zero divisor gives 0 instead of a division.
    if (eur)
        return q == 0 ? 0 : result * k / q;
    return k == 0 ? 0 : result * q / k;
}

Outcome<QList<TMena>> RateConversion::current(Tdm &dm)
{
    return sqlBoundary([&]() -> Outcome<QList<TMena>> {
        return entries(dm,
                       QStringLiteral("SELECT * FROM kurz WHERE platnostod<=:current AND (platnostdo IS NULL OR "
                                      "platnostdo>=:current) ORDER BY znacka"),
                       {});
    });
}

Outcome<QList<TMena>> RateConversion::monthly(Tdm &dm, bool eur, const QDate &day)
{
    return sqlBoundary([&]() -> Outcome<QList<TMena>> {
        // An invalid day returns an empty list without querying.
        if (!day.isValid())
            return QList<TMena>();
        return entries(dm,
                       QStringLiteral("SELECT * FROM ") + (eur ? QStringLiteral("kurzmeur") : QStringLiteral("kurzm")) +
                           QStringLiteral(" WHERE datum=:datum AND platnostod<=:current AND (platnostdo IS NULL OR "
                                          "platnostdo>=:current) ORDER BY znacka"),
                       day);
    });
}

int RateConversion::selection(const QList<TMena> &entries, int keepRow, const QString &rememberedCode)
{
    if (entries.isEmpty())
        return -1;
    // An in-range keepRow wins; otherwise the first row whose code matches; otherwise row 0.
    if (keepRow >= 0 && keepRow < entries.size())
        return keepRow;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).kod == rememberedCode)
            return static_cast<int>(i);
    return 0;
}
