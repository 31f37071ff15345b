#pragma once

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
    int entries = 0;
    qint64 bytes = 0; // size of the archive
};

// Copies each database into zaloha/ as a consistent snapshot taken from its open connection (everything
// committed before the copy began, nothing of a later transaction) and writes the archive. An existing
// archive of that name is replaced only once the new one is complete.
BackupResult MakeBackup(Tdm &dm, const QString &archive);
// The command: MakeBackup, then "Zálohovanie údajov prebehlo úspešne" or the failure with its cause.
BackupResult BackupCommand(Tdm &dm, Prompter &prompter, const QString &archive);

enum class RestoreStatus { Restored, Refused, Failed };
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
// the server; pg_restore reads it).
std::optional<QString> ExtractAndCheck(const QString &archive, const QString &stagingFolder, bool serverDump = false);

// The command after the question: checks the archive, closes the connections, replaces data/ by the
// checked copies in one step (a crash leaves either the old or the new set), reconnects and brings the
// working database to the current structure. Tells the user the outcome. A working database on a server is
// restored first, by pg_restore in one transaction (an archive of the other kind is refused).
RestoreResult RestoreCommand(Tdm &dm, Prompter &prompter, const QString &archive);

// Removes what an interrupted restore left beside data/ (data.new/, data.old/).
void CleanInterruptedRestore(const QString &dataPath);

} // namespace backup
