#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace datagen {

// A ';'-separated UTF-8 file with a header line. Fields may be quoted with '"' ("" inside a quoted field
// is one quote); a record never spans lines.
struct CsvTable
{
    QString path;
    QStringList header;
    QList<QStringList> rows;

    // Index of a header column, -1 when absent.
    int column(const QString &name) const { return header.indexOf(name); }
};

namespace csvdetail {

// Splits one line; returns false when a quoted field is not closed.
inline bool splitLine(const QString &line, QStringList &fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return !quoted;
}

} // namespace csvdetail

// Reads the file into table. Returns an empty string on success, otherwise the error (file, line).
inline QString readCsv(const QString &path, CsvTable &table)
{
    table = CsvTable{path, {}, {}};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QStringList fields;
    int number = 0;
    for (QString line : lines) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (!csvdetail::splitLine(line, fields))
            return QStringLiteral("%1:%2: unclosed quote").arg(path).arg(number);
        if (table.header.isEmpty()) {
            table.header = fields;
            continue;
        }
        if (fields.size() != table.header.size())
            return QStringLiteral("%1:%2: %3 fields, the header has %4")
                .arg(path)
                .arg(number)
                .arg(fields.size())
                .arg(table.header.size());
        table.rows << fields;
    }
    if (table.header.isEmpty())
        return QStringLiteral("%1: no header line").arg(path);
    return {};
}

} // namespace datagen
