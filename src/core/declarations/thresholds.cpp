/*
 * Reads the rows of table prah into ThresholdRow values and formats a threshold for display. Both
 * readers run their query inside sqlBoundary and share readRows, which takes the columns by
 * position: rok, prah, euro, zjedn.
 */
#include "declarations/thresholds.h"

#include "app/data_module.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

QList<ThresholdRow> readRows(QSqlQuery &q)
{
    execOrThrow(q);
    QList<ThresholdRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt() != 0, q.value(3).toInt() != 0});
    return rows;
}

} // namespace

Outcome<QList<ThresholdRow>> ThresholdRows(Tdm &dm)
{
    return sqlBoundary([&]() -> Outcome<QList<ThresholdRow>> {
        QSqlQuery q(dm.cis());
        prepareOrThrow(q, QStringLiteral("SELECT rok,prah,euro,zjedn FROM prah ORDER BY idprah"));
        return readRows(q);
    });
}

Outcome<ThresholdRow> ShownThreshold(Tdm &dm, std::optional<int> year)
{
    return sqlBoundary([&]() -> Outcome<ThresholdRow> {
        // With no year, the default row holds rok 0, 200 and euro, and no query runs.
        if (!year)
            return ThresholdRow{};
        QSqlQuery q(dm.cis());
        prepareOrThrow(q, QStringLiteral("SELECT rok,prah,euro,zjedn FROM prah WHERE rok=:rok ORDER BY idprah"));
        q.bindValue(QStringLiteral(":rok"), *year);
        const QList<ThresholdRow> rows = readRows(q);
        if (rows.isEmpty()) {
            // A year without rows keeps those defaults but carries the requested year.
            ThresholdRow none;
            none.rok = *year;
            return none;
        }
        return rows.first();
    });
}

QString formatThreshold(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QLocale locale;
    // Forces group separators on, with three decimals; for example 1234.5 becomes "1,234.500" in
    // an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 3);
}
