/*
 * Shows the customs tariff one year per tab in a read-only grid, with lookup by code as it is
 * typed, a name search whose hits are stepped through, and a hierarchy pane for the current line.
 * In free mode the current line can be added to the local tariff; in pick mode the dialog returns
 * the chosen code instead. Opening a tab reloads the model and ends any name search, and each
 * change of current row refreshes the hierarchy and the add bar. A second dialog lists the
 * measurement units with the line's unit highlighted.
 */
#include "codelists/tariff_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/local_tariff.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column order of TariffModel; ColumnCount is the number of columns, and the default cases in data
// and headerData stand for ColumnUnit.
enum Column { ColumnCode, ColumnLine, ColumnText, ColumnUnit, ColumnCount };

QTableView *readOnlyGrid(QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed row height from the font plus six pixels, instead of sizing each row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    return grid;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TariffModel

void TariffModel::setRows(QList<TariffRow> rows)
{
    // A full reset drops the views' current index and selection, which openTab then sets again
    // through moveTo.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TariffModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TariffModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TariffModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that outlived a change of rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TariffRow &r = m_rows[index.row()];
    // Only the unit column is centred; roles other than display give nothing.
    if (role == Qt::TextAlignmentRole && index.column() == ColumnUnit)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColumnCode:
        return r.displayedCode();
    case ColumnLine:
        return r.cisrcs;
    case ColumnText:
        return r.nazpolcs;
    default:
        return r.mj;
    }
}

QVariant TariffModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColumnCode:
        return tr("Č.položky CS");
    case ColumnLine:
        return tr("Riadok");
    case ColumnText:
        return tr("Názov položky CS");
    default:
        return tr("Merná jednotka");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tcs_f

