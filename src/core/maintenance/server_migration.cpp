/*
 * Copies the SQLite working data into an empty PostgreSQL database and verifies the copy.
 * MigrateToServer opens a separate target connection and creates the structure. For each source
 * table it copies the rows with copyTable, then compares the figures of source and target.
 * MoveGeneratedKeysPastStored runs last so identity columns continue after the copied keys. All
 * writes share one transaction, committed only after every table matched, and any SqlError becomes
 * the failure text.
 */
#include "maintenance/server_migration.h"

#include "app/data_module.h"
#include "app/schema_upgrade.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "app/working_database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ServerMigration)
};

// A connection of its own to the target, removed when done.
class TargetConnection
{
public:
    // The atomic counter gives each instance its own connection name, so two migrations at once
    // never share a QSqlDatabase connection.
    TargetConnection()
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("kvx_migration_%1").arg(counter.fetchAndAddRelaxed(1));
        m_db = QSqlDatabase::addDatabase(SqlDialect::postgresql().driverName(), m_name);
    }
    // The handle is closed and dropped before removeDatabase, because Qt expects no QSqlDatabase
    // to refer to a connection it removes.
    ~TargetConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    TargetConnection(const TargetConnection &) = delete;
    TargetConnection &operator=(const TargetConnection &) = delete;
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// These are the types whose column sums are compared after the copy. Text, date and boolean
// columns are not summed.
bool isNumber(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isDate(const QSqlField &field)
{
    const int type = field.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

QSqlRecord columnsOf(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    // WHERE 1=0 returns no rows, but the record still carries each column's name and type. table
    // is spliced into the text as it stands.
    execOrThrow(q, QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
    return q.record();
}

QStringList sourceTables(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Leaves out SQLite's own tables such as sqlite_sequence. Ordering by name fixes the order in
    // which tables are copied.
    execOrThrow(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                  "ORDER BY name"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

qint64 copyTable(const QSqlDatabase &source, const QSqlDatabase &target, const QString &table,
                 const QStringList &columns, const QSqlRecord &targetColumns)
{
    QSqlQuery read(source);
    // Forward only, so the driver need not keep the rows already read.
    read.setForwardOnly(true);
    execOrThrow(read, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), table));
    QSqlQuery write(target);
    // Prepared once and run once per row. The placeholders are positional, so value i binds to
    // columns[i].
    prepareOrThrow(write, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                              .arg(table, columns.join(QLatin1Char(',')),
                                   QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    // A column counts as a date by its type on the target, since the source may keep dates as
    // text.
    QList<bool> dateColumn;
    for (const QString &column : columns)
        dateColumn << isDate(targetColumns.field(column));
    qint64 rows = 0;
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i) {
            QVariant value = read.value(i);
            // An empty text in a date column is no date.
            if (dateColumn.at(i) && value.toString().isEmpty())
                value = QVariant(QMetaType::fromType<QString>());
            // A null QString variant binds as NULL, which a PostgreSQL date column accepts where
            // an empty text would be rejected.
            write.bindValue(i, value);
        }
        // A failed row throws SqlError, and the caller's transaction is left uncommitted.
        execOrThrow(write);
        ++rows;
    }
    return rows;
}

} // namespace

void MoveGeneratedKeysPastStored(const QSqlDatabase &target)
{
    QSqlQuery q(target);
    // Lists every identity column of the current schema.
    execOrThrow(q, QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                  "WHERE table_schema=current_schema() AND is_identity='YES'"));
    QSqlQuery move(target);
    while (q.next()) {
        // With setval's false flag, the next key handed out is the value set. For example, if the
        // largest stored key is 41 and nextval gives 5, the sequence is set to 42 and the next row
        // gets 42. The nextval call itself uses up one value.
        const QString table = q.value(0).toString();
        const QString column = q.value(1).toString();
        // Never backwards: a key once given is not given again (as SQLite's AUTOINCREMENT).
        execOrThrow(move, QStringLiteral("SELECT setval(pg_get_serial_sequence('%1','%2'), "
                                         "GREATEST((SELECT COALESCE(MAX(%2),0)+1 FROM %1), "
                                         "nextval(pg_get_serial_sequence('%1','%2'))), false)")
                              .arg(table, column));
    }
}

namespace {

// Row count and the sums of the number columns of a table.
QList<double> figures(const QSqlDatabase &db, const QString &table, const QStringList &numberColumns)
{
    // Column 0 is the row count and column i the sum of numberColumns[i-1]. COALESCE makes an
    // empty table sum to 0 instead of NULL.
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const QString &c : numberColumns)
        parts << QStringLiteral("COALESCE(SUM(%1),0)").arg(c);
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QLatin1Char(',')), table));
    QList<double> values;
    // A query with no row gives an empty list, and MigrateToServer's comparison loop then has
    // nothing to check.
    if (q.next()) {
        for (int i = 0; i < parts.size(); ++i)
            values << q.value(i).toDouble();
    }
    return values;
}

