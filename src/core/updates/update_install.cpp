/*
 * Installs downloaded updates after checking them. It expects the archive and its ".sig" under
 * their final names in the download folder. InstallDatabaseUpdate verifies the signature, unpacks
 * the archive into a temporary folder and validates the SQLite file. It then copies the file
 * beside the installed one and renames it over it, keeping a previous copy to roll back to if
 * reopening fails. PrepareProgramUpdate verifies and unpacks the program archive, writes its
 * resource files in place, and returns the program file's bytes to the caller.
 */
#include "updates/update_install.h"

#include "app/data_module.h"
#include "app/safe_file.h"
#include "app/settings_row.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "maintenance/backup.h"
#include "maintenance/sqlite_file.h"
#include "updates/arj_archive.h"
#include "updates/signature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace updates {

namespace {

// Gives free functions tr() in the same "Updates" context as the translate calls.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Updates)
};

// Any component other than CodeLists maps to cs.sqlite.
QString databaseName(Component component)
{
    return component == Component::CodeLists ? QStringLiteral("cis.sqlite") : QStringLiteral("cs.sqlite");
}

// A version that cannot be read becomes an empty string, which InstallDatabaseUpdate refuses.
QString contentVersion(const QSqlDatabase &db)
{
    try {
        return DatabaseContentVersion(db);
    } catch (const SqlError &) {
        return {};
    }
}

// A fresh folder in download/ for one unpacking; removed when the object dies.
std::unique_ptr<QTemporaryDir> freshFolder(const Tdm &dm, const QString &stem)
{
    QDir().mkpath(downloadFolder(dm));
    // QTemporaryDir replaces XXXXXX with random characters and creates the folder; an invalid one
    // yields null, which callers report as an unpacking error.
    auto dir = std::make_unique<QTemporaryDir>(downloadFolder(dm) + stem + QStringLiteral("-XXXXXX"));
    if (!dir->isValid())
        return nullptr;
    return dir;
}

// Makes a copy of the file under a new name in the same folder (a hard link where the file system
// allows it), so that the installed file can be put back.
bool keepCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    // link fails when the target exists, hence the removal first; the copy covers file systems
    // without hard links. A hard link keeps the old contents reachable as previous after the new
    // file is renamed over the target.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

