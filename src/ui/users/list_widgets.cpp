/*
 * Builds the shared parts of the list windows: a delegate that marks rows not valid today, the
 * grid setup, the sort, search and valid-only bar, the row selection helpers and the ListDialog
 * base. ListDialog owns a ListModel, which it fills by running the subclass's listQuery on the
 * data module's database. When the bar's changed signal fires, the sort choice is stored in the
 * host's sort memory and the list reloads, keeping the same key selected. Typing in the search
 * field only moves the selection inside the rows already loaded.
 */
#include "users/list_widgets.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

void ValidityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows whose model gives no flag paint normally, because an invalid QVariant converts to
    // false; only flagged rows go through paintOn.
    if (!index.data(ListModel::NotValidTodayRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    paintOn(painter, option, index, selected ? QColor(Qt::yellow) : QColor(111, 255, 186));
}

void SetupListGrid(QTableView *view, ListModel *model)
{
    view->setModel(model);
    view->setItemDelegate(new ValidityDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
}

ListBar::ListBar(const QList<ListColumn> &columns, bool withOnlyValid, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sort = new QComboBox(this);
    // Entry 0 means no ordering, so combo entry i stands for model column i-1.
    m_sort->addItem(tr("Bez usporiadania"));
    for (const ListColumn &c : columns)
        m_sort->addItem(c.caption);
    auto *sortLabel = new QLabel(tr("&Usporiadať podľa:"), this);
    sortLabel->setBuddy(m_sort);
    m_search = new QLineEdit(this);
    auto *searchLabel = new QLabel(tr("&Hľadať text:"), this);
    searchLabel->setBuddy(m_search);
    layout->addWidget(sortLabel);
    layout->addWidget(m_sort);
    layout->addSpacing(12);
    layout->addWidget(searchLabel);
    layout->addWidget(m_search, 1);
    // Only windows that ask for the checkbox get it, and it starts checked, so those lists open
    // filtered.
    if (withOnlyValid) {
        m_onlyValid = new QCheckBox(tr("Len platné"), this);
        m_onlyValid->setChecked(true);
        layout->addSpacing(12);
        layout->addWidget(m_onlyValid);
        connect(m_onlyValid, &QCheckBox::toggled, this, &ListBar::changed);
    }
    // Sort and filter changes re-run the statement, but search text only moves the selection and
    // never re-queries.
    connect(m_sort, &QComboBox::currentIndexChanged, this, &ListBar::changed);
    connect(m_search, &QLineEdit::textEdited, this, &ListBar::searchEdited);
}

int ListBar::sortColumn() const
{
    // An empty or cleared combo reports -1, which is read here as no ordering.
    return qMax(0, m_sort->currentIndex());
}

void ListBar::setSortColumn(int column)
{
    // The signal block stops a restored sort from emitting changed and starting an extra reload;
    // an out-of-range stored value falls back to 0.
    const QSignalBlocker block(m_sort);
    m_sort->setCurrentIndex(column >= 0 && column < m_sort->count() ? column : 0);
}

bool ListBar::onlyValid() const
{
    // False when the bar was built without the checkbox.
    return m_onlyValid && m_onlyValid->isChecked();
}

QString ListBar::searchText() const
{
    return m_search->text();
}

void SelectListRow(QTableView *view, int row)
{
    const int rows = view->model()->rowCount();
    if (rows == 0)
        return;
    // An out-of-range row, including -1 from a failed lookup, falls back to the first row.
    if (row < 0 || row >= rows)
        row = 0;
    const QModelIndex index = view->model()->index(row, 0);
    // Setting the current index together with a whole-row selection emits currentRowChanged, which
    // the preview window listens to.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

int CurrentListRow(const QTableView *view)
{
    // Reads the selection, not the current index; with no selection model or nothing selected the
    // result is -1.
    const QModelIndexList rows = view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

ListDialog::ListDialog(Tdm &dm, ListHost host, int sortKind, int tag, const QList<ListColumn> &columns,
                       bool withOnlyValid, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_host(std::move(host)), m_tag(tag), m_sortKind(sortKind)
{
    m_layout = new QVBoxLayout(this);
    m_bar = new ListBar(columns, withOnlyValid, this);
    m_layout->addWidget(m_bar);
    m_grid = new QTableView(this);
    m_model = new ListModel(this);
    m_model->setToday(m_dm.today());
    SetupListGrid(m_grid, m_model);
    // currentKey is read before reload runs, so the same record stays selected even if its row
    // position changes.
    connect(m_bar, &ListBar::changed, this, [this] {
        if (m_host.sort)
            m_host.sort->StoreSortItemId(m_sortKind, m_tag, m_bar->sortColumn());
        reload(currentKey());
    });
    connect(m_bar, &ListBar::searchEdited, this, [this](const QString &text) {
        const int column = m_bar->sortColumn();
        // With no ordering there is no column to search in, so typing does nothing.
        if (column == 0)
            return;
        const int row = m_model->findPrefix(column - 1, text);
        if (row >= 0)
            SelectListRow(m_grid, row);
    });
}

void ListDialog::addGrid()
{
    m_layout->addWidget(m_grid, 1);
}

void ListDialog::start(const QVariant &key)
{
    // The restore runs under setSortColumn's signal block, so only the reload below runs.
    if (m_host.sort)
        m_bar->setSortColumn(m_host.sort->FindSortItemId(m_sortKind, m_tag));
    reload(key);
}

void ListDialog::reload(const QVariant &key)
{
    ListOptions options;
    options.onlyValid = m_bar->onlyValid();
    options.sortColumn = m_bar->sortColumn();
    // The run's outcome goes to ShowFailure with a read-error title; the resize and selection
    // below still run on whatever rows the model holds.
    ShowFailure(this, tr("Chyba pri čítaní údajov"), m_model->run(m_dm.db(), listQuery(options)));
    m_grid->resizeColumnsToContents();
    // An invalid key selects the first row; a key that is gone also ends on row 0, through
    // SelectListRow's range fallback.
    SelectListRow(m_grid, key.isValid() ? m_model->findRow(keyField(), key) : 0);
}

int ListDialog::currentRow() const
{
    // Returns -1 on an empty model without looking at the selection.
    return m_model->rowCount() == 0 ? -1 : CurrentListRow(m_grid);
}

QVariant ListDialog::currentKey() const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : m_model->value(row, keyField());
}
