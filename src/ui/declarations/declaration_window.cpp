/*
 * Tzapis_f is the window for one declaration. It has a header with flow, year and month, and an
 * item part with totals, the item grid, a detail panel and the item commands. All of it is backed
 * by a DeclarationEditor that holds the declaration header FHl, the item model and the code lists.
 * In ModeNew only the header shows until assignNumber() succeeds or writeNil() writes a nil
 * declaration. In the other modes the declaration given by key is opened and the header is locked.
 * Each item command goes through the editor and then calls refreshItems(), which reselects an item
 * by id and updates the totals, the detail panel (showCurrentItem) and the command states
 * (updateCommands). Every way of closing passes through finish(). TzmenaDialog applies number and
 * period changes.
 */
#include "declarations/declaration_window.h"

#include "declarations/cumulated_items_window.h"
#include "declarations/range_dialogs.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/window_fit.h"
#include "declarations/item_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

// The editor is built with the prompter, and the prompter is built with this window.
Tzapis_f::Tzapis_f(Tdm &dm, int mode, const DeclarationKey &key, bool nul, bool changesMade, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_editor(std::make_unique<DeclarationEditor>(dm, m_prompter, mode))
{
    setObjectName(QStringLiteral("Tzapis_f"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true); // before the window is shown
    const QString unit = unitTitle(dm.ident.nazov, dm.ident.oj);
    if (mode == DeclarationEditor::ModeNew)
        setWindowTitle(tr("Zápis nového hlásenia: %1").arg(unit));
    else if (mode == DeclarationEditor::ModeView)
        setWindowTitle(tr("Prezeranie hlásenia: %1").arg(unit));
    else
        setWindowTitle(tr("Oprava hlásenia: %1").arg(unit));
    auto *layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildItemPart(layout);
    // The caller's flag is copied into the editor after both parts of the window exist.
    m_editor->ChangesMade = changesMade;

    if (mode == DeclarationEditor::ModeNew) {
        m_itemPart->hide();
        // A new declaration starts from a period derived from today's date.
        const QDate period = DeclarationEditor::presetPeriod(dm.today());
        m_year->setText(QString::number(period.year()));
        m_month->setText(QString::number(period.month()));
        // The flow is preset from the unit's obligation: index 1 is dispatch, 2 is arrival, 0 is
        // the empty entry. If reading the obligation fails, the error is shown and the flow stays
        // at the empty entry.
        if (const auto unit = m_editor->unitObligation(); ShowFailure(this, tr("Chyba pri čítaní hlásenia"), unit)) {
            const QString flow = DeclarationEditor::presetFlow(unit.value());
            m_flow->setCurrentIndex(flow == FlowDispatch ? 1 : flow == FlowArrival ? 2 : 0);
        }
        m_changeNumber->hide();
        m_changePeriod->hide();
    } else {
        // An existing declaration's flow and period come from key and cannot be edited here; they
        // change only through changeNumber() and changePeriod().
        for (QWidget *w :
             {static_cast<QWidget *>(m_flow), static_cast<QWidget *>(m_year), static_cast<QWidget *>(m_month)})
            w->setEnabled(false);
        m_assign->hide();
        m_nil->hide();
        // Any flow other than FlowDispatch selects the arrival entry.
        m_flow->setCurrentIndex(key.typ_hlasenia == FlowDispatch ? 1 : 2);
        m_year->setText(QString::number(key.nrok));
        m_month->setText(QString::number(key.nmesiac));
        // The declaration is shown only when opening succeeds; otherwise the header holds the
        // key's values and the grid stays empty.
        if (ShowFailure(this, tr("Chyba pri čítaní hlásenia"), m_editor->open(key, nul)))
            showDeclaration();
    }
    updateCommands();
    // A new declaration starts small because only the header is visible.
    resize(FitToScreen(this, mode == DeclarationEditor::ModeNew ? QSize(640, 160) : QSize(1100, 680)));
}

Tzapis_f::~Tzapis_f() = default;

void Tzapis_f::buildHeader(QLayout *layout)
{
    auto *header = new QGroupBox(this);
    auto *grid = new QGridLayout(header);
    m_oj = new QLineEdit(m_dm.ident.oj, header);
    m_oj->setReadOnly(true);
    m_flow = new QComboBox(header);
    // The entry order fixes the indexes that flowOf() and the constructor rely on: 0 is empty, 1
    // is dispatch, 2 is arrival.
    m_flow->addItems(
        {QString(), tr("O - Hlásenie o vývoze tovaru v rámci EÚ"), tr("P - Hlásenie o dovoze tovaru v rámci EÚ")});
    m_year = new QLineEdit(header);
    m_year->setMaxLength(4);
    m_month = new QLineEdit(header);
    m_month->setMaxLength(2);
    m_assign = new QPushButton(tr("Priradiť por.číslo"), header);
    m_nil = new QPushButton(tr("Nulové hlásenie"), header);
    // These widgets go through eventFilter(), which turns Enter into a move to the next field.
    // m_assign is also filtered, but eventFilter() lets its Enter through.
    for (QWidget *w : {static_cast<QWidget *>(m_flow), static_cast<QWidget *>(m_year), static_cast<QWidget *>(m_month),
                       static_cast<QWidget *>(m_assign)})
        w->installEventFilter(this);
    grid->addWidget(new QLabel(tr("Organizačná jednotka:"), header), 0, 0);
    grid->addWidget(m_oj, 0, 1);
    grid->addWidget(new QLabel(tr("Typ hlásenia: *"), header), 1, 0);
    grid->addWidget(m_flow, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Rok: *"), header), 2, 0);
    grid->addWidget(m_year, 2, 1);
    grid->addWidget(new QLabel(tr("Mesiac: *"), header), 2, 2);
    grid->addWidget(m_month, 2, 3);
    grid->addWidget(m_assign, 1, 4);
    grid->addWidget(m_nil, 2, 4);
    layout->addWidget(header);
    connect(m_assign, &QPushButton::clicked, this, &Tzapis_f::assignNumber);
    connect(m_nil, &QPushButton::clicked, this, &Tzapis_f::writeNil);
}

void Tzapis_f::buildItemPart(QLayout *layout)
{
    m_itemPart = new QWidget(this);
    auto *v = new QVBoxLayout(m_itemPart);
    v->setContentsMargins(0, 0, 0, 0);
    auto *numbers = new QHBoxLayout;
    m_number = new QLineEdit(m_itemPart);
    m_number->setReadOnly(true);
    m_correction = new QLineEdit(m_itemPart);
    m_correction->setReadOnly(true);
    m_changeNumber = new QPushButton(tr("Zmeniť por.číslo"), m_itemPart);
    m_changePeriod = new QPushButton(tr("Zmeniť obdobie"), m_itemPart);
    m_faktura = new QPushButton(tr("Faktúra"), m_itemPart);
    m_faktura->setToolTip(tr("Nastaviť č. faktúry"));
    // After the invoice dialog the items are reloaded, whatever the dialog did, and the same item
    // is selected again by its id.
    connect(m_faktura, &QPushButton::clicked, this, [this] {
        Tsetfaktura_f window(m_dm, m_editor->FHl.key(), this);
        window.exec();
        ShowFailure(this, tr("Chyba pri čítaní hlásenia"), m_editor->reloadItems());
        refreshItems(currentId());
    });
    m_cumulation = new QPushButton(tr("&Detaily kumulácie"), m_itemPart);
    // The sources of the current item are read first; if the read fails, the error is shown and no
    // window opens.
    connect(m_cumulation, &QPushButton::clicked, this, [this] {
        const Outcome<CumulatedSources> sources = ReadCumulatedSources(m_dm, currentId());
        if (!ShowFailure(this, tr("Chyba pri čítaní hlásenia"), sources))
            return;
        Tkumpol_f window(sources.value(), m_editor->FHl.typ_hlasenia, m_editor->FHl.zjedn, this);
        window.exec();
    });
    m_cumulation->hide();
    numbers->addWidget(new QLabel(tr("Por.číslo:"), m_itemPart));
    numbers->addWidget(m_number);
    numbers->addWidget(new QLabel(tr("Číslo opravy:"), m_itemPart));
    numbers->addWidget(m_correction);
    numbers->addWidget(m_changeNumber);
    numbers->addWidget(m_changePeriod);
    numbers->addWidget(m_faktura);
    numbers->addWidget(m_cumulation);
    numbers->addStretch();
    v->addLayout(numbers);

    auto *totals = new QHBoxLayout;
    m_totalSuma = new QLabel(m_itemPart);
    m_totalMnozstvo = new QLabel(m_itemPart);
    m_totalHmotnost = new QLabel(m_itemPart);
    m_valueCaption = new QLabel(m_itemPart);
    for (QLabel *l : {m_totalSuma, m_totalMnozstvo, m_totalHmotnost}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    totals->addWidget(new QLabel(tr("Celková hodnota tovaru:"), m_itemPart));
    totals->addWidget(m_totalSuma);
    totals->addWidget(m_valueCaption);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(tr("Celkové množstvo:"), m_itemPart));
    totals->addWidget(m_totalMnozstvo);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(tr("Celková hmotnosť:"), m_itemPart));
    totals->addWidget(m_totalHmotnost);
    totals->addStretch();
    v->addLayout(totals);

    v->addWidget(new QLabel(tr("Položky:"), m_itemPart));
    auto *middle = new QHBoxLayout;
    m_grid = new QTableView(m_itemPart);
    // The grid shows the editor's item model, and currentId() reads the same model's rows by the
    // current row index.
    m_grid->setModel(&m_editor->items());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setItemDelegate(new MarkedRowDelegate(m_grid));
    m_copyAction = new QAction(tr("&Kopírovať položku"), m_grid);
    m_grid->addAction(m_copyAction);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copyAction, &QAction::triggered, this, &Tzapis_f::copyItem);
    // A double-click edits only while the change command is enabled, so it does nothing in view
    // mode or with no current item.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_changeItem->isEnabled())
            changeItem();
    });
    middle->addWidget(m_grid, 2);
    // The item's fields beside the grid; long code-list texts wrap, and what the height does not hold scrolls
    // rather than being cut off.
    auto *detailBox = new QScrollArea(m_itemPart);
    detailBox->setMinimumWidth(300); // room for the captions and the code-list texts beside them
    detailBox->setWidgetResizable(true);
    detailBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *details = new QWidget(detailBox);
    m_detail = new QFormLayout(details);
    detailBox->setWidget(details);
    middle->addWidget(detailBox, 1);
    v->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    m_newItem = new QPushButton(tr("&Nová položka"), m_itemPart);
    m_changeItem = new QPushButton(tr("&Opraviť položku"), m_itemPart);
    m_deleteItem = new QPushButton(tr("Z&mazať položku"), m_itemPart);
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    buttons->addWidget(m_newItem);
    buttons->addWidget(m_changeItem);
    buttons->addWidget(m_deleteItem);
    buttons->addStretch();
    buttons->addWidget(close);
    v->addLayout(buttons);
    layout->addWidget(m_itemPart);
    connect(m_newItem, &QPushButton::clicked, this, &Tzapis_f::newItem);
    connect(m_changeItem, &QPushButton::clicked, this, &Tzapis_f::changeItem);
    connect(m_deleteItem, &QPushButton::clicked, this, &Tzapis_f::deleteItem);
    connect(m_changeNumber, &QPushButton::clicked, this, &Tzapis_f::changeNumber);
    connect(m_changePeriod, &QPushButton::clicked, this, &Tzapis_f::changePeriod);
    connect(close, &QPushButton::clicked, this, &Tzapis_f::close);
}

