#include "app/row_batch.h"

#include "app/sqlvalue.h"

#include <algorithm>

RowBatch::RowBatch(const QSqlDatabase &db, const QString &table, const QStringList &columns, int perStatement)
    : m_db(db), m_table(table), m_columns(columns), m_perStatement(std::max(perStatement, 1))
{
}

QString RowBatch::statement(int rows) const
{
    const QString row =
        QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1(%2) VALUES ").arg(m_table, m_columns.join(QLatin1Char(','))) +
           QStringList(rows, row).join(QLatin1Char(','));
}

void RowBatch::write(QSqlQuery &q)
{
    for (qsizetype i = 0; i < m_pending.size(); ++i)
        q.bindValue(int(i), m_pending.at(i));
    execOrThrow(q);
    m_pending.clear();
}

void RowBatch::add(const QVariantList &values)
{
    Q_ASSERT(values.size() == m_columns.size());
    m_pending += values;
    if (m_pending.size() < qsizetype(m_perStatement) * m_columns.size())
        return;
    if (!m_full) {
        m_full.emplace(m_db);
        prepareOrThrow(*m_full, statement(m_perStatement));
    }
    write(*m_full);
}

void RowBatch::flush()
{
    if (m_pending.isEmpty())
        return;
    QSqlQuery q(m_db);
    prepareOrThrow(q, statement(int(m_pending.size() / m_columns.size())));
    write(q);
}
