/*
 * The window for entering a new item of a declaration or correcting an existing one. The
 * constructor builds the form from the declaration's code lists, loads the stored item in change
 * mode, then applies the rules of the goods code. applyCodeRules runs again on every edit of the
 * code; it enables, disables, marks as required or clears the dependent fields. accept() collects
 * values(), validates them through the ItemValidator, focuses the first failed field, and writes
 * through StoreItem, offering a rewrite as a new item when the stored row is gone. The short panel
 * hides the full-only fields, and values() then skips them.
 */
#include "declarations/item_window.h"

#include "rates/conversion_window.h"

#include "app/data_module.h"
#include "app/settings_row.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "app/window_fit.h"
#include "declarations/item_fields.h"
#include "declarations/item_store.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

Tpolozka_f::Tpolozka_f(Tdm &dm, const THl &declaration, const DeclarationCodeLists &lists, int mode, qint64 idhl,
                       QWidget *parent)
    : QDialog(parent), m_dm(dm), m_hl(declaration), m_lists(lists), m_mode(mode), m_idhl(idhl)
{
    setObjectName(QStringLiteral("Tpolozka_f"));
    const QString flowText = m_hl.dispatch() ? tr("hlásenia o vývoze tovaru v rámci EÚ %1/%2/%3")
                                             : tr("hlásenia o dovoze tovaru v rámci EÚ %1/%2/%3");
    setWindowTitle((mode == ModeNew ? tr("Nová položka ") : tr("Oprava položky ")) +
                   flowText.arg(m_hl.por_cislo).arg(m_hl.mesiac).arg(m_hl.rok));
    m_validator = std::make_unique<ItemValidator>(dm, m_hl);
    // If the settings cannot be read, m_enterAsTab and m_enterInMemo keep their default values.
    if (const Outcome<ProgramSettings> settings = ProgramSettings::tryRead(dm.db())) {
        m_enterAsTab = settings->enterAsTab;
        m_enterInMemo = settings->enterInMemo;
    } // else the window works with the default keys
    buildForm();
    // Loading sets the code text, which already triggers applyCodeRules through the textChanged
    // connection. The explicit call below covers new mode, where the code stays empty.
    if (mode == ModeChange)
        loadItem();
    applyCodeRules();
}

Tpolozka_f::~Tpolozka_f() = default;

void Tpolozka_f::setCaption(QLabel *label, const QString &text, bool required)
{
    label->setText(required ? text + QStringLiteral(" *") : text);
}

void Tpolozka_f::fillCombo(QComboBox *combo, const QList<TStlpec> &list)
{
    // Every list starts with an empty entry whose code is empty. selectCode falls back to it, and
    // clearing a field or disabling it through a rule resets the list to it.
    combo->addItem(QString(), QString());
    for (const TStlpec &e : list)
        combo->addItem(e.popis, e.kod);
}

