/*
 * Gives each of the two engines, SQLite files and a PostgreSQL server, one SqlDialect object;
 * SqlDialect::of picks it by driver name or type, and the rest of the program asks it for file
 * checks, key columns, translated CREATE statements, schema version storage, number locks and
 * error classes. Bulk writing and reading go through RowStatement and RowReader. The base class
 * runs them on QSqlQuery (QueryRows, QueryReader). The SQLite dialect instead prepares statements
 * directly on the sqlite3 handle the Qt driver holds (SqliteRows, SqliteReader), so they share
 * that connection and its open transaction, and it falls back to the base class when no handle can
 * be reached.
 */
#include "app/sql_dialect.h"

#include "app/sqlvalue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace {

// Binds a value as the driver binds it: NULL, whole numbers, doubles, bytes, and everything else as text.
int bindSqlite(sqlite3_stmt *statement, int index, const QVariant &v)
{
    // NULL is checked before the type, so a null int variant is bound as NULL rather than 0.
    if (v.isNull())
        return sqlite3_bind_null(statement, index);
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every whole-number kind listed here is widened to 64 bits; a type not listed, such as a
        // date, falls to the text case below and is bound as its toString form.
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because bytes is
        // destroyed when this function returns.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// Through QSqlQuery, binding only the values that changed since the previous run.
class QueryRows final : public RowStatement
{
public:
    QueryRows(const QSqlDatabase &db, const QString &statement) : m_query(db) { prepareOrThrow(m_query, statement); }
    void run(const QVariantList &values) override
    {
        // m_bound lives alongside the query across runs and is passed to bindChanged on each one.
        bindChanged(m_query, m_bound, values);
        execOrThrow(m_query);
    }

private:
    QSqlQuery m_query;
    QVariantList m_bound;
};

// Through QSqlQuery.
class QueryReader final : public RowReader
{
public:
    QueryReader(const QSqlDatabase &db, const QString &statement, const QVariantList &values) : m_query(db)
    {
        // Set before prepare, as QSqlQuery requires; readForwardOnly turns it on only for SQLite.
        SqlDialect::readForwardOnly(m_query);
        prepareOrThrow(m_query, statement);
        for (int i = 0; i < int(values.size()); ++i)
            m_query.bindValue(i, values[i]);
        execOrThrow(m_query);
    }
    bool next() override { return m_query.next(); }
    // The same prepared query is rebound by position and run again; a shorter list leaves later
    // placeholders with their earlier values.
    void restart(const QVariantList &values) override
    {
        for (int i = 0; i < int(values.size()); ++i)
            m_query.bindValue(i, values[i]);
        execOrThrow(m_query);
    }
    QVariant value(int column) const override { return m_query.value(column); }
    bool isNull(int column) const override { return m_query.isNull(column); }
    bool isWhole(int column) const override
    {
        const int type = m_query.value(column).typeId();
        return type == QMetaType::LongLong || type == QMetaType::Int;
    }
    qint64 integer(int column) const override { return m_query.value(column).toLongLong(); }
    double real(int column) const override { return m_query.value(column).toDouble(); }
    QByteArrayView text(int column) const override
    {
        // The bytes are kept in m_text, hence mutable, so the returned view stays valid until the
        // next text call on this reader.
        m_text = m_query.value(column).toString().toUtf8();
        return m_text;
    }

private:
    QSqlQuery m_query;
    mutable QByteArray m_text;
};

// Straight on the SQLite connection: whole numbers, doubles and texts are taken as SQLite stores them, anything
// else through the value the driver would give.
class SqliteReader final : public RowReader
{
public:
    SqliteReader(sqlite3 *db, const QString &statement, const QVariantList &values) : m_db(db)
    {
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            throw SqlError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        // SQLite numbers parameters from 1; bind shifts the 0-based list index.
        bind(values);
    }
    // Finalizing frees the statement; copying is deleted so that no two objects ever finalize the
    // same statement.
    ~SqliteReader() override { sqlite3_finalize(m_statement); }
    SqliteReader(const SqliteReader &) = delete;
    SqliteReader &operator=(const SqliteReader &) = delete;

    void restart(const QVariantList &values) override
    {
        // Bindings are cleared after the reset, so a placeholder the new list leaves out reads as
        // NULL rather than its old value.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        bind(values);
    }
    bool next() override
    {
        // SQLITE_ROW means a row is ready and SQLITE_DONE means the end; any other code, for
        // example a busy file, throws with SQLite's message.
        const int step = sqlite3_step(m_statement);
        if (step == SQLITE_ROW)
            return true;
        if (step != SQLITE_DONE)
            throw SqlError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    // As the driver reads a column.
    QVariant value(int column) const override
    {
        // Integers come back as qlonglong, and NULL as a null QString variant. Text is read as
        // UTF-16 and its byte count halved, so 10 bytes give 5 QChars.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column));
        default:
            return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_statement, column)),
                           sqlite3_column_bytes16(m_statement, column) / int(sizeof(QChar)));
        }
    }
    bool isNull(int column) const override { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    bool isWhole(int column) const override { return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER; }
    // A stored integer is read directly and NULL gives 0; a float, text or blob goes through
    // value(), so the text "12" gives 12.
    qint64 integer(int column) const override
    {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, column);
        case SQLITE_NULL:
            return 0;
        default:
            return value(column).toLongLong();
        }
    }
    double real(int column) const override
    {
        // sqlite3_column_double also converts a stored integer, so 5 gives 5.0; NULL gives 0.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_NULL:
            return 0;
        default:
            return value(column).toDouble();
        }
    }
    QByteArrayView text(int column) const override
    {
        // For stored text the view points into SQLite's own UTF-8 buffer, which holds only until
        // the next step, reset or finalize. NULL gives an empty view. Numbers and blobs are
        // formatted through value() into m_text.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_TEXT:
            return {reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                    sqlite3_column_bytes(m_statement, column)};
        case SQLITE_NULL:
            return {};
        default:
            m_text = value(column).toString().toUtf8();
            return m_text;
        }
    }

