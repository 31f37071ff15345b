#pragma once

#include "app/sqlvalue.h"

#include <QSqlDatabase>
#include <QSqlError>

// Runs a change of several statements as one transaction: commit() makes it permanent,
// otherwise the destructor rolls it back (an exception or an early return leaves the old state).
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db) : m_db(std::move(db))
    {
        if (!m_db.transaction())
            throw SqlError(m_db.lastError().text());
        m_active = true;
    }
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    ~TransactionGuard()
    {
        if (m_active)
            m_db.rollback();
    }
    void commit()
    {
        if (!m_active)
            return;
        if (!m_db.commit())
            throw SqlError(m_db.lastError().text());
        m_active = false;
    }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};