void Tpolozka_f::buildForm()
{
    const bool dispatch = m_hl.dispatch();
    const bool shortPanel = m_validator->shortPanel();
    auto *grid = new QGridLayout;
    int row = 0;
    // Places the caption and the field on the next grid row and records full-panel-only pairs in
    // m_fullOnly. It also installs this window's event filter on the field, so that Enter handling
    // works on every field of the form.
    const auto add = [&](QLabel *&label, const QString &caption, QWidget *field, bool full) {
        label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
        if (full)
            m_fullOnly << label << field;
        field->installEventFilter(this);
    };

    m_kod = new QLineEdit(this);
    m_kod->setMaxLength(8);
    // Only digits are accepted, at most eight of them, and an empty code is allowed while typing.
    m_kod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), m_kod));
    add(m_kodLabel, tr("Kód tovaru *"), m_kod, false);
    m_suma = wholeNumberEdit(this);
    add(m_sumaLabel, valueCaption(m_hl.rok) + QStringLiteral(" *"), m_suma, false);
    m_stat = new ElidedComboBox(this);
    fillCombo(m_stat, m_lists.FStat);
    add(m_statLabel,
        dispatch ? tr("Členský štát určenia") + QStringLiteral(" *")
                 : tr("Členský štát zaslania") + QStringLiteral(" *"),
        m_stat, false);
    m_region = new ElidedComboBox(this);
    fillCombo(m_region, m_lists.FRegion);
    add(m_regionLabel, dispatch ? tr("Región pôvodu") : tr("Región určenia"), m_region, true);
    m_hmotnost = wholeNumberEdit(this);
    add(m_hmotnostLabel, tr("Čistá hmotnosť (kg)"), m_hmotnost, true);
    m_mnozstvo = wholeNumberEdit(this);
    add(m_mnozstvoLabel, tr("Množstvo v dodatkových MJ"), m_mnozstvo, true);
    m_unitLink = new QLabel(this);
    m_unitLink->setToolTip(tr("merná jednotka"));
    // The add lambda has already advanced row, so row - 1 puts the unit label beside the quantity
    // field.
    grid->addWidget(m_unitLink, row - 1, 2);
    m_fullOnly << m_unitLink;
    m_doprava = new ElidedComboBox(this);
    fillCombo(m_doprava, m_lists.FDoprava);
    add(m_dopravaLabel, tr("Druh dopravy *"), m_doprava, true);
    m_stpov = new ElidedComboBox(this);
    fillCombo(m_stpov, m_lists.FStatv);
    add(m_stpovLabel, tr("Krajina pôvodu *"), m_stpov, true);
    m_partner = new QLineEdit(this);
    m_partner->setMaxLength(14);
    add(m_partnerLabel, tr("IČD partnera *"), m_partner, false);
    m_obchod = new ElidedComboBox(this);
    // Entries carry an index into FObchod rather than a code, because each entry stands for a pair
    // of codes, kod1 and kod2; -1 marks the empty entry.
    m_obchod->addItem(QString(), -1);
    for (qsizetype i = 0; i < m_lists.FObchod.size(); ++i)
        m_obchod->addItem(m_lists.FObchod[i].popis, int(i));
    add(m_obchodLabel, tr("Druh obchodu *"), m_obchod, true);
    m_dodpodm = new ElidedComboBox(this);
    fillCombo(m_dodpodm, m_lists.FDodpodm);
    add(m_dodpodmLabel, tr("Dodacie podmienky *"), m_dodpodm, true);
    m_opis = new QPlainTextEdit(this);
    m_opis->setFixedHeight(60);
    m_opis->setTabChangesFocus(true);
    add(m_opisLabel, tr("Opis tovaru"), m_opis, true);
    m_faktura = new QLineEdit(this);
    m_faktura->setMaxLength(25);
    QLabel *fakturaLabel = nullptr;
    add(fakturaLabel, tr("Faktúra č."), m_faktura, false);
    m_poznamka = new QPlainTextEdit(this);
    m_poznamka->setFixedHeight(48);
    m_poznamka->setTabChangesFocus(true);
    QLabel *poznamkaLabel = nullptr;
    add(poznamkaLabel, tr("Poznámka"), m_poznamka, false);
    grid->setColumnStretch(1, 1);

    // The partner field exists only for dispatch; values() also drops it for arrivals.
    if (!dispatch) {
        m_partner->hide();
        m_partnerLabel->hide();
    }
    if (shortPanel)
        for (QWidget *w : m_fullOnly)
            w->hide();

    // Tools of other windows: available once those windows exist.
    auto *tools = new QHBoxLayout;
    QList<QPushButton *> toolButtons;
    for (const char *caption :
         {QT_TR_NOOP("&Vzory položiek"), QT_TR_NOOP("&Uložiť ako vzor"), QT_TR_NOOP("Colný sadzobník"),
          QT_TR_NOOP("Lokálny colný sadzobník"), QT_TR_NOOP("Kalkulačka"), QT_TR_NOOP("Kurzový lístok")}) {
        auto *b = new QPushButton(tr(caption), this);
        b->setEnabled(false);
        tools->addWidget(b);
        toolButtons << b;
    }
    connectTools(toolButtons);
    // the rate list converts a foreign amount into the value
    QPushButton *rates = toolButtons.last();
    rates->setEnabled(true);
    rates->setAutoDefault(false);
    connect(rates, &QPushButton::clicked, this, [this] {
        // Whether the year is after 2008 and the current value are passed in. The converted amount
        // replaces the value only when that window is accepted.
        Tmena_f window(m_dm, m_hl.rok > 2008, m_suma->value(), this);
        if (window.exec() == QDialog::Accepted)
            m_suma->setValue(window.result());
    });
    auto *clear = new QPushButton(tr("Z&mazať údaje"), this);
    connect(clear, &QPushButton::clicked, this, [this] {
        clearFields();
        // Clearing a non-empty code already reruns the rules through textChanged; this call covers
        // a code that was empty already.
        applyCodeRules();
    });
    tools->addWidget(clear);
    tools->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tpolozka_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tpolozka_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(tools);
    layout->addWidget(buttons);
    // Connected last, because applyCodeRules touches fields that only exist once the form is
    // complete.
    connect(m_kod, &QLineEdit::textChanged, this, &Tpolozka_f::applyCodeRules);
}

