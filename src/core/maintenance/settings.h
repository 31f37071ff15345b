#pragma once

#include "app/settings_row.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The program-wide settings (the row verzia, ProgramSettings) as the command line lists and edits them.

// The settings as key=value pairs in the order of the settings window (switches 0 or 1); proxypass shows
// only "set" or "empty". theme and lang come from kolvexana.ini.
QList<std::pair<QString, QString>> SettingsAsText(const ProgramSettings &settings, const QString &theme,
                                                  const QString &lang);
// Changes one setting of verzia from its text (switches take 0 or 1, proxyport an integer, where text
// that is not a number stores 0). proxypass, theme and lang are not handled here. The refusal's text.
std::optional<QString> SetSettingFromText(ProgramSettings &settings, const QString &key, const QString &value);
