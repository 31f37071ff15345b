// Two connections to one database file, the first holding it exclusively: a read waits, runs once more when
// the lock goes away, and a lasting lock is told in words, not as the driver's bare "database is locked".
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// Stands in for the busy time-out of the reading connection: each wait is counted and given up at once; on
// the wait given as releaseAt the holder lets the database go first.
struct Waits
{
    QSqlDatabase holder;
    int releaseAt = 0;
    int count = 0;
};

int giveUp(void *data, int)
{
    auto *waits = static_cast<Waits *>(data);
    if (++waits->count == waits->releaseAt)
        QSqlQuery(waits->holder).exec(QStringLiteral("COMMIT"));
    return 0;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QSqlDatabase open(const QString &name, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(SqlDialect::sqlite().driverName(), name);
    db.setConnectOptions(SqlDialect::sqlite().connectOptions());
    db.setDatabaseName(file);
    db.open();
    return db;
}

} // namespace

class TestLockedDatabase : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_files = 0;

private slots:
    void lockedStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("preparedBefore"); // prepared before the lock was taken, else while it is held
        QTest::addColumn<int>("releaseAt");       // the wait on which the holder commits; 0 never
        QTest::addColumn<int>("waits");
        QTest::addColumn<QString>("result"); // the value read (empty for a write), or the start of the error
        QTest::addColumn<QString>("stored"); // the table afterwards
        const QString busy = QStringLiteral("Databázu práve používa iný program");
        QTest::newRow("read, lock gone after the first wait") << "SELECT v FROM t" << true << 1 << 1 << "first"
                                                              << "first";
        QTest::newRow("read, lock held") << "SELECT v FROM t" << true << 0 << 2 << busy << "first";
        QTest::newRow("read prepared while locked") << "SELECT v FROM t" << false << 1 << 1 << "first"
                                                    << "first";
        QTest::newRow("write is not repeated") << "UPDATE t SET v='second'" << true << 1 << 1 << busy << "first";
        QTest::newRow("write stopped before it ran") << "UPDATE t SET v='second'" << false << 1 << 1 << ""
                                                     << "second";
    }
    void lockedStatements()
    {
        QFETCH(QString, sql);
        QFETCH(bool, preparedBefore);
        QFETCH(int, releaseAt);
        QFETCH(int, waits);
        QFETCH(QString, result);
        QFETCH(QString, stored);
        const QString file = m_dir.filePath(QStringLiteral("%1.sqlite").arg(++m_files));
        {
            Waits state;
            state.holder = open(QStringLiteral("holder"), file);
            QSqlDatabase reader = open(QStringLiteral("reader"), file);
            QSqlQuery setup(state.holder);
            QVERIFY(setup.exec(QStringLiteral("CREATE TABLE t(v TEXT)")));
            QVERIFY(setup.exec(QStringLiteral("INSERT INTO t VALUES('first')")));
            QSqlQuery q(reader);
            if (preparedBefore)
                QVERIFY(q.prepare(sql));
            QVERIFY(setup.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            state.releaseAt = releaseAt;
            sqlite3_busy_handler(handleOf(reader), giveUp, &state);

            QString seen;
            try {
                if (!preparedBefore)
                    prepareOrThrow(q, sql);
                execOrThrow(q);
                seen = q.next() ? q.value(0).toString() : QString();
            } catch (const SqlError &e) {
                seen = e.text();
            }
            QVERIFY2(result.isEmpty() ? seen.isEmpty() : seen.startsWith(result), qPrintable(seen));
            QCOMPARE(state.count, waits);
            QSqlQuery(state.holder).exec(QStringLiteral("ROLLBACK"));
            QSqlQuery after(state.holder);
            QVERIFY(after.exec(QStringLiteral("SELECT group_concat(v) FROM t")) && after.next());
            QCOMPARE(after.value(0).toString(), stored);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    }
};

QTEST_GUILESS_MAIN(TestLockedDatabase)
#include "tst_locked_database.moc"
