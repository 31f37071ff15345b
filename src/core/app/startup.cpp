/*
 * Works out where the program's resources, kolvexana.ini and the data root live, reads the
 * settings kept in the ini file, lays out a new data root from the shipped databases, chooses the
 * interface language and compares version texts. decideLocations holds the placement rules as a
 * function of its arguments alone; locations() feeds it this program's folder and the user's
 * standard folders. Nothing is cached: each reader calls locations() or iniPath() again.
 * preparePerUserFolders uses createDataRoot and writes DATA/PATH, so that readDataPath finds that
 * data root afterwards.
 */
#include "app/startup.h"

#include "app/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace startup {

namespace {
QString withSeparator(QString path)
{
    // Both '/' and the native separator are checked so that a path already ending in either gets
    // nothing added.
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

Locations decideLocations(const QString &programFolder, bool programFolderWritable, const QString &configHome,
                          const QString &dataHome)
{
    const QDir program(programFolder);
    // A program in a folder such as /usr/bin looks for its resources in the sibling
    // /usr/share/kolvex.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/kolvex")));
    // A shipped/ folder beside the program decides for portable; without one, the program counts
    // as portable only when the share folder is missing.
    const bool besideProgram = program.exists(QStringLiteral("shipped")) || !QFileInfo(installed).isDir();
    Locations l;
    l.resources = besideProgram ? QDir::cleanPath(programFolder) : installed;
    // A portable program in a folder it cannot write still keeps the ini file and data root per
    // user, while its resources stay beside it.
    l.perUser = !besideProgram || !programFolderWritable;
    if (l.perUser) {
        l.ini = QDir(configHome).filePath(QStringLiteral("KOLVEX/kolvexana.ini"));
        l.dataRoot = withSeparator(QDir(dataHome).filePath(QStringLiteral("kolvex")));
    } else {
        l.ini = program.filePath(QStringLiteral("kolvexana.ini"));
        l.dataRoot = withSeparator(QDir::cleanPath(programFolder));
    }
    return l;
}

Locations locations()
{
    const QFileInfo program(programFolder());
    // Writability is judged on the folder itself; a missing folder counts as not writable.
    return decideLocations(programFolder(), program.isDir() && program.isWritable(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString messageFolder()
{
    // A per-user program saves messages in the data root named by the ini file, since it does not
    // write to its program folder.
    return locations().perUser ? readDataPath() : programFolder();
}

QString resourceFolder()
{
    return locations().resources;
}

QString shippedFolder()
{
    return QDir(resourceFolder()).filePath(QStringLiteral("shipped"));
}

QString createDataRoot(const QString &path)
{
    const QDir root(path);
    const QDir shipped(shippedFolder());
    const QStringList files = {QStringLiteral("data.sqlite"), QStringLiteral("cis.sqlite"),
                               QStringLiteral("cs.sqlite")};
    // All three files are checked before anything is created, so a missing shipped file or an
    // existing target leaves the disk untouched.
    for (const QString &f : files) {
        if (!shipped.exists(f))
            return QCoreApplication::translate("Cli", "Chýba dodaná databáza %1").arg(shipped.filePath(f));
        if (root.exists(QStringLiteral("data/") + f))
            return QCoreApplication::translate("Cli", "Databáza %1 už existuje, nič sa neprepísalo")
                .arg(QDir::toNativeSeparators(root.filePath(QStringLiteral("data/") + f)));
    }
    if (!root.mkpath(QStringLiteral("data")))
        return QCoreApplication::translate("Cli", "Priečinok %1 sa nedá vytvoriť").arg(root.path());
    for (const QString &f : files) {
        const QString target = root.filePath(QStringLiteral("data/") + f);
        // QFile::copy does not overwrite an existing target; a failure partway leaves the files
        // already copied in place.
        if (!QFile::copy(shipped.filePath(f), target))
            return QCoreApplication::translate("Cli", "Súbor %1 sa nedá zapísať").arg(target);
        // The result of setPermissions is not checked: owner read-write and group read apply where
        // the file system supports them.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
    // The results of creating download/ and zaloha/ do not affect the returned message.
    for (const char *sub : {"download", "zaloha"})
        root.mkpath(QLatin1String(sub));
    return {};
}

QString preparePerUserFolders()
{
    const Locations l = locations();
    if (!l.perUser)
        return {};
    const IniFile ini(iniPath());
    // A data root already named in the ini file is left as it is, whatever it points to.
    if (!ini.read(QStringLiteral("DATA"), QStringLiteral("PATH")).isEmpty())
        return {};
    // An existing data.sqlite in the default data root is reused; only its absence makes
    // createDataRoot lay out a new one, which fails if either code-list database is already there.
    if (!QFileInfo::exists(QDir(l.dataRoot).filePath(QStringLiteral("data/data.sqlite")))) {
        const QString error = createDataRoot(l.dataRoot);
        if (!error.isEmpty())
            return error;
    }
    // The ini file's folder, such as configHome/KOLVEX, may not exist yet on first start.
    QDir().mkpath(QFileInfo(ini.path()).absolutePath());
    if (!ini.write(QStringLiteral("DATA"), QStringLiteral("PATH"), l.dataRoot))
        return QCoreApplication::translate("Cli", "Súbor %1 sa nedá zapísať").arg(ini.path());
    return {};
}

QString iniPath()
{
    // KOLVEX_INI overrides the location rules entirely, for a portable program too.
    const QString env = qEnvironmentVariable("KOLVEX_INI");
    if (!env.isEmpty())
        return env;
    return locations().ini;
}

QString defaultDataRoot()
{
    return locations().dataRoot;
}

QString readDataPath()
{
    const QString path = IniFile(iniPath()).read(QStringLiteral("DATA"), QStringLiteral("PATH"));
    if (path.isEmpty())
        return defaultDataRoot();
    return withSeparator(path);
}

QString readWorkingDatabase()
{
    return IniFile(iniPath()).read(QStringLiteral("DATA"), QStringLiteral("DATABASE")).trimmed();
}

QString readLanguageSetting()
{
    return IniFile(iniPath()).read(QStringLiteral("SETTINGS"), QStringLiteral("LANG")).toUpper();
}

bool chooseEnglish(const QString &setting, const QLocale &uiLanguage, const QLocale &userLocale)
{
    // Upper-casing again lets callers pass the raw setting; 'EN' or 'ENU' forces English and 'SK'
    // forces Slovak, and any other value falls through to the locale rules.
    const QString s = setting.toUpper();
    if (s == QLatin1String("ENU") || s == QLatin1String("EN"))
        return true;
    if (s == QLatin1String("SK"))
        return false;
    const bool userUsEnglish =
        userLocale.language() == QLocale::English && userLocale.territory() == QLocale::UnitedStates;
    const bool userSlovak = userLocale.language() == QLocale::Slovak && userLocale.territory() == QLocale::Slovakia;
    // With a Slovak or Czech interface, English is chosen only for a US-English locale; with any
    // other interface, Slovak is chosen only for Slovak in Slovakia, so an English interface with
    // a German locale gives English.
    if (uiLanguage.language() == QLocale::Slovak || uiLanguage.language() == QLocale::Czech)
        return userUsEnglish;
    return !userSlovak;
}

} // namespace startup

QString GetProgramVersion()
{
    return QStringLiteral(KOLVEX_VERSION);
}

int CompareVersions(const QString &a, const QString &b)
{
    // Only identical texts return 0; versions equal as numbers but written differently end in -1
    // below.
    if (a == b)
        return 0;
    QString ra = a;
    QString rb = b;
    for (;;) {
        auto cut = [](QString &rest, bool &hadDot) {
            const int dot = rest.indexOf(QLatin1Char('.'));
            QString part;
            if (dot < 0) {
                // A side that has run out of parts reads as 0, padding the shorter version with
                // zeros while the other still has parts.
                part = rest.isEmpty() ? QStringLiteral("0") : rest;
                rest.clear();
                hadDot = false;
            } else {
                part = rest.left(dot);
                rest = rest.mid(dot + 1);
                hadDot = true;
            }
            return part;
        };
        bool dotA = false, dotB = false;
        const QString pa = cut(ra, dotA);
        const QString pb = cut(rb, dotB);
        bool okA = false, okB = false;
        const int na = pa.toInt(&okA);
        const int nb = pb.toInt(&okB);
        // Once reached, a part that is not a whole number, such as '3a', makes the result -1
        // whichever side it is on.
        if (!okA || !okB)
            return -1;
        if (na > nb)
            return 1;
        if (na < nb)
            return -1;
        // Both sides ending together with all parts equal gives -1: '1.2' against '1.2.0' compares
        // 1=1, then 2=2, then the padded 0=0 with neither side having a dot left, so -1 comes back
        // in either order.
        if (!dotA && !dotB)
            return -1;
    }
}
