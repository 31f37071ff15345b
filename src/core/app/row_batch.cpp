/*
 * Collects the values of many rows in one flat list and writes them as multi-row INSERTs. A full
 * batch is written by add with a statement prepared once and kept, and flush writes the remainder
 * with a statement sized to fit it.
 */
#include "app/row_batch.h"

#include <algorithm>

RowBatch::RowBatch(const QSqlDatabase &db, const QString &table, const QStringList &columns, int perStatement)
    : m_db(db), m_table(table), m_columns(columns), m_perStatement(std::max(perStatement, 1))
{
}

QString RowBatch::statement(qsizetype rows) const
{
    const QString row =
        QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1(%2) VALUES ").arg(m_table, m_columns.join(QLatin1Char(','))) +
           QStringList(rows, row).join(QLatin1Char(','));
}

void RowBatch::add(QVariantList values)
{
    Q_ASSERT(values.size() == m_columns.size());
    m_pending += std::move(values);
    // With 3 columns and 100 rows per statement, the batch is written once 300 values are pending.
    if (m_pending.size() < m_perStatement * m_columns.size())
        return;
    if (!m_full)
        m_full = SqlDialect::of(m_db).prepareRows(m_db, statement(m_perStatement));
    m_full->run(m_pending);
    m_pending.clear();
}

void RowBatch::flush()
{
    if (m_pending.isEmpty())
        return;
    // After 250 rows, two full batches have been written, and this writes the last 50.
    SqlDialect::of(m_db).prepareRows(m_db, statement(m_pending.size() / m_columns.size()))->run(m_pending);
    m_pending.clear();
}
