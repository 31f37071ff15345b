/*
 * Collects a name and a validity range for an item template whose other values were filled in
 * beforehand, then checks it and stores it as a new row. The constructor builds the three fields
 * and starts the validity at the data module's today. accept copies the fields into the held
 * template and runs CheckTemplate. It then either reports the problem and keeps the window open,
 * or saves and closes.
 */
#include "codelists/template_save_window.h"

#include "app/data_module.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tlpolozkauloz_f::Tlpolozkauloz_f(Tdm &dm, ItemTemplate values, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_template(std::move(values))
{
    setObjectName(QStringLiteral("Tlpolozkauloz_f"));
    setWindowTitle(tr("Uložiť vzor položky"));
    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    m_name->setMinimumWidth(320);
    m_from = new DateField(this);
    // Only the start date gets a default; the end date stays as DateField starts it.
    m_from->setDate(dm.today());
    m_to = new DateField(this);
    auto *form = new QFormLayout;
    form->addRow(tr("* Popis &položky:"), m_name);
    form->addRow(tr("* Pl&atnosť od:"), m_from);
    form->addRow(tr("Plat&nosť do:"), m_to);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tlpolozkauloz_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tlpolozkauloz_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void Tlpolozkauloz_f::accept()
{
    // The fields overwrite the held template's name and dates on every OK, so values from a
    // rejected attempt are simply replaced on the next one.
    m_template.popis = m_name->text();
    m_template.platnostod = m_from->date();
    m_template.platnostdo = m_to->date();
    WidgetPrompter prompter(this);
    // A problem in "popis" focuses the name field; any other problem field focuses the start date.
    if (const auto problem = CheckTemplate(m_template)) {
        prompter.error(problem->message);
        (problem->field == QLatin1String("popis") ? static_cast<QWidget *>(m_name) : m_from)->setFocus();
        return;
    }
    SaveTemplate(m_dm, prompter, m_template, false); // a database error was shown; the window closes either way
    QDialog::accept();
}
