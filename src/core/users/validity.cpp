/*
 * Builds the SQL fragments and the in-memory test for validity periods, and counts the rows of a
 * table whose period would collide with a given one. CountOverlapping assembles its WHERE clause
 * from the key columns, an optional excluded id and OverlapCondition. It checks every spliced name
 * with requireIdentifier and binds every value, so only names that pass the check enter the SQL
 * text.
 */
#include "users/validity.h"

#include "app/sqlvalue.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Names are pasted into SQL text, so anything but a letter or underscore followed by letters,
// digits or underscores throws SqlError before a query is built: "uzivatel" passes, while "u.meno"
// or "x;y" throws.
void requireIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw SqlError(QStringLiteral("invalid identifier: %1").arg(name));
}
} // namespace

QString ValidTodayCondition(const QString &alias)
{
    // With alias "u" every column reads u.platnostod or u.platnostdo; the caller must bind
    // :current.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral(" %1platnostod<=:current AND (%1platnostdo IS NULL OR %1platnostdo>=:current) ").arg(p);
}

bool IsValidOn(const QDate &from, const QDate &to, const QDate &day)
{
    // A row without a start date is valid on no day; with a start on or before the day and no end
    // date it stays valid on every later day.
    if (!from.isValid() || from > day)
        return false;
    return !to.isValid() || to >= day;
}

QString OverlapCondition(bool hasEnd)
{
    if (hasEnd)
        return QStringLiteral("((platnostdo>=:platnostod AND platnostod<=:platnostdo AND platnostdo IS NOT NULL) OR "
                              "(platnostdo IS NULL AND platnostod<=:platnostdo))");
    return QStringLiteral("((platnostdo>=:platnostod AND platnostdo IS NOT NULL) OR platnostdo IS NULL)");
}

int CountOverlapping(const QSqlDatabase &db, const QString &table, const KeyValues &key, const QDate &from,
                     const QDate &to, const QString &idColumn, int excludeId)
{
    requireIdentifier(table);
    QString sql = QStringLiteral("SELECT COUNT(*) AS pocet FROM %1 WHERE 1=1").arg(table);
    for (qsizetype i = 0; i < key.size(); ++i) {
        requireIdentifier(key[i].first);
        sql += QStringLiteral(" AND %1=:k%2").arg(key[i].first).arg(i);
    }
    if (!idColumn.isEmpty()) {
        requireIdentifier(idColumn);
        sql += QStringLiteral(" AND %1<>:idexcl").arg(idColumn);
    }
    sql += QStringLiteral(" AND ") + OverlapCondition(to.isValid());

    QSqlQuery q(db);
    prepareOrThrow(q, sql);
    for (qsizetype i = 0; i < key.size(); ++i)
        q.bindValue(QStringLiteral(":k%1").arg(i), key[i].second);
    if (!idColumn.isEmpty())
        q.bindValue(QStringLiteral(":idexcl"), excludeId);
    q.bindValue(QStringLiteral(":platnostod"), sqlDate(from));
    if (to.isValid())
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(to));
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}
