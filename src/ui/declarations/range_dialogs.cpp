/*
 * Implements the copy-declaration and set-invoice-number dialogs and their shared "all or some
 * items" choice. ItemRangeChoice owns the radio buttons and the from and to fields. The dialogs
 * read it when their action button is clicked. Tcopyform_f passes its fields to CopyDeclaration,
 * and Tsetfaktura_f parses the range and calls SetInvoiceNumber. Both give the worker a status
 * callback from statusOn, which writes progress into the status label and lets the window repaint
 * during the run.
 */
#include "declarations/range_dialogs.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shows the status text, letting the window repaint at most every 50 ms during a long run.
StatusFn statusOn(QLabel *label)
{
    // The timer sits behind a shared_ptr because the lambda's call operator is const. Calling
    // restart() through the pointer is allowed, and copies of the returned function share one
    // timer.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [label, clock](const QString &text) {
        label->setText(text);
        // For example, calls at 10 ms and 30 ms only set the text. A call at 55 ms also processes
        // events and restarts the clock.
        if (clock->elapsed() >= 50) {
            // User input is excluded, so clicks cannot reach the dialog's buttons while the work
            // is still running.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            clock->restart();
        }
    };
}

// The buttons row: the action, "Z&rušiť" closing the window.
QPushButton *addButtons(QDialog *dialog, QVBoxLayout *layout, const QString &action)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *go = new QPushButton(action, dialog);
    go->setDefault(true);
    // Translated in the Tcopyform_f context, so both dialogs share one translation of the caption.
    auto *close = new QPushButton(QCoreApplication::translate("Tcopyform_f", "Z&rušiť"), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(go);
    row->addWidget(close);
    layout->addLayout(row);
    return go;
}

QLabel *addStatus(QDialog *dialog, QVBoxLayout *layout)
{
    auto *status = new QLabel(dialog);
    status->setFrameShape(QFrame::StyledPanel);
    status->setMinimumWidth(420);
    layout->addWidget(status);
    return status;
}

} // namespace

