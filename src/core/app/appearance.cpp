/*
 * Finds and reads the theme files, and keeps the theme choice and the Windows common-controls
 * manifest that decides whether themes apply. The chosen theme name lives in the INI file under
 * SETTINGS/THEME. WriteManifest and ThemesEnabled both go through ManifestPath, so they look at
 * the same file for a per-user or a portable program. LoadThemeFile accepts only a .qss file whose
 * text opens with a theme header comment.
 */
#include "app/appearance.h"

#include "app/ini_file.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace appearance {

QString ThemeFolder()
{
    // Ends with a slash so a theme file name can be appended directly.
    return QDir(startup::resourceFolder()).filePath(QStringLiteral("skins")) + QLatin1Char('/');
}

QString ReadTheme()
{
    return IniFile(startup::iniPath())
        .read(QStringLiteral("SETTINGS"), QStringLiteral("THEME"), QLatin1String(kDefaultTheme));
}

bool WriteTheme(const QString &name)
{
    return IniFile(startup::iniPath()).write(QStringLiteral("SETTINGS"), QStringLiteral("THEME"), name);
}

QString ManifestPath()
{
    const startup::Locations l = startup::locations();
    if (l.perUser) // an installed program keeps it with the user's settings
        return QFileInfo(l.ini).absoluteDir().filePath(QStringLiteral("kolvex.manifest"));
    // Portable case: the manifest sits beside the executable, named after it with ".manifest"
    // added.
    return QCoreApplication::applicationFilePath() + QStringLiteral(".manifest");
}

bool WriteManifest(bool version6)
{
    const QString version = version6 ? QStringLiteral("6.0.0.0") : QStringLiteral("5.82.0.0");
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"),
        QStringLiteral("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"),
        QStringLiteral("  <dependency>"),
        QStringLiteral("    <dependentAssembly>"),
        QStringLiteral("      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
                       "version=\"%1\" processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" "
                       "language=\"*\"/>")
            .arg(version),
        QStringLiteral("    </dependentAssembly>"),
        QStringLiteral("  </dependency>"),
        QStringLiteral("</assembly>"),
    };
    QSaveFile f(ManifestPath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Lines are joined with CRLF plus a closing CRLF; the text is plain ASCII, so Latin-1 loses
    // nothing. QSaveFile replaces the old file only when commit() succeeds.
    f.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toLatin1());
    return f.commit();
}

bool ThemesEnabled()
{
    QFile f(ManifestPath());
    if (!f.open(QIODevice::ReadOnly))
        return true;
    // Only the exact 5.82 version text turns themes off; any other content counts as on.
    return !f.readAll().contains("version=\"5.82.0.0\"");
}

bool LoadThemeFile(const QString &file, QString *styleSheet, QString *styleName)
{
    if (!file.endsWith(QLatin1String(".qss"), Qt::CaseInsensitive))
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // At most 1 MiB (1 << 20 bytes) is read; the rest of a larger file is ignored.
    const QString text = QString::fromUtf8(f.read(1 << 20));
    static const QRegularExpression header(QStringLiteral("^\\s*/\\*\\s*Theme:\\s*(.+?)\\s*\\*/"));
    const auto m = header.match(text);
    if (!m.hasMatch())
        return false;
    *styleName = m.captured(1);
    *styleSheet = text;
    return true;
}

} // namespace appearance
