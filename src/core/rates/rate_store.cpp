/*
 * Stores downloaded rate rows into the current table kurz and the two monthly tables, and reads
 * stored rows back for the grids. dailyChanges compares each downloaded row with the row valid
 * today. storeDaily updates the row valid today, keeps a currency that has a row not ended before
 * today, or inserts a new one. storeMonthly makes the same three-way choice per code and issue
 * day, in memory over a single read of the covered days, and inserts through BatchInsert. Both
 * store methods work inside a TransactionGuard that is committed after the last row, with their
 * work wrapped in sqlBoundary.
 */
#include "rates/rate_store.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Daily comparisons in ECB mode ignore rows valid from before this day, and the ECB store deletes
// them.
const QDate kEuroStart(2009, 1, 1);

// Valid on :current means started on or before that day, and either open or ending on or after it.
const QString kValidToday =
    QStringLiteral(" AND platnostod<=:current AND (platnostdo IS NULL OR platnostdo>=:current)");
// Matches rows not ended before :platnostod, open ones included.
const QString kNotEndedBefore =
    QStringLiteral(" AND ((platnostdo>=:platnostod AND platnostdo IS NOT NULL) OR platnostdo IS NULL)");

// Rows inserted many at a time: one statement per hundred rows instead of one per row.
class BatchInsert
{
public:
    BatchInsert(QSqlDatabase db, QString head) : m_db(std::move(db)), m_head(std::move(head)) {}
    // Every call must pass the same number of values, because m_columns comes from the latest call
    // and splits the pending list into rows. With 6 columns, a batch runs once 600 values are
    // pending.
    void add(QVariantList values)
    {
        m_columns = static_cast<int>(values.size());
        m_pending += values;
        if (m_pending.size() >= kRows * m_columns)
            flush();
    }
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // rows is 100 for a full batch, and fewer only for the remainder that flush writes at the
        // end.
        const int rows = static_cast<int>(m_pending.size() / m_columns);
        QSqlQuery &q = rows == kRows ? m_full : m_rest;
        // The full-batch statement is prepared once and reused. A shorter remainder statement is
        // prepared anew each time because its row count can differ.
        if (rows != kRows || !m_fullReady) {
            q = QSqlQuery(m_db);
            const QString one = QLatin1Char('(') + QStringList(m_columns, QStringLiteral("?")).join(QLatin1Char(',')) +
                                QLatin1Char(')');
            // For example, 2 rows of 3 columns append "(?,?,?),(?,?,?)" to the head.
            prepareOrThrow(q, m_head + QStringList(rows, one).join(QLatin1Char(',')));
            m_fullReady = m_fullReady || rows == kRows;
        }
        // Values are bound by position in the order they were added, row after row.
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            q.bindValue(static_cast<int>(i), m_pending.at(i));
        execOrThrow(q);
        m_pending.clear();
    }

private:
    static constexpr int kRows = 100;
    QSqlDatabase m_db;
    QString m_head;
    QSqlQuery m_full, m_rest;
    bool m_fullReady = false;
    int m_columns = 0;
    QVariantList m_pending;
};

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
    // A value outside the enum yields an empty name.
    return {};
}

Outcome<QList<std::optional<double>>> RateStore::dailyChanges(const QList<RateRow> &rows, bool ecbMode) const
{
    // Yields one entry per row, in order: the downloaded rate per unit minus the stored rate per
    // unit of the row valid today. Stored 100 units at 25.5 against a download of 1 unit at 0.26
    // gives 0.26 - 0.255 = 0.005.
    return sqlBoundary([&]() -> Outcome<QList<std::optional<double>>> {
        QList<std::optional<double>> changes;
        QSqlQuery q(m_dm.db());
        prepareOrThrow(q,
                       QStringLiteral("SELECT mnozstvo,kurz,platnostod FROM kurz WHERE znacka=:znacka") + kValidToday);
        for (const RateRow &row : rows) {
            q.bindValue(QStringLiteral(":znacka"), row.code);
            q.bindValue(QStringLiteral(":current"), sqlDate(m_dm.today()));
            execOrThrow(q);
            std::optional<double> change;
            // The entry is empty when no row is valid today, when ECB mode meets a row starting
            // before the euro day, or when either quantity is zero. Only the first returned row is
            // compared.
            if (q.next() && (!ecbMode || dateFromSql(q.value(2)) >= kEuroStart) && q.value(0).toDouble() != 0 &&
                row.quantity != 0)
                change = row.rate / row.quantity - q.value(1).toDouble() / q.value(0).toDouble();
            changes.append(change);
        }
        return changes;
    });
}

