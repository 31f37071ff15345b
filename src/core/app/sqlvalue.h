#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

// A database error with the driver's text; windows show it through ShowError.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Dates are stored as 'YYYY-MM-DD' and date-times as 'YYYY-MM-DD HH:MM:SS' so that comparisons in SQL work.
QVariant sqlDate(const QDate &date);
QVariant sqlDateTime(const QDateTime &dateTime);
QDate dateFromSql(const QVariant &value);
QDateTime dateTimeFromSql(const QVariant &value);

// Empty texts are stored as NULL.
QVariant textOrNull(const QString &text);

// Prepare / exec helpers that throw SqlError on failure.
void prepareOrThrow(QSqlQuery &query, const QString &sql);
// Binds the values by position, each only when it differs from the one bound before (kept in bound): binding
// costs more than comparing. NULL, type and value must all be the same for a bound value to be kept.
void bindChanged(QSqlQuery &query, QVariantList &bound, const QVariantList &values);
void execOrThrow(QSqlQuery &query);
void execOrThrow(QSqlQuery &query, const QString &sql);
