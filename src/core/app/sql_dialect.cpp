#include "app/sql_dialect.h"

#include "app/sqlvalue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <sqlite3.h>

namespace {

class SqliteDialect final : public SqlDialect
{
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    std::optional<QString> checkFile(const QString &path) const override
    {
        const QString shown = QDir::toNativeSeparators(path);
        if (!QFileInfo::exists(path))
            return QCoreApplication::translate("Tdm", "Súbor %1 neexistuje").arg(shown);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("Tdm", "Súbor %1 sa nedá čítať").arg(shown);
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return QCoreApplication::translate("Tdm", "Súbor %1 nie je databáza").arg(shown);
        return std::nullopt;
    }

    QString connectOptions() const override { return QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"); }

    std::optional<QString> checkOpened(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA schema_version")))
            return q.lastError().text();
        return std::nullopt;
    }

    QString generatedKey() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }

    qint64 insertedKey(const QSqlQuery &q) const override { return q.lastInsertId().toLongLong(); }

    int schemaVersion(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        execOrThrow(q, QStringLiteral("PRAGMA user_version"));
        return q.next() ? q.value(0).toInt() : 0;
    }

    void setSchemaVersion(const QSqlDatabase &db, int version) const override
    {
        QSqlQuery q(db);
        execOrThrow(q, QStringLiteral("PRAGMA user_version=%1").arg(version));
    }

    bool lockedOut(const QSqlQuery &q) const override
    {
        bool ok = false;
        const int code = q.lastError().nativeErrorCode().toInt(&ok) & 0xff; // the primary code of an extended one
        return ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
    }

    bool safeToRepeat(const QSqlQuery &q) const override
    {
        const QVariant handle = q.result() ? q.result()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
            return false;
        sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
        return statement == nullptr || sqlite3_stmt_readonly(statement) != 0;
    }
};

} // namespace

const SqlDialect &SqlDialect::sqlite()
{
    static const SqliteDialect dialect;
    return dialect;
}

const SqlDialect &SqlDialect::of(const QSqlDatabase &)
{
    return sqlite();
}

const SqlDialect &SqlDialect::of(const QSqlQuery &)
{
    return sqlite();
}
