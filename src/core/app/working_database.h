#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Where the working data lives when it is not the data root's data.sqlite: a PostgreSQL database named by
// [DATA] DATABASE=postgresql://USER@HOST:PORT/DBNAME[?sslmode=...] in kolvexana.ini. The password never
// comes from the address: KOLVEX_DB_PASSWORD, else the user's ~/.pgpass (read by the client library).
struct ServerDatabase
{
    QString user;
    QString host;
    int port = 5432;
    QString name;
    QString sslmode; // empty: the client library's default

    // The address parsed, or the reason it is refused in *error.
    static std::optional<ServerDatabase> parse(const QString &address, QString *error);
    // The address as written in kolvexana.ini (no password is ever part of it).
    QString address() const;
    // The same server and user with another database name.
    ServerDatabase withName(const QString &otherName) const;
    // Sets up db (a QPSQL connection) for this database and opens it; the error text, or nothing.
    std::optional<QString> open(QSqlDatabase &db) const;
    // Runs one of the server's client programs (pg_dump, pg_restore) on this database with the arguments
    // given after those naming the server and the user: an argument list (never a shell), the password in
    // the environment only. The program's error output when it fails, or nothing.
    std::optional<QString> runClient(const QString &program, const QStringList &arguments) const;
};

// The password of the working database's server from the environment (empty when it is not set).
QString ServerPassword();
