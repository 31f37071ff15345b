// kolvex-datagen SRCDIR OUTDIR: builds the shipped databases data.sqlite, cis.sqlite and cs.sqlite.
#include "datagen.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace datagen {

// Only whole lines starting with -- are skipped. Lines accumulate with their newlines until one
// ends in ';', so a statement may span lines. On failure the error names the file, the driver
// message and the statement text.
QString runScript(QSqlDatabase &db, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read %1").arg(path);
    QTextStream in(&f);
    QString statement;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty())
            continue;
        statement += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                return QStringLiteral("%1: %2\n%3").arg(path, q.lastError().text(), statement);
            statement.clear();
        }
    }
    return {};
}

} // namespace datagen

namespace {

// The shipped working database carries the settings row of the program version it was made for.
QString insertSettingsRow(QSqlDatabase &db, const QString &version)
{
    QSqlQuery q(db);
    // The settings are fixed flags; only verzia comes from the command line.
    q.prepare(QStringLiteral("INSERT INTO verzia(verzia,pouz,popis_rovn,popis_rozd,tlac_pruh,enter_as_tab,enter_in_memo,"
                             "aut_suma,proxyserver,proxyport,proxyauth,aktual,xmlparser,webservice) "
                             "VALUES(:verzia,1,1,1,1,1,0,0,0,0,0,0,0,1)"));
    q.bindValue(QStringLiteral(":verzia"), version);
    return q.exec() ? QString() : q.lastError().text();
}

QString build(const QString &file, const std::function<QString(QSqlDatabase &)> &fill)
{
    // The database is filled under file.tmp and renamed over the target only on success, so a
    // failed fill leaves any earlier file as it was.
    const QString tmp = file + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QString error;
    {
        // The connection is named after the output path, so each target gets its own. The inner
        // block ends db before removeDatabase, which Qt expects once no handle to the connection
        // remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file);
        db.setDatabaseName(tmp);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // Journal and sync are off because the tmp file is discarded on failure; the fill runs
            // in one transaction, rolled back on error.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db.transaction();
            error = fill(db);
            if (error.isEmpty())
                db.commit();
            else
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(file);
    if (!error.isEmpty()) {
        QFile::remove(tmp);
        return error;
    }
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(file);
    if (!QFile::rename(tmp, file))
        return QStringLiteral("cannot write %1").arg(file);
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments include the program name, so three operands mean four entries; a wrong count
    // exits with code 2.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: kolvex-datagen SRCDIR OUTDIR VERSION\n");
        return 2;
    }
    const QDir src(args.at(1));
    const QString out = args.at(2);
    const QString version = args.at(3);
    QDir().mkpath(out);

    const struct {
        const char *file;
        std::function<QString(QSqlDatabase &)> fill;
    } targets[] = {
        {"data.sqlite",
         [&](QSqlDatabase &db) {
             const QString error = datagen::runScript(db, src.filePath(QStringLiteral("sql/data_schema.sql")));
             return error.isEmpty() ? insertSettingsRow(db, version) : error;
         }},
        {"cis.sqlite", [&](QSqlDatabase &db) { return datagen::buildCodeLists(db, src); }},
        {"cs.sqlite", [&](QSqlDatabase &db) { return datagen::buildTariff(db, src); }},
    };
    // Targets are built in order, and the first failure exits with code 1, leaving the targets
    // before it already replaced.
    for (const auto &t : targets) {
        const QString error = build(QDir(out).filePath(QString::fromLatin1(t.file)), t.fill);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kolvex-datagen: %s: %s\n", t.file, qPrintable(error));
            return 1;
        }
    }
    return 0;
}
