#pragma once

#include "csv_table.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace datagen {

struct Column
{
    QString name;
    QString type; // SQL type; INTEGER and NUMERIC values are converted, DATE values must be YYYY-MM-DD
};

struct TableIndex
{
    QString name;    // index name without the table prefix
    QString columns; // column list as written in CREATE INDEX
};

// Runs one statement; returns the error or an empty string.
QString execSql(QSqlDatabase &db, const QString &sql);

// Creates `table` with the autoincrement key `key` followed by `columns`, and its indexes named
// table + "_" + index name.
QString createTable(QSqlDatabase &db, const QString &table, const QString &key, const std::vector<Column> &columns,
                    const std::vector<TableIndex> &indexes);

// Inserts rows (one value per column, in the order of `columns`) with one prepared statement.
QString insertRows(QSqlDatabase &db, const QString &table, const std::vector<Column> &columns,
                   const std::vector<std::vector<QVariant>> &rows);

// Converts a source text into the value stored for a column of that type: empty gives NULL.
// Returns false when the text does not fit the type.
bool toColumnValue(const Column &column, const QString &text, QVariant &value);

// True for a name made only of ASCII letters, digits and '_' (a plain SQL identifier or suffix).
bool isPlainName(const QString &name);

} // namespace datagen
