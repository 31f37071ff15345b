/*
 * Converts dates, date-times and empty texts to and from their stored forms, and wraps QSqlQuery's
 * prepare and exec so that any failure becomes a SqlError. All three throwing helpers go through
 * runOrThrow, which asks the connection's SqlDialect whether the failure was a duplicate key or a
 * lock and, for a lock, runs the call once more when the dialect says that is safe. bindChanged
 * keeps the values last bound in the caller's list, so one list must stay paired with one query.
 */
#include "app/sqlvalue.h"

#include "app/sql_dialect.h"

#include <QCoreApplication>
#include <QSqlError>
#include <functional>

QVariant sqlDate(const QDate &date)
{
    // An invalid date becomes a NULL of type QString, so the column receives NULL rather than an
    // empty text.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant sqlDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate dateFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    // A server's DATE and TIMESTAMP columns arrive typed.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Only the first ten characters are parsed, so a value stored as 'YYYY-MM-DD HH:MM:SS' still
    // yields its date part.
    const QString text = value.toString();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime dateTimeFromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime typed = value.toDateTime();
        // Rebuilt from its date and time so the result has the default local time spec, the same
        // as a value parsed from text.
        return QDateTime(typed.date(), typed.time());
    }
    QString text = value.toString();
    if (text.size() > 10 && text.at(10) == QLatin1Char('T'))
        text[10] = QLatin1Char(' '); // the ISO form a server's TIMESTAMP arrives in as text
    // left(19) stops at the seconds, so fractional seconds or a zone suffix after them are
    // ignored.
    QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A value holding only a date falls back to midnight of that day; anything unparseable stays
    // an invalid QDateTime.
    if (!dt.isValid()) {
        const QDate d = dateFromSql(value);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

QVariant textOrNull(const QString &text)
{
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return text;
}

namespace {

// Runs a statement; one refused because another program held the database past the busy time-out runs once
// more when that is safe (it reads, or it never started), and a lasting lock is told as such.
void runOrThrow(QSqlQuery &query, const std::function<bool()> &run)
{
    if (run())
        return;
    const SqlDialect &dialect = SqlDialect::of(query);
    // A duplicate key is thrown with its own message and is not run again.
    if (dialect.duplicateKey(query))
        throw SqlError(QCoreApplication::translate("Database", "Záznam s rovnakým číslom medzitým zapísal iný "
                                                               "používateľ; zmena sa neuložila. Skúste to znova. (%1)")
                           .arg(query.lastError().text()));
    // Any failure other than a lock is thrown at once with the driver's text.
    if (!dialect.lockedOut(query))
        throw SqlError(query.lastError().text());
    // There is one retry at most; a statement the dialect judges unsafe to repeat skips it.
    if (dialect.safeToRepeat(query) && run())
        return;
    // The retry can fail for another reason, which is then reported as it is rather than as a
    // lock.
    if (!dialect.lockedOut(query))
        throw SqlError(query.lastError().text());
    throw SqlError(QCoreApplication::translate("Database",
                                               "Databázu práve používa iný program a neuvoľnil ju ani po čakaní. "
                                               "Skúste to znova o chvíľu. (%1)")
                       .arg(query.lastError().text()));
}

} // namespace

void prepareOrThrow(QSqlQuery &query, const QString &sql)
{
    // The lambda captures by reference so runOrThrow can call it a second time for the retry.
    runOrThrow(query, [&] { return query.prepare(sql); });
}

void execOrThrow(QSqlQuery &query)
{
    runOrThrow(query, [&] { return query.exec(); });
}

void execOrThrow(QSqlQuery &query, const QString &sql)
{
    runOrThrow(query, [&] { return query.exec(sql); });
}

void bindChanged(QSqlQuery &query, QVariantList &bound, const QVariantList &values)
{
    // New positions get invalid QVariants, which never match below, so they are always bound;
    // shrinking drops the extra remembered values.
    bound.resize(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        QVariant &b = bound[i];
        // The type and NULL checks stop == from treating, for example, an integer 0 and a double
        // 0.0, or a NULL and an empty QString, as the same bound value.
        if (b.isValid() && b.metaType() == v.metaType() && b.isNull() == v.isNull() && b == v)
            continue;
        query.bindValue(int(i), v);
        b = v;
    }
}
