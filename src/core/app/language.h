#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

// The interface language chosen at start.
struct LanguageChoice
{
    QString languageCode;                    // "ENU" for the English interface, empty for Slovak
    std::unique_ptr<QTranslator> translator; // the English texts, when they could be put in force
    QString warning;                         // a warning to show (module out of sync), or empty
};

// Chooses the language from the LANG setting and the system's locales and loads the English texts
// from the translation file beside the program (kolvexana_ENU.qm, kolvexana_en-US.qm or kolvexana_en.qm,
// the first that exists). The file must carry the program's version, else the built-in texts stay.
LanguageChoice ChooseLanguage(const QString &setting, const QLocale &uiLanguage, const QLocale &userLocale,
                              const QString &programFolder, const QString &programVersion);

// The version text a translation file carries.
QString TranslationVersion(const QTranslator &translator);