// The editor names the header field that failed validation; focus moves there so the user can
// correct it. None leaves the focus where it is.
void Tzapis_f::focusHeader(DeclarationEditor::HeaderField field)
{
    switch (field) {
    case DeclarationEditor::HeaderField::Flow:
        m_flow->setFocus();
        break;
    case DeclarationEditor::HeaderField::Year:
        m_year->setFocus();
        break;
    case DeclarationEditor::HeaderField::Month:
        m_month->setFocus();
        break;
    case DeclarationEditor::HeaderField::None:
        break;
    }
}

// Maps the combo index back to a flow code; index 0 gives an empty flow.
static QString flowOf(const QComboBox *combo)
{
    return combo->currentIndex() == 1 ? FlowDispatch : combo->currentIndex() == 2 ? FlowArrival : QString();
}

void Tzapis_f::assignNumber()
{
    // A failed outcome means an error, which ShowFailure reports. A result without ok means the
    // header values were rejected, and the offending field gets focus.
    const auto r = m_editor->assignNumber(flowOf(m_flow), m_year->text(), m_month->text());
    if (!ShowFailure(this, tr("Chyba pri čítaní hlásenia"), r))
        return;
    if (!r->ok) {
        focusHeader(r->focus);
        return;
    }
    // With a number assigned, the declaration exists, so its header fields and the two header
    // buttons are disabled.
    for (QWidget *w : {static_cast<QWidget *>(m_flow), static_cast<QWidget *>(m_year), static_cast<QWidget *>(m_month),
                       static_cast<QWidget *>(m_assign), static_cast<QWidget *>(m_nil)})
        w->setEnabled(false);
    m_itemPart->show();
    // The window is shown: it only grows. Changing its flags here would hide it and end its exec().
    resize(FitToScreen(this, QSize(1100, 680)));
    KeepOnScreen(this);
    showDeclaration();
    m_newItem->setFocus();
}

