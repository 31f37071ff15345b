#pragma once

#include "maintenance/maintenance.h"

#include <QString>
#include <QStringList>
#include <optional>

class Tdm;
class Prompter;
class SqliteFile;

// Backup and restore of the three databases of a data root as one ZIP archive. The archive holds
// data.sqlite (data.pgdump for a working database on a server), cis.sqlite and cs.sqlite at its root (Deflate, fastest
// level, no encryption, no ZIP64); both directions pass the copies through the staging folder zaloha/ of the data root,
// where they stay.
namespace backup {

// data.sqlite, cis.sqlite, cs.sqlite: the files in data/ and the entries of the archive.
const QStringList &DatabaseFiles();
// The entries of dm's archives: DatabaseFiles(), or with data.pgdump (a pg_dump archive of the custom
// format) in the place of data.sqlite when the working data is on a server.
QStringList ArchiveEntries(const Tdm &dm);
// dataPath + "zaloha/".
QString StagingFolder(const Tdm &dm);

struct BackupResult
{
    std::optional<QString> error; // the cause when the backup failed
    bool stopped = false;         // stopped by the user: no archive was written, an older one of that name is kept
    int entries = 0;
    qint64 bytes = 0; // size of the archive
};

// Copies each database into zaloha/ as a consistent snapshot taken from its open connection (everything
// committed before the copy began, nothing of a later transaction) and writes the archive. An existing
// archive of that name is replaced only once the new one is complete. With a control: progress per database, then
// per part of the archive written; a stop (JobCancelled, thrown) leaves no archive of its own behind.
BackupResult MakeBackup(Tdm &dm, const QString &archive, const JobControl *control = nullptr);
// The command: MakeBackup as a job run by run, on the worker's own connections; then "Zálohovanie údajov
// prebehlo úspešne" or the failure with its cause. A stopped backup tells nothing.
BackupResult BackupCommand(Tdm &dm, Prompter &prompter, const QString &archive, const maintenance::JobRunner &run);

enum class RestoreStatus { Restored, Refused, Failed, Stopped };
struct RestoreResult
{
    RestoreStatus status = RestoreStatus::Failed;
    QString message; // what the user was told
};

// The cause when an open database is not of its kind (0 working data, 1 code lists, 2 tariff, the order of
// DatabaseFiles()), told apart by the tables each must hold; nothing when it is.
std::optional<QString> CheckDatabaseKind(const SqliteFile &file, int kind);

// The question asked before a restore ("Chcete naozaj spustiť obnovu zo zálohy ?"); true for Yes.
bool ConfirmRestore(Prompter &prompter);

// Unpacks the archive into zaloha/ and checks it: exactly the three entries, plain names, no links, sane
// sizes, each a sound SQLite database of its kind. Returns the message (first line the user's text, then
// the cause) when the archive is refused; the databases are not touched by this step.
// With serverDump the archive must hold data.pgdump in the place of data.sqlite (checked only as a dump of
// the server; pg_restore reads it). With a control: progress in bytes unpacked, a stop (JobCancelled) between
// two parts of an entry.
std::optional<QString> ExtractAndCheck(const QString &archive, const QString &stagingFolder, bool serverDump = false,
                                       const JobControl *control = nullptr);

// The command after the question: checks the archive and prepares the new set beside data/ as a job run by run
// (a stop or failure there leaves data/ and the connections as they were); a working database on a server is
// then restored by pg_restore in one transaction, a second job (an archive of the other kind is refused).
// Then, on the calling thread, closes the connections, replaces data/ by the new set in one step (a crash
// leaves either the old or the new set), reconnects and brings the working database to the current structure.
// Tells the user the outcome; a stopped restore tells nothing.
RestoreResult RestoreCommand(Tdm &dm, Prompter &prompter, const QString &archive, const maintenance::JobRunner &run);

// Removes what an interrupted restore left beside data/ (data.new/, data.old/).
void CleanInterruptedRestore(const QString &dataPath);

} // namespace backup
