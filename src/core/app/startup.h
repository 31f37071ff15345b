#pragma once

#include <QLocale>
#include <QString>

// Start-up configuration: where kolvexana.ini and the data root live, the language, versions.
namespace startup {

// The folder of the program file.
QString programFolder();
// The shipped empty working database and the code-list and tariff databases (beside the program).
QString shippedFolder();
// kolvexana.ini: the KOLVEX_INI environment variable when set; beside the program when its folder is
// writable; otherwise in the per-user configuration folder.
QString iniPath();
// The data root when kolvexana.ini names none: the program folder, or the per-user data folder when
// the program folder is not writable.
QString defaultDataRoot();
// DATA/PATH (an empty value counts as missing), always ending in a separator.
QString readDataPath();
// SETTINGS/LANG upper-cased.
QString readLanguageSetting();

// Decides the interface language: true for English.
// setting: the LANG value; uiLanguage: the system's interface language; userLocale: the user's locale.
bool chooseEnglish(const QString &setting, const QLocale &uiLanguage, const QLocale &userLocale);

} // namespace startup

// major.minor.release of this program.
QString GetProgramVersion();
// 0 when equal as texts, 1 when a is above b, -1 otherwise (see the component rules in the .cpp).
int CompareVersions(const QString &a, const QString &b);
