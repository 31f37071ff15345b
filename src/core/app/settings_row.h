#pragma once

#include "app/outcome.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <variant>

// The settings row (table verzia) of the working data, typed. The one place that reads and writes it: a
// new setting is a member here, a column added by a schema step, and a line in settingsColumns().
struct ProgramSettings
{
    QString version;                  // verzia: the program version that last upgraded the data
    bool sameDescription = true;      // popis_rovn: a cumulated item keeps a description shared by its sources
    bool differentDescription = true; // popis_rozd: ... and one differing between them
    bool printStripes = true;         // tlac_pruh
    bool enterAsTab = true;           // enter_as_tab
    bool enterInMemo = false;         // enter_in_memo
    bool automaticSum = false;        // aut_suma
    bool proxy = false;               // proxyserver
    QString proxyHost;                // proxyhost
    int proxyPort = 0;                // proxyport
    bool proxyAuth = false;           // proxyauth
    QString proxyUser;                // proxyname
    QString proxyPassword;            // proxypass: the stored (encrypted) text, never the password itself
    bool updateCheck = false;         // aktual: look for updates at start
    bool msParser = false;            // xmlparser
    bool webService = true;           // webservice

    // The row of the working data; the defaults when it has none. A column an old file does not have yet
    // keeps its default; an empty one means no (or 0). Throws SqlError.
    static ProgramSettings read(const QSqlDatabase &db);
    // The same for a window or the command line: a database error fails with its text.
    static Outcome<ProgramSettings> tryRead(const QSqlDatabase &db);
    // Writes every column of settingsColumns() (not the version); empty texts are stored as NULL. Throws
    // SqlError.
    void write(const QSqlDatabase &db) const;
};

// One column of verzia that the settings window and the command line edit, and the member holding it.
struct SettingsColumn
{
    const char *name;
    std::variant<bool ProgramSettings::*, int ProgramSettings::*, QString ProgramSettings::*> member;
};
// In the order of the settings window.
const QList<SettingsColumn> &settingsColumns();

// The version a code-list or tariff database carries in its own verzia table ("" when it has none).
// Throws SqlError.
QString DatabaseContentVersion(const QSqlDatabase &db);
