/*
 * Handles the validity period dialog and the list of assignments between a user or unit (the
 * master) and the other side. Tobdobie_f edits a period and requires only its start date.
 * Tpriradenie_f is a ListDialog whose tag picks the definition, the columns, the heading and the
 * selection list, with plod and pldo as the period columns. Adding picks an entry through
 * Tvyber_f, changing edits the period through Tobdobie_f, and removing deletes the row. Each
 * action reloads the list and returns to a remembered key.
 */
#include "users/assignment_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"
#include "users/list_widgets.h"
#include "users/selection_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tobdobie_f::Tobdobie_f(const QDate &from, const QDate &to, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tobdobie_f"));
    setWindowTitle(tr("Obdobie platnosti"));
    auto *form = new QFormLayout;
    m_from = new DateField(this);
    m_to = new DateField(this);
    m_from->setDate(from);
    m_to->setDate(to);
    form->addRow(tr("* Pl&atnosť od:"), m_from);
    form->addRow(tr("Plat&nosť do:"), m_to);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tobdobie_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tobdobie_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QDate Tobdobie_f::from() const
{
    return m_from->date();
}

QDate Tobdobie_f::to() const
{
    return m_to->date();
}

void Tobdobie_f::accept()
{
    // Only the start date is required; an empty end date is accepted.
    if (!m_from->date().isValid()) {
        WidgetPrompter(this).inform(tr("Dátum začiatku platnosti musí byť vyplnený"));
        m_from->setFocus();
        return;
    }
    QDialog::accept();
}

Tpriradenie_f::Tpriradenie_f(Tdm &dm, ListHost host, int tag, int masterId, const QString &masterName, QWidget *parent)
    : ListDialog(dm, std::move(host), TSort::AssignmentWindow, tag, AssignmentDefinition(tag).columns, true, parent),
      m_def(AssignmentDefinition(tag)), m_master(masterId)
{
    setObjectName(QStringLiteral("Tpriradenie_f"));
    setWindowTitle(m_def.title);
    resize(880, 460);
    m_layout->addWidget(new QLabel(m_def.heading.arg(masterName), this));
    // plod and pldo name the period columns that the model treats specially.
    m_model->setColumns(m_def.columns, QStringLiteral("plod"), QStringLiteral("pldo"));
    addGrid();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *add = new QPushButton(tr("P&ridať"), this);
    auto *change = new QPushButton(tr("Zm&eniť"), this);
    change->setToolTip(tr("Zmena obdobia platnosti"));
    auto *remove = new QPushButton(tr("Z&mazať"), this);
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    for (QPushButton *b : {add, change, remove, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &Tpriradenie_f::add);
    connect(change, &QPushButton::clicked, this, &Tpriradenie_f::change);
    connect(remove, &QPushButton::clicked, this, &Tpriradenie_f::remove);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The change and remove buttons are enabled only while the grid has a current row.
    EnableWithCurrentRow(m_grid, {change, remove});
    start();
}

ListQuery Tpriradenie_f::listQuery(const ListOptions &options) const
{
    return AssignmentQuery(m_dm.db(), m_def, options, m_master, m_dm.today());
}

void Tpriradenie_f::add()
{
    // The right is checked before the selection window opens, so a refused user sees no selection.
    if (!m_host.checkRight({1}))
        return;
    Tvyber_f selection(m_dm, m_host, m_def.selectionTag, this);
    // The key is taken before the selection, so the list returns to the old row unless the add
    // succeeds, in which case it moves to the added entry.
    QVariant key = currentKey();
    if (selection.exec() == QDialog::Accepted && selection.resultKey().isValid()) {
        WidgetPrompter prompter(this);
        if (AddAssignment(m_dm, prompter, m_def, m_master, selection.resultKey().toInt(), selection.from(),
                          selection.to()))
            key = selection.resultKey();
    }
    // Reloads even after a cancel or a failed add.
    reload(key);
}

int Tpriradenie_f::gatedRow()
{
    const int row = currentRow();
    // Without a current row the result is -1 without asking for the right; the right is asked only
    // when a row exists.
    return row >= 0 && m_host.checkRight({1}) ? row : -1;
}

void Tpriradenie_f::change()
{
    const int row = gatedRow();
    if (row < 0)
        return;
    const QVariant key = currentKey();
    Tobdobie_f period(dateFromSql(m_model->value(row, QStringLiteral("plod"))),
                      dateFromSql(m_model->value(row, QStringLiteral("pldo"))), this);
    if (period.exec() == QDialog::Accepted) {
        WidgetPrompter prompter(this);
        // The assignment's own id comes from iduzivatelvsubjekt, while key is the id of the
        // assigned entry.
        ChangeAssignment(m_dm, prompter, m_def, m_model->value(row, QStringLiteral("iduzivatelvsubjekt")).toInt(),
                         m_master, key.toInt(), period.from(), period.to());
    }
    reload(key);
}

void Tpriradenie_f::remove()
{
    const int row = gatedRow();
    if (row < 0)
        return;
    const QVariant key = currentKey();
    WidgetPrompter prompter(this);
    // The row's assignment id identifies what DeleteAssignment removes; the reload then returns to
    // the remembered key.
    DeleteAssignment(m_dm, prompter, m_model->value(row, QStringLiteral("iduzivatelvsubjekt")).toInt());
    reload(key);
}
