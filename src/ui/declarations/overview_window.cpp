/*
 * Implements the declarations overview and its correction question. Tprehlad_f shows the
 * DeclarationOverview model in a table, with filter radio groups, a sort combo, a text search and
 * a column of commands. Each command calls one model method and reports a failure through shown().
 * It then calls requery, which refreshes the model, syncs the filter controls and reselects the
 * declaration in HlId. Child windows run through the replaceable runDeclarationWindow,
 * runCopyWindow, runInvoiceWindow and runCorrectionDialog members, whose defaults here run them
 * modally. Toprava_f supplies the choice between reopening a sent declaration and creating a
 * correction declaration.
 */
#include "declarations/overview_window.h"

#include "declarations/cumulation_dialogs.h"

#include "app/data_module.h"
#include "app/job_progress.h"
#include "app/sqlvalue.h"
#include "app/window_fit.h"
#include "declarations/cumulation_job.h"
#include "declarations/declaration_window.h"
#include "declarations/invoice_window.h"
#include "declarations/range_dialogs.h"
#include "declarations/turnover_window.h"
#include "reports/print_preview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

Toprava_f::Toprava_f(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Toprava_f"));
    setWindowTitle(tr("Oprava hlásenia"));
    auto *layout = new QVBoxLayout(this);
    m_reopen = new QRadioButton(tr("Opraviť chybné položky a označiť hlásenie ako neodoslané  (hlásenie je potrebné "
                                   "odoslať štandardným spôsobom)"),
                                this);
    // Reopen is preselected, so choice() gives CorrectionReopen unless the user switches.
    m_reopen->setChecked(true);
    layout->addWidget(m_reopen);
    auto *hint1 = new QLabel(tr("napr. ak bolo hlásenie pri spracovaní IS Draveny označené vo výpise o doručení ako "
                                "chybné"),
                             this);
    hint1->setIndent(24);
    layout->addWidget(hint1);
    m_new = new QRadioButton(tr("Vytvoriť opravné hlásenie"), this);
    layout->addWidget(m_new);
    auto *hint2 = new QLabel(tr("napr. ak riadne hlásenie bolo úspešne schválené IS Draveny, ale zistili ste v ňom "
                                "dodatočné chyby,") +
                                 QLatin1Char('\n') + tr("viď metodická príručka ŠÚSR - opravy hlásení"),
                             this);
    hint2->setIndent(24);
    layout->addWidget(hint2);
    auto *go = new QPushButton(tr("Pokračovať"), this);
    go->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(go);
    layout->addLayout(row);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
}

int Toprava_f::choice() const
{
    // Read after exec(). The dialog has no cancel button, but closing its window rejects it, and
    // runCorrectionDialog maps that to CorrectionClosed.
    return m_new->isChecked() ? DeclarationOverview::CorrectionNew : DeclarationOverview::CorrectionReopen;
}

