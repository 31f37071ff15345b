/*
 * Applies a named theme and remembers the last one applied: a file of that name in the theme
 * folder gives a style sheet over the Fusion style, and the native theme name without a file
 * clears the sheet.
 */
#include "app/theme.h"

#include "app/appearance.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyleFactory>

namespace {
QString g_themeName;
}

QString ThemeName()
{
    return g_themeName;
}

bool ApplyTheme(const QString &name)
{
    const QString file = appearance::ThemeFolder() + name;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return false;
    // Without a file only the native theme name succeeds; any other name returns false and leaves
    // the style and g_themeName unchanged.
    if (!QFileInfo::exists(file)) {
        if (name != QLatin1String(appearance::kNativeTheme))
            return false;
        app->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        g_themeName = name;
        return true;
    }
    QString sheet, styleName;
    if (!appearance::LoadThemeFile(file, &sheet, &styleName))
        return false;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app->setStyleSheet(sheet);
    g_themeName = name;
    return true;
}
