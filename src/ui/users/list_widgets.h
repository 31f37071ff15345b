#pragma once

#include "app/window_fit.h"
#include "users/code_lists.h"
#include "users/list_host.h"
#include "users/list_model.h"

#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QVBoxLayout;
class Tdm;

// Paints the rows that are not valid today black on light green, or on yellow when selected.
class ValidityDelegate : public MarkedRowDelegate
{
    Q_OBJECT
public:
    using MarkedRowDelegate::MarkedRowDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A read-only grid over a ListModel: whole-row selection, one selected row, the row colours.
void SetupListGrid(QTableView *view, ListModel *model);

// The top bar of the list windows: "&Usporiadať podľa:", "&Hľadať text:" and "Len platné".
class ListBar : public QWidget
{
    Q_OBJECT
public:
    ListBar(const QList<ListColumn> &columns, bool withOnlyValid, QWidget *parent = nullptr);
    int sortColumn() const; // 0 = "Bez usporiadania"
    void setSortColumn(int column);
    bool onlyValid() const;
    QString searchText() const;

signals:
    void changed();                         // sort or filter changed: re-run the statement
    void searchEdited(const QString &text); // move to the first matching row

private:
    QComboBox *m_sort;
    QLineEdit *m_search;
    QCheckBox *m_onlyValid = nullptr;
};

// Selects `row` (or the first row when it is -1 and there are rows) and scrolls to it.
void SelectListRow(QTableView *view, int row);
// The selected row, or -1.
int CurrentListRow(const QTableView *view);

// The common body of the list windows (code-list, selection and assignment): the top bar, the grid over
// the window's statement, the sort memory, the search and the re-run that keeps the current row.
class ListDialog : public QDialog
{
    Q_OBJECT
public:
    QTableView *grid() const { return m_grid; }
    ListModel *model() const { return m_model; }

protected:
    // sortKind and tag address the window's entry in the sort memory.
    ListDialog(Tdm &dm, ListHost host, int sortKind, int tag, const QList<ListColumn> &columns, bool withOnlyValid,
               QWidget *parent);
    // Call after the constructor of the window has laid out its parts: restores the sort and runs.
    void start(const QVariant &key = {});
    virtual ListQuery listQuery(const ListOptions &options) const = 0;
    virtual QString keyField() const = 0;
    // Re-runs the statement and moves to the row of `key` (the first row when it is gone).
    void reload(const QVariant &key = {});
    QVariant currentKey() const;
    int currentRow() const;
    // Places the grid in the window's layout (after whatever the window put between bar and grid).
    void addGrid();

    Tdm &m_dm;
    ListHost m_host;
    int m_tag;
    QVBoxLayout *m_layout;
    ListBar *m_bar;
    QTableView *m_grid;
    ListModel *m_model;

private:
    int m_sortKind;
};
