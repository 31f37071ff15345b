#pragma once

#include "app/job.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class Tdm;
class Prompter;

// Database maintenance: every index the program relies on is dropped and created anew, then each of the
// three files is compacted into a fresh copy, checked and put in place of the old one.
namespace maintenance {

enum Database { Data = 0, CodeLists = 1, Tariff = 2 };

// One index: SQLite names it table + "_" + name. The primary key of each table is its rowid (rebuilt by
// the compaction), so only the other indexes are listed.
struct IndexSpec
{
    Database database;
    QString table;
    QString name;
    QString columns;
    QString sqlName() const { return table + QLatin1Char('_') + name; }
};

// The indexes of the data root in the order they are rebuilt: the working data, the code lists (with
// cube, mj and the English tables where present), each code-list year, each tariff year.
QList<IndexSpec> IndexList(Tdm &dm);

// Rebuilds every index on dm's connections, one transaction per database, stopping at control's
// checkpoints (a stop rolls every rebuild back). An index that cannot be created is kept as a problem
// ("Chyba pri indexovaní" and its cause) and the next one follows. Returns how many indexes were rebuilt per
// database. Throws SqlError and JobCancelled.
QList<int> ReindexAll(Tdm &dm, const JobControl &control, Problems *indexProblems);

struct CompactedFile
{
    QString file;
    qint64 before = 0;
    qint64 after = 0;
};

// Compacts one SQLite file through VACUUM INTO its "0a0" copy (data0a0.sqlite), checked with integrity_check,
// made durable and renamed over the original: the file is compacted completely or not at all. No connection
// to the file may be open. The cause when it failed (the original is then as it was).
std::optional<QString> CompactFile(const QString &file, CompactedFile *done);

// The working database on a server: VACUUM ANALYZE of each of its tables, then the database's size before and
// after as one CompactedFile named after the database. The cause of the first failure.
std::optional<QString> VacuumServerDatabase(const QSqlDatabase &db, QList<CompactedFile> *done);

struct MaintenanceResult
{
    bool ok = false;
    bool cancelled = false; // stopped by the user; every file is whole (compacted or as it was)
    QList<int> rebuilt;
    QList<CompactedFile> compacted;
    std::optional<QString> connectError; // the databases could not be opened again
};

// Runs a job to its end and returns its result: a window shows it with its progress and Stop, the command
// line and tests wait for it.
using JobRunner = std::function<JobResult(Job &job)>;

// The command, as two jobs run by run: first the reindex (ReindexAll, then VacuumServerDatabase when the
// working data is on a server) on the worker's own connections; then, with dm's connections closed, the
// compaction of data.sqlite (unless on a server), cis.sqlite and cs.sqlite, file by file, stopping only
// between files. dm's connections are opened again on the calling thread in every case. Tells the index
// problems, then "Údržba databáz prebehla úspešne", or "Chyba pri údržbe databáz" with the cause of the
// first failure (nothing follows a failed step); a stopped run tells nothing more.
MaintenanceResult MaintainDatabases(Tdm &dm, Prompter &prompter, const JobRunner &run);

} // namespace maintenance
