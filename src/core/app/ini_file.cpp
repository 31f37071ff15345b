/*
 * Reads and writes single keys of an INI file by scanning its lines on each call, with no cache.
 * readLines decodes and splits the file, and isSection and isKey classify each trimmed line. read
 * and write share that classification, so both see the same sections, keys and comments.
 */
#include "app/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString &path, bool *exists = nullptr)
{
    QFile f(path);
    if (exists)
        *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    QString text = QString::fromUtf8(data);
    // Text that is not valid UTF-8 is decoded as Latin-1 instead; a file that really contains
    // U+FFFD takes this path too.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF is replaced first, then a lone CR, so "a\r\nb" gives two lines, not three.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

bool isSection(const QString &trimmed, QString *name)
{
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    // Text after ']' is ignored; "[]" gives an empty name.
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool isKey(const QString &trimmed, QString *key, QString *value)
{
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return false;
    const int eq = trimmed.indexOf(QLatin1Char('='));
    // Rejects lines with no '=' and lines that start with one.
    if (eq <= 0)
        return false;
    *key = trimmed.left(eq).trimmed();
    *value = trimmed.mid(eq + 1).trimmed();
    // One pair of surrounding quotes is removed: KEY = "a b" yields a b.
    if (value->size() >= 2 && value->startsWith(QLatin1Char('"')) && value->endsWith(QLatin1Char('"')))
        *value = value->mid(1, value->size() - 2);
    return !key->isEmpty();
}

} // namespace

QString IniFile::read(const QString &section, const QString &key, const QString &def) const
{
    bool inSection = false;
    for (const QString &line : readLines(m_path)) {
        const QString trimmed = line.trimmed();
        QString name, k, v;
        if (isSection(trimmed, &name)) {
            // Each header of the wanted section switches the scan on again, so repeated blocks are
            // all searched; the first match wins.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        } else if (inSection && isKey(trimmed, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return def;
}

bool IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    QStringList lines = readLines(m_path);
    // Trailing blank lines are dropped so that an appended section or entry is not separated from
    // the rest.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;
    int sectionLine = -1;
    int insertAt = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString trimmed = lines.at(i).trimmed();
        QString name, k, v;
        if (isSection(trimmed, &name)) {
            // Only the first block of the section is updated; the scan stops at the next header.
            if (sectionLine >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                insertAt = i + 1;
            }
        } else if (sectionLine >= 0) {
            if (isKey(trimmed, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
            } else if (!trimmed.isEmpty()) {
                // A new key goes after the last non-empty line of the section, ahead of any blank
                // lines before the next header.
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            // A missing section is appended at the end of the file.
            lines << QStringLiteral("[%1]").arg(section) << entry;
        } else {
            lines.insert(insertAt, entry);
        }
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Written as UTF-8 with CRLF line ends; QSaveFile swaps in the new file only on commit.
    f.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    return f.commit();
}