void Tzapis_f::writeNil()
{
    const auto r = m_editor->writeNil(flowOf(m_flow), m_year->text(), m_month->text());
    if (!ShowFailure(this, tr("Chyba pri zápise hlásenia"), r))
        return;
    if (!r->ok) {
        focusHeader(r->focus);
        return;
    }
    // m_closing tells finish() that the editor needs no further close when the dialog ends.
    m_closing = true;
    QDialog::accept();
}

void Tzapis_f::showDeclaration()
{
    m_number->setText(QString::number(m_editor->FHl.por_cislo));
    m_correction->setText(QString::number(m_editor->shownCorrection));
    m_month->setText(QString::number(m_editor->FHl.mesiac));
    // Only the caption's last space-separated word is kept: a caption "A B C" gives "C".
    m_valueCaption->setText(valueCaption(m_editor->FHl.rok).section(QLatin1Char(' '), -1)); // the currency
    // An id of 0 makes refreshItems() select the first item.
    refreshItems(0);
}

void Tzapis_f::refreshItems(qint64 moveTo)
{
    const DeclarationItemsModel &m = m_editor->items();
    SizeColumns(m_grid);
    // A zero id, or an id no longer in the model (rowOfId below 0), falls back to row 0.
    int row = moveTo ? m.rowOfId(moveTo) : 0;
    if (row < 0)
        row = 0;
    if (m.rowCount() > 0)
        m_grid->selectRow(row);
    // refreshItems() runs many times, and Qt::UniqueConnection keeps this to a single connection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tzapis_f::showCurrentItem,
            Qt::UniqueConnection);
    if (const auto t = m_editor->totals(); ShowFailure(this, tr("Chyba pri čítaní hlásenia"), t)) {
        m_totalSuma->setText(formatWhole(t->suma));
        m_totalMnozstvo->setText(formatWhole(t->mnozstvo));
        m_totalHmotnost->setText(formatWhole(t->hmotnost));
    }
    // The detail panel is refreshed directly, because selecting a row that is already current
    // emits no currentRowChanged.
    showCurrentItem();
    updateCommands();
}