private:
    // Binding stops at the first failure and throws; the values bound before it stay in place.
    void bind(const QVariantList &values)
    {
        for (int i = 0; i < int(values.size()); ++i)
            if (bindSqlite(m_statement, i + 1, values[i]) != SQLITE_OK)
                throw SqlError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    mutable QByteArray m_text;
};

// Straight on the SQLite connection the driver holds (in its transaction), the values bound as the driver binds
// them: NULL, whole numbers, doubles, bytes, and everything else as text.
class SqliteRows final : public RowStatement
{
public:
    SqliteRows(sqlite3 *db, const QString &statement) : m_db(db)
    {
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            throw SqlError(error());
    }
    // The connection the driver holds, or nothing.
    static sqlite3 *connection(const QSqlDatabase &db)
    {
        // The QSQLITE driver's handle is a QVariant holding a sqlite3 pointer. The type name is
        // checked before the cast; otherwise nullptr is returned, and the dialect's callers then
        // fall back to QSqlQuery.
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3 *const *>(handle.constData());
    }
    ~SqliteRows() override { sqlite3_finalize(m_statement); }
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // The reset first also covers a previous run that threw while binding. Bindings are not
    // cleared, so a shorter list keeps the earlier values in the later placeholders.
    void run(const QVariantList &values) override
    {
        sqlite3_reset(m_statement);
        for (int i = 0; i < int(values.size()); ++i)
            if (bind(i + 1, values[i]) != SQLITE_OK)
                throw SqlError(error());
        // One step must finish the statement: a statement that yields a row (SQLITE_ROW) is
        // treated as an error too. The message is read before the reset, which may replace it.
        if (sqlite3_step(m_statement) != SQLITE_DONE) {
            const QString text = error();
            sqlite3_reset(m_statement);
            throw SqlError(text);
        }
        // Resetting after success leaves the statement inactive between runs rather than holding
        // its place in the database.
        sqlite3_reset(m_statement);
    }

private:
    int bind(int index, const QVariant &v) { return bindSqlite(m_statement, index, v); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

class SqliteDialect final : public SqlDialect
{
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    // There are three separate messages: missing, unreadable, and not SQLite. The first 16 bytes
    // must equal the SQLite header text including its closing zero byte, so a short or foreign
    // file fails the last test.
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

    // A connection waits up to 30000 ms for another connection's lock before reporting busy.
    QString connectOptions() const override { return QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"); }

    std::optional<QString> checkOpened(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA schema_version")))
            return q.lastError().text();
        return std::nullopt;
    }

    QString generatedKey() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }

    QString structure(const QString &statement) const override
    {
        return QString(statement).replace(QLatin1String("{key}"), generatedKey());
    }

    bool hasTable(const QSqlDatabase &db, const QString &table) const override
    {
        QSqlQuery q(db);
        prepareOrThrow(q, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=:name"));
        q.bindValue(QStringLiteral(":name"), table);
        execOrThrow(q);
        return q.next();
    }

    // On a sound file quick_check gives the single row "ok". Otherwise at most the first three
    // problem lines are kept.
    QStringList integrityProblems(const QSqlDatabase &db) const override
    {
        QSqlQuery check(db);
        execOrThrow(check, QStringLiteral("PRAGMA quick_check"));
        QStringList problems;
        while (check.next() && problems.size() < 3)
            problems << check.value(0).toString();
        if (problems == QStringList{QStringLiteral("ok")})
            return {};
        return problems;
    }

    // A transaction of this engine takes the write lock of the whole file when it begins.
    void lockNumbering(const QSqlDatabase &, const QString &) const override {}
    // A data file serves one workstation: the numbers it shows are its own.
    bool reserveNumber(const QSqlDatabase &, const QString &, int) const override { return true; }
    void releaseNumber(const QSqlDatabase &, const QString &, int) const override {}

    bool duplicateKey(const QSqlQuery &q) const override
    {
        // The native code arrives as text. Text that is not a number gives false; otherwise only
        // the extended code for a unique constraint counts.
        bool ok = false;
        const int code = q.lastError().nativeErrorCode().toInt(&ok);
        return ok && code == SQLITE_CONSTRAINT_UNIQUE;
    }

    qint64 insertedKey(const QSqlQuery &q) const override { return q.lastInsertId().toLongLong(); }

    // A key column declared AUTOINCREMENT goes on from the larger of the highest key the table ever gave
    // (sqlite_sequence, which a row inserted with its key written out raises as well) and the highest key
    // it holds; a plain integer key from the highest key it holds.
    QList<qint64> takeKeys(const QSqlDatabase &db, const QString &table, const QString &column,
                           qsizetype count) const override
    {
        // Example: sqlite_sequence holds 10 and MAX gives 7, so last is 10 and a count of 3 gives
        // 11, 12, 13. sqlite_sequence exists only once a table with AUTOINCREMENT does, hence the
        // check. MAX of an empty table is NULL, read as 0. The table and column names go into the
        // SQL text as they are.
        qint64 last = 0;
        QSqlQuery q(db);
        if (hasTable(db, QStringLiteral("sqlite_sequence"))) {
            prepareOrThrow(q, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=:name"));
            q.bindValue(QStringLiteral(":name"), table);
            execOrThrow(q);
            if (q.next())
                last = q.value(0).toLongLong();
        }
        execOrThrow(q, QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table));
        if (q.next())
            last = std::max(last, q.value(0).toLongLong());
        QList<qint64> keys(count);
        std::iota(keys.begin(), keys.end(), last + 1);
        return keys;
    }

    int schemaVersion(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        // user_version is stored in the file header and is 0 in a file that never set it.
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
        // Masking keeps the primary code: an extended busy code such as 517 becomes 517 & 0xff =
        // 5, which is SQLITE_BUSY.
        const int code = q.lastError().nativeErrorCode().toInt(&ok) & 0xff; // the primary code of an extended one
        return ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
    }

    bool safeToRepeat(const QSqlQuery &q) const override
    {
        // The statement is taken from the query's result handle. A null statement, or one that
        // SQLite reports as read-only, may run again; when no handle is found the answer is no.
        const QVariant handle = q.result() ? q.result()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
            return false;
        sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
        return statement == nullptr || sqlite3_stmt_readonly(statement) != 0;
    }

    std::unique_ptr<RowStatement> prepareRows(const QSqlDatabase &db, const QString &statement) const override
    {
        // Without a reachable sqlite3 handle, the base class's QSqlQuery version is used.
        if (sqlite3 *connection = SqliteRows::connection(db))
            return std::make_unique<SqliteRows>(connection, statement);
        return SqlDialect::prepareRows(db, statement);
    }

    std::unique_ptr<RowReader> readRows(const QSqlDatabase &db, const QString &statement,
                                        const QVariantList &values) const override
    {
        if (sqlite3 *connection = SqliteRows::connection(db))
            return std::make_unique<SqliteReader>(connection, statement, values);
        return SqlDialect::readRows(db, statement, values);
    }
};

// PostgreSQL: a shared working database on a server. Errors carry the SQLSTATE as their native code.
class PostgresDialect final : public SqlDialect
{
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    std::optional<QString> checkFile(const QString &) const override { return std::nullopt; }

    // The client gives up connecting to the server after 10 seconds.
    QString connectOptions() const override { return QStringLiteral("connect_timeout=10"); }

    std::optional<QString> checkOpened(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1")))
            return q.lastError().text();
        // The server's notices (a temporary table kept from an earlier statement) would only reach the log and
        // the command line's error output; warnings and errors still come.
        if (!q.exec(QStringLiteral("SET client_min_messages TO warning")))
            return q.lastError().text();
        return std::nullopt;
    }

    QString generatedKey() const override
    {
        // BY DEFAULT: a copied database keeps its keys (the sequences are moved past them afterwards).
        return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }

    QString structure(const QString &statement) const override
    {
        // The lookahead keeps an existing "DOUBLE PRECISION" from becoming "DOUBLE PRECISION
        // PRECISION"; "x DOUBLE, y DATETIME" becomes "x DOUBLE PRECISION, y TIMESTAMP". A key
        // written out the SQLite way is also turned into the identity column.
        static const QRegularExpression doubleType(QStringLiteral("\\bDOUBLE\\b(?! PRECISION)"));
        static const QRegularExpression dateTimeType(QStringLiteral("\\bDATETIME\\b"));
        static const QRegularExpression sqliteKey(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
        return QString(statement)
            .replace(QLatin1String("{key}"), generatedKey())
            .replace(sqliteKey, generatedKey())
            .replace(doubleType, QStringLiteral("DOUBLE PRECISION"))
            .replace(dateTimeType, QStringLiteral("TIMESTAMP"));
    }

    qint64 insertedKey(const QSqlQuery &q) const override
    {
        // lastval() runs on a new result from the same driver, so in the same server session. It
        // gives the value this session last drew from any sequence, so it must follow the insert
        // with no other draw in between.
        QSqlQuery last(q.driver()->createResult());
        execOrThrow(last, QStringLiteral("SELECT lastval()"));
        return last.next() ? last.value(0).toLongLong() : 0;
    }

    // Drawn from the key's sequence, which keys written out do not advance.
    QList<qint64> takeKeys(const QSqlDatabase &db, const QString &table, const QString &column,
                           qsizetype count) const override
    {
        // A count of 0 returns at once, with no trip to the server.
        QList<qint64> keys;
        if (count == 0)
            return keys;
        keys.reserve(count);
        QSqlQuery q(db);
        prepareOrThrow(q, QStringLiteral("SELECT nextval(pg_get_serial_sequence(:table,:column)) FROM "
                                         "generate_series(1,:count)"));
        q.bindValue(QStringLiteral(":table"), table);
        q.bindValue(QStringLiteral(":column"), column);
        q.bindValue(QStringLiteral(":count"), count);
        execOrThrow(q);
        while (q.next())
            keys.append(q.value(0).toLongLong());
        // The rows carry no ORDER BY, so the keys are sorted to give them ascending. Other
        // sessions drawing at the same time can leave gaps between them.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    bool hasTable(const QSqlDatabase &db, const QString &table) const override
    {
        QSqlQuery q(db);
        // Limiting to current_schema() keeps a table of the same name in another schema from
        // counting.
        prepareOrThrow(q, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema=current_schema() "
                                         "AND table_name=:name"));
        q.bindValue(QStringLiteral(":name"), table);
        execOrThrow(q);
        return q.next();
    }

    int schemaVersion(const QSqlDatabase &db) const override
    {
        // The server has no header version, so the number is kept in a one-row table of its own;
        // without that table the version is 0.
        if (!hasTable(db, QStringLiteral("kolvex_struktura")))
            return 0;
        QSqlQuery q(db);
        execOrThrow(q, QStringLiteral("SELECT verzia FROM kolvex_struktura"));
        return q.next() ? q.value(0).toInt() : 0;
    }

    void setSchemaVersion(const QSqlDatabase &db, int version) const override
    {
        QSqlQuery q(db);
        // Deleting before inserting keeps exactly one row, which schemaVersion reads.
        execOrThrow(q, QStringLiteral("CREATE TABLE IF NOT EXISTS kolvex_struktura(verzia INTEGER)"));
        execOrThrow(q, QStringLiteral("DELETE FROM kolvex_struktura"));
        execOrThrow(q, QStringLiteral("INSERT INTO kolvex_struktura(verzia) VALUES(%1)").arg(version));
    }

    QStringList integrityProblems(const QSqlDatabase &) const override
    {
        return {}; // the server keeps its own files sound
    }

    bool lockedOut(const QSqlQuery &q) const override
    {
        // These SQLSTATEs are lock not available, deadlock detected and serialization failure.
        static const QStringList states{QStringLiteral("55P03"), QStringLiteral("40P01"), QStringLiteral("40001")};
        return states.contains(q.lastError().nativeErrorCode());
    }

    // A refused statement has aborted the server's transaction: nothing may run again inside it.
    bool safeToRepeat(const QSqlQuery &) const override { return false; }

    // The transaction-scoped lock waits for any holder and is released only at commit or rollback.
    // hashtext turns the scope into the key, so two sessions with the same scope take their
    // numbers one after the other.
    void lockNumbering(const QSqlDatabase &db, const QString &scope) const override
    {
        QSqlQuery q(db);
        prepareOrThrow(q, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(CAST(:scope AS TEXT)))"));
        q.bindValue(QStringLiteral(":scope"), scope);
        execOrThrow(q);
    }

    // A lock of the server session on the pair (scope, number); the pairs are apart from lockNumbering's keys.
    bool reserveNumber(const QSqlDatabase &db, const QString &scope, int number) const override
    {
        // The try form answers false at once when another session holds the pair. It is held by
        // the session, not the transaction, so it lasts until releaseNumber or the end of the
        // session.
        return onNumber(db, "pg_try_advisory_lock", scope, number);
    }

    void releaseNumber(const QSqlDatabase &db, const QString &scope, int number) const override
    {
        // The answer of the unlock is ignored.
        onNumber(db, "pg_advisory_unlock", scope, number);
    }

    // Runs the server's advisory lock function on (scope, number); its answer.
    static bool onNumber(const QSqlDatabase &db, const char *function, const QString &scope, int number)
    {
        // A function name cannot be bound, so it is written into the text; the callers in this
        // class pass only the two fixed names.
        QSqlQuery q(db);
        prepareOrThrow(
            q, QStringLiteral("SELECT %1(hashtext(CAST(:scope AS TEXT)), :number)").arg(QLatin1String(function)));
        q.bindValue(QStringLiteral(":scope"), scope);
        q.bindValue(QStringLiteral(":number"), number);
        execOrThrow(q);
        return q.next() && q.value(0).toBool();
    }

    bool duplicateKey(const QSqlQuery &q) const override
    {
        // 23505 is the SQLSTATE of a unique violation.
        return q.lastError().nativeErrorCode() == QLatin1String("23505");
    }
};

} // namespace

// These QSqlQuery versions serve PostgreSQL, and SQLite when no raw handle is reachable.
std::unique_ptr<RowStatement> SqlDialect::prepareRows(const QSqlDatabase &db, const QString &statement) const
{
    return std::make_unique<QueryRows>(db, statement);
}

std::unique_ptr<RowReader> SqlDialect::readRows(const QSqlDatabase &db, const QString &statement,
                                                const QVariantList &values) const
{
    return std::make_unique<QueryReader>(db, statement, values);
}

const SqlDialect &SqlDialect::postgresql()
{
    // A function-local static: one object for the life of the program, built on first use and
    // shared by reference.
    static const PostgresDialect dialect;
    return dialect;
}

const SqlDialect &SqlDialect::sqlite()
{
    static const SqliteDialect dialect;
    return dialect;
}

void SqlDialect::readForwardOnly(QSqlQuery &q)
{
    // Only SQLite queries become forward-only; PostgreSQL queries keep the ability to scroll.
    q.setForwardOnly(&of(q) == &sqlite());
}

const SqlDialect &SqlDialect::of(const QSqlDatabase &db)
{
    // Any driver name other than QPSQL is treated as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? postgresql() : sqlite();
}

const SqlDialect &SqlDialect::of(const QSqlQuery &q)
{
    // A query without a driver, or with any driver other than PostgreSQL, is treated as SQLite.
    return q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL ? postgresql() : sqlite();
}
