/*
 * Builds and restores one ZIP backup of the three databases of a data root. A backup copies each
 * database into the staging folder as a snapshot, using VACUUM INTO for the SQLite files or
 * pg_dump when the working data is on a server, then zips the copies into a .part file that is
 * renamed over the archive only once complete. A restore first removes leftovers of an interrupted
 * run. It then, as a job, extracts and checks the archive into staging and builds data.new/ beside
 * data/. Only after that succeeds does it run pg_restore (when the data is on a server), close the
 * connections, swap data.new/ into data/, reconnect and upgrade the schema. Progress and stops
 * pass through an optional JobControl, whose checkpoints sit between chunks and files.
 */
#include "maintenance/backup.h"

#include "app/data_module.h"
#include "app/database_job.h"
#include "app/prompter.h"
#include "app/schema_upgrade.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "maintenance/sqlite_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

#include <zip.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace backup {

namespace {

// Gives the free functions here a tr() with the translation context "Backup".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Backup)
};

QString restoreError()
{
    return Texts::tr("Chyba pri obnove zo zálohy");
}

QString badBackup()
{
    return Texts::tr("Záloha je chybná alebo nekompletná");
}

QString withCause(const QString &message, const QString &cause)
{
    // An empty cause yields the message alone, with no trailing line break.
    return cause.isEmpty() ? message : message + QLatin1Char('\n') + cause;
}

// Deflate never shrinks data by more than about 1032 to 1; an entry that claims more is a lie.
constexpr qint64 kMaxDeflateRatio = 1032;
// Room kept free on the disk beyond the copies a restore writes.
constexpr qint64 kDiskReserve = qint64(64) << 20;
// The archive entry of a working database on a server and how a dump of the custom format begins.
const QLatin1String kServerDump("data.pgdump");
const QByteArray kServerDumpHeader("PGDMP");

// A restore can be stopped hard at a named step (KOLVEX_RESTORE_STOP_AT), so that the state a crash
// leaves behind can be checked.
void stopPoint(const char *step)
{
    // Read once per process; an unset variable never matches any step.
    static const QByteArray wanted = qgetenv("KOLVEX_RESTORE_STOP_AT");
    // SIGKILL cannot be caught, so no destructor or cleanup runs and the files stay exactly as the
    // step left them.
    if (!wanted.isEmpty() && wanted == step)
        std::raise(SIGKILL);
}

