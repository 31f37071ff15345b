#pragma once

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

// Progress of the rebuild: the table and index being rebuilt, and the percentage done so far.
using ReindexProgress = std::function<void(const QString &table, const QString &index, int percent)>;

// Rebuilds every index; an index that cannot be created is told as "Chyba pri indexovaní" with its cause
// and the next one follows. Returns how many indexes were rebuilt per database.
QList<int> ReindexAll(Tdm &dm, Prompter &prompter, const ReindexProgress &progress = {});

struct CompactedFile
{
    QString file;
    qint64 before = 0;
    qint64 after = 0;
};

// Compacts data/data.sqlite, cis.sqlite and cs.sqlite of a data root, in this order, each through
// VACUUM INTO its "0a0" copy (data0a0.sqlite), checked with integrity_check and renamed over the
// original. The connections to the files must be closed. The first failure ends the run with its cause;
// files done before stay compacted. from = CodeLists leaves data.sqlite alone (the working data is on a server).
std::optional<QString> CompactAndRepair(const QString &dataPath, QList<CompactedFile> *done, Database from = Data);

// The working database on a server: VACUUM ANALYZE of each of its tables, then the database's size before and
// after as one CompactedFile named after the database. The cause of the first failure.
std::optional<QString> VacuumServerDatabase(const QSqlDatabase &db, QList<CompactedFile> *done);

struct MaintenanceResult
{
    bool ok = false;
    QList<int> rebuilt;
    QList<CompactedFile> compacted;
    std::optional<QString> connectError; // the databases could not be opened again
};

// The command: ReindexAll, VacuumServerDatabase when the working data is on a server, close the connections,
// CompactAndRepair (of the local files), "Údržba databáz prebehla úspešne"
// or "Chyba pri údržbe databáz" with the cause; the connections are opened again in every case.
MaintenanceResult MaintainDatabases(Tdm &dm, Prompter &prompter, const ReindexProgress &progress = {});

} // namespace maintenance
