/*
 * Builds a throwaway data root for tests. The constructor creates the three SQLite files under the
 * temporary folder's data/ subfolder from the caller's statement lists, then points a new Tdm at
 * the folder with a fixed clock and connects it. After that, cs() and cis() run further statements
 * through the module's own connections. The two static helpers return CREATE TABLE text for use in
 * those statement lists.
 */
#include "fixture_data_root.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Runs the statements in order on one query object and stops at the first failure, so later
// statements that depend on it are skipped; an empty list gives true.
bool run(const QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

// Creates a database file with the statements (and a table of its own so that the file is never empty).
void createDatabase(const QString &file, const QStringList &statements)
{
    // Each file gets its own connection name. The inner block ends the QSqlDatabase handle before
    // removeDatabase, which needs no handle still in use.
    const QString name = QStringLiteral("fixture_") + file;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open())
            qWarning("cannot create %s", qPrintable(file));
        // one transaction without syncing: a fixture is built in a moment and thrown away
        run(db, QStringList{QStringLiteral("PRAGMA synchronous=OFF"), QStringLiteral("BEGIN"),
                            QStringLiteral("CREATE TABLE verzia (verzia TEXT)")} +
                    statements + QStringList{QStringLiteral("COMMIT")});
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

FixtureDataRoot::FixtureDataRoot(const QStringList &csSql, const QStringList &cisSql, const QStringList &dataSql)
{
    const QString data = m_dir.path() + QStringLiteral("/data/");
    // createDatabase makes no folders, and SQLite cannot create a file in a missing one.
    QDir().mkpath(data);
    // All three files exist before connectDatabases below opens them.
    createDatabase(data + QStringLiteral("data.sqlite"), dataSql);
    createDatabase(data + QStringLiteral("cis.sqlite"), cisSql);
    createDatabase(data + QStringLiteral("cs.sqlite"), csSql);
    m_dm = std::make_unique<Tdm>();
    m_dm->setDataPath(m_dir.path());
    m_dm->setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
    // A failed connection only warns, so the test goes on and fails at its first query.
    if (auto error = m_dm->connectDatabases())
        qWarning("cannot open the fixture data root: %s", qPrintable(*error));
}

bool FixtureDataRoot::cs(const QStringList &sql)
{
    return run(m_dm->cs(), sql);
}

bool FixtureDataRoot::cis(const QStringList &sql)
{
    return run(m_dm->cis(), sql);
}

QString FixtureDataRoot::tariffTable(const QString &name)
{
    return QStringLiteral("CREATE TABLE %1 (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcsr TEXT, cisrcs INTEGER, "
                          "nazpolcs TEXT, mj TEXT, m_od INTEGER, m_do INTEGER)")
        .arg(name);
}

QString FixtureDataRoot::codeListTable(const QString &name)
{
    // The key column is named after the table: name "krajinatst" gives idkrajinatst.
    return QStringLiteral("CREATE TABLE %1 (id%1 INTEGER PRIMARY KEY AUTOINCREMENT, kod TEXT, popis TEXT, "
                          "platnostod TEXT, platnostdo TEXT)")
        .arg(name);
}