bool same(double a, double b)
{
    // The tolerance is relative, 1e-9 of the larger magnitude, but never below 1e-9 absolute. For
    // example, 1000000 and 1000000.0005 differ by 5e-4, which is under the 1e-3 allowed, so they
    // match; 0 and 2e-9 do not.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

} // namespace

Outcome<MigrationSummary> MigrateToServer(Tdm &dm, const QString &address)
{
    // Working data already on a server has nothing to migrate.
    if (dm.workingDataOnServer())
        return Outcome<MigrationSummary>::failure(Texts::tr("Pracovné dáta už sú v databáze na serveri"));
    QString error;
    const auto server = ServerDatabase::parse(address, &error);
    if (!server)
        return Outcome<MigrationSummary>::failure(error);
    const QSqlDatabase source = dm.db();
    try {
        // The source must be at WorkingDataSchema, the structure CreateWorkingDataStructure builds
        // on the target.
        if (SqlDialect::of(source).schemaVersion(source) != WorkingDataSchema)
            return Outcome<MigrationSummary>::failure(
                Texts::tr("Štruktúra pracovnej databázy nie je aktuálna: najprv spustite aktualizáciu (upgrade)"));
        // Declared inside try, so its connection is closed and removed on every return and on a
        // thrown SqlError.
        TargetConnection connection;
        QSqlDatabase &target = connection.db();
        if (auto problem = server->open(target))
            return Outcome<MigrationSummary>::failure(*problem);
        {
            QSqlQuery q(target);
            execOrThrow(q, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                          "WHERE table_schema=current_schema()"));
            // Any table already in the target's current schema makes the migration refuse.
            if (q.next() && q.value(0).toInt() > 0)
                return Outcome<MigrationSummary>::failure(
                    Texts::tr("Cieľová databáza %1 nie je prázdna").arg(server->address()));
        }
        // Every write below runs in this one transaction, and each early return below happens
        // before the commit.
        TransactionGuard tx(target);
        CreateWorkingDataStructure(target);
        MigrationSummary summary;
        for (const QString &table : sourceTables(source)) {
            const SqlDialect &dialect = SqlDialect::of(target);
            // Each source table must exist on the target, and so must each of its columns. Columns
            // that exist only on the target are left out of the INSERT.
            if (!dialect.hasTable(target, table))
                return Outcome<MigrationSummary>::failure(
                    Texts::tr("Tabuľka %1 nemá v cieľovej databáze miesto").arg(table));
            const QSqlRecord from = columnsOf(source, table);
            const QSqlRecord to = columnsOf(target, table);
            QStringList columns;
            QStringList numbers;
            for (int i = 0; i < from.count(); ++i) {
                const QString column = from.fieldName(i);
                if (!to.contains(column))
                    return Outcome<MigrationSummary>::failure(
                        Texts::tr("Stĺpec %1.%2 nemá v cieľovej databáze miesto").arg(table, column));
                columns << column;
                // Whether a column is summed is judged by its type on the target.
                if (isNumber(to.field(column)))
                    numbers << column;
            }
            summary.rows += copyTable(source, target, table, columns, to);
            ++summary.tables;
            const QList<double> expected = figures(source, table, numbers);
            const QList<double> copied = figures(target, table, numbers);
            // A mismatch at index 0 names the row count, and one at index i names numbers[i-1]. A
            // shorter list from the target counts as a mismatch.
            for (int i = 0; i < expected.size(); ++i) {
                if (i >= copied.size() || !same(expected.at(i), copied.at(i)))
                    return Outcome<MigrationSummary>::failure(
                        Texts::tr("Kópia tabuľky %1 nesúhlasí so zdrojom (%2)")
                            .arg(table, i == 0 ? Texts::tr("počet riadkov") : numbers.at(i - 1)));
            }
        }
        // Runs after every row is copied, so the identity sequences see the largest copied keys,
        // and still before the commit.
        MoveGeneratedKeysPastStored(target);
        tx.commit();
        return summary;
    } catch (const SqlError &e) {
        return Outcome<MigrationSummary>::failure(e.text());
    }
}