qint64 Tzapis_f::currentId() const
{
    const QModelIndex i = m_grid->currentIndex();
    // 0 stands for "no current item"; updateCommands() and the item commands test for it.
    return i.isValid() ? m_editor->items().rows().at(i.row()).idhlasenie : 0;
}

int Tzapis_f::currentPolozka() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_editor->items().rows().at(i.row()).polozka : 0;
}

void Tzapis_f::showCurrentItem()
{
    // The detail form is rebuilt for each item; removeRow() deletes the old labels along with
    // their rows.
    while (m_detail->rowCount() > 0)
        m_detail->removeRow(0);
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid()) {
        m_cumulation->hide();
        return;
    }
    const ItemRow &r = m_editor->items().rows().at(i.row());
    const DeclarationCodeLists &l = m_editor->lists;
    const bool dispatch = m_editor->FHl.dispatch();
    const bool full = m_editor->FHl.zjedn == KindFull;
    // The labels wrap long code-list texts and can be selected with the mouse.
    const auto add = [this](const QString &caption, const QString &value) {
        auto *label = new QLabel(value);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_detail->addRow(caption, label);
    };
    add(tr("Kód tovaru"), r.kod);
    add(valueCaption(m_editor->FHl.rok), formatWhole(r.suma));
    add(dispatch ? tr("Členský štát určenia") : tr("Členský štát zaslania"),
        FindItem(l.FStat, dispatch ? r.sturc : r.stodosl));
    if (dispatch)
        add(tr("IČD partnera"), r.partnerid);
    if (full) {
        add(dispatch ? tr("Región pôvodu") : tr("Región určenia"), FindItem(l.FRegion, dispatch ? r.regpov : r.regurc));
        add(tr("Čistá hmotnosť (kg)"), formatWhole(r.hmotnost));
        add(tr("Množstvo v dodatkových MJ"), formatWhole(r.mnozstvo));
        add(tr("Druh dopravy"), FindItem(l.FDoprava, r.doprava));
        add(tr("Krajina pôvodu"), FindItem(l.FStatv, r.stpov));
        // The trade text is looked up from both trade codes together.
        add(tr("Druh obchodu"), FindItem1(l.FObchod, r.obchod1, r.obchod2));
        add(tr("Dodacie podmienky"), FindItem(l.FDodpodm, r.dodpodm));
        add(tr("Opis tovaru"), r.opis);
    }
    add(tr("Faktúra č."), r.faktura);
    // The cumulation button shows only for an item with at least one source. If reading the count
    // fails, the button keeps its previous visibility.
    const Outcome<int> sources = m_editor->cumulatedSources(r.idhlasenie);
    if (ShowFailure(this, tr("Chyba pri čítaní hlásenia"), sources))
        m_cumulation->setVisible(sources.value() > 0);
    updateCommands();
}

