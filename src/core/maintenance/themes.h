#pragma once

#include "app/outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

class Tdm;
struct ProgramSettings;

// "Windows default theme" first, then the style sheets (*.qss) of the folder by name; only the first entry
// when the folder is missing or cannot be read.
QStringList FillThemeList(const QString &folder);

// The languages of the settings window: the caption and the LANG value.
struct LanguageEntry
{
    QString caption;
    QString value;
};
QList<LanguageEntry> LanguageEntries();

// Saves the settings window: the settings row first (a database error is the outcome's problem, and then
// kolvexana.ini is not written), then THEME and LANG of kolvexana.ini. False when the ini file cannot be
// written.
Outcome<bool> SaveSettings(Tdm &dm, const ProgramSettings &settings, const QString &theme, const QString &lang);