void Tpolozka_f::loadItem()
{
    const Outcome<ItemValues> item = LoadItem(m_dm, m_idhl, m_hl.typ_hlasenia);
    // On failure a message is shown and the form stays empty.
    if (ShowFailure(this, tr("Chyba pri oprave hlásenia"), item))
        applyValues(item.value());
}

void Tpolozka_f::applyValues(const ItemValues &v)
{
    m_kod->setText(v.kod);
    m_suma->setValue(v.suma);
    m_hmotnost->setValue(v.hmotnost);
    m_mnozstvo->setValue(v.mnozstvo);
    m_opis->setPlainText(v.opis);
    selectCode(m_stat, v.stat);
    selectCode(m_region, v.region);
    selectCode(m_doprava, v.doprava);
    selectCode(m_stpov, v.stpov);
    selectCode(m_dodpodm, v.dodpodm);
    const int o = FindItem3(m_lists.FObchod, v.obchod1, v.obchod2);
    // The list is offset by one for its empty first entry: the pair at index 2 of FObchod is list
    // entry 3.
    m_obchod->setCurrentIndex(o + 1);
    m_partner->setText(v.partnerid);
    m_faktura->setText(v.faktura);
    m_poznamka->setPlainText(v.poznamka);
}

void Tpolozka_f::clearFields()
{
    m_kod->clear();
    for (QDoubleSpinBox *e : {m_suma, m_hmotnost, m_mnozstvo})
        e->setValue(0);
    for (QComboBox *c : {m_stat, m_region, m_doprava, m_stpov, m_obchod, m_dodpodm})
        c->setCurrentIndex(0);
    m_partner->clear();
    m_faktura->clear();
    m_opis->clear();
    m_poznamka->clear();
}

void Tpolozka_f::applyCodeRules()
{
    // With the short panel the dependent fields are hidden, so their rules are not looked up.
    if (m_validator->shortPanel())
        return;
    const Outcome<ItemFieldRules> rules = m_validator->tryRules(m_kod->text().trimmed());
    // If the rules cannot be read, the fields keep their current state.
    if (!ShowFailure(this, tr("Chyba pri zápise hlásenia"), rules))
        return;
    const ItemFieldRules &r = rules.value();
    const bool dispatch = m_hl.dispatch();
    // A field that the rules disable is also emptied, so values() cannot carry a stale value into
    // the written item. A required field gets " *" added to its caption.
    const auto apply = [](QWidget *field, QLabel *label, const QString &caption, FieldState s) {
        field->setEnabled(s.enabled);
        label->setText(s.required ? caption + QStringLiteral(" *") : caption);
        if (s.enabled)
            return;
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(field))
            spin->setValue(0);
        else if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setCurrentIndex(0);
        else if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(field))
            text->clear();
    };
    apply(m_mnozstvo, m_mnozstvoLabel, tr("Množstvo v dodatkových MJ"), r.mnozstvo);
    apply(m_hmotnost, m_hmotnostLabel, tr("Čistá hmotnosť (kg)"), r.hmotnost);
    apply(m_opis, m_opisLabel, tr("Opis tovaru"), r.opis);
    apply(m_region, m_regionLabel, dispatch ? tr("Región pôvodu") : tr("Región určenia"), r.region);
    // These captions are given without " *", because the rule now decides which fields are marked
    // as required.
    apply(m_doprava, m_dopravaLabel, tr("Druh dopravy"), r.doprava);
    apply(m_obchod, m_obchodLabel, tr("Druh obchodu"), r.obchod);
    apply(m_dodpodm, m_dodpodmLabel, tr("Dodacie podmienky"), r.dodpodm);
    apply(m_stpov, m_stpovLabel, tr("Krajina pôvodu"), r.stpov);
    // The partner field is only shown for dispatch, so only there does its rule apply.
    if (dispatch)
        apply(m_partner, m_partnerLabel, tr("IČD partnera"), r.partnerid);
    m_unitLink->setText(r.unit);
    // When the rule gives no unit, the label is hidden.
    m_unitLink->setVisible(!r.unit.isEmpty());
}

