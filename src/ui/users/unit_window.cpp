/*
 * Edits a unit record in a form. On OK it copies the widgets into a copy of the record, checks it
 * with CheckUnit and saves it with SaveUnit. A failed check shows its message, if it has one,
 * focuses the field it names and keeps the dialog open. A failed save rejects the dialog and a
 * successful one accepts it. The VAT number and organisational unit the window opened with are
 * passed to SaveUnit together with the edited record.
 */
#include "users/unit_window.h"

#include "app/data_module.h"
#include "app/help.h"
#include "app/help_key.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

Tsubjekt_f::Tsubjekt_f(Tdm &dm, const UnitRecord &record, bool editing, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_record(record), m_editing(editing), m_openedDic(record.dic), m_openedOj(record.oj)
{
    setObjectName(QStringLiteral("Tsubjekt_f"));
    setWindowTitle(tr("Spravodajská jednotka"));
    InstallHelpKey(this, help::kUnits);
    resize(520, 0);

    auto line = [this](int maxLength) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        return e;
    };
    m_dic = line(20);
    m_oj = line(10);
    m_nazov = line(100);
    m_ulica = line(100);
    m_obec = line(100);
    m_psc = line(10);
    m_od = new DateField(this);
    m_do = new DateField(this);
    // Both obligation combos share the same three entries, so zjedno and zjednp are stored as
    // combo indexes 0 to 2.
    const QStringList obligations{tr("úplná"), tr("zjednodušená"), tr("žiadna")};
    m_zjedno = new QComboBox(this);
    m_zjednp = new QComboBox(this);
    m_zjedno->addItems(obligations);
    m_zjednp->addItems(obligations);
    m_webmeno = line(30);

    auto *form = new QFormLayout;
    form->addRow(tr("* &IČ pre DPH:"), m_dic);
    form->addRow(tr("O&rganizačná jedn.:"), m_oj);
    form->addRow(tr("* Ná&zov:"), m_nazov);
    form->addRow(tr("* &Ulica:"), m_ulica);
    form->addRow(tr("* Obe&c:"), m_obec);
    form->addRow(tr("* &PSČ:"), m_psc);
    form->addRow(tr("* Pl&atnosť od:"), m_od);
    form->addRow(tr("Plat&nosť do:"), m_do);
    form->addRow(tr("* Povinnosť o vývoze tovaru v rámci EÚ:"), m_zjedno);
    form->addRow(tr("* Povinnosť o dovoze tovaru v rámci EÚ:"), m_zjednp);
    form->addRow(tr("Meno (web):"), m_webmeno);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tsubjekt_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tsubjekt_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    m_dic->setText(m_record.dic);
    // An oj holding only whitespace shows as an empty field; any other value keeps its spacing.
    m_oj->setText(m_record.oj.trimmed().isEmpty() ? QString() : m_record.oj);
    m_nazov->setText(m_record.nazov);
    m_ulica->setText(m_record.ulica);
    m_obec->setText(m_record.obec);
    m_psc->setText(m_record.psc);
    m_webmeno->setText(m_record.webmeno);
    // A new unit starts with today as its validity start, no end, and both combos at index -1 with
    // nothing chosen; if left that way, -1 goes into the record at accept.
    if (m_editing) {
        m_od->setDate(m_record.platnostod);
        m_do->setDate(m_record.platnostdo);
        m_zjedno->setCurrentIndex(m_record.zjedno);
        m_zjednp->setCurrentIndex(m_record.zjednp);
    } else {
        m_od->setDate(m_dm.today());
        m_zjedno->setCurrentIndex(-1);
        m_zjednp->setCurrentIndex(-1);
    }
    m_dic->setFocus();
}

QWidget *Tsubjekt_f::field(const QString &column) const
{
    // Maps the column names carried in a CheckUnit problem to widgets; an unknown or empty name
    // gives nullptr, so focus does not move.
    const std::pair<const char *, QWidget *> fields[] = {
        {"dic", m_dic},       {"oj", m_oj},         {"nazov", m_nazov},    {"ulica", m_ulica},
        {"obec", m_obec},     {"psc", m_psc},       {"platnostod", m_od},  {"platnostdo", m_do},
        {"zjedno", m_zjedno}, {"zjednp", m_zjednp}, {"webmeno", m_webmeno}};
    for (const auto &[name, widget] : fields)
        if (column == QLatin1String(name))
            return widget;
    return nullptr;
}

void Tsubjekt_f::accept()
{
    // Starting from m_record keeps every record field that has no widget unchanged.
    UnitRecord unit = m_record;
    unit.dic = m_dic->text();
    unit.oj = m_oj->text();
    unit.nazov = m_nazov->text();
    unit.ulica = m_ulica->text();
    unit.obec = m_obec->text();
    unit.psc = m_psc->text();
    // An empty or unparsable date field gives an invalid date; for platnostdo that means no end.
    unit.platnostod = m_od->date();
    unit.platnostdo = m_do->date();
    unit.zjedno = m_zjedno->currentIndex();
    unit.zjednp = m_zjednp->currentIndex();
    unit.webmeno = m_webmeno->text();
    WidgetPrompter prompter(this);
    // A problem without a message still moves focus, and in either case the dialog stays open for
    // correction.
    if (const auto problem = CheckUnit(m_dm, prompter, unit)) {
        if (!problem->message.isEmpty())
            prompter.inform(problem->message);
        if (QWidget *w = field(problem->field))
            w->setFocus();
        return;
    }
    // A failed save closes the dialog as rejected, and the typed values are lost.
    if (SaveUnit(m_dm, prompter, unit, m_editing, m_openedDic, m_openedOj))
        QDialog::accept();
    else
        QDialog::reject();
}
