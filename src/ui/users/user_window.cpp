/*
 * Builds and runs the user dialog. The constructor creates the fields, lays them out in two
 * columns, fills the unit and user choice lists from the database and copies the given UserRecord
 * into the widgets. On OK, accept reads the widgets back into a UserForm through readForm and runs
 * CheckUser with the logged-in user's admin level; on a problem it moves focus to the widget that
 * field finds by column name. Only a form without problems goes on to SaveUser. m_editing chooses
 * between the new-user defaults and the stored row, and m_passwordChanged records whether either
 * password field was typed into.
 */
#include "users/user_window.h"

#include "app/data_module.h"
#include "app/help.h"
#include "app/help_key.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"
#include "users/login.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Creates a line edit owned by parent with the given input limit; fields that pass no limit get
// 100 characters.
QLineEdit *lineEdit(QWidget *parent, int maxLength = 100)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

Tuzivatel_f::Tuzivatel_f(Tdm &dm, const UserRecord &record, bool editing, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_record(record), m_editing(editing)
{
    setObjectName(QStringLiteral("Tuzivatel_f"));
    setWindowTitle(tr("Používateľ"));
    InstallHelpKey(this, help::kUsers);

    m_meno = lineEdit(this, 30);
    m_celemeno = lineEdit(this);
    m_heslo = lineEdit(this, 30);
    m_potvrdenie = lineEdit(this, 30);
    for (QLineEdit *e : {m_heslo, m_potvrdenie})
        e->setEchoMode(QLineEdit::Password);
    m_subjekt = new QComboBox(this);
    m_noSubjekt = new QToolButton(this);
    // The × button clears the unit choice (connected below), so a user can be saved with no
    // default unit; readForm then stores unit 0.
    m_noSubjekt->setText(QStringLiteral("×"));
    m_noSubjekt->setToolTip(tr("Žiadna východzia spravodajská jednotka"));
    m_admin = new QComboBox(this);
    // The entries must stay in level order: readForm maps index i to admin level i+1, and the
    // constructor maps stored levels back the same way.
    m_admin->addItems({tr("1 - Superpoužívateľ"), tr("2 - Odosielateľ"), tr("3 - Zapisovateľ")});
    m_od = new DateField(this);
    m_do = new DateField(this);

    auto *top = new QFormLayout;
    top->addRow(tr("* &Meno:"), m_meno);
    top->addRow(tr("&Celé meno:"), m_celemeno);
    top->addRow(tr("&Heslo:"), m_heslo);
    top->addRow(tr("Potvrdenie hesla:"), m_potvrdenie);
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(m_subjekt, 1);
    unitRow->addWidget(m_noSubjekt);
    auto *unitLabel = new QLabel(tr("&Východzia spravod. jedn.:"), this);
    unitLabel->setBuddy(m_subjekt);
    top->addRow(unitLabel, unitRow);
    top->addRow(tr("* Priorita:"), m_admin);
    top->addRow(tr("* Pl&atnosť od:"), m_od);
    top->addRow(tr("Plat&nosť do:"), m_do);

    m_zastupca = new QCheckBox(tr("Zástupca"), this);
    m_zastupcaGroup = new QGroupBox(tr("Zástupca"), this);
    m_zdic = lineEdit(this, 20);
    m_znazov = lineEdit(this);
    m_zulica = lineEdit(this);
    m_zpsc = lineEdit(this, 10);
    m_zobec = lineEdit(this);
    auto *zForm = new QFormLayout(m_zastupcaGroup);
    zForm->addRow(tr("* IČ pre DPH:"), m_zdic);
    zForm->addRow(tr("* Názov:"), m_znazov);
    zForm->addRow(tr("* Ulica:"), m_zulica);
    zForm->addRow(tr("* PSČ:"), m_zpsc);
    zForm->addRow(tr("* Obec:"), m_zobec);

    auto *contact = new QGroupBox(tr("Hlásenie zostavil"), this);
    m_umeno = lineEdit(this);
    m_uadresa = new QPlainTextEdit(this);
    m_uadresa->setTabChangesFocus(true);
    // The address box is sized to three text lines plus a fixed margin and does not grow with the
    // layout.
    m_uadresa->setFixedHeight(m_uadresa->fontMetrics().lineSpacing() * 3 + 12);
    m_utelcislo = lineEdit(this, 50);
    m_ufax = lineEdit(this, 50);
    m_uemail = lineEdit(this);
    auto *uForm = new QFormLayout(contact);
    uForm->addRow(tr("* Meno:"), m_umeno);
    uForm->addRow(tr("* Adresa:"), m_uadresa);
    uForm->addRow(tr("* Tel.č.:"), m_utelcislo);
    uForm->addRow(tr("Fax:"), m_ufax);
    uForm->addRow(tr("* E-mail:"), m_uemail);

    m_copyCs = new QCheckBox(tr("Kopírovať lokálny CS od používateľa"), this);
    m_copyCsFrom = new QComboBox(this);
    m_deleteCs = new QCheckBox(tr("Vymazať pôvodný lokálny CS"), this);
    m_copyTemplates = new QCheckBox(tr("Kopírovať vzory položiek od používateľa"), this);
    m_copyTemplatesFrom = new QComboBox(this);
    m_deleteTemplates = new QCheckBox(tr("Vymazať pôvodné vzory"), this);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tuzivatel_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tuzivatel_f::reject);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_zastupca);
    left->addWidget(m_zastupcaGroup);
    auto *right = new QVBoxLayout;
    right->addWidget(contact);
    // Both copy groups are wired the same way. The source list and the delete box start disabled,
    // and the checkbox enables them. The delete box can only become enabled while editing an
    // existing user. readForm counts the delete flag only while the box is enabled, so a stale
    // tick never gets through.
    for (auto [check, list, del] : {std::tuple{m_copyCs, m_copyCsFrom, m_deleteCs},
                                    std::tuple{m_copyTemplates, m_copyTemplatesFrom, m_deleteTemplates}}) {
        right->addWidget(check);
        right->addWidget(list);
        right->addWidget(del);
        list->setEnabled(false);
        del->setEnabled(false);
        connect(check, &QCheckBox::toggled, this, [this, list, del](bool on) {
            list->setEnabled(on);
            del->setEnabled(on && m_editing);
        });
    }
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The toggled signal fires only on a change, so the group's initial state is also set
    // explicitly after the checkbox is filled below.
    connect(m_zastupca, &QCheckBox::toggled, m_zastupcaGroup, &QWidget::setEnabled);
    connect(m_noSubjekt, &QToolButton::clicked, this, [this] { m_subjekt->setCurrentIndex(-1); });
    // textEdited fires only on typing, not on setText, so the masked placeholder set below leaves
    // m_passwordChanged false.
    for (QLineEdit *e : {m_heslo, m_potvrdenie})
        connect(e, &QLineEdit::textEdited, this, [this] { m_passwordChanged = true; });

    // Fill the fields.
    const QDate today = m_dm.today();
    // A new user passes -1 to the unit query and 0 to the user query instead of an id.
    const auto units = AssignedUnitChoices(m_dm.db(), m_editing ? m_record.iduzivatel : -1, today);
    const auto users = ValidUserChoices(m_dm.db(), m_editing ? m_record.iduzivatel : 0, today);
    // All three lists are filled only if both reads succeeded; otherwise they stay empty. Because
    // of the &&, a failed unit read is the only failure reported.
    if (ShowFailure(this, tr("Chyba pri čítaní údajov"), units) &&
        ShowFailure(this, tr("Chyba pri čítaní údajov"), users)) {
        fillChoices(m_subjekt, units.value());
        fillChoices(m_copyCsFrom, users.value());
        fillChoices(m_copyTemplatesFrom, users.value());
    }
    m_meno->setText(m_record.meno);
    m_celemeno->setText(m_record.celemeno);
    // findData gives -1 when the stored unit is not among the choices, which leaves no unit
    // selected.
    m_subjekt->setCurrentIndex(m_subjekt->findData(m_record.idsubjekt));
    if (m_editing) {
        // The stored password is never shown. Both fields get the same fixed mask, which the save
        // can tell apart through passwordChanged.
        m_heslo->setText(QStringLiteral("**********"));
        m_potvrdenie->setText(QStringLiteral("**********"));
        // Stored levels 1 to 3 select entry level-1, and any other value falls back to the last
        // entry. For example, admin 2 gives index 1, and admin 0 gives index 2.
        m_admin->setCurrentIndex(m_record.admin >= 1 && m_record.admin <= 3 ? m_record.admin - 1 : 2);
        m_od->setDate(m_record.platnostod);
        m_do->setDate(m_record.platnostdo);
    } else {
        // A new user starts with no priority selected, so readForm yields admin 0 unless one is
        // chosen.
        m_admin->setCurrentIndex(-1);
        m_od->setDate(today);
    }
    // For a new user the checkbox is off whatever the record holds.
    m_zastupca->setChecked(m_editing && m_record.zastupca);
    m_zastupcaGroup->setEnabled(m_zastupca->isChecked());
    m_zdic->setText(m_record.zdic);
    m_znazov->setText(m_record.znazov);
    m_zulica->setText(m_record.zulica);
    m_zpsc->setText(m_record.zpsc);
    m_zobec->setText(m_record.zobec);
    m_umeno->setText(m_record.umeno);
    m_uadresa->setPlainText(m_record.uadresa);
    m_utelcislo->setText(m_record.utelcislo);
    m_ufax->setText(m_record.ufax);
    m_uemail->setText(m_record.uemail);
    // The account named InitialUserName keeps its name, full name, priority and validity; its
    // other fields stay editable.
    if (m_editing && m_record.meno == InitialUserName()) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_meno, m_celemeno, m_admin, m_od, m_do})
            w->setEnabled(false);
    }
    // The initial user keeps his name: his window opens on the default unit, not on the password.
    (m_meno->isEnabled() ? static_cast<QWidget *>(m_meno) : m_subjekt)->setFocus();
}