struct ZipCloser
{
    // zip_discard frees the handle without writing anything, so an early return leaves no archive
    // written through this handle.
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// zip_open reports failure only through an integer code, since no zip_t exists yet whose error
// could be asked for.
QString zipOpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString fileText(const QString &name)
{
    return Texts::tr("Súbor: %1").arg(name);
}

// A null control means the work runs with no progress shown and no way to stop it.
void report(const JobControl *control, qint64 done, qint64 total, const QString &text = {})
{
    if (control)
        control->progress(done, total, text);
}

void checkpoint(const JobControl *control)
{
    if (control)
        control->checkpoint();
}

// Removes a file when it goes out of scope, unless kept.
struct RemoveUnlessKept
{
    explicit RemoveUnlessKept(QString file) : path(std::move(file)) {}
    QString path;
    bool kept = false;
    ~RemoveUnlessKept()
    {
        if (!kept)
            QFile::remove(path);
    }
    // Not copyable, so the path is removed at most once.
    RemoveUnlessKept(const RemoveUnlessKept &) = delete;
    RemoveUnlessKept &operator=(const RemoveUnlessKept &) = delete;
};

// On POSIX, rename replaces an existing target in one step, so the name points either at the old
// archive or at the complete new one.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Must be called right after the failing call, before anything else can change errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The kinds of the three databases, told apart by the tables each must hold.
std::optional<QString> checkKind(const SqliteFile &file, int kind)
{
    const auto has = [&](const char *table) { return file.hasTable(QLatin1String(table)); };
    bool ok = false;
    switch (kind) {
    case 0:
        ok = has("verzia") && has("uzivatel") && has("subjekt") && has("hlasenie");
        break;
    case 1:
        ok = has("typ_hlasenia") && (has("cis_rok") || has("krajina")) && !has("hlasenie");
        break;
    default:
        ok = (has("cs_rok") || file.hasColumn(QStringLiteral("cs"), QStringLiteral("cpolcsr"))) && !has("hlasenie");
        break;
    }
    if (ok)
        return std::nullopt;
    return Texts::tr("Súbor %1 nemá štruktúru svojej databázy").arg(DatabaseFiles().at(kind));
}

// Checks the directory of an open archive; returns the cause of a refusal.
std::optional<QString> checkEntries(zip_t *za, const QString &stagingFolder, const QStringList &names,
                                    QList<zip_uint64_t> *order)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    qint64 total = 0;
    // order[k] will hold the archive index of names[k]; seen catches an entry that appears twice.
    order->fill(0, names.size());
    QList<bool> seen(names.size(), false);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // Raw name bytes are read without encoding conversion, so the path checks below see the
        // name as stored.
        if (zip_stat_index(za, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0)
            return QString::fromUtf8(zip_strerror(za));
        const QString name = QString::fromLatin1(st.name);
        // Absolute paths, parent references and drive letters are refused, so no entry can be
        // written outside the staging folder.
        if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
            name.contains(QLatin1String("..")) || name.contains(QLatin1Char(':')))
            return Texts::tr("Položka %1 má nedovolenú cestu").arg(name);
        const qsizetype kind = names.indexOf(name);
        // A working-data entry of the other kind (data.sqlite when data.pgdump is expected, or the
        // reverse) gets its own message instead of the generic one.
        if (kind < 0 && (name == DatabaseFiles().first() || name == kServerDump))
            return Texts::tr("Záloha obsahuje pracovné dáta iného druhu (%1 namiesto %2)").arg(name, names.first());
        if (kind < 0 || seen[kind])
            return Texts::tr("Položka %1 do zálohy nepatrí").arg(name);
        seen[kind] = true;
        (*order)[kind] = zip_uint64_t(i);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            // Unix modes sit in the high 16 bits of the external attributes. A type of 0 (not
            // recorded) passes; links, devices and directories are refused.
            const mode_t type = mode_t(attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG)
                return Texts::tr("Položka %1 nie je obyčajný súbor").arg(name);
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return Texts::tr("Položka %1 je zašifrovaná").arg(name);
        // All three sizes and the method must be known, and only Deflate or Store is accepted.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || !(st.valid & ZIP_STAT_COMP_METHOD) ||
            (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE))
            return Texts::tr("Položka %1 má nepodporovaný spôsob kompresie").arg(name);
        const qint64 size = qint64(st.size);
        const qint64 packed = qint64(st.comp_size);
        // A stored entry must be unpacked at its packed size. A deflated one may expand at most
        // 1032 times plus 4096 bytes: 1000 packed bytes allow up to 1,036,096 unpacked.
        if (size < 0 || (st.comp_method == ZIP_CM_STORE && size != packed) || size > kMaxDeflateRatio * packed + 4096)
            return Texts::tr("Položka %1 udáva nemožnú veľkosť").arg(name);
        total += size;
    }
    // After the loop, every expected name must have been seen exactly once.
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (!seen[k])
            return Texts::tr("V zálohe chýba %1").arg(names[k]);
    }
    // The copies land in zaloha/ and once more beside data/.
    const QStorageInfo disk(stagingFolder);
    // Example: three entries of 100 MB in total need 200 MB plus the 64 MiB reserve. When the
    // disk's free space cannot be read, this check is skipped.
    if (disk.isValid() && 2 * total + kDiskReserve > disk.bytesAvailable())
        return Texts::tr("Na disku nie je dosť miesta pre obnovu (%1 bajtov)").arg(2 * total);
    return std::nullopt;
}

struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// Writes one entry to target; a cause when it could not be read (badEntry: the entry itself is wrong).
// Progress in bytes: *unpacked grows by what was written, of total.
std::optional<QString> extractEntry(zip_t *za, zip_uint64_t index, const QString &target, bool *badEntry,
                                    const JobControl *control, qint64 *unpacked, qint64 total)
{
    *badEntry = false;
    // The sizes from this stat are the ones the unpacked byte count is held against below.
    zip_stat_t st;
    zip_stat_index(za, index, 0, &st);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(za, index, 0));
    if (!in)
        return QString::fromUtf8(zip_strerror(za));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    // Read in 1 MiB chunks; the checkpoint after each chunk is where a stop can land.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            return QString::fromUtf8(zip_file_strerror(in.get()));
        if (n == 0)
            break;
        // The target is the .part name, such as data.pgdump.part, so a prefix test is used to
        // recognise the dump.
        const bool dump = QFileInfo(target).fileName().startsWith(kServerDump);
        // Only the first chunk is tested. The dump must start with the custom-format header, and
        // every other entry with the SQLite header in its first 16 bytes.
        if (written == 0 && (dump ? !buffer.first(n).startsWith(kServerDumpHeader)
                                  : !HasSqliteHeader(buffer.first(qMin<qsizetype>(n, 16))))) {
            *badEntry = true;
            return Texts::tr("Súbor %1 nie je databáza").arg(QFileInfo(target).fileName());
        }
        written += n;
        // Unpacking past the size the directory claims is refused at once, before the excess is
        // written.
        if (written > qint64(st.size)) {
            *badEntry = true;
            return Texts::tr("Položka %1 je väčšia, než udáva").arg(QFileInfo(target).fileName());
        }
        if (out.write(buffer.constData(), n) != n)
            return out.errorString();
        *unpacked += n;
        // Progress shows the entry name without the .part suffix.
        report(control, *unpacked, total, fileText(QFileInfo(target).completeBaseName()));
        checkpoint(control);
    }
    // Fewer bytes than claimed means a truncated entry, which also counts as a fault of the
    // archive.
    if (written != qint64(st.size)) {
        *badEntry = true;
        return Texts::tr("Položka %1 je neúplná").arg(QFileInfo(target).fileName());
    }
    // out is closed when it leaves scope; the sync to disk happens later, in stage.
    if (!out.flush())
        return out.errorString();
    return std::nullopt;
}

// True when nothing was there to begin with, or when it was removed.
bool removeIfPresent(const QString &path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// Matches the database files and their side files: cis.sqlite-wal and data.sqlite-shm count, while
// notes.txt does not.
bool isDatabaseFile(const QString &name)
{
    for (const QString &db : DatabaseFiles()) {
        if (name == db || name.startsWith(db + QLatin1Char('-')))
            return true;
    }
    return false;
}

// Fills data.new/ with the checked copies and whatever else lies in data/; each file made durable.
std::optional<QString> stage(const QString &staging, const QString &dataFolder, const QString &fresh, bool serverDump,
                             const JobControl &control)
{
    // Any earlier data.new/ is cleared first, so the new set holds only what this run copies.
    QDir(fresh).removeRecursively();
    if (!QDir().mkpath(fresh))
        return Texts::tr("Priečinok %1 sa nedá vytvoriť").arg(QDir::toNativeSeparators(fresh));
    QStringList copies;
    // Every non-database file in data/, hidden ones included, is carried into the new set. Old
    // journal and side files are left out so they cannot be applied to the restored databases.
    for (const QFileInfo &other : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!isDatabaseFile(other.fileName()))
            copies << other.absoluteFilePath();
    }
    for (const QString &name : DatabaseFiles()) {
        // The working data on a server is restored there; data/ keeps its own data.sqlite.
        const bool kept = serverDump && name == DatabaseFiles().first();
        if (!kept)
            copies << staging + name;
        else if (QFileInfo::exists(dataFolder + QLatin1Char('/') + name))
            copies << dataFolder + QLatin1Char('/') + name;
    }
    // Files are copied rather than moved, so staging keeps its copies and data/ stays whole until
    // the swap.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        control.checkpoint();
        const QString &from = copies[i];
        control.progress(i, copies.size(), Texts::tr("Kópia: %1").arg(QFileInfo(from).fileName()));
        const QString to = fresh + QLatin1Char('/') + QFileInfo(from).fileName();
        if (!QFile::copy(from, to))
            return Texts::tr("Súbor %1 sa nedá skopírovať").arg(QDir::toNativeSeparators(from));
        // Each file is synced, then the folder, so the new set is on disk before the swap makes it
        // live.
        if (!SyncFile(to))
            return systemError();
        stopPoint("staging");
    }
    if (!SyncFolder(fresh))
        return systemError();
    control.progress(copies.size(), copies.size());
    return std::nullopt;
}

// Puts fresh/ in the place of data/ in one step; the old set ends up in *old.
std::optional<QString> swapFolders(const QString &root, const QString &dataFolder, const QString &fresh, QString *old)
{
    const QByteArray from = QFile::encodeName(fresh);
    const QByteArray to = QFile::encodeName(dataFolder);
#ifdef RENAME_EXCHANGE
    // RENAME_EXCHANGE swaps both names in one step, so a crash leaves either the old or the new
    // set under data/.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        *old = fresh;
        SyncFolder(root);
        return std::nullopt;
    }
    // Only an exchange the file system or kernel does not support falls back to two renames; any
    // other error is returned.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return systemError();
