#pragma once

#include "app/sql_dialect.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Inserts many rows into one table a batch at a time: one INSERT of up to `perStatement` rows (VALUES
// (...),(...)) instead of one statement per row, so that a database server is asked once per batch and the
// driver's work per value stays small. The statements run through the engine's dialect (SqlDialect::prepareRows).
// Rows are written by add() as batches fill and by flush() at the end; the caller's transaction holds them together.
class RowBatch
{
public:
    RowBatch(const QSqlDatabase &db, const QString &table, const QStringList &columns, int perStatement = 100);
    RowBatch(const RowBatch &) = delete;
    RowBatch &operator=(const RowBatch &) = delete;
    // One row's values in the order of the columns. Throws SqlError.
    void add(QVariantList values);
    // Writes the rows added since the last batch. Throws SqlError.
    void flush();

private:
    QString statement(qsizetype rows) const;

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    qsizetype m_perStatement;
    QVariantList m_pending;
    std::unique_ptr<RowStatement> m_full; // the statement of a full batch, prepared once
};
