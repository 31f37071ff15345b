/*
 * Wraps one SQLite file in its own named Qt SQL connection. Each SqliteFile gets a unique
 * connection name from a process-wide counter and opens the file read-only or read-write with a
 * 5-second busy timeout. Its destructor closes and removes that connection. Opening errors are
 * kept in m_error rather than thrown, and integrityCheck returns them as its text. The free
 * functions test the 16-byte file header and fsync a file or a folder through POSIX descriptors.
 */
#include "maintenance/sqlite_file.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Atomic so that connections created on different threads still get distinct names.
QAtomicInt s_counter;

bool syncPath(const QString &path, int flags)
{
    // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

SqliteFile::SqliteFile(const QString &path, bool readOnly)
    : m_name(QStringLiteral("kvxfile%1").arg(s_counter.fetchAndAddRelaxed(1)))
{
    // Without this check, a read-write open of a missing path would let SQLite create an empty
    // file there.
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1: no such file").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    QSqlQuery q(db);
    // SQLite reads the file lazily, so a file that is not a database only fails on its first read;
    // reading schema_version forces that read now.
    if (!q.exec(QStringLiteral("PRAGMA schema_version")))
        m_error = q.lastError().text();
}

SqliteFile::~SqliteFile()
{
    // contains is false when the constructor returned before addDatabase, so there is nothing to
    // close or remove.
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase SqliteFile::db() const
{
    return QSqlDatabase::database(m_name, false);
}

QString SqliteFile::integrityCheck() const
{
    if (m_error)
        return *m_error;
    QSqlQuery q(db());
    // The check looks every row up in every index: a large cache and a mapped file keep that in memory.
    q.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    q.exec(QStringLiteral("PRAGMA mmap_size=2147483648"));
    // The argument caps the report at 5 problem lines; a sound file yields the single row ok.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check(5)")))
        return q.lastError().text();
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

bool SqliteFile::hasTable(const QString &table) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=:name"));
    q.bindValue(QStringLiteral(":name"), table);
    return q.exec() && q.next();
}

bool SqliteFile::hasColumn(const QString &table, const QString &column) const
{
    return hasTable(table) && db().record(table).contains(column);
}

bool HasSqliteHeader(const QByteArray &head)
{
    // The length 16 includes the terminating NUL byte, so a header that only starts with the text
    // but lacks the NUL does not match.
    return head.startsWith(QByteArray("SQLite format 3\0", 16));
}

bool SyncFile(const QString &path)
{
    return syncPath(path, O_RDONLY);
}

bool SyncFolder(const QString &path)
{
    // The folder itself is opened with O_DIRECTORY so that fsync flushes its entries, which makes
    // a new or renamed name durable.
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}