void Tzapis_f::updateCommands()
{
    const bool loaded = m_editor->loaded;
    const bool view = m_editor->mode() == DeclarationEditor::ModeView;
    // hasRow uses currentId(), so an empty grid disables change and delete.
    const bool hasRow = currentId() != 0;
    m_newItem->setEnabled(m_editor->canAddItems());
    m_changeItem->setEnabled(loaded && !view && hasRow);
    m_deleteItem->setEnabled(loaded && !view && hasRow);
    m_copyAction->setEnabled(m_editor->canCopy(currentPolozka()));
    // In view mode the grid's context menu, and with it the copy action, is turned off.
    if (view)
        m_grid->setContextMenuPolicy(Qt::NoContextMenu);
    const bool header = m_editor->canChangeHeader();
    m_changeNumber->setVisible(header);
    m_changePeriod->setVisible(header);
}

void Tzapis_f::newItem()
{
    if (!m_editor->canAddItems())
        return;
    Tpolozka_f item(m_dm, m_editor->FHl, m_editor->lists, Tpolozka_f::ModeNew, 0, this);
    const bool ok = item.exec() == QDialog::Accepted;
    // If the item dialog was accepted, the editor takes the save through itemSaved(); otherwise
    // the items are reloaded. savedId() is 0 when nothing was saved, so the first item is then
    // selected.
    ShowFailure(this, tr("Chyba pri čítaní hlásenia"), ok ? m_editor->itemSaved() : m_editor->reloadItems());
    refreshItems(item.savedId());
}

void Tzapis_f::changeItem()
{
    const qint64 id = currentId();
    if (!id || m_editor->mode() == DeclarationEditor::ModeView)
        return;
    Tpolozka_f item(m_dm, m_editor->FHl, m_editor->lists, Tpolozka_f::ModeChange, id, this);
    const bool ok = item.exec() == QDialog::Accepted;
    ShowFailure(this, tr("Chyba pri oprave hlásenia"), ok ? m_editor->itemSaved() : m_editor->reloadItems());
    refreshItems(item.savedId() != 0 ? item.savedId() : id); // written anew when deleted meanwhile
}

