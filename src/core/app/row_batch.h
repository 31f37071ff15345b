#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Inserts many rows into one table a batch at a time: one INSERT of up to `perStatement` rows (VALUES
// (...),(...)) instead of one statement per row, so that a database server is asked once per batch. Rows are
// written by add() as batches fill and by flush() at the end; the caller's transaction holds them together.
class RowBatch
{
public:
    RowBatch(const QSqlDatabase &db, const QString &table, const QStringList &columns, int perStatement = 100);
    RowBatch(const RowBatch &) = delete;
    RowBatch &operator=(const RowBatch &) = delete;
    // One row's values in the order of the columns. Throws SqlError.
    void add(const QVariantList &values);
    // Writes the rows added since the last batch. Throws SqlError.
    void flush();

private:
    QString statement(int rows) const;
    void write(QSqlQuery &q);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    int m_perStatement;
    QVariantList m_pending;
    std::optional<QSqlQuery> m_full; // the statement of a full batch, prepared once
};
