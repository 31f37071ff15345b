/*
 * Backs the settings window. It builds the theme list from a folder of style sheets, supplies the
 * fixed language choices, and saves. Saving writes the settings row through the data module, then
 * THEME and LANG to the ini file, all inside one sqlBoundary call.
 */
#include "maintenance/themes.h"

#include "app/appearance.h"
#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/sql_outcome.h"
#include "app/startup.h"
#include "maintenance/settings.h"

#include <QDir>

QStringList FillThemeList(const QString &folder)
{
    // The native theme is always the first entry, so the list is never empty.
    QStringList list{QLatin1String(appearance::kNativeTheme)};
    const QDir dir(folder);
    if (dir.exists())
        list << dir.entryList({QStringLiteral("*.qss")}, QDir::Files | QDir::Readable, QDir::Name);
    return list;
}

QList<LanguageEntry> LanguageEntries()
{
    return {{QStringLiteral("Slovenčina"), QStringLiteral("SK")}, {QStringLiteral("English"), QStringLiteral("ENU")}};
}

Outcome<bool> SaveSettings(Tdm &dm, const ProgramSettings &settings, const QString &theme, const QString &lang)
{
    return sqlBoundary([&]() -> Outcome<bool> {
        settings.write(dm.db());
        const IniFile ini(startup::iniPath());
        // The && skips the LANG write when the THEME write fails.
        return ini.write(QStringLiteral("SETTINGS"), QStringLiteral("THEME"), theme) &&
               ini.write(QStringLiteral("SETTINGS"), QStringLiteral("LANG"), lang);
    });
}
