#pragma once

#include <QString>

// Activates a theme from the skins folder; "Windows default theme" (the literal) activates the plain
// native look. Returns false when the theme file is missing or not a style sheet.
bool ApplyTheme(const QString &name);
// The theme in use ("" until one was applied).
QString ThemeName();