Tprehlad_f::Tprehlad_f(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_overview(dm, m_prompter)
{
    setObjectName(QStringLiteral("Tprehlad_f"));
    setWindowTitle(tr("Prehľad hlásení"));
    runDeclarationWindow = [](Tzapis_f &w) { w.exec(); };
    runCopyWindow = [](Tcopyform_f &w) { w.exec(); };
    runInvoiceWindow = [](Tfaktura_f &w) { w.exec(); };
    // Handed to m_overview.correct, which gets CorrectionReopen, CorrectionNew or CorrectionClosed
    // back from it.
    runCorrectionDialog = [this] {
        Toprava_f dialog(this);
        return dialog.exec() == QDialog::Accepted ? dialog.choice() : int(DeclarationOverview::CorrectionClosed);
    };

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    // Each button's id is its caption index, and these ids are exactly the values passed to
    // setFlowFilter and setStateFilter. For example, "všetky" is id 2 in both groups.
    const auto radioGroup = [this, filters](const QString &title, const QStringList &captions) {
        auto *box = new QGroupBox(title, this);
        KeepTitleWhole(box);
        auto *v = new QVBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto *b = new QRadioButton(captions[i], box);
            group->addButton(b, i);
            v->addWidget(b);
        }
        filters->addWidget(box);
        return group;
    };
    m_flowGroup = radioGroup(tr("Podľa toku tovaru"), {tr("hlásenia o vývoze tovaru v rámci EÚ"),
                                                       tr("hlásenia o dovoze tovaru v rámci EÚ"), tr("všetky")});
    m_stateGroup = radioGroup(tr("Podľa spracovania"), {tr("neodoslané"), tr("odoslané"), tr("všetky")});
    auto *right = new QGridLayout;
    m_sort = new QComboBox(this);
    m_sort->addItems({tr("Číslo(Por.č./Mesiac/Rok)"), tr("Dátum poslednej zmeny"), tr("Dátum odoslania")});
    auto *sortLabel = new QLabel(tr("&Usporiadať podľa:"), this);
    sortLabel->setBuddy(m_sort);
    m_search = new QLineEdit(this);
    auto *searchLabel = new QLabel(tr("Hľ&adať text:"), this);
    searchLabel->setBuddy(m_search);
    m_whole = new QCheckBox(tr("Tlačiť celé hlásenie"), this);
    right->addWidget(sortLabel, 0, 0);
    right->addWidget(m_sort, 0, 1);
    right->addWidget(searchLabel, 1, 0);
    right->addWidget(m_search, 1, 1);
    right->addWidget(m_whole, 2, 1);
    filters->addLayout(right, 1);
    layout->addLayout(filters);

    m_grid = new QTableView(this);
    m_grid->setModel(&m_overview);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setItemDelegate(new MarkedRowDelegate(m_grid));
    connect(m_grid, &QTableView::doubleClicked, this, &Tprehlad_f::details);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);

    auto *commands = new QVBoxLayout;
    // A command with onDeclaration false does not need a current row (new, invoice search,
    // turnover). Such commands stay out of the list given to EnableWithCurrentRow.
    struct Command
    {
        const char *caption;
        const char *name;
        void (Tprehlad_f::*slot)();
        bool onDeclaration = true;
    };
    // Captions are only marked with QT_TR_NOOP here and are translated when each button is
    // created.
    const Command list[] = {
        {QT_TR_NOOP("&Detaily"), "details", &Tprehlad_f::details},
        {QT_TR_NOOP("&Nové"), "new", &Tprehlad_f::newDeclaration, false},
        {QT_TR_NOOP("&Opraviť"), "correct", &Tprehlad_f::correct},
        {QT_TR_NOOP("Z&rušiť"), "cancel", &Tprehlad_f::cancel},
        {QT_TR_NOOP("&Tlačiť"), "print", &Tprehlad_f::printForm},
        {QT_TR_NOOP("Kumu&lovať"), "cumulate", &Tprehlad_f::cumulate},
        {QT_TR_NOOP("Z&mazať"), "delete", &Tprehlad_f::remove},
        {QT_TR_NOOP("Kopírovať hlásenie"), "copy", &Tprehlad_f::copyDeclaration},
        {QT_TR_NOOP("Hľadať podľa čísla faktúry"), "invoice", &Tprehlad_f::searchInvoice, false},
        {QT_TR_NOOP("Exportovať hlásenie do PDF"), "pdf", &Tprehlad_f::exportPdf},
        {QT_TR_NOOP("Celkový obrat"), "turnover", &Tprehlad_f::turnover, false},
        {QT_TR_NOOP("Tlačiť hlásenie po položkách"), "items", &Tprehlad_f::printItems},
        {QT_TR_NOOP("Označiť hlásenie ako odoslané"), "sent", &Tprehlad_f::markSent},
    };
    QList<QWidget *> onDeclaration; // the commands on the current declaration
    for (const Command &c : list) {
        auto *b = new QPushButton(tr(c.caption), this);
        // button() finds the commands by this object name.
        b->setObjectName(QLatin1String(c.name));
        if (c.slot)
            connect(b, &QPushButton::clicked, this, c.slot);
        else
            b->setEnabled(false); // its window comes with a later part of the program
        if (c.slot && c.onDeclaration)
            onDeclaration << b;
        commands->addWidget(b);
    }
    EnableWithCurrentRow(m_grid, onDeclaration);
    commands->addStretch();
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(close);
    middle->addLayout(commands);
    layout->addLayout(middle, 1);

    // The controls are synced to the model's filters before the handlers below are connected.
    setFilterButtons();
    // Filter and sort changes requery with reselect false, so the first row is selected rather
    // than HlId.
    connect(m_flowGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_overview.setFlowFilter(id);
        requery(false);
    });
    connect(m_stateGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_overview.setStateFilter(id);
        requery(false);
    });
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_overview.setSortOrder(i);
        requery(false);
    });
    // textEdited fires only on user typing, not on setText. When search returns -1, the selection
    // stays as it was.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = m_overview.search(text);
        if (row >= 0)
            m_grid->selectRow(row);
    });
    requery(false);
    resize(FitToScreen(this, QSize(1000, 560)));
}

