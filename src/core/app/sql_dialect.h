#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class QSqlQuery;

// A statement run again and again with its values by position ("?"), as directly as the engine allows: when
// an import stores 100,000 rows, binding through QSqlQuery costs more than storing.
class RowStatement
{
public:
    virtual ~RowStatement() = default;
    // Runs the statement with the values of its placeholders, in order. Throws SqlError.
    virtual void run(const QVariantList &values) = 0;
};

// The rows of a statement (placeholders "?") read forward one at a time, as directly as the engine allows: when
// a declaration of 100,000 items is read, a QVariant per value costs more than reading. Other statements may run
// on the connection meanwhile only where QSqlQuery's forward reading allows it (SqlDialect::readForwardOnly).
class RowReader
{
public:
    virtual ~RowReader() = default;
    // Moves to the next row; false after the last one. Throws SqlError.
    virtual bool next() = 0;
    // Runs the statement again with other values, from its first row (a look-up repeated many times is
    // prepared once). Throws SqlError.
    virtual void restart(const QVariantList &values) = 0;
    // A column of the current row as QSqlQuery::value gives it.
    virtual QVariant value(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // Whether the column holds a whole number (QSqlQuery would give an integer type).
    virtual bool isWhole(int column) const = 0;
    // The column converted as QVariant::toLongLong / toDouble convert it.
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // The column as QVariant::toString gives it, in UTF-8 (empty for NULL); valid until the next call.
    virtual QByteArrayView text(int column) const = 0;
};

// What differs between database engines, kept in one place so that the rules above it stay the same when
// the working database moves to another engine: SQLite (the data root's files) and PostgreSQL (a shared
// working database on a server).
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    // The dialect of a connection, by its driver.
    static const SqlDialect &of(const QSqlDatabase &db);
    static const SqlDialect &of(const QSqlQuery &q);
    static const SqlDialect &sqlite();
    static const SqlDialect &postgresql();
    // Reads q's rows one at a time where other statements may still run on the connection meanwhile: on
    // SQLite; a server connection streaming rows would lose the rest of them, so there q keeps them all.
    static void readForwardOnly(QSqlQuery &q);

    // The Qt driver of new connections.
    virtual QString driverName() const = 0;
    // Checks the database's file before the driver opens it (a file engine would create a missing file);
    // the reason when it is missing, unreadable or not a database.
    virtual std::optional<QString> checkFile(const QString &path) const = 0;
    // Driver options set before opening.
    virtual QString connectOptions() const = 0;
    // A statement run right after opening that fails on a damaged database; its error, or nothing.
    virtual std::optional<QString> checkOpened(const QSqlDatabase &db) const = 0;
    // The column definition of a generated integer key.
    virtual QString generatedKey() const = 0;
    // A structure statement written with the portable column types (INTEGER, TEXT, VARCHAR(n), DOUBLE,
    // NUMERIC, DATE, DATETIME) and "{key}" for a generated key, in this engine's words.
    virtual QString structure(const QString &statement) const = 0;
    // Whether the database has the table.
    virtual bool hasTable(const QSqlDatabase &db, const QString &table) const = 0;
    // The problems a quick check of the database finds (empty when it is sound). Throws SqlError.
    virtual QStringList integrityProblems(const QSqlDatabase &db) const = 0;
    // Inside a transaction that chooses the next free number of scope (MAX(...)+1): makes other connections
    // choosing numbers of the same scope wait until this transaction ends. Throws SqlError.
    virtual void lockNumbering(const QSqlDatabase &db, const QString &scope) const = 0;
    // Holds number of scope for this connection until releaseNumber (or the connection ends), so that other
    // connections choosing a number of the same scope pass it by before anything is written under it; false
    // when another connection holds it. Throws SqlError.
    virtual bool reserveNumber(const QSqlDatabase &db, const QString &scope, int number) const = 0;
    virtual void releaseNumber(const QSqlDatabase &db, const QString &scope, int number) const = 0;
    // Whether the last failure of q was a unique key refusing a value another connection wrote first.
    virtual bool duplicateKey(const QSqlQuery &q) const = 0;
    // The key the INSERT just run by q generated.
    virtual qint64 insertedKey(const QSqlQuery &q) const = 0;
    // The next count keys the generated key column of table gives, in ascending order, taken for rows this
    // connection then inserts with them written out: the keys the rows would have got inserted one after
    // another without them. On SQLite inside a transaction that holds the write lock. The names are the
    // program's own, never outside text. Throws SqlError.
    virtual QList<qint64> takeKeys(const QSqlDatabase &db, const QString &table, const QString &column,
                                   qsizetype count) const = 0;
    // The structure version stored in the database (0 when none was stored yet). Throws SqlError.
    virtual int schemaVersion(const QSqlDatabase &db) const = 0;
    // Stores the structure version; runs inside the upgrade's transaction. Throws SqlError.
    virtual void setSchemaVersion(const QSqlDatabase &db, int version) const = 0;
    // Whether the last failure of q came only from another connection holding the database longer than the
    // busy time-out.
    virtual bool lockedOut(const QSqlQuery &q) const = 0;
    // Whether q, refused by a lock, changed nothing and may simply run again (a read, or a statement the
    // lock stopped before it ran).
    virtual bool safeToRepeat(const QSqlQuery &q) const = 0;
    // The statement (placeholders "?") prepared to run again and again on the connection. Throws SqlError.
    virtual std::unique_ptr<RowStatement> prepareRows(const QSqlDatabase &db, const QString &statement) const;
    // The rows of a query (placeholders "?" taking values in order), read forward. Throws SqlError.
    virtual std::unique_ptr<RowReader> readRows(const QSqlDatabase &db, const QString &statement,
                                                const QVariantList &values) const;
};
