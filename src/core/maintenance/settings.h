#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

// The program-wide settings row verzia, as the settings window and the command line edit it.
struct SettingsRecord
{
    int popis_rovn = 1;
    int popis_rozd = 1;
    int tlac_pruh = 1;
    int enter_as_tab = 1;
    int enter_in_memo = 0;
    int aut_suma = 0;
    int proxyserver = 0;
    QString proxyhost;
    int proxyport = 0;
    int proxyauth = 0;
    QString proxyname;
    QString proxypass; // the stored (encrypted) text, never the password itself
    int aktual = 0;
    int xmlparser = 0;
    int webservice = 1;
};

// Reads verzia (the first row; the defaults above when there is none). Raises SqlError.
SettingsRecord ReadProgramSettings(const QSqlDatabase &db);
// Writes every column of verzia; empty texts are stored as NULL. Raises SqlError.
void WriteProgramSettings(const QSqlDatabase &db, const SettingsRecord &settings);

// The settings as key=value pairs in the order of the settings window; proxypass shows only "set" or
// "empty". theme and lang come from kolvexana.ini.
QList<std::pair<QString, QString>> SettingsAsText(const SettingsRecord &settings, const QString &theme,
                                                  const QString &lang);
// Changes one setting of verzia from its text (switches take 0 or 1, proxyport an integer, where text
// that is not a number stores 0). proxypass, theme and lang are not handled here. The refusal's text.
std::optional<QString> SetSettingFromText(SettingsRecord &settings, const QString &key, const QString &value);