void Tzapis_f::deleteItem()
{
    const qint64 id = currentId();
    if (!id)
        return;
    // The editor returns the id of the item to select after the deletion, and the grid moves
    // there.
    if (const Outcome<qint64> moveTo = m_editor->deleteItem(id);
        ShowFailure(this, tr("Chyba pri zápise hlásenia"), moveTo))
        refreshItems(moveTo.value());
}

// The new copy's id comes back from the editor and becomes the selected item.
void Tzapis_f::copyItem()
{
    const qint64 id = currentId();
    if (const Outcome<qint64> copy = m_editor->copyItem(id); ShowFailure(this, tr("Chyba pri zápise hlásenia"), copy))
        refreshItems(copy.value());
}

// Shared by the number and period changes. change is a DeclarationEditor member function that
// TzmenaDialog calls with the typed text; any failure is reported before the result is returned to
// the dialog. The header is redrawn after the dialog, whether or not anything changed.
void Tzapis_f::runChange(const QString &title, const QString &oldCaption, int oldValue, const QString &newCaption,
                         int maxLength,
                         Outcome<DeclarationEditor::ChangeResult> (DeclarationEditor::*change)(const QString &))
{
    TzmenaDialog dialog(
        title, oldCaption, QString::number(oldValue), newCaption, maxLength,
        [this, change](const QString &text) {
            const auto changed = (m_editor.get()->*change)(text);
            ShowFailure(this, tr("Chyba pri zápise hlásenia"), changed);
            return changed;
        },
        this);
    dialog.exec();
    showDeclaration();
}

void Tzapis_f::changeNumber()
{
    // The new number accepts up to 9 characters; the period change passes 2 for the month.
    runChange(tr("Zmena por.čísla"), tr("Staré poradové číslo:"), m_editor->FHl.por_cislo,
              tr("&Nové poradové číslo: *"), 9, &DeclarationEditor::changeNumber);
}

void Tzapis_f::changePeriod()
{
    runChange(tr("Zmena obdobia"), tr("Starý mesiac:"), m_editor->FHl.mesiac, tr("&Nový mesiac: *"), 2,
              &DeclarationEditor::changePeriod);
}

// m_closing lets finish() close the editor only once. If closing the editor fails, the error is
// shown and false keeps the window open.
bool Tzapis_f::finish()
{
    if (m_closing)
        return true;
    if (!ShowFailure(this, tr("Chyba pri zápise hlásenia"), m_editor->close()))
        return false;
    m_closing = true;
    return true;
}

void Tzapis_f::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when the editor could not be closed.
    if (!finish()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape also goes through finish(), so it closes the editor just as the close button does.
void Tzapis_f::reject()
{
    if (finish())
        QDialog::reject();
}

bool Tzapis_f::eventFilter(QObject *watched, QEvent *event)
{
    // In the header fields ENTER moves to the next field.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the assign button is left to normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != m_assign) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TzmenaDialog::TzmenaDialog(const QString &title, const QString &oldCaption, const QString &oldValue,
                           const QString &newCaption, int maxLength,
                           std::function<Outcome<DeclarationEditor::ChangeResult>(const QString &)> apply,
                           QWidget *parent)
    : QDialog(parent), m_new(new QLineEdit(this)), m_apply(std::move(apply))
{
    setWindowTitle(title);
    auto *form = new QFormLayout(this);
    auto *old = new QLineEdit(oldValue, this);
    old->setReadOnly(true);
    form->addRow(oldCaption, old);
    m_new->setMaxLength(maxLength);
    auto *label = new QLabel(newCaption, this);
    label->setBuddy(m_new);
    form->addRow(label, m_new);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TzmenaDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TzmenaDialog::reject);
    form->addRow(buttons);
    m_new->setFocus();
}

// The text goes to the apply callback. A failed outcome or an Invalid result keeps the dialog open
// with focus on the new value; any other result closes it.
void TzmenaDialog::accept()
{
    const auto applied = m_apply(m_new->text());
    if (!applied || applied.value() == DeclarationEditor::ChangeResult::Invalid) {
        m_new->setFocus();
        return;
    }
    QDialog::accept();
}