Tcs_f::Tcs_f(Tdm &dm, int mode, int year, const QString &polcsin, std::function<bool()> checkRight, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_mode(mode), m_checkRight(std::move(checkRight))
{
    setObjectName(QStringLiteral("Tcs_f"));
    setWindowTitle(tr("Colný sadzobník"));
    // Free mode is a normal top-level window with minimise and maximise; pick mode keeps the
    // dialog frame.
    if (m_mode == ModeFree)
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1120, 660);

    m_code = new QLineEdit(this);
    m_code->setMaxLength(8);
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), m_code));
    m_code->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    auto *codeLabel = new QLabel(tr("&Hľadať položku CS podľa čísla:"), this);
    codeLabel->setBuddy(m_code);
    m_name = new QLineEdit(this);
    m_name->setMinimumWidth(240);
    auto *nameLabel = new QLabel(tr("Hľadať položku CS podľa &názvu:"), this);
    nameLabel->setBuddy(m_name);
    m_search = new QPushButton(tr("Vyhľadať"), this);
    m_previous = new QPushButton(tr("Predchádzajúci záznam"), this);
    m_next = new QPushButton(tr("Nasledujúci záznam"), this);
    m_add = new QPushButton(tr("&Pridať do lokálneho CS"), this);
    m_as = new QLabel(tr("ako"), this);
    m_description = new QLineEdit(this);
    m_description->setMaxLength(255);
    for (QPushButton *b : {m_search, m_previous, m_next, m_add})
        b->setAutoDefault(false);
    // in free mode the grid does not jump when the add bar comes and goes
    for (QWidget *w : std::initializer_list<QWidget *>{m_add, m_as, m_description}) {
        QSizePolicy policy = w->sizePolicy();
        // The add bar never shows in pick mode, so there it gives up its space when hidden.
        policy.setRetainSizeWhenHidden(m_mode == ModeFree);
        w->setSizePolicy(policy);
    }

    auto *searchBar = new QHBoxLayout;
    searchBar->addWidget(codeLabel);
    searchBar->addWidget(m_code);
    searchBar->addSpacing(12);
    searchBar->addWidget(nameLabel);
    searchBar->addWidget(m_name, 1);
    searchBar->addWidget(m_search);
    searchBar->addWidget(m_previous);
    searchBar->addWidget(m_next);
    auto *addBar = new QHBoxLayout;
    addBar->addWidget(m_add);
    addBar->addWidget(m_as);
    addBar->addWidget(m_description, 1);

    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    m_model = new TariffModel(this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    // The line number column is hidden; the rows still carry cisrcs for the hierarchy and for
    // finding search hits.
    m_grid->setColumnHidden(ColumnLine, true);
    // at least the captions' widths
    for (const auto &[column, width] :
         {std::pair(ColumnCode, 75), std::pair(ColumnText, 243), std::pair(ColumnUnit, 98)})
        m_grid->setColumnWidth(column, qMax(width, m_grid->horizontalHeader()->sectionSizeHint(column)));
    m_grid->horizontalHeader()->setSectionResizeMode(ColumnText, QHeaderView::Stretch);
    // Pick mode selects whole rows since a row is the choice; free mode selects single cells, and
    // its unit menu opens only on the unit column.
    m_grid->setSelectionBehavior(m_mode == ModePick ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Enter in the grid so that pick mode can choose the current line.
    m_grid->installEventFilter(this);

    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_hierarchy = new QPlainTextEdit(lower);
    m_hierarchy->setReadOnly(true);
    auto *hierarchyLabel = new QLabel(tr("Hierarchia položky CS:"), lower);
    hierarchyLabel->setBuddy(m_hierarchy);
    lowerLayout->addWidget(hierarchyLabel);
    lowerLayout->addWidget(m_hierarchy);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_grid);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchBar);
    layout->addLayout(addBar);
    layout->addWidget(m_tabs);
    layout->addWidget(splitter, 1);

    // Showing: the stepping buttons hidden until a name search finds something; the tab of the year.
    m_previous->hide();
    m_next->hide();
    // When the years fail to load the error is shown and m_years stays empty: no tabs, and
    // tableOfTab gives an empty name.
    if (const Outcome<Tcs_roky> years = CodeListAccess(m_dm).tariffYears();
        ShowFailure(this, tr("Chyba pri otvorení colného sadzobníka"), years))
        m_years = years.value();
    for (const Tcs_rok &y : m_years)
        m_tabs->addTab(QString::number(y.rok));
    const int tab = TabForYear(m_years, year);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(tab);
    }
    // The first load locates polcsin; when it is not found the grid starts on the first row.
    openTab(tab, polcsin.trimmed());

    // Switching years keeps the same code: the current line's cpolcsr is looked up in the new
    // year's table.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        const TariffRow *line = currentLine();
        openTab(index, line ? line->cpolcsr : QString());
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tcs_f::currentChanged);
    // Each edit of the code jumps to the matching row; a code that matches nothing leaves the grid
    // where it was.
    connect(m_code, &QLineEdit::textChanged, this,
            [this](const QString &text) { moveTo(FindTariffCode(m_model->rows(), text)); });
    connect(m_name, &QLineEdit::returnPressed, this, &Tcs_f::searchName);
    connect(m_search, &QPushButton::clicked, this, &Tcs_f::searchName);
    connect(m_previous, &QPushButton::clicked, this, [this] { stepHit(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { stepHit(1); });
    connect(m_add, &QPushButton::clicked, this, &Tcs_f::addToLocal);
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_mode == ModePick)
            pick();
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_grid->indexAt(pos);
        // Free mode opens the menu only on the unit column, pick mode on any cell; a line without
        // a unit gets no menu.
        if (!index.isValid() || (index.column() != ColumnUnit && m_mode != ModePick))
            return;
        m_grid->setCurrentIndex(index);
        const TariffRow *line = currentLine();
        if (!line || line->mj.trimmed().isEmpty())
            return;
        QMenu menu(this);
        connect(menu.addAction(tr("Merná jednotka...")), &QAction::triggered, this, &Tcs_f::showUnit);
        menu.exec(m_grid->viewport()->mapToGlobal(pos));
    });
    // The row chosen by openTab was set before the currentRowChanged connection existed, so the
    // hierarchy and add bar are set here once.
    currentChanged();
}

