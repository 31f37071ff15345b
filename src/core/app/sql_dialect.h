#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlQuery;

// What differs between database engines, kept in one place so that the rules above it stay the same when
// the working database moves to another engine. Only SQLite is built today; another engine is a new
// subclass returned by of().
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    // The dialect of a connection, by its driver.
    static const SqlDialect &of(const QSqlDatabase &db);
    static const SqlDialect &of(const QSqlQuery &q);
    static const SqlDialect &sqlite();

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
    // The key the INSERT just run by q generated.
    virtual qint64 insertedKey(const QSqlQuery &q) const = 0;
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
};
