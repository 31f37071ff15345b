/*
 * Edits one item template in a dialog whose code lists depend on the year chosen in a tab bar.
 * m_template is the working copy: the constructor loads it (fresh from the database when editing)
 * and writes its plain values into the fields. Each tab change first collects the fields back into
 * it, then reloads that year's lists and reselects its codes, so a choice carries over when the
 * new year has the same code. applyType relabels and hides fields by flow, codeChanged looks up
 * the unit of the typed code, and accept collects, checks and saves.
 */
#include "codelists/template_window.h"

#include "app/data_module.h"
#include "app/settings_row.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/tariff_window.h"
#include "declarations/item_fields.h"
#include "users/date_field.h"
#include "users/selection_window.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A list field as wide as its column, whose open list shows the whole captions.
QComboBox *listField(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // The closed field keeps a width of about 24 characters instead of growing to its longest
    // caption; fitPopup widens only the open list.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    return combo;
}

void fitPopup(QComboBox *combo)
{
    // The open list is as wide as its widest caption plus 24 pixels, capped at 900; a caption 500
    // pixels wide gives 524.
    combo->view()->setMinimumWidth(qMin(900, combo->view()->sizeHintForColumn(0) + 24));
}

void fillCombo(QComboBox *combo, const QList<TStlpec> &list)
{
    // Blocked so that clearing and refilling do not report changes of the current entry.
    const QSignalBlocker block(combo);
    combo->clear();
    // The leading blank entry with an empty code lets the field stay unset.
    combo->addItem(QString(), QString());
    for (const TStlpec &e : list)
        combo->addItem(e.popis, e.kod);
    fitPopup(combo);
}

} // namespace