Tprehlad_f::~Tprehlad_f() = default;

QPushButton *Tprehlad_f::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void Tprehlad_f::setFilterButtons()
{
    // The blockers stop setCurrentIndex from emitting currentIndexChanged, which would start
    // another requery. The model's filter values must be valid button ids (0 to 2), because
    // button() returns null otherwise.
    const QSignalBlocker a(m_flowGroup), b(m_stateGroup), c(m_sort);
    m_flowGroup->button(m_overview.flowFilter())->setChecked(true);
    m_stateGroup->button(m_overview.stateFilter())->setChecked(true);
    m_sort->setCurrentIndex(m_overview.sortOrder());
}

void Tprehlad_f::requery(bool reselect)
{
    shown(m_overview.refresh());
    SizeColumns(m_grid);
    // Synced after every refresh because a caller may have changed the model's filters directly,
    // as searchInvoice does.
    setFilterButtons();
    // If HlId is not listed, or reselect is false, the first row is chosen. An empty list leaves
    // nothing selected.
    const int row = reselect ? m_overview.locate(m_overview.HlId) : -1;
    if (row >= 0)
        m_grid->selectRow(row);
    else if (m_overview.rowCount() > 0)
        m_grid->selectRow(0);
}

int Tprehlad_f::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    // -1 when nothing is current. The model methods receive that value as it is.
    return i.isValid() ? i.row() : -1;
}

void Tprehlad_f::openDeclaration(int mode, const DeclarationKey &key, bool nul, bool changesMade)
{
    Tzapis_f window(m_dm, mode, key, nul, changesMade, this);
    runDeclarationWindow(window);
    // A view-only run changed nothing, so the list is not requeried.
    if (mode == DeclarationEditor::ModeView)
        return;
    DeclarationEditor &ed = window.editor();
    // Adopting the editor's HlId lets the requery below select the declaration that was just
    // saved.
    if (ed.loaded || ed.BoxesChanged)
        m_overview.HlId = ed.HlId;
    if (ed.BoxesChanged)
        m_overview.applyBoxesChanged();
    requery();
}

void Tprehlad_f::details()
{
    const int row = currentRow();
    if (shown(m_overview.details(row)))
        openDeclaration(DeclarationEditor::ModeView, m_overview.keyOf(row), false, false);
}

void Tprehlad_f::newDeclaration()
{
    openDeclaration(DeclarationEditor::ModeNew, {}, false, false);
}

