#pragma once

#include <QString>

// A plain INI file read and written by the private-profile rules: sections and keys compare without
// regard to case, values are trimmed, lines that are neither a section, a key=value pair nor a comment
// are ignored. Values are read fresh from the file on every call.
class IniFile
{
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    // The value, or def when the file, the section or the key is missing.
    QString read(const QString &section, const QString &key, const QString &def = {}) const;
    // Writes (creating the file or section when needed) and flushes; false when the file can't be written.
    bool write(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};