Tlpolozka_f::Tlpolozka_f(Tdm &dm, const ItemTemplate &tmpl, bool editing, int year, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_template(tmpl), m_editing(editing)
{
    setObjectName(QStringLiteral("Tlpolozka_f"));
    setWindowTitle(tr("Vzor položky hlásenia"));
    // Without readable settings both Enter options stay off, so Enter keeps its default behaviour.
    if (const Outcome<ProgramSettings> settings = ProgramSettings::tryRead(dm.db())) {
        m_enterAsTab = settings->enterAsTab;
        m_enterInMemo = settings->enterInMemo;
    }
    if (m_editing) {
        const auto stored = TryLoadTemplate(dm.db(), tmpl.idpolozkahl);
        // When the read fails, the error is shown and the caller's template stays in use.
        if (ShowFailure(this, tr("Chyba pri čítaní vzoru položky"), stored) && stored.value())
            m_template = *stored.value(); // the row as it is now; gone: the list's values stay
    } else {
        // A new template starts as flow "O" (dispatch) and is valid from today.
        m_template.typ_polozky = QStringLiteral("O");
        m_template.platnostod = dm.today();
    }

    auto *grid = new QGridLayout;
    int row = 0;
    int column = 0;
    // Each call puts a label and its field into the current column pair at the next row and
    // advances the row. The label takes the field as buddy, so its & shortcut focuses the field,
    // and the field is filtered so that Enter can move on.
    const auto add = [&](QLabel *&label, const QString &caption, QWidget *field) {
        label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        ++row;
        field->installEventFilter(this);
    };
    // Receives the labels that are never changed later; it is overwritten on each call.
    QLabel *unused = nullptr;

    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    add(unused, tr("&Popis položky: *"), m_name);
    auto *typeBox = new QGroupBox(tr("Typ položky hlásenia"), this);
    m_dispatch = new QRadioButton(tr("o vývoze tovaru v rámci EÚ"), typeBox);
    m_arrival = new QRadioButton(tr("o dovoze tovaru v rámci EÚ"), typeBox);
    auto *typeLayout = new QHBoxLayout(typeBox);
    typeLayout->addWidget(m_dispatch);
    typeLayout->addWidget(m_arrival);
    // The type box spans both columns of the left pair and does not go through add, so it gets no
    // label and no filter.
    grid->addWidget(typeBox, row++, 0, 1, 2);
    m_kod = new QLineEdit(this);
    m_kod->setMaxLength(8);
    m_kod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), m_kod));
    // Wide enough for nine zeros plus margin, so an eight-digit code fits.
    m_kod->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    auto *tariff = new QPushButton(tr("Colný sadzobník"), this);
    auto *local = new QPushButton(tr("Lokálny colný sadzobník"), this);
    auto *codeRow = new QWidget(this);
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->addWidget(m_kod);
    codeLayout->addWidget(tariff);
    codeLayout->addWidget(local);
    add(unused, tr("Kód tovaru"), codeRow);
    // Key presses reach the focused line edit, not codeRow, which add filtered, so the edit gets a
    // filter of its own.
    m_kod->installEventFilter(this);
    m_suma = wholeNumberEdit(this);
    // The caption depends on the year; changeTab sets it again for each tab's year.
    add(m_sumaLabel, valueCaption(year), m_suma);
    m_opis = new QPlainTextEdit(this);
    m_opis->setFixedHeight(60);
    add(unused, tr("Opis tovaru"), m_opis);
    m_stat = listField(this);
    add(m_statLabel, tr("Členský štát určenia"), m_stat);
    m_region = listField(this);
    add(m_regionLabel, tr("Región pôvodu"), m_region);
    m_hmotnost = wholeNumberEdit(this);
    add(unused, tr("Čistá hmotnosť (kg)"), m_hmotnost);

    // The second column pair (columns 2 and 3) starts again at the top row.
    row = 0;
    column = 2;
    m_mnozstvo = wholeNumberEdit(this);
    m_unit = new QLabel(this);
    auto *quantityRow = new QWidget(this);
    auto *quantityLayout = new QHBoxLayout(quantityRow);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantityLayout->addWidget(m_mnozstvo, 1);
    quantityLayout->addWidget(m_unit);
    add(unused, tr("Množstvo v dodatkových MJ"), quantityRow);
    // As with the code: the spin box inside quantityRow receives the keys, so it is filtered
    // itself.
    m_mnozstvo->installEventFilter(this);
    m_doprava = listField(this);
    add(unused, tr("Druh dopravy"), m_doprava);
    m_stpov = listField(this);
    add(unused, tr("Krajina pôvodu"), m_stpov);
    m_partner = new QLineEdit(this);
    m_partner->setMaxLength(14);
    add(m_partnerLabel, tr("IČD partnera"), m_partner);
    m_obchod = listField(this);
    add(unused, tr("Druh obchodu"), m_obchod);
    m_dodpodm = listField(this);
    add(unused, tr("Dodacie podmienky"), m_dodpodm);
    m_faktura = new QLineEdit(this);
    m_faktura->setMaxLength(25);
    add(unused, tr("Faktúra č."), m_faktura);
    m_poznamka = new QPlainTextEdit(this);
    m_poznamka->setFixedHeight(48);
    add(unused, tr("Poznámka"), m_poznamka);
    m_from = new DateField(this);
    add(unused, tr("* Pl&atnosť od:"), m_from);
    m_to = new DateField(this);
    add(unused, tr("Plat&nosť do:"), m_to);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnMinimumWidth(3, 300);

    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tlpolozka_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tlpolozka_f::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // the working copy into the fields; the tab change fills the lists and selects its codes
    m_name->setText(m_template.popis);
    m_kod->setText(m_template.kod);
    m_suma->setValue(m_template.suma);
    m_hmotnost->setValue(m_template.hmotnost);
    m_mnozstvo->setValue(m_template.mnozstvo);
    m_opis->setPlainText(m_template.opis);
    m_partner->setText(m_template.partnerid);
    m_faktura->setText(m_template.faktura);
    m_poznamka->setPlainText(m_template.poznamka);
    m_from->setDate(m_template.platnostod);
    m_to->setDate(m_template.platnostdo);
    (m_template.dispatch() ? m_dispatch : m_arrival)->setChecked(true);

    // If the read fails, m_years stays empty, no tabs are added and tabYear falls back to the
    // current year.
    if (const Outcome<Tcis_roky> years = CodeListAccess(dm).codeListYears();
        ShowFailure(this, tr("Chyba pri čítaní číselníkov"), years))
        m_years = years.value();
    for (const Tcis_rok &y : m_years)
        m_tabs->addTab(QString::number(y.rok));
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(TabForYear(m_years, year));
    }
    // The first fill runs directly and before the tab connection exists, so collect never reads
    // the still-empty lists and never overwrites the template's codes with blanks.
    changeTab(m_tabs->currentIndex());

    // Collecting before the lists are replaced carries the typed values and chosen codes over to
    // the new year.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        collect();
        changeTab(index);
    });
    // Connecting only m_dispatch covers both buttons, since they share typeBox and checking one
    // unchecks the other.
    connect(m_dispatch, &QRadioButton::toggled, this, &Tlpolozka_f::applyType);
    connect(m_kod, &QLineEdit::textChanged, this, &Tlpolozka_f::codeChanged);
    connect(tariff, &QPushButton::clicked, this, [this] {
        // The browser opens in pick mode at the tab's year and on the typed code, with no right
        // check passed.
        Tcs_f browser(m_dm, Tcs_f::ModePick, tabYear(), m_kod->text().trimmed(), {}, this);
        if (browser.exec() == QDialog::Accepted && !browser.polcsout().isEmpty())
            m_kod->setText(browser.polcsout());
    });
    connect(local, &QPushButton::clicked, this, [this] {
        // A chosen local-tariff row sets both the code and the description; a cancel or a row
        // without a key changes nothing.
        Tvyber_f window(m_dm, ListHost{}, SelectLocalTariff, this, m_kod->text().trimmed());
        if (window.exec() != QDialog::Accepted || !window.resultKey().isValid())
            return;
        m_kod->setText(window.resultKey().toString());
        m_opis->setPlainText(window.resultDescription());
    });
}

