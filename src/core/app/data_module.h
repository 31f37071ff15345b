#pragma once

#include "app/session.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The data module: the three database connections of one data root and the session.
// Connection names are unique per instance so that several data modules can live side by side.
class Tdm
{
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Sets the data root (the folder that holds data/, download/ and zaloha/); ends with a separator.
    void setDataPath(const QString &dataPath);
    QString dataPath() const { return m_dataPath; }
    QString dataFile(const QString &name) const; // dataPath + "data/" + name

    // Connects each of kolvexanadb, kolvexanacis, kolvexanacs that is not connected, in this order.
    // Returns the error text of the first failure, or nothing when all three are connected.
    std::optional<QString> connectDatabases();
    void closeDatabases();
    // Opens this (unconnected) module on other's data root with other's session, clock and language:
    // the connections of a worker thread. The error text of the first failure, or nothing.
    std::optional<QString> connectLike(const Tdm &other);
    bool connected() const;

    // The working data on a server ([DATA] DATABASE= of kolvexana.ini, postgresql://...), set before the
    // module connects; empty for the data root's data.sqlite. The code lists and the tariff stay in the data
    // root in either case. A worker's module (connectLike) takes its model's.
    void setWorkingDatabase(const QString &address) { m_workingDatabase = address; }
    QString workingDatabase() const { return m_workingDatabase; }
    bool workingDataOnServer() const { return !m_workingDatabase.isEmpty(); }

    QSqlDatabase db() const;  // kolvexanadb: data.sqlite
    QSqlDatabase cis() const; // kolvexanacis: cis.sqlite
    QSqlDatabase cs() const;  // kolvexanacs: cs.sqlite

    // The session ("ident"); starts as nobody.
    Tident ident;

    // The clock; tests replace it.
    QDate today() const { return now().date(); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // "ENU" when the English interface (and code-list tables) are in use, empty for Slovak.
    QString languageCode;

private:
    QString m_prefix;
    QString m_dataPath;
    QString m_workingDatabase;
    std::function<QDateTime()> m_clock;
};