// Replaces the items with the (id, text) pairs, storing each id as item data. No item is left
// selected, so the caller chooses the current one.
void Tuzivatel_f::fillChoices(QComboBox *box, const QList<std::pair<int, QString>> &choices)
{
    box->clear();
    for (const auto &[id, text] : choices)
        box->addItem(text, id);
    box->setCurrentIndex(-1);
}

// Does a linear lookup from column name to widget. accept uses it to focus the field that a
// CheckUser problem names. An unknown name gives nullptr, and the focus then stays where it was.
QWidget *Tuzivatel_f::field(const QString &column) const
{
    const std::pair<const char *, QWidget *> fields[] = {
        {"meno", m_meno},         {"heslo", m_heslo},       {"admin", m_admin},           {"platnostod", m_od},
        {"zdic", m_zdic},         {"znazov", m_znazov},     {"zulica", m_zulica},         {"zpsc", m_zpsc},
        {"zobec", m_zobec},       {"umeno", m_umeno},       {"uadresa", m_uadresa},       {"utelcislo", m_utelcislo},
        {"uemail", m_uemail},     {"celemeno", m_celemeno}, {"potvrdenie", m_potvrdenie}, {"platnostdo", m_do},
        {"idsubjekt", m_subjekt}, {"ufax", m_ufax},         {"zastupca", m_zastupca}};
    for (const auto &[name, widget] : fields)
        if (column == QLatin1String(name))
            return widget;
    return nullptr;
}