int Tlpolozka_f::tabYear() const
{
    const int i = m_tabs->currentIndex();
    // With no tab selected, or an index past the loaded years, the data module's current year is
    // used.
    return i >= 0 && i < m_years.size() ? m_years[i].rok : m_dm.today().year();
}

void Tlpolozka_f::changeTab(int)
{
    m_sumaLabel->setText(valueCaption(tabYear()));
    // Order matters: the lists are filled before showValues selects codes in them, and codeChanged
    // then looks up the unit for the new year.
    fillLists();
    showValues();
    applyType();
    codeChanged();
}

void Tlpolozka_f::fillLists()
{
    // A failed load is reported, but the fields are still filled from whatever m_lists then holds.
    ShowFailure(this, tr("Chyba pri čítaní číselníkov"), m_lists.tryLoad(m_dm, tabYear()));
    fillCombo(m_stat, m_lists.FStat);
    fillCombo(m_stpov, m_lists.FStatv);
    fillCombo(m_region, m_lists.FRegion);
    fillCombo(m_doprava, m_lists.FDoprava);
    fillCombo(m_dodpodm, m_lists.FDodpodm);
    // A trade kind is identified by two codes, so each entry stores its index into FObchod rather
    // than a code; the blank entry stores -1.
    const QSignalBlocker block(m_obchod);
    m_obchod->clear();
    m_obchod->addItem(QString(), -1);
    for (qsizetype i = 0; i < m_lists.FObchod.size(); ++i)
        m_obchod->addItem(m_lists.FObchod[i].popis, int(i));
    fitPopup(m_obchod);
}

// The codes of the working copy selected in the year's lists; a code the year lacks leaves no selection.
void Tlpolozka_f::showValues()
{
    selectCode(m_stat, m_template.stat);
    selectCode(m_region, m_template.region);
    selectCode(m_stpov, m_template.stpov);
    selectCode(m_doprava, m_template.doprava);
    selectCode(m_dodpodm, m_template.dodpodm);
    // One is added to skip the blank entry: a match at index 2 selects entry 3.
    m_obchod->setCurrentIndex(FindItem3(m_lists.FObchod, m_template.obchod1, m_template.obchod2) + 1);
}

