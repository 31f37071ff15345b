/*
 * Edits one local tariff row in a dialog: an edit starts from the record's fields, an add starts
 * with today as the start date. On OK the fields go back into the record, which is checked and
 * then saved; the dialog closes only after a successful save. The tariff button opens the tariff
 * browser in pick mode to fill the code.
 */
#include "codelists/local_tariff_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/tariff_window.h"
#include "users/date_field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Tlcs_f::Tlcs_f(Tdm &dm, const LocalTariffRecord &record, bool editing, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_record(record), m_editing(editing)
{
    setObjectName(QStringLiteral("Tlcs_f"));
    setWindowTitle(tr("Položka lokálneho CS"));
    m_code = new QLineEdit(this);
    m_code->setMaxLength(8);
    // Accepts zero to eight digits only, so an empty code can still be left in the field.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), m_code));
    m_code->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    m_tariff = new QPushButton(tr("Colný sadzobník"), this);
    // Not auto-default, so it never becomes the button that Enter presses.
    m_tariff->setAutoDefault(false);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_tariff);
    codeRow->addStretch();
    m_popis = new QLineEdit(this);
    m_popis->setMaxLength(255);
    m_popis->setMinimumWidth(360);
    m_from = new DateField(this);
    m_to = new DateField(this);
    auto *form = new QFormLayout;
    auto *codeLabel = new QLabel(tr("* &Kód tovaru:"), this);
    codeLabel->setBuddy(m_code);
    form->addRow(codeLabel, codeRow);
    form->addRow(tr("* &Popis položky:"), m_popis);
    form->addRow(tr("* Pl&atnosť od:"), m_from);
    form->addRow(tr("Plat&nosť do:"), m_to);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tlcs_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tlcs_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (m_editing) {
        m_code->setText(m_record.cpolcs);
        m_popis->setText(m_record.popis);
        m_from->setDate(m_record.platnostod);
        m_to->setDate(m_record.platnostdo);
    } else {
        m_from->setDate(dm.today());
    }

    connect(m_tariff, &QPushButton::clicked, this, [this] {
        const QString code = m_code->text().trimmed();
        // Without an answer from the database the browser opens on this year's tariff.
        const Outcome<int> found = CodeListAccess(m_dm).tariffYearOf(code);
        const int year = found ? found.value() : m_dm.today().year();
        Tcs_f browser(m_dm, Tcs_f::ModePick, year, code, {}, this);
        // A cancelled browser or an empty pick leaves the typed code unchanged.
        if (browser.exec() == QDialog::Accepted && !browser.polcsout().isEmpty())
            m_code->setText(browser.polcsout());
    });
}

void Tlcs_f::accept()
{
    // The record takes the fields before the check and keeps them when the check fails; only the
    // code is trimmed.
    m_record.cpolcs = m_code->text().trimmed();
    m_record.popis = m_popis->text();
    m_record.platnostod = m_from->date();
    m_record.platnostdo = m_to->date();
    WidgetPrompter prompter(this);
    const Outcome<std::optional<FieldProblem>> checked = CheckLocalTariff(CodeListAccess(m_dm), m_record);
    // A failure of the check itself is shown as a database error and keeps the dialog open.
    if (!ShowFailure(this, tr("Chyba pri kontrole kódu tovaru"), checked))
        return;
    // A field problem is a refusal of the values: its message is shown and focus goes to the field
    // it names, the start date for any name other than the code or description.
    if (const std::optional<FieldProblem> &problem = checked.value()) {
        prompter.error(problem->message);
        QWidget *field = problem->field == QLatin1String("cpolcs")  ? static_cast<QWidget *>(m_code)
                         : problem->field == QLatin1String("popis") ? static_cast<QWidget *>(m_popis)
                                                                    : m_from;
        field->setFocus();
        return;
    }
    // SaveLocalTariff gets the prompter and whether this is an edit; the dialog stays open when it
    // fails.
    if (SaveLocalTariff(m_dm, prompter, m_record, m_editing))
        QDialog::accept();
}