Tcs_f::~Tcs_f() = default;

QString Tcs_f::tableOfTab(int index) const
{
    // An index outside the loaded years gives an empty table name.
    return index >= 0 && index < m_years.size() ? m_years[index].tab : QString();
}

void Tcs_f::openTab(int index, const QString &locate)
{
    endNameSearch();
    QList<TariffRow> rows;
    // A negative index, as with no tabs, loads nothing and leaves the grid empty.
    if (index >= 0) {
        const Outcome<QList<TariffRow>> loaded = LoadTariffTable(m_dm.cs(), tableOfTab(index));
        if (ShowFailure(this, tr("Chyba pri otvorení colného sadzobníka"), loaded))
            rows = loaded.value();
    }
    m_model->setRows(std::move(rows));
    // Falls back to the first row when locate is empty or not found; an empty table leaves no
    // current row.
    if (!moveTo(FindTariffCode(m_model->rows(), locate)))
        moveTo(m_model->rows().isEmpty() ? -1 : 0);
}

bool Tcs_f::moveTo(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return false; // the grid stays where it was
    // Keeps the column the user was in, so stepping between rows in free mode stays on the unit
    // cell, for example; with no current cell the text column is used.
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : int(ColumnText);
    const QModelIndex index = m_model->index(row, column);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

const TariffRow *Tcs_f::currentLine() const
{
    const int row = m_grid->currentIndex().row();
    // Null when the grid has no current row.
    return row >= 0 && row < m_model->rows().size() ? &m_model->rows()[row] : nullptr;
}

void Tcs_f::currentChanged()
{
    const TariffRow *line = currentLine();
    // Cleared first, so with no current line the pane stays empty.
    m_hierarchy->clear();
    if (line) {
        const Outcome<QStringList> box =
            TariffHierarchy(m_dm.cs(), tableOfTab(m_tabs->currentIndex()), line->cpolcsr, line->cisrcs);
        // A failed lookup puts its error lines into the pane instead of a message box.
        m_hierarchy->setPlainText(box ? box.value().join(QLatin1Char('\n')) : ErrorLines(box.problems()));
        m_hierarchy->moveCursor(QTextCursor::Start);
    }
    // The add bar shows only in free mode and only when CanAddToLocalTariff accepts the login
    // state and the displayed code.
    const bool canAdd =
        m_mode == ModeFree && CanAddToLocalTariff(m_dm.ident.loggedIn(), line ? line->displayedCode() : QString());
    for (QWidget *w :
         {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_as), static_cast<QWidget *>(m_description)})
        w->setVisible(canAdd);
}

void Tcs_f::endNameSearch()
{
    m_hits.clear();
    m_hit = -1;
    m_previous->hide();
    m_next->hide();
}

void Tcs_f::searchName()
{
    // An empty name keeps the current hits and stepping buttons as they are.
    if (m_name->text().trimmed().isEmpty())
        return;
    // The previous search ends before the query, so a failed query leaves no old hits behind.
    endNameSearch();
    const Outcome<QList<TariffRow>> found =
        SearchTariffNames(m_dm.cs(), tableOfTab(m_tabs->currentIndex()), m_name->text());
    if (!ShowFailure(this, tr("Chyba pri hľadaní v colnom sadzobníku"), found))
        return;
    m_hits = found.value();
    if (m_hits.isEmpty()) {
        WidgetPrompter(this).inform(TariffTexts::tr("Položka %1 nenájdená").arg(m_name->text()));
        return;
    }
    m_previous->show();
    m_next->show();
    // m_hit starts at -1 so that stepHit(1) moves to the first hit and sets the buttons for it.
    m_hit = -1;
    stepHit(1);
}

