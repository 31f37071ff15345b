#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>

// Validity periods: every dated row carries platnostod (first day, required) and platnostdo (last day,
// NULL = open-ended).

// " platnostod<=:current AND (platnostdo IS NULL OR platnostdo>=:current) ", columns prefixed by
// alias + "." when an alias is given.
QString ValidTodayCondition(const QString &alias = {});

// A row is valid on a day when it lies within both dates; an empty end is open.
bool IsValidOn(const QDate &from, const QDate &to, const QDate &day);

// The period condition under which an existing row collides with a new or edited period [from, to]:
// with an end date "((platnostdo>=:platnostod AND platnostod<=:platnostdo AND platnostdo IS NOT NULL)
// OR (platnostdo IS NULL AND platnostod<=:platnostdo))", without one
// "((platnostdo>=:platnostod AND platnostdo IS NOT NULL) OR platnostdo IS NULL)".
QString OverlapCondition(bool hasEnd);

// The key of a row that must not be valid twice at the same time: column name and value.
using KeyValues = QList<std::pair<QString, QVariant>>;

// Counts the rows of `table` with the key values whose period overlaps [from, to] (an invalid `to` is
// open-ended). When `idColumn` is given, the row `excludeId` (the row being edited) is left out.
// Table and column names are the program's own identifiers; values are bound. Throws SqlError.
int CountOverlapping(const QSqlDatabase &db, const QString &table, const KeyValues &key, const QDate &from,
                     const QDate &to, const QString &idColumn = {}, int excludeId = 0);
