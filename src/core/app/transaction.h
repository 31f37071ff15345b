#pragma once

#include "app/sqlvalue.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// Runs a change of several statements as one transaction: commit() makes it permanent,
// otherwise the destructor rolls it back (an exception or an early return leaves the old state).
// SQLite transactions start IMMEDIATE: the write lock is taken (waiting up to the busy timeout) before
// anything is read, so two programs on one data root never both read and then fail to write.
// A guard opened while another is active on the same connection becomes a savepoint inside it: its
// rollback undoes only its own statements, and only the outermost guard commits.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db) : m_db(std::move(db))
    {
        int &depth = depths()[m_db.connectionName()];
        if (depth > 0) {
            m_savepoint = QStringLiteral("kvx%1").arg(depth);
            run(QStringLiteral("SAVEPOINT ") + m_savepoint);
        } else if (m_db.driverName() == QLatin1String("QSQLITE")) {
            run(QStringLiteral("BEGIN IMMEDIATE"));
        } else if (!m_db.transaction()) {
            throw SqlError(m_db.lastError().text());
        }
        ++depth;
        m_active = true;
    }
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    ~TransactionGuard()
    {
        if (!m_active)
            return;
        leave();
        if (m_savepoint.isEmpty()) {
            m_db.rollback();
            return;
        }
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    }
    void commit()
    {
        if (!m_active)
            return;
        if (!m_savepoint.isEmpty())
            run(QStringLiteral("RELEASE ") + m_savepoint);
        else if (!m_db.commit())
            throw SqlError(m_db.lastError().text());
        leave();
        m_active = false;
    }

private:
    void run(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            throw SqlError(q.lastError().text());
    }
    void leave()
    {
        int &depth = depths()[m_db.connectionName()];
        if (--depth <= 0)
            depths().remove(m_db.connectionName());
    }
    // Per thread: a connection is used only by the thread that opened it.
    static QHash<QString, int> &depths()
    {
        thread_local QHash<QString, int> d;
        return d;
    }
    QSqlDatabase m_db;
    QString m_savepoint; // empty for the outermost guard
    bool m_active = false;
};