void Tcs_f::stepHit(int step)
{
    const int hit = m_hit + step;
    // Steps beyond either end are ignored, so the position stays on the first or last hit.
    if (hit < 0 || hit >= m_hits.size())
        return;
    m_hit = hit;
    // A hit is found in the grid by code and line number; a hit missing from the loaded rows
    // leaves the grid where it was but still becomes the current hit.
    moveTo(FindTariffLine(m_model->rows(), m_hits[hit].cpolcsr, m_hits[hit].cisrcs));
    updateStepButtons();
}

void Tcs_f::updateStepButtons()
{
    // With 3 hits, at index 0 only Next is enabled and at index 2 only Previous.
    m_previous->setEnabled(m_hit > 0);
    m_next->setEnabled(m_hit + 1 < m_hits.size());
}

void Tcs_f::pick()
{
    const TariffRow *line = currentLine();
    if (!line)
        return;
    // The picked code is the first eight characters of cpolcsr, the length the code fields accept.
    m_polcsout = line->cpolcsr.left(8);
    accept();
}

void Tcs_f::addToLocal()
{
    const TariffRow *line = currentLine();
    // Without a current line, or when the right check refuses, nothing is added; with no check
    // set, adding goes ahead.
    if (!line || (m_checkRight && !m_checkRight()))
        return;
    WidgetPrompter prompter(this);
    std::optional<FieldProblem> problem;
    // Focus moves to the description only when the failure came with a field problem.
    if (!AddToLocalTariff(m_dm, prompter, line->cpolcsr, m_description->text(), &problem) && problem)
        m_description->setFocus();
}

void Tcs_f::showUnit()
{
    const TariffRow *line = currentLine();
    if (!line)
        return;
    Tmj_f window(m_dm, line->mj, this);
    window.exec();
}

bool Tcs_f::eventFilter(QObject *watched, QEvent *event)
{
    // Only Return and Enter in pick mode are taken; every other key reaches the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_mode == ModePick) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Tmj_f

Tmj_f::Tmj_f(Tdm &dm, const QString &kod, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tmj_f"));
    setWindowTitle(tr("Merné jednotky"));
    resize(560, 480);
    const Outcome<QList<UnitRow>> units = MeasurementUnits(CodeListAccess(dm));
    const QList<UnitRow> rows =
        ShowFailure(this, tr("Chyba pri otvorení merných jednotiek"), units) ? units.value() : QList<UnitRow>();
    // The row of the line's unit, negative when it is not in the list; a failed load gives an
    // empty list and no highlight.
    m_highlight = FindMeasurementUnit(rows, kod);
    auto *model = new QStandardItemModel(int(rows.size()), 3, this);
    model->setHorizontalHeaderLabels({tr("Kód MJ"), tr("Skratka MJ"), tr("Popis")});
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList texts{rows[i].kodplus, rows[i].kodcn, rows[i].popis};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QStandardItem(texts[c]);
            if (i == m_highlight)
                item->setBackground(QColor(0xcc, 0xff, 0xcc)); // light green
            model->setItem(i, c, item);
        }
    }
    m_grid = readOnlyGrid(this);
    m_grid->setModel(model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setColumnWidth(0, 85);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // the unit's row turns light yellow while selected
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While the unit's row is current the selection turns pale yellow with black text;
                // any other row clears the sheet back to the normal colours.
                m_grid->setStyleSheet(current.row() == m_highlight && m_highlight >= 0
                                          ? QStringLiteral("QTableView { selection-background-color: #ffffc0; "
                                                           "selection-color: black; }")
                                          : QString());
            });
    // Selecting the unit's row fires the handler connected above, so the dialog opens with the
    // yellow selection.
    if (m_highlight >= 0) {
        m_grid->setCurrentIndex(model->index(m_highlight, 0));
        m_grid->scrollTo(model->index(m_highlight, 0), QAbstractItemView::PositionAtCenter);
    }
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}
