/*
 * Settings dialog that loads a ProgramSettings record from the database, plus the theme and
 * language from the ini file, lets the user edit them, and stores everything through SaveSettings
 * on OK. The constructor builds the widgets, fills them from m_loaded and wires toggles to
 * updateEnabled, which disables proxy and login fields that do not apply. currentSettings starts
 * from m_loaded, so any field without a widget is carried through unchanged. The password is
 * re-encrypted only after the user edits it, because the field shows a fixed mask rather than the
 * stored value.
 */
#include "maintenance/settings_window.h"

#include "app/appearance.h"
#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "maintenance/proxy.h"
#include "maintenance/themes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown in place of the stored password. Setting it programmatically does not fire textEdited, so
// it is never saved unless the user changes the field.
const QString kPasswordMask = QStringLiteral("**********");

// The box takes ownership of the layout it is given.
QGroupBox *group(const QString &title, QLayout *layout)
{
    auto *box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

// Returns an unparented layout that the caller must install or nest.
QVBoxLayout *column(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout;
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}

// Caps the height at one spare text line and 8 extra pixels beyond rows lines; e.g. a 16-pixel
// font with rows 4 gives 16*5+8 = 88 pixels.
QListWidget *shortList(int rows)
{
    auto *list = new QListWidget;
    list->setMaximumHeight(list->fontMetrics().height() * (rows + 1) + 8);
    return list;
}

} // namespace