bool renameOver(const QString &from, const QString &to)
{
    // std::rename replaces an existing target, which QFile::rename does not.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

InstalledVersions GetVersions(Tdm &dm)
{
    return {GetProgramVersion(), contentVersion(dm.cis()), contentVersion(dm.cs())};
}

QString downloadFolder(const Tdm &dm)
{
    return dm.dataPath() + QStringLiteral("download/");
}

QString noUpdateFileText()
{
    return Texts::tr("Neexistuje súbor na aktualizáciu");
}

QString installedText(Component component)
{
    return component == Component::CodeLists ? Texts::tr("Číselníky boli úspešne aktualizované")
                                             : Texts::tr("Colný sadzobník bol úspešne aktualizovaný");
}

QString packageManagerText()
{
    return Texts::tr("Program je nainštalovaný z balíka systému: novú verziu programu nainštalujte správcom balíkov "
                     "(napríklad sudo apt upgrade kolvex). Nič sa nezmenilo.");
}

QString missingSignatureText(const QString &fileName)
{
    return Texts::tr("Chýba podpis súboru %1; súbor sa nepoužije").arg(fileName);
}

Outcome<QByteArray> ReadVerified(const QString &file, const QString &publicKey)
{
    const QString name = QFileInfo(file).fileName();
    // Checked before any file is opened, so a missing key is reported even when the archive is
    // missing too.
    if (publicKey.trimmed().isEmpty())
        return Outcome<QByteArray>::failure(*signatureProblem(SignatureCheck::NoKey, name));
    QFile data(file);
    if (!data.open(QIODevice::ReadOnly))
        return Outcome<QByteArray>::failure(noUpdateFileText());
    QFile sig(file + QStringLiteral(".sig"));
    if (!sig.open(QIODevice::ReadOnly))
        return Outcome<QByteArray>::failure(missingSignatureText(name));
    QByteArray bytes = data.readAll();
    // At most 1024 bytes are read; any signature size other than 64 gives BadSignature.
    if (const auto problem = signatureProblem(VerifySignature(bytes, sig.read(1024), publicKey), name))
        return Outcome<QByteArray>::failure(*problem);
    return bytes;
}

Outcome<QString> InstallDatabaseUpdate(Tdm &dm, Component component, const QString &offeredVersion,
                                       const QString &publicKey, const std::function<void()> &beforeClose)
{
    const QString archive = downloadFolder(dm) + archiveName(component);
    const QString wanted = databaseName(component);
    if (!QFileInfo::exists(archive))
        return Outcome<QString>::failure(noUpdateFileText());
    // Only pass or fail is used; the verified bytes are dropped.
    if (auto verified = ReadVerified(archive, publicKey); !verified)
        return Outcome<QString>::failure(verified.problems());

    // Archives made for the old database format are refused by name.
    const auto listed = ReadArjDirectory(archive);
    if (!listed)
        return Outcome<QString>::failure(listed.problems());
    const QString oldName = componentName(component) + QStringLiteral(".mdb");
    // A member named after the component with ".mdb", in any letter case, refuses the archive
    // before anything is unpacked.
    for (const ArjMember &m : listed.value())
        if (m.name.compare(oldName, Qt::CaseInsensitive) == 0)
            return Outcome<QString>::failure(
                Texts::tr("Archív %1 obsahuje databázu %2 vo formáte, ktorý tento program nepoužíva (očakáva sa %3)")
                    .arg(archiveName(component), m.name, wanted));

    const auto folder = freshFolder(dm, componentName(component));
    if (!folder)
        return Outcome<QString>::failure(Texts::tr("Chyba pri dekomprimácii súboru"));
    ArjLimits limits;
    // Only the one expected database name, compared exactly including case, may be in the archive.
    limits.allowed = [&wanted](const QString &name) { return name == wanted; };
    if (auto unpacked = UnpackArj(archive, folder->path(), limits); !unpacked)
        return Outcome<QString>::failure(unpacked.problems());
    const QString fresh = folder->filePath(wanted);
    // A member allowed by name could still be a folder, and an archive with no members unpacks
    // nothing; both cases end here.
    if (!QFileInfo(fresh).isFile())
        return Outcome<QString>::failure(noUpdateFileText());

    QString version;
    {
        // This scope closes both head and SqliteFile before the file is copied. The first 16 bytes
        // must carry the SQLite header before the file is opened as a database.
        QFile head(fresh);
        if (!head.open(QIODevice::ReadOnly) || !HasSqliteHeader(head.read(16)))
            return Outcome<QString>::failure(Texts::tr("Súbor %1 z archívu nie je databáza").arg(wanted));
        const SqliteFile file(fresh, true);
        if (const auto error = file.openError())
            return Outcome<QString>::failure(Texts::tr("Súbor %1 z archívu sa nedá otvoriť: %2").arg(wanted, *error));
        if (const QString check = file.integrityCheck(); check != QLatin1String("ok"))
            return Outcome<QString>::failure(Texts::tr("Súbor %1 z archívu je poškodený: %2").arg(wanted, check));
        if (const auto cause = backup::CheckDatabaseKind(file, component == Component::CodeLists ? 1 : 2))
            return Outcome<QString>::failure(*cause);
        version = contentVersion(file.db());
        if (version.isEmpty())
            return Outcome<QString>::failure(Texts::tr("Databáza %1 z archívu neudáva svoju verziu").arg(wanted));
        // Refused when the offered version is newer than the one inside the archive; an empty
        // offered version skips this comparison.
        if (!offeredVersion.isEmpty() && IsNewerVersion(offeredVersion, version))
            return Outcome<QString>::failure(
                Texts::tr("Databáza %1 z archívu má verziu %2, ponúkaná bola %3").arg(wanted, version, offeredVersion));
    }

    // The checked file is copied beside the installed one (same file system), then renamed over it.
    const QString target = dm.dataFile(wanted);
    const QString staged = target + QStringLiteral(".new");
    const QString previous = target + QStringLiteral(".previous");
    // The staged copy is written and synced before the databases are closed, so only the link and
    // the rename happen while they are closed.
    QFile::remove(staged);
    if (!QFile::copy(fresh, staged) || !SyncFile(staged)) {
        QFile::remove(staged);
        return Outcome<QString>::failure(Texts::tr("Chyba pri kopírovaní súboru"));
    }
    // Lets the caller release its own uses of the databases before they are closed.
    if (beforeClose)
        beforeClose();
    dm.closeDatabases();
    const bool kept = keepCopy(target, previous);
    // On this path the target was never replaced, so the staged and previous files are removed and
    // the databases reopen on the old file.
    if (!kept || !renameOver(staged, target)) {
        QFile::remove(staged);
        QFile::remove(previous);
        dm.connectDatabases();
        return Outcome<QString>::failure(Texts::tr("Chyba pri kopírovaní súboru"));
    }
    // Syncs the folder so that the rename itself is durable.
    SyncFolder(QFileInfo(target).absolutePath());
    // If the new file does not open, previous is renamed back over the target and the databases
    // are reopened on the old file; the connection error is appended to the text.
    if (const auto error = dm.connectDatabases()) {
        dm.closeDatabases();
        renameOver(previous, target);
        SyncFolder(QFileInfo(target).absolutePath());
        dm.connectDatabases();
        return Outcome<QString>::failure(Texts::tr("Chyba pri kopírovaní súboru") + QLatin1Char('\n') + *error);
    }
    // previous is removed only after the new database has opened.
    QFile::remove(previous);
    return version;
}

Outcome<ProgramUpdate> PrepareProgramUpdate(Tdm &dm, const QString &publicKey, const QString &programFolder,
                                            const QString &resourceFolder)
{
    const QFileInfo folderInfo(programFolder);
    // A program folder that is missing or not writable is taken as a package-manager install, and
    // nothing is changed.
    if (!folderInfo.isDir() || !folderInfo.isWritable())
        return Outcome<ProgramUpdate>::failure(packageManagerText());
    const QString archive = downloadFolder(dm) + archiveName(Component::Program);
    if (!QFileInfo::exists(archive))
        return Outcome<ProgramUpdate>::failure(noUpdateFileText());
    if (auto verified = ReadVerified(archive, publicKey); !verified)
        return Outcome<ProgramUpdate>::failure(verified.problems());

    const auto folder = freshFolder(dm, QStringLiteral("app"));
    if (!folder)
        return Outcome<ProgramUpdate>::failure(Texts::tr("Chyba pri dekomprimácii súboru"));
    // The program file, its English texts, its licence, themes and help pages.
    static const QRegularExpression allowedName(
        QStringLiteral("^(app|app\\.exe|kolvexana_en\\.qm|license\\.txt|skins/[A-Za-z0-9_ "
                       ".-]+\\.qss|help/[A-Za-z0-9_-]+\\.(html|css))$"));
    ArjLimits limits;
    // The anchored pattern allows exactly app, app.exe, the .qm file, license.txt, or one file
    // directly under skins/ (.qss) or help/ (.html or .css). For example, "skins/dark.qss" passes,
    // but "help/a/b.html" fails because "/" is not in the character class.
    limits.allowed = [](const QString &name) { return allowedName.match(name).hasMatch(); };
    auto unpacked = UnpackArj(archive, folder->path(), limits);
    if (!unpacked)
        return Outcome<ProgramUpdate>::failure(unpacked.problems());

    ProgramUpdate update;
    QString programFile;
    for (const ArjMember &m : unpacked.value()) {
        // Folder entries are skipped; mkpath below creates whatever folders the files need.
        if (m.fileType == 3)
            continue;
        const QString from = folder->filePath(m.name);
        // The program file is not written here; its bytes are returned for the caller to put in
        // place.
        if (m.name == QLatin1String("app") || m.name == QLatin1String("app.exe")) {
            programFile = from;
            continue;
        }
        QFile f(from);
        if (!f.open(QIODevice::ReadOnly))
            return Outcome<ProgramUpdate>::failure(Texts::tr("Chyba pri kopírovaní súboru"));
        // license.txt goes into the program folder, and the other files keep their relative path
        // under the resource folder.
        const QString to =
            QDir(m.name == QLatin1String("license.txt") ? programFolder : resourceFolder).filePath(m.name);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // A failure stops at that file, and the files written before it stay in place.
        if (const QString error = WriteFileSafely(to, f.readAll(), DataRootDatabases(dm)); !error.isEmpty())
            return Outcome<ProgramUpdate>::failure(Texts::tr("Chyba pri kopírovaní súboru") + QLatin1Char('\n') +
                                                   error);
        update.installed << to;
    }
    // An archive without app or app.exe is refused here, after the resource files have been
    // written.
    if (programFile.isEmpty())
        return Outcome<ProgramUpdate>::failure(noUpdateFileText());
    QFile f(programFile);
    if (!f.open(QIODevice::ReadOnly))
        return Outcome<ProgramUpdate>::failure(noUpdateFileText());
    // If both app and app.exe are present, the one listed later is used, because the loop
    // overwrites programFile.
    update.programBytes = f.readAll();
    return update;
}

} // namespace updates