#endif
    // File systems without an exchange: two renames; CleanInterruptedRestore completes a run that
    // stopped between them.
    *old = root + QStringLiteral("data.old");
    // A stale data.old/ is removed, because rename cannot move a folder over a non-empty one.
    QDir(*old).removeRecursively();
    if (std::rename(to.constData(), QFile::encodeName(*old).constData()) != 0)
        return systemError();
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString cause = systemError();
        // When the second rename fails, data.old/ is moved back so data/ exists again.
        std::rename(QFile::encodeName(*old).constData(), to.constData());
        return cause;
    }
    SyncFolder(root);
    return std::nullopt;
}

} // namespace

std::optional<QString> CheckDatabaseKind(const SqliteFile &file, int kind)
{
    return checkKind(file, kind);
}

// The order is the kind index used by CheckDatabaseKind and by the connections in MakeBackup.
const QStringList &DatabaseFiles()
{
    static const QStringList names = {QStringLiteral("data.sqlite"), QStringLiteral("cis.sqlite"),
                                      QStringLiteral("cs.sqlite")};
    return names;
}

QStringList ArchiveEntries(const Tdm &dm)
{
    QStringList names = DatabaseFiles();
    if (dm.workingDataOnServer())
        names.first() = kServerDump;
    return names;
}

QString StagingFolder(const Tdm &dm)
{
    return dm.dataPath() + QStringLiteral("zaloha/");
}