void Tprehlad_f::correct()
{
    const int row = currentRow();
    // On refusal or failure the list is still refreshed. On success the window opens on
    // m_overview.HlId, not on the row's key.
    const Outcome<CorrectionStart> start = m_overview.correct(row, runCorrectionDialog);
    if (!shown(start)) {
        requery();
        return;
    }
    openDeclaration(DeclarationEditor::ModeCorrection, m_overview.HlId.key(), start->nul, start->changesMade);
}

void Tprehlad_f::cancel()
{
    if (shown(m_overview.cancel(currentRow())))
        requery();
}

void Tprehlad_f::remove()
{
    // The removed declaration cannot be reselected, so the first row is taken.
    if (shown(m_overview.remove(currentRow())))
        requery(false);
}

void Tprehlad_f::cumulate()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The work runs on a worker thread; its questions come back to this window.
    WidgetCumulationAsker widgetAsker(this);
    ThreadCumulationAsker asker(widgetAsker, this);
    // Construction order matters: each wrapper wraps the one before it. held is released only
    // after JobProgressDialog::run returns.
    HeldInformPrompter held(m_prompter); // "finished" after the progress window has closed
    ThreadPrompter prompter(held, this);
    DatabaseJob job(m_dm, cumulationWork(prompter, asker, m_overview.keyOf(row)));
    job.title = tr("Kumulácia hlásenia");
    const JobResult result = JobProgressDialog::run(this, job);
    held.release();
    // A cancelled job is not reported as an error.
    if (!result.ok() && !result.cancelled())
        ShowError(this, tr("Chyba pri práci s hlásením"), result.firstError());
}

void Tprehlad_f::markSent()
{
    if (shown(m_overview.markSent(currentRow())))
        requery();
}

void Tprehlad_f::printForm()
{
    // printForm and exportPdf differ only in the last argument, which is true for the PDF export.
    if (const int row = currentRow(); row >= 0)
        shown(PrintDeclarationForm(this, m_dm, m_prompter, m_overview.keyOf(row), m_whole->isChecked(), false));
}

void Tprehlad_f::exportPdf()
{
    if (const int row = currentRow(); row >= 0)
        shown(PrintDeclarationForm(this, m_dm, m_prompter, m_overview.keyOf(row), m_whole->isChecked(), true));
}

void Tprehlad_f::printItems()
{
    if (const int row = currentRow(); row >= 0)
        shown(PrintDeclarationItems(this, m_dm, m_prompter, m_overview.keyOf(row)));
}

void Tprehlad_f::copyDeclaration()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const DeclarationKey key = m_overview.keyOf(row);
    if (!shown(MayCopyDeclaration(m_dm, m_prompter, key)))
        return;
    // Setting HlId before the copy window runs makes the requery afterwards reselect the source
    // declaration.
    m_overview.HlId = THlId::of(key, m_overview.rows().at(row).stav);
    Tcopyform_f window(m_dm, key, this);
    runCopyWindow(window);
    requery();
}

void Tprehlad_f::searchInvoice()
{
    Tfaktura_f window(m_dm, this);
    runInvoiceWindow(window);
    // pIdhlasenie stays 0 when no invoice hit was chosen.
    if (window.pIdhlasenie == 0)
        return;
    const InvoiceHit &hit = window.chosen;
    // Both filters are widened to all so the hit is listed whatever was filtered before. requery
    // then shows "všetky" in both groups.
    m_overview.setFlowFilter(DeclarationOverview::FlowAll);
    m_overview.setStateFilter(DeclarationOverview::StateAll);
    // The key combines the current identity's dic and oj with the hit's type, year, month and
    // number.
    m_overview.HlId =
        THlId::of({m_dm.ident.dic, hit.typ_hlasenia, hit.nrok, hit.nmesiac, hit.por_cislo, m_dm.ident.oj}, hit.stav);
    requery();
}

void Tprehlad_f::turnover()
{
    Tobrat_f window(m_dm, this);
    // Runs directly, not through a replaceable runner, and is followed by no requery.
    window.exec();
}
