#include "app/startup.h"

#include "app/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace startup {

namespace {
bool programFolderWritable()
{
    const QFileInfo info(programFolder());
    return info.isDir() && info.isWritable();
}

QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString shippedFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("shipped"));
}

QString iniPath()
{
    const QString env = qEnvironmentVariable("KOLVEX_INI");
    if (!env.isEmpty())
        return env;
    if (programFolderWritable())
        return QDir(programFolder()).filePath(QStringLiteral("kolvexana.ini"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("kolvexana.ini"));
}

QString defaultDataRoot()
{
    if (programFolderWritable())
        return withSeparator(programFolder());
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString readDataPath()
{
    const QString path = IniFile(iniPath()).read(QStringLiteral("DATA"), QStringLiteral("PATH"));
    if (path.isEmpty())
        return defaultDataRoot();
    return withSeparator(path);
}

QString readLanguageSetting()
{
    return IniFile(iniPath()).read(QStringLiteral("SETTINGS"), QStringLiteral("LANG")).toUpper();
}

bool chooseEnglish(const QString &setting, const QLocale &uiLanguage, const QLocale &userLocale)
{
    const QString s = setting.toUpper();
    if (s == QLatin1String("ENU") || s == QLatin1String("EN"))
        return true;
    if (s == QLatin1String("SK"))
        return false;
    const bool userUsEnglish =
        userLocale.language() == QLocale::English && userLocale.territory() == QLocale::UnitedStates;
    const bool userSlovak = userLocale.language() == QLocale::Slovak && userLocale.territory() == QLocale::Slovakia;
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
    if (a == b)
        return 0;
    QString ra = a;
    QString rb = b;
    for (;;) {
        auto cut = [](QString &rest, bool &hadDot) {
            const int dot = rest.indexOf(QLatin1Char('.'));
            QString part;
            if (dot < 0) {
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
        if (!okA || !okB)
            return -1;
        if (na > nb)
            return 1;
        if (na < nb)
            return -1;
        if (!dotA && !dotB)
            return -1;
    }
}