Outcome<int> RateStore::storeDaily(const QList<RateRow> &rows, bool ecbMode)
{
    return sqlBoundary([&]() -> Outcome<int> {
        QSqlDatabase db = m_dm.db();
        TransactionGuard transaction(db);
        const QVariant today = sqlDate(m_dm.today());
        // In ECB mode, rows whose validity begins before the euro day are removed before any
        // lookup, so they can match neither the valid nor the later query.
        if (ecbMode) {
            QSqlQuery del(db);
            prepareOrThrow(del, QStringLiteral("DELETE FROM kurz WHERE platnostod<:current"));
            del.bindValue(QStringLiteral(":current"), sqlDate(kEuroStart));
            execOrThrow(del);
        }
        QSqlQuery valid(db), later(db), update(db), insert(db);
        // With several rows valid today, ORDER BY idkurz makes the lowest id the one updated.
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
            // The valid row is overwritten and its validity restarts today, while its end date
            // stays as it was.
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
            // Descriptions are cut to 25 characters; an empty one goes through textOrNull.
            insert.bindValue(QStringLiteral(":popis"), textOrNull(row.country.left(25)));
            insert.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
            insert.bindValue(QStringLiteral(":kurz"), row.rate);
            insert.bindValue(QStringLiteral(":platnostod"), today);
            execOrThrow(insert);
            ++stored;
        }
        // The count covers updated and inserted rows, not the skipped currencies.
        transaction.commit();
        return stored;
    });
}