// Starts from the loaded record, so columns without a widget (such as iduzivatel) carry over
// unchanged, then overwrites every shown field.
UserForm Tuzivatel_f::readForm() const
{
    UserForm f;
    f.rec = m_record;
    f.rec.meno = m_meno->text();
    f.rec.celemeno = m_celemeno->text();
    // No selection (index -1) is stored as unit 0.
    f.rec.idsubjekt = m_subjekt->currentIndex() >= 0 ? m_subjekt->currentData().toInt() : 0;
    // With no priority chosen (index -1) the result is 0.
    f.rec.admin = m_admin->currentIndex() + 1;
    f.rec.platnostod = m_od->date();
    f.rec.platnostdo = m_do->date();
    f.rec.zastupca = m_zastupca->isChecked();
    f.rec.zdic = m_zdic->text();
    f.rec.znazov = m_znazov->text();
    f.rec.zulica = m_zulica->text();
    f.rec.zpsc = m_zpsc->text();
    f.rec.zobec = m_zobec->text();
    f.rec.umeno = m_umeno->text();
    f.rec.uadresa = m_uadresa->toPlainText();
    f.rec.utelcislo = m_utelcislo->text();
    f.rec.ufax = m_ufax->text();
    f.rec.uemail = m_uemail->text();
    f.password = m_heslo->text();
    f.confirmation = m_potvrdenie->text();
    f.passwordChanged = m_passwordChanged;
    f.copyTariff = m_copyCs->isChecked();
    // With no source user chosen the result is 0; the same holds for the template source below.
    f.copyTariffFrom = m_copyCsFrom->currentIndex() >= 0 ? m_copyCsFrom->currentData().toInt() : 0;
    // Unticking the copy box disables the delete box but keeps its tick. Checking isEnabled makes
    // the tick count only while copying is on and the user is being edited.
    f.deleteOwnTariff = m_deleteCs->isEnabled() && m_deleteCs->isChecked();
    f.copyTemplates = m_copyTemplates->isChecked();
    f.copyTemplatesFrom = m_copyTemplatesFrom->currentIndex() >= 0 ? m_copyTemplatesFrom->currentData().toInt() : 0;
    f.deleteOwnTemplates = m_deleteTemplates->isEnabled() && m_deleteTemplates->isChecked();
    return f;
}

void Tuzivatel_f::accept()
{
    UserForm form = readForm();
    WidgetPrompter prompter(this);
    // Only the first problem CheckUser reports is shown, and the dialog stays open for correction.
    if (const auto problem = CheckUser(form, m_dm.ident.admin)) {
        prompter.inform(problem->message);
        if (QWidget *w = field(problem->field))
            w->setFocus();
        return;
    }
    // A failed save closes the dialog with reject rather than keeping it open, so the caller sees
    // it as cancelled.
    if (SaveUser(m_dm, prompter, form, m_editing))
        QDialog::accept();
    else
        QDialog::reject();
}