ItemValues Tpolozka_f::values() const
{
    ItemValues v;
    v.kod = m_kod->text().trimmed();
    v.suma = m_suma->value();
    v.stat = comboCode(m_stat);
    // An arrival never carries a partner id, whatever the hidden field holds.
    v.partnerid = m_hl.dispatch() ? m_partner->text() : QString();
    v.faktura = m_faktura->text();
    v.poznamka = m_poznamka->toPlainText();
    // With the short panel only the code, value, state, partner, invoice and note are filled;
    // every other member keeps its ItemValues default.
    if (m_validator->shortPanel())
        return v;
    v.opis = m_opis->toPlainText();
    v.region = comboCode(m_region);
    v.hmotnost = m_hmotnost->value();
    v.mnozstvo = m_mnozstvo->value();
    v.doprava = comboCode(m_doprava);
    v.stpov = comboCode(m_stpov);
    // The empty entry's -1 fails the range check, so obchod1 and obchod2 keep their defaults.
    const int o = m_obchod->currentData().toInt();
    if (o >= 0 && o < m_lists.FObchod.size()) {
        v.obchod1 = m_lists.FObchod[o].kod1;
        v.obchod2 = m_lists.FObchod[o].kod2;
    }
    v.dodpodm = comboCode(m_dodpodm);
    return v;
}

QWidget *Tpolozka_f::widgetOf(ItemField field) const
{
    switch (field) {
    case ItemField::Kod:
        return m_kod;
    case ItemField::Suma:
        return m_suma;
    case ItemField::Opis:
        return m_opis;
    case ItemField::Stat:
        return m_stat;
    case ItemField::Region:
        return m_region;
    case ItemField::Hmotnost:
        return m_hmotnost;
    case ItemField::Mnozstvo:
        return m_mnozstvo;
    case ItemField::Doprava:
        return m_doprava;
    case ItemField::Stpov:
        return m_stpov;
    case ItemField::PartnerId:
        return m_partner;
    case ItemField::Obchod:
        return m_obchod;
    case ItemField::Dodpodm:
        return m_dodpodm;
    case ItemField::None:
        break;
    }
    // For None there is no field, so accept() moves the focus nowhere.
    return nullptr;
}

void Tpolozka_f::accept()
{
    WidgetPrompter prompter(this);
    const ItemValues v = values();
    const QString failed = m_mode == ModeNew ? tr("Chyba pri zápise hlásenia") : tr("Chyba pri oprave hlásenia");
    // The prompter lets the validator talk to the user while it checks the values.
    const Outcome<ItemCheck> checked = m_validator->tryValidate(v, &prompter);
    if (!ShowFailure(this, failed, checked))
        return;
    const ItemCheck &check = checked.value();
    if (!check.ok()) {
        // Only the first failure is acted on. An Error also shows its message, while other kinds
        // only move the focus.
        const ItemFailure &first = check.failures.first();
        if (first.kind == ItemFailure::Error)
            prompter.error(first.message);
        // The focus goes only to an existing, enabled field; a disabled one cannot take it.
        if (QWidget *w = widgetOf(first.field); w && w->isEnabled())
            w->setFocus();
        return;
    }
    // A write that failed keeps the window open with everything entered, so that OK can be tried again.
    Outcome<qint64> stored = StoreItem(m_dm, m_hl, m_mode == ModeNew ? 0 : m_idhl, v, check);
    if (!ShowFailure(this, failed, stored))
        return;
    if (stored.value() == 0) {
        // The item was deleted on another workstation while it was open here: on Yes it is written anew as a
        // new item of the declaration, on No nothing is written.
        if (!prompter.ask(tr("Záznam bol zrušený iným používateľom, uložiť ?"), tr("Otázka"))) {
            // On No the window closes as rejected without writing anything.
            QDialog::reject();
            return;
        }
        stored = StoreItem(m_dm, m_hl, 0, v, check);
        if (!ShowFailure(this, failed, stored))
            return;
    }
    // The id of the written row stays available after the dialog is accepted.
    m_savedId = stored.value();
    QDialog::accept();
}

bool Tpolozka_f::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is remapped only when the setting asks for it; otherwise every key takes its normal
    // path.
    if (event->type() == QEvent::KeyPress && m_enterAsTab) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *memo = qobject_cast<QPlainTextEdit *>(watched);
            // In a text area, without the memo setting, Enter keeps its usual meaning of a new
            // line.
            if (memo && !m_enterInMemo)
                return QDialog::eventFilter(watched, event);
            // With the memo setting, Ctrl+Enter still inserts a line break, while plain Enter
            // moves on to the next field.
            if (memo && (key->modifiers() & Qt::ControlModifier)) {
                memo->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            // The key is consumed, so Enter moves on to the next field instead of reaching the
            // dialog's default OK button.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