Outcome<int> RateStore::storeMonthly(RateTable table, const QList<RateRow> &rows)
{
    return sqlBoundary([&]() -> Outcome<int> {
        const QString name = rateTableName(table);
        QSqlDatabase db = m_dm.db();
        TransactionGuard transaction(db);
        // Compared as text with the stored validity columns. The string order matches the date
        // order only when both sides use this layout.
        const QString today = m_dm.today().toString(QStringLiteral("yyyy-MM-dd"));

        // The stored rows of the days the list covers, by code and day; the decisions below are those of a
        // lookup per rate (valid today: update; not ended before today: keep; otherwise insert), made in memory
        // so that the history of decades is stored in seconds.
        struct Stored
        {
            int id;
            QString from;
            QString to; // empty: open
            int quantity;
            double rate;
        };
        QHash<QString, QList<Stored>> byKey;
        const auto key = [](const QString &code, const QString &day) { return code + QLatin1Char('|') + day; };
        QDate first, last;
        // first and last limit the read to the covered days. Undated rows are ignored here and in
        // the loop below.
        for (const RateRow &row : rows) {
            if (!row.date.isValid())
                continue;
            first = !first.isValid() || row.date < first ? row.date : first;
            last = !last.isValid() || row.date > last ? row.date : last;
        }
        // With no dated row nothing is read or written, and the transaction is left without a
        // commit.
        if (!first.isValid())
            return 0;
        QSqlQuery q(db);
        SqlDialect::readForwardOnly(q);
        prepareOrThrow(q, QStringLiteral("SELECT idkurz,znacka,datum,platnostod,platnostdo,mnozstvo,kurz FROM ") +
                              name + QStringLiteral(" WHERE datum>=:first AND datum<=:last ORDER BY idkurz"));
        q.bindValue(QStringLiteral(":first"), sqlDate(first));
        q.bindValue(QStringLiteral(":last"), sqlDate(last));
        execOrThrow(q);
        // The key uses the day text as the database returns it. A stored row is found only when
        // that text equals the yyyy-MM-dd text built for each downloaded row below.
        while (q.next())
            byKey[key(q.value(1).toString(), q.value(2).toString())].append({q.value(0).toInt(), q.value(3).toString(),
                                                                             q.value(4).toString(), q.value(5).toInt(),
                                                                             q.value(6).toDouble()});

        QSqlQuery update(db);
        prepareOrThrow(update,
                       QStringLiteral("UPDATE ") + name +
                           QStringLiteral(" SET mnozstvo=:mnozstvo,kurz=:kurz,datum=:datum WHERE idkurz=:idkurz"));
        BatchInsert insert(db, QStringLiteral("INSERT INTO ") + name +
                                   QStringLiteral("(znacka,popis,mnozstvo,kurz,datum,platnostod) VALUES"));
        int stored = 0;
        QDate lastDate;
        QString day;
        for (const RateRow &row : rows) {
            if (row.code.isEmpty() || !row.date.isValid())
                continue;
            if (row.date != lastDate) { // the rows of one day follow each other
                lastDate = row.date;
                day = row.date.toString(QStringLiteral("yyyy-MM-dd"));
            }
            QList<Stored> &same = byKey[key(row.code, day)];
            // Finds the first row valid today, in id order, for this code and day. A row without a
            // start date never counts as valid.
            const auto valid = std::find_if(same.cbegin(), same.cend(), [&today](const Stored &s) {
                return !s.from.isEmpty() && s.from <= today && (s.to.isEmpty() || s.to >= today);
            });
            if (valid != same.cend()) {
                // Counted even when unchanged, so stored counts the rows that now match the list,
                // not the writes.
                ++stored;
                if (valid->quantity == row.quantity && valid->rate == row.rate)
                    continue; // already so: writing it again would change nothing
                update.bindValue(QStringLiteral(":mnozstvo"), row.quantity);
                update.bindValue(QStringLiteral(":kurz"), row.rate);
                update.bindValue(QStringLiteral(":datum"), day);
                update.bindValue(QStringLiteral(":idkurz"), valid->id);
                execOrThrow(update);
                continue;
            }
            // Any open row, or any row ending today or later, keeps the currency. A new row is
            // inserted only when every row for this code and day ended before today.
            if (std::any_of(same.cbegin(), same.cend(),
                            [&today](const Stored &s) { return s.to.isEmpty() || s.to >= today; }))
                continue; // a row that begins later keeps the currency for that day
            insert.add({row.code, textOrNull(row.country.left(25)), row.quantity, row.rate, day, today});
            same.append(
                {0, today, QString(), row.quantity, row.rate}); // its id is not needed: it is never updated twice
            ++stored;
        }
        // Writes the last partial batch; it must run before the commit.
        insert.flush();
        transaction.commit();
        return stored;
    });
}

QList<StoredRate> RateStore::list(RateTable table, const QDate &day) const
{
    const QString name = rateTableName(table);
    const bool monthly = table != RateTable::Current;
    QSqlQuery q(m_dm.db());
    // The description comes from cube when a cube row with the code exists, otherwise from the
    // rate row. The issue day is added as an eighth column only for the monthly tables.
    QString sql = QStringLiteral("SELECT k.idkurz,k.znacka,CASE WHEN c.idcube IS NULL THEN k.popis ELSE c.popis END,"
                                 "k.mnozstvo,k.kurz,k.platnostod,k.platnostdo%1 FROM %2 k LEFT JOIN cube c "
                                 "ON k.znacka=c.kod")
                      .arg(monthly ? QStringLiteral(",k.datum") : QString(), name);
    // An invalid day lists every monthly row, and the current table ignores day altogether.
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
