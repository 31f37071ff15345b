#include "rates/rate_store.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"

#include <QSqlQuery>

namespace {

const QDate kEuroStart(2009, 1, 1);

const QString kValidToday =
    QStringLiteral(" AND platnostod<=:current AND (platnostdo IS NULL OR platnostdo>=:current)");
const QString kNotEndedBefore =
    QStringLiteral(" AND ((platnostdo>=:platnostod AND platnostdo IS NOT NULL) OR platnostdo IS NULL)");

} // namespace

QString rateTableName(RateTable table)
{
    switch (table) {
    case RateTable::Current:
        return QStringLiteral("kurz");
    case RateTable::MonthlySkk:
        return QStringLiteral("kurzm");
    case RateTable::MonthlyEur:
        return QStringLiteral("kurzmeur");
    }
    return {};
}

QList<std::optional<double>> RateStore::dailyChanges(const QList<RateRow> &rows, bool ecbMode) const
{
    QList<std::optional<double>> changes;
    QSqlQuery q(m_dm.db());
    prepareOrThrow(q, QStringLiteral("SELECT mnozstvo,kurz,platnostod FROM kurz WHERE znacka=:znacka") + kValidToday);
    for (const RateRow &row : rows) {
        q.bindValue(QStringLiteral(":znacka"), row.code);
        q.bindValue(QStringLiteral(":current"), sqlDate(m_dm.today()));
        execOrThrow(q);
        std::optional<double> change;
        if (q.next() && (!ecbMode || dateFromSql(q.value(2)) >= kEuroStart) && q.value(0).toDouble() != 0 &&
            row.quantity != 0)
            change = row.rate / row.quantity - q.value(1).toDouble() / q.value(0).toDouble();
        changes.append(change);
    }
    return changes;
}

int RateStore::storeDaily(const QList<RateRow> &rows, bool ecbMode)
{
    QSqlDatabase db = m_dm.db();
    TransactionGuard transaction(db);
    const QVariant today = sqlDate(m_dm.today());
    if (ecbMode) {
        QSqlQuery del(db);
        prepareOrThrow(del, QStringLiteral("DELETE FROM kurz WHERE platnostod<:current"));
        del.bindValue(QStringLiteral(":current"), sqlDate(kEuroStart));
        execOrThrow(del);
    }
    QSqlQuery valid(db), later(db), update(db), insert(db);
    prepareOrThrow(valid, QStringLiteral("SELECT idkurz FROM kurz WHERE znacka=:znacka") + kValidToday +
                              QStringLiteral(" ORDER BY idkurz"));
    prepareOrThrow(later, QStringLiteral("SELECT idkurz FROM kurz WHERE znacka=:znacka") + kNotEndedBefore);
    prepareOrThrow(update, QStringLiteral("UPDATE kurz SET mnozstvo=:mnozstvo,kurz=:kurz,platnostod=:platnostod "
                                          "WHERE idkurz=:idkurz"));
    prepareOrThrow(insert, QStringLiteral("INSERT INTO kurz(znacka,popis,mnozstvo,kurz,platnostod) "
                                          "VALUES(:znacka,:popis,:mnozstvo,:kurz,:platnostod)"));
    int stored = 0;
    for (const RateRow &row : rows) {
        if (row.code.isEmpty())
            continue;
        valid.bindValue(QStringLiteral(":znacka"), row.code);
        valid.bindValue(QStringLiteral(":current"), today);
        execOrThrow(valid);
        if (valid.next()) {
            update.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
            update.bindValue(QStringLiteral(":kurz"), row.rate);
            update.bindValue(QStringLiteral(":platnostod"), today);
            update.bindValue(QStringLiteral(":idkurz"), valid.value(0));
            execOrThrow(update);
            ++stored;
            continue;
        }
        later.bindValue(QStringLiteral(":znacka"), row.code);
        later.bindValue(QStringLiteral(":platnostod"), today);
        execOrThrow(later);
        if (later.next())
            continue; // a row that begins later keeps the currency
        insert.bindValue(QStringLiteral(":znacka"), row.code);
        insert.bindValue(QStringLiteral(":popis"), textOrNull(row.country.left(25)));
        insert.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
        insert.bindValue(QStringLiteral(":kurz"), row.rate);
        insert.bindValue(QStringLiteral(":platnostod"), today);
        execOrThrow(insert);
        ++stored;
    }
    transaction.commit();
    return stored;
}