Tnastavenia_f::Tnastavenia_f(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setWindowTitle(tr("Nastavenia"));
    setObjectName(QStringLiteral("Tnastavenia_f"));
    const auto check = [this](const QString &text) { return new QCheckBox(text, this); };
    m_popisRovn = check(tr("Automaticky vyplniť popis výslednej položky, ak sa popisy kumulovaných položiek rovnajú"));
    m_popisRozd = check(
        tr("Automaticky vyplniť popis výslednej položky podľa prvej, ak sa popisy kumulovaných položiek nerovnajú"));
    m_tlacPruh = check(tr("Tlačiť pozdĺžny pruh na tlačivách hlásení KOLVEX-SK"));
    m_enterAsTab = check(tr("ENTER ako TAB ( po stlačení ENTER prejsť na ďalší odsek )"));
    m_enterInMemo =
        check(tr("Platí aj pre odsek typu MEMO ( ak je zaškrtnuté, nový riadok sa zapíše cez CTRL+ENTER )"));
    m_autSuma = check(tr("Otvoriť okno prepočtu po vstupe do poľa \"Hodnota tovaru\""));
    m_aktual = check(tr("Zistiť nové verzie pri štarte programu"));
    m_proxyAuth = check(tr("proxy vyžaduje overenie"));
    m_noProxy = new QRadioButton(tr("žiadny server proxy"));
    m_useProxy = new QRadioButton(tr("použiť server proxy"));
    m_internalParser = new QRadioButton(tr("interný parser"));
    m_msxml = new QRadioButton(tr("MsXML 6"));
    m_webservice = new QRadioButton(tr("použiť webservis"));
    m_oldWay = new QRadioButton(
        tr("použiť \"starý\" spôsob (len otvoriť stránku Intrastatu v režime elektronickej komunikácie)"));
    m_oldWay->setToolTip(m_oldWay->text());
    m_proxyHost = new QLineEdit;
    m_proxyHost->setMaxLength(20);
    // Wide enough for about 14 'm' glyphs, while input is capped at 20 characters.
    m_proxyHost->setMinimumWidth(m_proxyHost->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 14);
    m_proxyPort = new QLineEdit;
    // Sized for seven '9' digits plus 12 pixels of padding.
    m_proxyPort->setMaximumWidth(m_proxyPort->fontMetrics().horizontalAdvance(QLatin1Char('9')) * 7 + 12);
    m_proxyName = new QLineEdit;
    m_proxyName->setMaxLength(30);
    m_proxyPass = new QLineEdit;
    m_proxyPass->setEchoMode(QLineEdit::Password);
    m_proxyPass->setMaxLength(20);
    m_proxyHost->setObjectName(QStringLiteral("proxyhost"));
    m_proxyPort->setObjectName(QStringLiteral("proxyport"));
    m_proxyName->setObjectName(QStringLiteral("proxyname"));
    m_proxyPass->setObjectName(QStringLiteral("proxypass"));
    m_themes = shortList(4);
    m_languages = shortList(2);

    // Parsers and sending switch by radio groups of their own.
    for (auto pair :
         {std::pair{m_noProxy, m_useProxy}, std::pair{m_internalParser, m_msxml}, std::pair{m_webservice, m_oldWay}}) {
        // Each pair gets its own exclusive group, parented to the dialog. Exclusivity then does
        // not depend on which widget ends up parenting each button.
        auto *holder = new QButtonGroup(this);
        holder->addButton(pair.first);
        holder->addButton(pair.second);
    }

    auto *proxyForm = new QFormLayout;
    auto *hostLabel = new QLabel(tr("Adresa:"));
    auto *portLabel = new QLabel(tr("Port:"));
    auto *nameLabel = new QLabel(tr("Meno:"));
    auto *passLabel = new QLabel(tr("Heslo:"));
    auto *hostRow = new QHBoxLayout;
    hostRow->addWidget(m_proxyHost, 1);
    hostRow->addWidget(portLabel);
    hostRow->addWidget(m_proxyPort);
    proxyForm->addRow(hostLabel, hostRow);
    proxyForm->addRow(m_proxyAuth);
    proxyForm->addRow(nameLabel, m_proxyName);
    proxyForm->addRow(passLabel, m_proxyPass);
    auto *proxyLayout = column({m_noProxy, m_useProxy});
    proxyLayout->addLayout(proxyForm);
    // m_loginWidgets is a subset of m_proxyWidgets; see updateEnabled for why their order matters.
    m_proxyWidgets = {hostLabel, m_proxyHost, portLabel, m_proxyPort, m_proxyAuth,
                      nameLabel, m_proxyName, passLabel, m_proxyPass};
    m_loginWidgets = {nameLabel, m_proxyName, passLabel, m_proxyPass};

    auto *left = new QVBoxLayout;
    left->addWidget(group(tr("Nastavenie kumulácie"), column({m_popisRovn, m_popisRozd})));
    left->addWidget(group(tr("Nastavenie tlače"), column({m_tlacPruh})));
    left->addWidget(group(tr("Nastavenie zápisu položky"), column({m_enterAsTab, m_enterInMemo, m_autSuma})));
    left->addWidget(group(tr("Odosielanie správ"), column({m_webservice, m_oldWay})));
    left->addWidget(group(tr("Nastavenie aktualizácie"), column({m_aktual})));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(group(tr("Nastavenie pripojenia na internet"), proxyLayout));
    auto *parserRow = new QHBoxLayout;
    parserRow->addWidget(m_internalParser);
    parserRow->addWidget(m_msxml);
    parserRow->addStretch(1);
    right->addWidget(group(tr("XML parser"), parserRow));
    right->addWidget(group(tr("Téma (vyžaduje reštart programu)"), column({m_themes})));
    right->addWidget(group(tr("Jazyk (vyžaduje reštart programu)"), column({m_languages})));
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    // The left column gets 3 parts of spare width and the right column 2.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    // The dialog closes only when save succeeds. On failure save has already shown the error, and
    // the dialog stays open for a correction or Storno.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Fill from verzia and kolvexana.ini.
    if (const Outcome<ProgramSettings> stored = ProgramSettings::tryRead(dm.db()))
        m_loaded = stored.value();
    else
        prompter.error(stored.firstError());
    const ProgramSettings &s = m_loaded;
    m_popisRovn->setChecked(s.sameDescription);
    m_popisRozd->setChecked(s.differentDescription);
    m_tlacPruh->setChecked(s.printStripes);
    m_enterAsTab->setChecked(s.enterAsTab);
    m_enterInMemo->setChecked(s.enterInMemo);
    m_autSuma->setChecked(s.automaticSum);
    (s.proxy ? m_useProxy : m_noProxy)->setChecked(true);
    m_proxyHost->setText(s.proxyHost);
    // Port 0 means none and shows an empty field; currentSettings maps an empty or non-numeric
    // entry back to 0.
    m_proxyPort->setText(s.proxyPort != 0 ? QString::number(s.proxyPort) : QString());
    m_proxyAuth->setChecked(s.proxyAuth);
    m_proxyName->setText(s.proxyUser);
    // Only the mask is shown, never the stored password.
    m_proxyPass->setText(kPasswordMask);
    m_aktual->setChecked(s.updateCheck);
    (s.msParser ? m_msxml : m_internalParser)->setChecked(true);
    (s.webService ? m_webservice : m_oldWay)->setChecked(true);

    const IniFile ini(startup::iniPath());
    // Without a choice in the file the default theme is the one in use, and so the one shown chosen.
    const QString theme =
        ini.read(QStringLiteral("SETTINGS"), QStringLiteral("THEME"), QLatin1String(appearance::kDefaultTheme))
            .trimmed();
    // Both the stored name and each entry are trimmed before comparing. If no entry matches,
    // nothing is selected and selectedTheme returns an empty string.
    for (const QString &entry : FillThemeList(appearance::ThemeFolder())) {
        auto *item = new QListWidgetItem(entry, m_themes);
        item->setSelected(entry.trimmed() == theme);
    }
    m_languageSetting = startup::readLanguageSetting();
    const QList<LanguageEntry> languages = LanguageEntries();
    // A setting that matches a listed entry is shown as is. Otherwise, for example an empty
    // setting, the entry shown is the program's own pick: ENU when chooseEnglish says so for the
    // setting and the system locales, else SK.
    const bool named = std::any_of(languages.cbegin(), languages.cend(),
                                   [this](const LanguageEntry &e) { return e.value == m_languageSetting; });
    m_shownLanguage =
        named ? m_languageSetting
              : (startup::chooseEnglish(m_languageSetting, QLocale(QLocale::system().uiLanguages().value(0)),
                                        QLocale::system())
                     ? QStringLiteral("ENU")
                     : QStringLiteral("SK"));
    for (const LanguageEntry &entry : languages) {
        auto *item = new QListWidgetItem(entry.caption, m_languages);
        // The setting code travels in UserRole; the caption is only for display. Making the
        // matching item current also selects it in the list's default single-selection mode, which
        // is what selectedLanguage reads.
        item->setData(Qt::UserRole, entry.value);
        if (entry.value == m_shownLanguage)
            m_languages->setCurrentItem(item);
    }

    // textEdited fires only on user edits, so the flag marks a real change of the password.
    connect(m_proxyPass, &QLineEdit::textEdited, this, [this] { m_passwordEdited = true; });
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{m_useProxy, m_noProxy, m_proxyAuth, m_enterAsTab})
        connect(b, &QAbstractButton::toggled, this, &Tnastavenia_f::updateEnabled);
    // Runs once by hand because the setChecked calls above happened before these connections
    // existed.
    updateEnabled();
}

