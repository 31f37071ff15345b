#pragma once

#include <QLocale>
#include <QString>

// Start-up configuration: where kolvexana.ini and the data root live, the language, versions.
namespace startup {

// The folder of the program file.
QString programFolder();

// Where the program finds its own files and keeps the user's.
struct Locations
{
    QString resources; // shipped/, help/, skins/ and the translations
    QString ini;       // kolvexana.ini (unless KOLVEX_INI names another)
    QString dataRoot;  // the data root when kolvexana.ini names none, ending in a separator
    bool perUser = false;
};
// A portable program (its files beside it in a folder it can write) keeps everything in its folder. An
// installed program (its files in ../share/kolvex, or a folder it cannot write) keeps kolvexana.ini in
// configHome/KOLVEX and the data root in dataHome/kolvex.
Locations decideLocations(const QString &programFolder, bool programFolderWritable, const QString &configHome,
                          const QString &dataHome);
// decideLocations() for this program and user.
Locations locations();
// The folder with shipped/, help/, skins/ and the translations.
QString resourceFolder();
// The shipped empty working database and the code-list and tariff databases.
QString shippedFolder();
// Lays out a new data root with the shipped databases and the folders download/ and zaloha/; never
// overwrites. Returns the error message, empty on success.
QString createDataRoot(const QString &root);
// First start of a program that keeps the user's files per user: creates kolvexana.ini naming the data root
// and the data root itself when kolvexana.ini names none yet. Returns the error message, empty when all is
// in place (or nothing is kept per user).
QString preparePerUserFolders();
// kolvexana.ini: the KOLVEX_INI environment variable when set; beside the program when its folder is
// writable; otherwise in the per-user configuration folder.
QString iniPath();
// The data root when kolvexana.ini names none: the program folder, or the per-user data folder when
// the program folder is not writable.
QString defaultDataRoot();
// DATA/PATH (an empty value counts as missing), always ending in a separator.
QString readDataPath();
// [DATA] DATABASE of kolvexana.ini: the server database of the working data (empty: data.sqlite).
QString readWorkingDatabase();
// Where generated messages are saved by default: the program folder of a portable program, the data
// root of an installed one (whose program folder cannot be written).
QString messageFolder();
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