int RateStore::storeMonthly(RateTable table, const QList<RateRow> &rows)
{
    const QString name = rateTableName(table);
    QSqlDatabase db = m_dm.db();
    TransactionGuard transaction(db);
    QSqlQuery q(db);
    // The lookups below go by code and day; the index keeps the history of decades quick.
    execOrThrow(q, QStringLiteral("CREATE INDEX IF NOT EXISTS %1_znacka_datum ON %1(znacka,datum)").arg(name));
    const QVariant today = sqlDate(m_dm.today());
    QSqlQuery valid(db), later(db), update(db), insert(db);
    prepareOrThrow(valid, QStringLiteral("SELECT idkurz FROM ") + name +
                              QStringLiteral(" WHERE znacka=:znacka AND datum=:datum") + kValidToday +
                              QStringLiteral(" ORDER BY idkurz"));
    prepareOrThrow(later, QStringLiteral("SELECT idkurz FROM ") + name +
                              QStringLiteral(" WHERE znacka=:znacka AND datum=:datum") + kNotEndedBefore);
    prepareOrThrow(update, QStringLiteral("UPDATE ") + name +
                               QStringLiteral(" SET mnozstvo=:mnozstvo,kurz=:kurz,datum=:datum WHERE idkurz=:idkurz"));
    prepareOrThrow(insert, QStringLiteral("INSERT INTO ") + name +
                               QStringLiteral("(znacka,popis,mnozstvo,kurz,datum,platnostod) "
                                              "VALUES(:znacka,:popis,:mnozstvo,:kurz,:datum,:platnostod)"));
    int stored = 0;
    for (const RateRow &row : rows) {
        if (row.code.isEmpty() || !row.date.isValid())
            continue;
        const QVariant day = sqlDate(row.date);
        valid.bindValue(QStringLiteral(":znacka"), row.code);
        valid.bindValue(QStringLiteral(":datum"), day);
        valid.bindValue(QStringLiteral(":current"), today);
        execOrThrow(valid);
        if (valid.next()) {
            update.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
            update.bindValue(QStringLiteral(":kurz"), row.rate);
            update.bindValue(QStringLiteral(":datum"), day);
            update.bindValue(QStringLiteral(":idkurz"), valid.value(0));
            execOrThrow(update);
            ++stored;
            continue;
        }
        later.bindValue(QStringLiteral(":znacka"), row.code);
        later.bindValue(QStringLiteral(":datum"), day);
        later.bindValue(QStringLiteral(":platnostod"), today);
        execOrThrow(later);
        if (later.next())
            continue;
        insert.bindValue(QStringLiteral(":znacka"), row.code);
        insert.bindValue(QStringLiteral(":popis"), textOrNull(row.country.left(25)));
        insert.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
        insert.bindValue(QStringLiteral(":kurz"), row.rate);
        insert.bindValue(QStringLiteral(":datum"), day);
        insert.bindValue(QStringLiteral(":platnostod"), today);
        execOrThrow(insert);
        ++stored;
    }
    transaction.commit();
    return stored;
}

QList<StoredRate> RateStore::list(RateTable table, const QDate &day) const
{
    const QString name = rateTableName(table);
    const bool monthly = table != RateTable::Current;
    QSqlQuery q(m_dm.db());
    QString sql = QStringLiteral("SELECT k.idkurz,k.znacka,CASE WHEN c.idcube IS NULL THEN k.popis ELSE c.popis END,"
                                 "k.mnozstvo,k.kurz,k.platnostod,k.platnostdo%1 FROM %2 k LEFT JOIN cube c "
                                 "ON k.znacka=c.kod")
                      .arg(monthly ? QStringLiteral(",k.datum") : QString(), name);
    if (monthly && day.isValid())
        sql += QStringLiteral(" WHERE k.datum=:datum");
    sql += monthly ? QStringLiteral(" ORDER BY k.datum,k.znacka") : QStringLiteral(" ORDER BY k.znacka");
    prepareOrThrow(q, sql);
    if (monthly && day.isValid())
        q.bindValue(QStringLiteral(":datum"), sqlDate(day));
    execOrThrow(q);
    QList<StoredRate> rates;
    while (q.next()) {
        StoredRate r;
        r.id = q.value(0).toInt();
        r.code = q.value(1).toString();
        r.description = q.value(2).toString();
        r.quantity = q.value(3).toInt();
        r.rate = q.value(4).toDouble();
        r.validFrom = dateFromSql(q.value(5));
        r.validTo = dateFromSql(q.value(6));
        if (monthly)
            r.date = dateFromSql(q.value(7));
        rates.append(r);
    }
    return rates;
}