// The fields into the working copy (the list fields by their entries' codes).
void Tlpolozka_f::collect()
{
    // The dispatch button gives flow "O", the arrival button gives "P".
    m_template.typ_polozky = m_dispatch->isChecked() ? QStringLiteral("O") : QStringLiteral("P");
    m_template.popis = m_name->text();
    m_template.kod = m_kod->text().trimmed();
    m_template.suma = m_suma->value();
    m_template.hmotnost = m_hmotnost->value();
    m_template.mnozstvo = m_mnozstvo->value();
    m_template.opis = m_opis->toPlainText();
    m_template.stat = comboCode(m_stat);
    m_template.region = comboCode(m_region);
    m_template.stpov = comboCode(m_stpov);
    m_template.doprava = comboCode(m_doprava);
    m_template.dodpodm = comboCode(m_dodpodm);
    // The index is range-checked, so the blank entry (-1) yields empty codes for both parts.
    const int o = m_obchod->currentData().toInt();
    const bool chosen = o >= 0 && o < m_lists.FObchod.size();
    m_template.obchod1 = chosen ? m_lists.FObchod[o].kod1 : QString();
    m_template.obchod2 = chosen ? m_lists.FObchod[o].kod2 : QString();
    m_template.partnerid = m_partner->text(); // kept for flow P too, where the field is hidden
    m_template.faktura = m_faktura->text();
    m_template.poznamka = m_poznamka->toPlainText();
    m_template.platnostod = m_from->date();
    m_template.platnostdo = m_to->date();
}

void Tlpolozka_f::applyType()
{
    // Dispatch shows the partner field, and its captions name the state of destination and the
    // region of origin. Arrival hides the partner field and names the state of consignment and the
    // region of destination.
    const bool dispatch = m_dispatch->isChecked();
    m_partnerLabel->setVisible(dispatch);
    m_partner->setVisible(dispatch);
    m_statLabel->setText(dispatch ? tr("Členský štát určenia") : tr("Členský štát zaslania"));
    m_regionLabel->setText(dispatch ? tr("Región pôvodu") : tr("Región určenia"));
}

void Tlpolozka_f::codeChanged()
{
    // Without an answer from the database no unit is shown.
    const QString unit = TemplateUnit(CodeListAccess(m_dm), tabYear(), m_kod->text()).value_or(QString());
    m_unit->setText(unit);
    // A code without a unit also clears the quantity, so no quantity in supplementary units is
    // kept without a unit.
    if (unit.isEmpty())
        m_mnozstvo->setValue(0);
}

void Tlpolozka_f::accept()
{
    collect();
    // A problem in "popis" focuses the name field and any other problem the start date; the window
    // stays open.
    if (const auto problem = CheckTemplate(m_template)) {
        WidgetPrompter(this).error(problem->message);
        (problem->field == QLatin1String("popis") ? static_cast<QWidget *>(m_name) : m_from)->setFocus();
        return;
    }
    WidgetPrompter prompter(this);
    // The dialog closes only when saving reports success; m_editing is passed through as the
    // editing flag.
    if (SaveTemplate(m_dm, prompter, m_template, m_editing))
        QDialog::accept();
}

bool Tlpolozka_f::eventFilter(QObject *watched, QEvent *event)
{
    // Enter acts as Tab only when the setting is on. In a multi-line text it does so only when
    // enterInMemo is also set; otherwise the text gets its new line.
    if (event->type() == QEvent::KeyPress && m_enterAsTab) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (qobject_cast<QPlainTextEdit *>(watched) && !m_enterInMemo)
                return QDialog::eventFilter(watched, event);
            focusNextChild();
            // Returning true consumes the key, so neither the field nor the dialog's default
            // button sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
