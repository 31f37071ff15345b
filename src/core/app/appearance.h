#pragma once

#include <QString>

// Themes are Qt style sheets in the skins folder beside the program; the manifest file beside the
// program switches theming on (version 6) or off (version 5.82) from the next start.
namespace appearance {

inline constexpr const char *kDefaultTheme = "Windows11_Polar_Light.qss";
inline constexpr const char *kNativeTheme = "Windows default theme";

QString ThemeFolder();
// SETTINGS/THEME, default kDefaultTheme.
QString ReadTheme();
bool WriteTheme(const QString &name);

QString ManifestPath();
bool WriteManifest(bool version6);
// True when the manifest asks for version 6 (themes on); a missing or unreadable manifest counts as on.
bool ThemesEnabled();

// The style sheet of a theme file, or nothing when the file is missing or not a style sheet.
// *styleName receives the theme's name from its first comment line ("/* Theme: NAME */").
bool LoadThemeFile(const QString &file, QString *styleSheet, QString *styleName);

} // namespace appearance
