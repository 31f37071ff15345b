/*
 * Builds SQL from column descriptions: a table with an autoincrement key and its indexes, one
 * prepared INSERT reused for every row, conversion of source text into column values, and a check
 * for plain identifiers. The helpers that run SQL return an empty string on success or an error
 * text. createTable stops at the first failing statement and insertRows at the first failing row.
 * Names are pasted into the SQL text, while values go through bound parameters.
 */
#include "tables.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace datagen {

QString execSql(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return QStringLiteral("%1\n%2").arg(q.lastError().text(), sql);
    return {};
}

QString createTable(QSqlDatabase &db, const QString &table, const QString &key, const std::vector<Column> &columns,
                    const std::vector<TableIndex> &indexes)
{
    // The key always comes first; e.g. key idcs with one column a TEXT gives "idcs INTEGER PRIMARY
    // KEY AUTOINCREMENT, a TEXT".
    QStringList defs{key + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column &c : columns)
        defs << c.name + QLatin1Char(' ') + c.type;
    QString error = execSql(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
    for (const TableIndex &index : indexes) {
        // Once a statement fails, no further index is tried and that first error is returned.
        if (!error.isEmpty())
            break;
        // %1 is used twice, so the index is named table_name; e.g. table cs2020 with index k gives
        // "CREATE INDEX cs2020_k ON cs2020(...)".
        error = execSql(db, QStringLiteral("CREATE INDEX %1_%2 ON %1(%3)").arg(table, index.name, index.columns));
    }
    return error;
}

QString insertRows(QSqlDatabase &db, const QString &table, const std::vector<Column> &columns,
                   const std::vector<std::vector<QVariant>> &rows)
{
    QStringList names;
    QStringList marks;
    for (const Column &c : columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // The statement is prepared once, and only the bound values change from row to row.
    if (!q.prepare(sql))
        return QStringLiteral("%1\n%2").arg(q.lastError().text(), sql);
    for (const auto &row : rows) {
        // Values bind by position, so each row must follow the order of `columns`.
        for (qsizetype i = 0; i < qsizetype(row.size()); ++i)
            q.bindValue(int(i), row[size_t(i)]);
        // The first failing row ends the insert; the rows before it have already been executed.
        if (!q.exec())
            return QStringLiteral("%1: %2").arg(table, q.lastError().text());
    }
    return {};
}

bool toColumnValue(const Column &column, const QString &text, QVariant &value)
{
    const QString t = text.trimmed();
    // Blank or whitespace-only text becomes a null QVariant and counts as valid, whatever the
    // type.
    if (t.isEmpty()) {
        value = QVariant();
        return true;
    }
    bool ok = true;
    // Types are matched exactly; any other type, such as TEXT or VARCHAR(8), keeps the trimmed
    // text.
    if (column.type == QLatin1String("INTEGER"))
        value = t.toInt(&ok);
    else if (column.type == QLatin1String("NUMERIC"))
        value = t.toDouble(&ok);
    else if (column.type == QLatin1String("DATE"))
        ok = t.size() == 10 && QDate::fromString(t, Qt::ISODate).isValid(), value = t;
    else
        value = t;
    return ok;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // isLetter alone would admit letters such as é, so letters are limited to code points
        // below 128.
        if (!(c.isDigit() || c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter())))
            return false;
    }
    return true;
}

} // namespace datagen
