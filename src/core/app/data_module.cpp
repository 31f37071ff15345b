#include "app/data_module.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QAtomicInt s_instanceCounter;

const char *const kConnections[] = {"kolvexanadb", "kolvexanacis", "kolvexanacs"};
const char *const kFiles[] = {"data.sqlite", "cis.sqlite", "cs.sqlite"};

// SQLite creates a missing file when it opens it; the program never creates its databases, so a
// missing or foreign file is refused before the driver sees it.
std::optional<QString> checkDatabaseFile(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("Tdm", "Súbor %1 neexistuje").arg(QDir::toNativeSeparators(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("Tdm", "Súbor %1 sa nedá čítať").arg(QDir::toNativeSeparators(path));
    const QByteArray head = f.read(16);
    if (head != QByteArray("SQLite format 3\0", 16))
        return QCoreApplication::translate("Tdm", "Súbor %1 nie je databáza").arg(QDir::toNativeSeparators(path));
    return std::nullopt;
}
} // namespace

Tdm::Tdm() : m_prefix(QStringLiteral("kvx%1_").arg(s_instanceCounter.fetchAndAddRelaxed(1)))
{
    ident.setNobody();
}

Tdm::~Tdm()
{
    closeDatabases();
    for (const char *name : kConnections)
        QSqlDatabase::removeDatabase(m_prefix + QLatin1String(name));
}

void Tdm::setDataPath(const QString &dataPath)
{
    m_dataPath = dataPath;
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
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (db.isOpen())
            continue;
        const QString file = dataFile(QLatin1String(kFiles[i]));
        if (auto problem = checkDatabaseFile(file))
            return problem;
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open())
            return db.lastError().text();
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA schema_version"))) {
            const QString error = pragma.lastError().text();
            db.close();
            return error;
        }
    }
    return std::nullopt;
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
    return db().isOpen() && cis().isOpen() && cs().isOpen();
}

QSqlDatabase Tdm::db() const
{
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
