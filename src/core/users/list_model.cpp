/*
 * Backs the read-only grids of the list windows with a Qt SQL query model whose visible columns
 * come from a separate ListColumn list rather than from the result set. setColumns fixes which
 * result fields are shown and which two fields carry validity, and run executes a bound statement
 * and loads every row. data, headerData and findPrefix go through shown, which formats a field by
 * its column kind with FormatListValue. value, findRow and rowRecord read raw fields of the whole
 * result set by name, whichever columns are visible.
 */
#include "users/list_model.h"

#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "users/validity.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// m_today starts as the clock's date; setToday replaces it, so the validity marking follows the
// caller's working date.
ListModel::ListModel(QObject *parent) : QSqlQueryModel(parent), m_today(QDate::currentDate()) {}

void ListModel::setColumns(const QList<ListColumn> &columns, const QString &fromField, const QString &toField)
{
    // The reset brackets the change because columnCount, data and headerData all depend on
    // m_columns, so attached views must re-read everything.
    beginResetModel();
    m_columns = columns;
    m_fromField = fromField;
    m_toField = toField;
    endResetModel();
}

Result ListModel::run(const QSqlDatabase &db, const ListQuery &query)
{
    return sqlBoundary([&]() -> Result {
        QSqlQuery q(db);
        prepareOrThrow(q, query.sql);
        for (auto it = query.binds.cbegin(); it != query.binds.cend(); ++it)
            q.bindValue(it.key(), it.value());
        execOrThrow(q);
        // The model keeps its own error state apart from the query's, so it is checked again after
        // handing the executed query over.
        setQuery(std::move(q));
        if (lastError().isValid())
            throw SqlError(lastError().text());
        // All rows are loaded here so that rowCount, findRow and findPrefix cover the whole result
        // and not just the first batch the base model fetches.
        while (canFetchMore())
            fetchMore();
        return Done{};
    });
}

QSqlRecord ListModel::rowRecord(int row) const
{
    // record() carries every field of the result set, and each value is read from the base model
    // at result column i, bypassing this class's data(), which maps grid columns onto m_columns.
    QSqlRecord rec = record();
    for (int i = 0; i < rec.count(); ++i)
        rec.setValue(i, QSqlQueryModel::data(createIndex(row, i), Qt::EditRole));
    return rec;
}

QVariant ListModel::value(int row, const QString &field) const
{
    // A field missing from the result gives a null QVariant, which findRow never matches a
    // non-null value against.
    const int i = record().indexOf(field);
    return i < 0 ? QVariant() : QSqlQueryModel::data(createIndex(row, i), Qt::EditRole);
}

int ListModel::findRow(const QString &field, const QVariant &value) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (this->value(r, field) == value)
            return r;
    return -1;
}

int ListModel::findPrefix(int column, const QString &text) const
{
    // The column indexes m_columns, not the result set, and the match uses the formatted text, so
    // a Priority value 2 shown as "2 - Odosielateľ" is found by the prefix "2 -".
    if (column < 0 || column >= m_columns.size())
        return -1;
    for (int r = 0; r < rowCount(); ++r)
        if (shown(r, column).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

bool ListModel::notValidToday(int row) const
{
    // Negates IsValidOn for the row's two validity fields against m_today rather than the clock.
    return !IsValidOn(dateFromSql(value(row, m_fromField)), dateFromSql(value(row, m_toField)), m_today);
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString ListModel::shown(int row, int column) const
{
    return FormatListValue(value(row, m_columns[column].field), m_columns[column].kind);
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Indexes past m_columns, which can still reach here from the base model's wider result, yield
    // nothing.
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const ListColumn &c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return shown(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Text, Date, Priority and YesNo are left-aligned; Integer, Quantity and Rate are
        // right-aligned.
        return c.kind == ColumnKind::Text || c.kind == ColumnKind::Date || c.kind == ColumnKind::Priority ||
                       c.kind == ColumnKind::YesNo
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case NotValidTodayRole:
        return notValidToday(index.row());
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from m_columns; every other orientation or role falls
    // back to the base model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QSqlQueryModel::headerData(section, orientation, role);
}

QString FormatListValue(const QVariant &value, ColumnKind kind)
{
    // YesNo is exempt because a null converts to 0 and so shows "nie".
    if (value.isNull() && kind != ColumnKind::YesNo)
        return {};
    QLocale locale;
    // A default QLocale follows the application's default locale, so decimal and group separators
    // follow it too.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    switch (kind) {
    case ColumnKind::Text:
        return value.toString();
    case ColumnKind::Integer:
        return QString::number(value.toLongLong());
    case ColumnKind::Date: {
        const QDate d = dateFromSql(value);
        return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : value.toString();
    }
    case ColumnKind::Quantity:
        // 'f' with 0 decimals rounds, so 1234.6 becomes 1235 with the locale's group separator;
        // Rate keeps three decimals, 1.5 becomes 1.500.
        return locale.toString(value.toDouble(), 'f', 0);
    case ColumnKind::Rate:
        return locale.toString(value.toDouble(), 'f', 3);
    case ColumnKind::Priority: {
        static const char *const meanings[] = {QT_TRANSLATE_NOOP("ListModel", "Superpoužívateľ"),
                                               QT_TRANSLATE_NOOP("ListModel", "Odosielateľ"),
                                               QT_TRANSLATE_NOOP("ListModel", "Zapisovateľ")};
        const qlonglong n = value.toLongLong();
        // Anything outside 1-3 shows only the number, e.g. 4 gives "4".
        if (n < 1 || n > 3)
            return QString::number(n);
        return QString::number(n) + QStringLiteral(" - ") + QCoreApplication::translate("ListModel", meanings[n - 1]);
    }
    case ColumnKind::YesNo:
        return value.toLongLong() != 0 ? QCoreApplication::translate("ListModel", "áno")
                                       : QCoreApplication::translate("ListModel", "nie");
    }
    // Reached only by a kind value outside the enumerators.
    return value.toString();
}