BackupResult MakeBackup(Tdm &dm, const QString &archive, const JobControl *control)
{
    BackupResult result;
    // The staging folder is kept between runs; only the copies inside it are replaced.
    const QString staging = StagingFolder(dm);
    if (!QDir().mkpath(staging)) {
        result.error = Texts::tr("Priečinok %1 sa nedá vytvoriť").arg(QDir::toNativeSeparators(staging));
        return result;
    }
    // Indexed in the same order as entries and DatabaseFiles().
    const QSqlDatabase connections[] = {dm.db(), dm.cis(), dm.cs()};
    const QStringList entries = ArchiveEntries(dm);
    // Two halves of the bar: the copies, database by database, then the archive.
    constexpr qint64 kSteps = 2000;
    for (int i = 0; i < 3; ++i) {
        checkpoint(control);
        // The first half of kSteps is split over the three copies: 0, 333 and 666 of 2000.
        report(control, i * kSteps / 6, kSteps, fileText(entries.at(i)));
        const QString copy = staging + entries.at(i);
        // An earlier copy is removed before the new one is written into its place.
        if (!removeIfPresent(copy)) {
            result.error = Texts::tr("Súbor %1 sa nedá prepísať").arg(QDir::toNativeSeparators(copy));
            return result;
        }
        if (i == 0 && dm.workingDataOnServer()) {
            // The server's own consistent snapshot, in the custom format pg_restore reads.
            QString error;
            // pg_dump writes the copy itself; a parse failure and a failed client run both end the
            // backup with that text.
            const auto server = ServerDatabase::parse(dm.workingDatabase(), &error);
            if (server) {
                if (auto failed = server->runClient(QStringLiteral("pg_dump"),
                                                    {QStringLiteral("--format=custom"), QStringLiteral("--file"), copy,
                                                     QStringLiteral("--dbname"), server->name}))
                    error = *failed;
            }
            if (!error.isEmpty()) {
                result.error = error;
                return result;
            }
            // The SQLite snapshot below is skipped for the server's data.
            continue;
        }
        // One read transaction: the copy holds exactly what was committed when it began. A busy writer can
        // hold the file past the busy time-out; the copy is then tried again a few times.
        for (int attempt = 1;; ++attempt) {
            QSqlQuery q(connections[i]);
            q.prepare(QStringLiteral("VACUUM INTO :file"));
            q.bindValue(QStringLiteral(":file"), copy);
            if (q.exec())
                break;
            const QString code = q.lastError().nativeErrorCode();
            // SQLite result codes 5 and 6 are BUSY and LOCKED. Only these are retried, up to five
            // attempts, and each retry starts after removing any partial copy.
            const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
            if (!busy || attempt == 5 || !removeIfPresent(copy)) {
                result.error = DatabaseFiles().at(i) + QStringLiteral(": ") + q.lastError().text();
                return result;
            }
        }
    }
    checkpoint(control);

    // The archive is written under another name and renamed once complete; whatever ends the work before
    // (a failure, a stop) leaves no partial archive.
    RemoveUnlessKept partial{archive + QStringLiteral(".part")};
    // A .part file left by an earlier run is removed before zip_open.
    removeIfPresent(partial.path);
    int code = 0;
    // ZIP_TRUNCATE starts an empty archive even if a .part file is still there.
    ZipPtr za(zip_open(QFile::encodeName(partial.path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) {
        result.error = zipOpenError(code);
        return result;
    }
    for (const QString &name : entries) {
        // Offset 0 and length -1 take the whole staged file; it is read when zip_close writes the
        // archive.
        zip_source_t *source = zip_source_file(za.get(), QFile::encodeName(staging + name).constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(za.get(), name.toLatin1().constData(), source, ZIP_FL_ENC_CP437) : -1;
        if (index < 0) {
            // libzip owns the source only once zip_file_add succeeds, so a source that could not
            // be added is freed here.
            if (source)
                zip_source_free(source);
            result.error = QString::fromUtf8(zip_strerror(za.get()));
            return result;
        }
        // Deflate at level 1, the fastest level.
        zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    if (control) {
        // The archive is written by zip_close: its progress in thousandths, a stop asked in between cancels it.
        zip_register_progress_callback_with_state(
            za.get(), 0.001,
            [](zip_t *, double done, void *state) {
                const auto *c = static_cast<const JobControl *>(state);
                // zip_close reports 0 to 1, mapped onto the second half: 0.5 gives 1000 + 500 =
                // 1500 of 2000.
                c->progress(kSteps / 2 + qint64(done * (kSteps / 2)), kSteps, Texts::tr("Zápis archívu"));
            },
            nullptr, const_cast<JobControl *>(control));
        zip_register_cancel_callback_with_state(
            za.get(),
            [](zip_t *, void *state) { return static_cast<const JobControl *>(state)->cancelRequested() ? 1 : 0; },
            nullptr, const_cast<JobControl *>(control));
    }
    // A nonzero return from the cancel callback makes zip_close fail as well, which lands here.
    if (zip_close(za.get()) != 0) {
        result.error = QString::fromUtf8(zip_strerror(za.get()));
        za.reset();
        checkpoint(control); // stopped while written
        return result;
    }
    // A successful zip_close frees the handle, so the smart pointer must not discard it again.
    za.release(); // closed
    if (!replaceFile(partial.path, archive)) {
        result.error = systemError();
        return result;
    }
    // Marked kept only after the rename; on every earlier return the destructor removes the .part
    // file.
    partial.kept = true;
    result.entries = int(entries.size());
    // The size is read from the archive's final name.
    result.bytes = QFileInfo(archive).size();
    return result;
}

BackupResult BackupCommand(Tdm &dm, Prompter &prompter, const QString &archive, const maintenance::JobRunner &run)
{
    BackupResult result;
    // The backup runs on the worker's Tdm, not on the caller's.
    DatabaseJob job(dm, [&](Tdm &worker, const JobControl &control) -> Result {
        result = MakeBackup(worker, archive, &control);
        return Done{};
    });
    job.title = Texts::tr("Zálohovanie údajov, čakajte...");
    const JobResult ran = run(job);
    // A stop that came after the archive was complete changes nothing: the backup is there.
    const bool complete = result.entries > 0;
    if (ran.cancelled() && !complete) {
        // A stop before completion returns a clean result flagged as stopped, with no message
        // shown.
        result = BackupResult{};
        result.stopped = true;
        return result;
    }
    // A failure of the job itself, such as a throw, overrides the backup's own result.
    if (!ran.ok() && !ran.cancelled())
        result.error = ran.firstError();
    if (result.error)
        prompter.error(withCause(Texts::tr("Zálohovanie údajov neprebehlo úspešne"), *result.error));
    else
        prompter.inform(Texts::tr("Zálohovanie údajov prebehlo úspešne"));
    return result;
}

bool ConfirmRestore(Prompter &prompter)
{
    return prompter.ask(Texts::tr("Chcete naozaj spustiť obnovu zo zálohy ?"), Texts::tr("Otázka"));
}

std::optional<QString> ExtractAndCheck(const QString &archive, const QString &stagingFolder, bool serverDump,
                                       const JobControl *control)
{
    // The expected entries mirror ArchiveEntries, chosen by serverDump rather than by a Tdm.
    QStringList names = DatabaseFiles();
    if (serverDump)
        names.first() = kServerDump;
    if (!QDir().mkpath(stagingFolder))
        return withCause(restoreError(), Texts::tr("Priečinok %1 sa nedá vytvoriť").arg(stagingFolder));
    // Old copies and their .part files are removed first, so no file from an earlier run passes as
    // freshly extracted.
    for (const QString &name : names) {
        if (!removeIfPresent(stagingFolder + name) || !removeIfPresent(stagingFolder + name + QStringLiteral(".part")))
            return withCause(restoreError(), Texts::tr("Súbor %1 sa nedá zmazať").arg(stagingFolder + name));
    }
    int code = 0;
    // ZIP_CHECKCONS makes libzip cross-check the archive's directory structures as it opens.
    ZipPtr za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za)
        return withCause(restoreError(), zipOpenError(code));
    QList<zip_uint64_t> order;
    if (auto cause = checkEntries(za.get(), stagingFolder, names, &order))
        return withCause(badBackup(), *cause);
    // The total is summed from the stats again for progress; checkEntries has already bounded each
    // size.
    qint64 total = 0;
    for (const zip_uint64_t index : std::as_const(order)) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), index, 0, &st) == 0)
            total += qint64(st.size);
    }
    qint64 unpacked = 0;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString target = stagingFolder + names[k];
        // Each entry is written as .part and renamed only once complete, so a full-named file in
        // staging is always a whole entry.
        RemoveUnlessKept partial{target + QStringLiteral(".part")};
        bool badEntry = false;
        // A faulty entry is blamed on the archive; a disk or read failure is reported as a restore
        // error.
        if (auto cause = extractEntry(za.get(), order[k], partial.path, &badEntry, control, &unpacked, total))
            return withCause(badEntry ? badBackup() : restoreError(), *cause);
        if (!QFile::rename(partial.path, target))
            return withCause(restoreError(), Texts::tr("Súbor %1 sa nedá premenovať").arg(partial.path));
        partial.kept = true;
    }
    // A server dump cannot be opened as SQLite, so its checks start at index 1; k is also the kind
    // passed to checkKind.
    for (int k = serverDump ? 1 : 0; k < int(names.size()); ++k) {
        const QString name = names[k];
        checkpoint(control);
        report(control, 0, 0, Texts::tr("Kontrola: %1").arg(name));
        SqliteFile file(stagingFolder + name);
        if (auto error = file.openError())
            return withCause(badBackup(), name + QStringLiteral(": ") + *error);
        const QString check = file.integrityCheck();
        // SQLite's integrity check returns exactly "ok" for a sound file; anything else is the
        // list of problems.
        if (check != QLatin1String("ok"))
            return withCause(badBackup(), name + QStringLiteral(": ") + check);
        if (auto cause = checkKind(file, k))
            return withCause(badBackup(), *cause);
    }
    return std::nullopt;
}