// Example: proxy on with authentication off enables host, port and the authentication box, but
// disables name and password. The MEMO option is enabled only while ENTER acts as TAB.
void Tnastavenia_f::updateEnabled()
{
    const bool proxy = m_useProxy->isChecked();
    for (QWidget *w : m_proxyWidgets)
        w->setEnabled(proxy);
    // Must run after the loop above. The login widgets are also in m_proxyWidgets, so in the other
    // order the proxy rule would re-enable them.
    for (QWidget *w : m_loginWidgets)
        w->setEnabled(proxy && m_proxyAuth->isChecked());
    m_enterInMemo->setEnabled(m_enterAsTab->isChecked());
}

// A disabled checkbox still contributes its checked state.
ProgramSettings Tnastavenia_f::currentSettings() const
{
    ProgramSettings s = m_loaded;
    s.sameDescription = m_popisRovn->isChecked();
    s.differentDescription = m_popisRozd->isChecked();
    s.printStripes = m_tlacPruh->isChecked();
    s.enterAsTab = m_enterAsTab->isChecked();
    s.enterInMemo = m_enterInMemo->isChecked();
    s.automaticSum = m_autSuma->isChecked();
    s.proxy = m_useProxy->isChecked();
    s.proxyHost = m_proxyHost->text().trimmed();
    bool ok = false;
    // Example: " 8080 " gives 8080, while "" or "80a" fails to parse and stores 0.
    const int port = m_proxyPort->text().trimmed().toInt(&ok);
    s.proxyPort = ok ? port : 0;
    s.proxyAuth = m_proxyAuth->isChecked();
    s.proxyUser = m_proxyName->text().trimmed();
    // An untouched password keeps the value from m_loaded. After an edit, the typed text, even
    // empty, is encrypted.
    if (m_passwordEdited)
        s.proxyPassword = EncryptProxyPassword(m_proxyPass->text());
    s.updateCheck = m_aktual->isChecked();
    s.msParser = m_msxml->isChecked();
    s.webService = m_webservice->isChecked();
    return s;
}

QString Tnastavenia_f::selectedTheme() const
{
    const auto items = m_themes->selectedItems();
    // The text is returned untrimmed; an empty string is returned when nothing is selected.
    return items.isEmpty() ? QString() : items.first()->text();
}

QString Tnastavenia_f::selectedLanguage() const
{
    const auto items = m_languages->selectedItems();
    const QString chosen = items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
    // The entry shown for a setting that names none stands for the program's own choice: it stays so.
    return chosen == m_shownLanguage && m_shownLanguage != m_languageSetting ? QString() : chosen;
}

// A failed Outcome carries its own error. A false value is reported as the ini file not being
// writable, with its path. In both cases false keeps the dialog open.
bool Tnastavenia_f::save()
{
    const Outcome<bool> saved = SaveSettings(m_dm, currentSettings(), selectedTheme(), selectedLanguage());
    if (!saved) {
        m_prompter.error(saved.firstError());
        return false;
    }
    if (!saved.value()) {
        m_prompter.error(tr("Súbor %1 sa nedá zapísať").arg(startup::iniPath()));
        return false;
    }
    return true;
}