ItemRangeChoice::ItemRangeChoice(const QString &allCaption, const QString &someCaption, QWidget *parent)
    : QObject(parent), m_box(new QWidget(parent))
{
    auto *grid = new QGridLayout(m_box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_all = new QRadioButton(allCaption, m_box);
    m_some = new QRadioButton(someCaption, m_box);
    // "All" starts checked, and the from and to fields stay disabled until the other option is
    // chosen.
    m_all->setChecked(true);
    m_from = new QLineEdit(m_box);
    m_to = new QLineEdit(m_box);
    for (QLineEdit *e : {m_from, m_to}) {
        e->setMaximumWidth(80);
        e->setEnabled(false);
    }
    grid->addWidget(m_all, 0, 0, 1, 5);
    grid->addWidget(m_some, 1, 0);
    grid->addWidget(new QLabel(tr("* od"), m_box), 1, 1);
    grid->addWidget(m_from, 1, 2);
    grid->addWidget(new QLabel(tr("* do"), m_box), 1, 3);
    grid->addWidget(m_to, 1, 4);
    grid->setColumnStretch(5, 1);
    // toggled fires on both check and uncheck, so the fields follow the button either way.
    connect(m_some, &QRadioButton::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
}

bool ItemRangeChoice::selected() const
{
    return m_some->isChecked();
}

void ItemRangeChoice::focus(CopyField field)
{
    // Any other field value leaves the focus unchanged.
    if (field == CopyField::From)
        m_from->setFocus();
    else if (field == CopyField::To)
        m_to->setFocus();
}

Tcopyform_f::Tcopyform_f(Tdm &dm, const DeclarationKey &HlId, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_HlId(HlId)
{
    setObjectName(QStringLiteral("Tcopyform_f"));
    setWindowTitle(tr("Kopírovať hlásenie"));
    auto *layout = new QVBoxLayout(this);
    // Any flow other than FlowArrival gets the dispatch heading. The placeholders take the number,
    // month and year in that order.
    const QString heading = HlId.typ_hlasenia == FlowArrival
                                ? tr("Kopírovať hlásenie o dovoze tovaru v rámci EÚ č. %1 %2/%3 na hlásenie:")
                                : tr("Kopírovať hlásenie o vývoze tovaru v rámci EÚ č. %1 %2/%3 na hlásenie:");
    layout->addWidget(new QLabel(heading.arg(HlId.por_cislo).arg(HlId.nmesiac).arg(HlId.nrok), this));
    auto *form = new QFormLayout;
    m_year = new QLineEdit(this);
    m_month = new QLineEdit(this);
    m_number = new QLineEdit(this);
    for (QLineEdit *e : {m_year, m_month, m_number})
        e->setMaximumWidth(80);
    form->addRow(tr("* Rok:"), m_year);
    form->addRow(tr("* Mesiac:"), m_month);
    form->addRow(tr("* Por. čislo:"), m_number);
    layout->addLayout(form);
    m_range = new ItemRangeChoice(tr("Kopírovať všetky položky"), tr("Kopírovať vybrané položky"), this);
    layout->addWidget(m_range->widget());
    m_copy = addButtons(this, layout, tr("&Kopírovať"));
    connect(m_copy, &QPushButton::clicked, this, &Tcopyform_f::copy);
    m_status = addStatus(this, layout);
}

void Tcopyform_f::copy()
{
    CopyForm form;
    form.year = m_year->text();
    form.month = m_month->text();
    form.number = m_number->text();
    form.selected = m_range->selected();
    form.from = m_range->from()->text();
    form.to = m_range->to()->text();
    // The button stays disabled for the run, since statusOn pumps events and the button could
    // otherwise be clicked again.
    m_copy->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome<CopyResult> copied = CopyDeclaration(m_dm, m_prompter, m_HlId, form, statusOn(m_status));
    QApplication::restoreOverrideCursor();
    // On failure the status is cleared and the button re-enabled so the user can correct the
    // fields.
    if (!copied) {
        m_status->clear();
        ShowFailure(this, tr("Chyba pri kopírovaní hlásenia"), copied);
        m_copy->setEnabled(true);
        return;
    }
    m_copy->setEnabled(true);
    const CopyResult &r = copied.value();
    // Even a successful copy reports a field to focus. Year, month and number are focused here,
    // and anything else goes to the range choice.
    switch (r.focus) {
    case CopyField::Year:
        m_year->setFocus();
        break;
    case CopyField::Month:
        m_month->setFocus();
        break;
    case CopyField::Number:
        m_number->setFocus();
        break;
    default:
        m_range->focus(r.focus);
    }
}

Tsetfaktura_f::Tsetfaktura_f(Tdm &dm, const DeclarationKey &HlId, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_HlId(HlId)
{
    setObjectName(QStringLiteral("Tsetfaktura_f"));
    setWindowTitle(tr("Nastavenie č. faktúry"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_invoice = new QLineEdit(this);
    m_invoice->setMaxLength(25);
    form->addRow(tr("* Nastaviť č. faktúry:"), m_invoice);
    layout->addLayout(form);
    m_range = new ItemRangeChoice(tr("pre všetky položky"), tr("pre položky"), this);
    layout->addWidget(m_range->widget());
    QPushButton *go = addButtons(this, layout, tr("&Nastaviť"));
    connect(go, &QPushButton::clicked, this, &Tsetfaktura_f::apply);
    m_status = addStatus(this, layout);
}

void Tsetfaktura_f::apply()
{
    CopyField focus = CopyField::None;
    // On nullopt, focus holds the field to fix and no write is attempted.
    const std::optional<ItemRange> range =
        ParseItemRange(m_prompter, m_range->selected(), m_range->from()->text(), m_range->to()->text(), &focus);
    if (!range) {
        m_range->focus(focus);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome<int> written = SetInvoiceNumber(m_dm, m_HlId, m_invoice->text(), *range, statusOn(m_status));
    QApplication::restoreOverrideCursor();
    // On success the dialog stays open and the last status text remains shown.
    if (!written) {
        m_status->clear();
        ShowFailure(this, tr("Chyba pri nastavení č. faktúry"), written);
        return;
    }
}