void CleanInterruptedRestore(const QString &dataPath)
{
    const QString dataFolder = dataPath + QStringLiteral("data");
    const QString fresh = dataPath + QStringLiteral("data.new");
    const QString old = dataPath + QStringLiteral("data.old");
    if (!QFileInfo::exists(dataFolder)) {
        // Stopped between the two renames: data.new/ was complete before the first one.
        const QString complete = QFileInfo::exists(fresh) ? fresh : old;
        std::rename(QFile::encodeName(complete).constData(), QFile::encodeName(dataFolder).constData());
    }
    // Once data/ is in place, both leftovers are only clutter and are removed.
    QDir(fresh).removeRecursively();
    QDir(old).removeRecursively();
}

RestoreResult RestoreCommand(Tdm &dm, Prompter &prompter, const QString &archive, const maintenance::JobRunner &run)
{
    RestoreResult result;
    // Every failure path records the status and message and shows the error before returning.
    const auto fail = [&](RestoreStatus status, const QString &message) {
        result.status = status;
        result.message = message;
        prompter.error(message);
        return result;
    };
    const QString root = dm.dataPath();
    // Runs before anything else, so data/ is whole and no stale data.new/ or data.old/ can be
    // mistaken for this run's output.
    CleanInterruptedRestore(root);
    const bool serverDump = dm.workingDataOnServer();
    const QString staging = StagingFolder(dm);
    const QString dataFolder = root + QStringLiteral("data");
    const QString fresh = root + QStringLiteral("data.new");
    const QString notDone = Texts::tr("Obnova zo zálohy neprebehla úspešne");

    // The archive checked and the new set prepared beside data/, which nothing here touches.
    RestoreStatus failedAs = RestoreStatus::Failed;
    ThreadJob prepare([&](const JobControl &control) -> Result {
        if (auto problem = ExtractAndCheck(archive, staging, serverDump, &control)) {
            failedAs = RestoreStatus::Refused;
            return Result::failure(*problem);
        }
        stopPoint("checked");
        if (auto cause = stage(staging, dataFolder, fresh, serverDump, control))
            return Result::failure(withCause(notDone, *cause));
        return Done{};
    });
    prepare.title = Texts::tr("Obnova zo zálohy, čakajte...");
    const JobResult prepared = run(prepare);
    if (!prepared.ok()) {
        // data/ and the connections are untouched here; only the partial new set is removed.
        QDir(fresh).removeRecursively();
        if (prepared.cancelled()) {
            result.status = RestoreStatus::Stopped;
            return result;
        }
        return fail(failedAs, prepared.firstError());
    }
    stopPoint("staged");

    if (serverDump) {
        // One transaction on the server: a failing restore leaves the working data as it was. A stop is
        // heeded before pg_restore begins; once it has run, the restore is completed.
        QString parseError;
        const auto server = ServerDatabase::parse(dm.workingDatabase(), &parseError);
        // The connections are closed before pg_restore drops and recreates the server's objects.
        dm.closeDatabases();
        bool restoredOnServer = false;
        ThreadJob serverRestore([&](const JobControl &control) -> Result {
            if (!server)
                return Result::failure(parseError);
            control.progress(0, 0, Texts::tr("Databáza: %1").arg(server->name));
            if (auto failed = server->runClient(
                    QStringLiteral("pg_restore"),
                    {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                     QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                     QStringLiteral("--dbname"), server->name, staging + kServerDump}))
                return Result::failure(*failed);
            // Set only once pg_restore has succeeded; after that, a stop does not undo the
            // restore.
            restoredOnServer = true;
            return Done{};
        });
        serverRestore.title = prepare.title;
        const JobResult restored = run(serverRestore);
        if (!restoredOnServer) {
            QDir(fresh).removeRecursively();
            const auto reconnected = dm.connectDatabases();
            // A stop with a successful reconnect counts as a plain stop. A failed reconnect is
            // reported even if the user stopped.
            if (restored.cancelled() && !reconnected) {
                result.status = RestoreStatus::Stopped;
                return result;
            }
            const QString cause = restored.cancelled() ? *reconnected : restored.firstError();
            return fail(RestoreStatus::Failed, withCause(notDone, cause));
        }
    }

    // Connections must be closed before their files leave data/.
    dm.closeDatabases();
    QString old;
    const auto swapped = swapFolders(root, dataFolder, fresh, &old);
    // swapped holds an error, so an empty value means the swap succeeded.
    if (!swapped)
        stopPoint("swapped");
    // After a successful swap, the previous set, now in data.old/ or data.new/, is removed.
    if (!old.isEmpty() && !swapped)
        QDir(old).removeRecursively();
    // The connections are reopened whether or not the swap worked, so the program is left
    // connected to whichever set data/ now holds.
    if (auto error = dm.connectDatabases()) {
        return fail(RestoreStatus::Failed,
                    QCoreApplication::translate("Tdm", "Chyba pri pripájaní k databáze: ") + *error);
    }
    if (swapped) {
        // A failed swap leaves the old data/ in place; the unused new set is removed.
        QDir(fresh).removeRecursively();
        return fail(RestoreStatus::Failed, withCause(notDone, *swapped));
    }
    try {
        // The restored working database may come from an older version of the program; it is
        // brought to the current structure before success is reported.
        UpgradeSchema(dm, GetProgramVersion());
    } catch (const SqlError &e) {
        return fail(RestoreStatus::Failed, withCause(restoreError(), e.text()));
    }
    result.status = RestoreStatus::Restored;
    result.message = Texts::tr("Obnova zo zálohy prebehla úspešne");
    prompter.inform(result.message);
    return result;
}

} // namespace backup
