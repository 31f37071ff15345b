/*
 * Owns the named Qt SQL connections of one data module: the working data, the code lists and the
 * tariff. Every connection name carries a per-instance prefix, so connectDatabases,
 * closeDatabases, the accessors and the destructor all find the same three entries in Qt's global
 * connection registry. The data root and the working-database address must be set before
 * connectDatabases; connectLike copies them from another module for a worker thread.
 */
#include "app/data_module.h"

#include "app/sql_dialect.h"
#include "app/working_database.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlError>

namespace {
// Shared by every instance; each constructor takes the next number.
QAtomicInt s_instanceCounter;

const char *const kConnections[] = {"kolvexanadb", "kolvexanacis", "kolvexanacs"};
const char *const kFiles[] = {"data.sqlite", "cis.sqlite", "cs.sqlite"};

} // namespace

// The first module gets the prefix "kvx0_", so its data connection is named "kvx0_kolvexanadb".
Tdm::Tdm() : m_prefix(QStringLiteral("kvx%1_").arg(s_instanceCounter.fetchAndAddRelaxed(1)))
{
    ident.setNobody();
}

Tdm::~Tdm()
{
    // Removal follows closing; handles from db(), cis() and cs() should be gone by then, since Qt
    // warns when a connection still in use is removed.
    closeDatabases();
    for (const char *name : kConnections)
        QSqlDatabase::removeDatabase(m_prefix + QLatin1String(name));
}

void Tdm::setDataPath(const QString &dataPath)
{
    m_dataPath = dataPath;
    // "C:/kvx" becomes "C:/kvx/"; an empty root stays empty, so dataFile then yields a relative
    // "data/..." path.
    if (!m_dataPath.isEmpty() && !m_dataPath.endsWith(QLatin1Char('/')) && !m_dataPath.endsWith(QDir::separator()))
        m_dataPath += QLatin1Char('/');
}

QString Tdm::dataFile(const QString &name) const
{
    return m_dataPath + QStringLiteral("data/") + name;
}

std::optional<QString> Tdm::connectDatabases()
{
    for (int i = 0; i < 3; ++i) {
        const QString name = m_prefix + QLatin1String(kConnections[i]);
        const QString address = m_workingDatabase;
        // Only the first connection can be on a server; the other two are always SQLite files.
        const bool onServer = i == 0 && !address.isEmpty();
        const SqlDialect &dialect = onServer ? SqlDialect::postgresql() : SqlDialect::sqlite();
        // A connection left with the other driver, for example after the working database changed,
        // is dropped and created again with the right one.
        if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).driverName() != dialect.driverName())
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(dialect.driverName(), name);
        // Connections that are already open are kept, so a second call only reconnects those that
        // failed or were closed.
        if (db.isOpen())
            continue;
        if (onServer) {
            QString error;
            const auto server = ServerDatabase::parse(address, &error);
            // The parse error text is returned, and the connections after this one are not
            // attempted.
            if (!server)
                return error;
            if (auto problem = server->open(db))
                return problem;
            // The connection is closed again on a failed check, so connected() cannot report it as
            // open.
            if (auto problem = dialect.checkOpened(db)) {
                db.close();
                return problem;
            }
            continue;
        }
        // The program never creates its databases: a missing or foreign file is refused before the driver.
        const QString file = dataFile(QLatin1String(kFiles[i]));
        if (auto problem = dialect.checkFile(file))
            return problem;
        db.setDatabaseName(file);
        db.setConnectOptions(dialect.connectOptions());
        if (!db.open())
            return db.lastError().text();
        if (auto error = dialect.checkOpened(db)) {
            db.close();
            return error;
        }
    }
    return std::nullopt;
}

std::optional<QString> Tdm::connectLike(const Tdm &other)
{
    setDataPath(other.m_dataPath);
    m_workingDatabase = other.m_workingDatabase;
    ident = other.ident;
    m_clock = other.m_clock;
    languageCode = other.languageCode;
    return connectDatabases();
}

void Tdm::closeDatabases()
{
    for (const char *name : kConnections) {
        const QString full = m_prefix + QLatin1String(name);
        if (QSqlDatabase::contains(full))
            QSqlDatabase::database(full, false).close();
    }
}

bool Tdm::connected() const
{
    // True only when all three connections are open.
    return db().isOpen() && cis().isOpen() && cs().isOpen();
}

QSqlDatabase Tdm::db() const
{
    // Not opened here (open = false); an unknown name gives an invalid handle.
    return QSqlDatabase::database(m_prefix + QLatin1String(kConnections[0]), false);
}

QSqlDatabase Tdm::cis() const
{
    return QSqlDatabase::database(m_prefix + QLatin1String(kConnections[1]), false);
}

QSqlDatabase Tdm::cs() const
{
    return QSqlDatabase::database(m_prefix + QLatin1String(kConnections[2]), false);
}
