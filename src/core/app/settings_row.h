#pragma once

#include <QSqlDatabase>
#include <QString>

// The settings row (table verzia) of the working data, typed. The one place that reads it: a new setting
// is a member here, a column added by a schema step, and a line in read().
struct ProgramSettings
{
    QString version;                  // verzia: the program version that last upgraded the data
    bool sameDescription = true;      // popis_rovn: a cumulated item keeps a description shared by its sources
    bool differentDescription = true; // popis_rozd: ... and one differing between them
    bool enterAsTab = true;           // enter_as_tab
    bool enterInMemo = false;         // enter_in_memo
    bool automaticSum = false;        // aut_suma
    bool proxy = false;               // proxyserver
    QString proxyHost;                // proxyhost
    int proxyPort = 0;                // proxyport
    QString proxyUser;                // proxyname
    bool updateCheck = false;         // aktual: look for updates at start
    bool msParser = false;            // xmlparser
    bool webService = true;           // webservice

    // The row of the working data; the defaults when it has none. Throws SqlError.
    static ProgramSettings read(const QSqlDatabase &db);
};

// The version a code-list or tariff database carries in its own verzia table ("" when it has none).
// Throws SqlError.
QString DatabaseContentVersion(const QSqlDatabase &db);
