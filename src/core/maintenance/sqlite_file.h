#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A private connection to one SQLite file, closed and removed when the object dies. Opening never
// creates a missing file.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path, bool readOnly = true);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // The driver's error when the file could not be opened.
    std::optional<QString> openError() const { return m_error; }
    QSqlDatabase db() const;

    // "ok", or the problems PRAGMA integrity_check reports (at most a few lines), or the error raised.
    QString integrityCheck() const;
    bool hasTable(const QString &table) const;
    bool hasColumn(const QString &table, const QString &column) const;

private:
    QString m_name;
    std::optional<QString> m_error;
};

// The file's first 16 bytes are the SQLite header.
bool HasSqliteHeader(const QByteArray &head);

// Makes a written file and the folder entry that names it durable.
bool SyncFile(const QString &path);
bool SyncFolder(const QString &path);
