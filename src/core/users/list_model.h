#pragma once

#include "app/outcome.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

// How a grid column shows its value.
enum class ColumnKind {
    Text,
    Integer,  // right-aligned whole number as stored
    Date,     // d.M.yyyy
    Quantity, // ",0;,-0;0": whole number with thousands separators
    Rate,     // ",0.000;,-0.000;0": three decimals with thousands separators
    Priority, // a user's priority 1-3 with its meaning
    YesNo,    // 0/1 as "nie"/"áno"
};

struct ListColumn
{
    QString caption;
    QString field;
    ColumnKind kind = ColumnKind::Text;
};

// A statement and its bound values.
struct ListQuery
{
    QString sql;
    QVariantMap binds;
};

// The read-only grid model of the list windows: the chosen columns of a result set, formatted, with the
// rows that are not valid today marked for the row colours.
class ListModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    // Data role: true when the row is not valid today (drawn light green, yellow when selected).
    static constexpr int NotValidTodayRole = Qt::UserRole + 1;

    explicit ListModel(QObject *parent = nullptr);

    // The columns to show and the two fields that carry the row's validity.
    void setColumns(const QList<ListColumn> &columns, const QString &fromField = QStringLiteral("platnostod"),
                    const QString &toField = QStringLiteral("platnostdo"));
    const QList<ListColumn> &columns() const { return m_columns; }
    void setToday(const QDate &today) { m_today = today; }

    // Runs the statement and fetches all rows; a database error is the result's problem.
    Result run(const QSqlDatabase &db, const ListQuery &query);

    // The row as a record of the whole result set (use this, not record(row), which reads the shown columns).
    QSqlRecord rowRecord(int row) const;
    // The row's value of a field of the result set.
    QVariant value(int row, const QString &field) const;
    // The first row whose value of `field` equals `value`, or -1.
    int findRow(const QString &field, const QVariant &value) const;
    // The first row whose shown text in `column` begins with `text`, ignoring case, or -1.
    int findPrefix(int column, const QString &text) const;
    bool notValidToday(int row) const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString shown(int row, int column) const;

    QList<ListColumn> m_columns;
    QString m_fromField;
    QString m_toField;
    QDate m_today;
};

// Formats a grid value as its column kind shows it.
QString FormatListValue(const QVariant &value, ColumnKind kind);
