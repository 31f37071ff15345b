/*
 * Decides whether the English interface applies and, if so, loads the first English translation
 * file found beside the program, accepting it only when the version text it carries equals the
 * program's version. ChooseLanguage sets the language code as soon as English is chosen, sets the
 * translator only for a file that loaded and matched, and sets the warning when a loaded file's
 * version differs. TranslationVersion reads that version text from a loaded translator.
 */
#include "app/language.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString TranslationVersion(const QTranslator &translator)
{
    // A file without this entry yields an empty string, which never equals a non-empty program
    // version.
    return translator.translate("Version", "program version");
}

LanguageChoice ChooseLanguage(const QString &setting, const QLocale &uiLanguage, const QLocale &userLocale,
                              const QString &programFolder, const QString &programVersion)
{
    LanguageChoice choice;
    // An empty choice, with no code, translator or warning, keeps the built-in texts.
    if (!startup::chooseEnglish(setting, uiLanguage, userLocale))
        return choice;
    // The English code-list tables are used even when the interface texts cannot be loaded.
    choice.languageCode = QStringLiteral("ENU");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDir folder(programFolder);
    // A missing file or one that fails to load moves on to the next suffix. The first file that
    // does load decides the outcome, so a version mismatch ends the search instead of trying the
    // next suffix.
    for (const char *suffix : {"ENU", "en-US", "en"}) {
        const QString file = folder.filePath(QStringLiteral("kolvexana_%1.qm").arg(QLatin1String(suffix)));
        if (!QFileInfo::exists(file))
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file))
            continue;
        const QString moduleVersion = TranslationVersion(*translator);
        // On a mismatch the warning names "English (United States)" and both versions, and no
        // translator is kept.
        if (moduleVersion != programVersion) {
            choice.warning =
                QStringLiteral("The resource module for the current language (%1) appears to be out of sync with the "
                               "application.\n\nApplication version: %2\nResource module version: %3\n\nThe default "
                               "language will be used instead.")
                    .arg(QLocale::languageToString(english.language()) + QStringLiteral(" (") +
                             QLocale::territoryToString(english.territory()) + QLatin1Char(')'),
                         programVersion, moduleVersion);
            return choice;
        }
        choice.translator = std::move(translator);
        return choice;
    }
    // No file loaded: the English code stands without a translator or a warning.
    return choice;
}
