// The settings window and the theme window: what they show, what they store, what they leave alone.
#include "testsupport.h"

#include "app/appearance.h"
#include "app/ini_file.h"
#include "app/theme.h"
#include "maintenance/settings_window.h"
#include "maintenance/theme_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the first row of verzia as one "column=value" string per column. SQL NULL is written as
// NULL, so it differs from an empty string. A table with no row gives an empty list. Two snapshots
// compare equal only when every column kept its value.
QStringList verziaRow(Tdm &dm)
{
    QSqlQuery q(dm.db());
    q.exec(QStringLiteral("SELECT * FROM verzia"));
    QStringList values;
    if (q.next()) {
        for (int c = 0; c < q.record().count(); ++c)
            values << q.record().fieldName(c) + QLatin1Char('=') +
                          (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
    }
    return values;
}

// Searches every descendant of window, not only direct children, and returns the first widget of
// type T whose text matches exactly. It returns nullptr when none does, so callers check the
// result before use.
template <class T> T *byText(QWidget *window, const QString &text)
{
    for (T *w : window->findChildren<T *>()) {
        if (w->text() == text)
            return w;
    }
    return nullptr;
}

// Screenshots for looking at the windows: set KOLVEX_SCREENSHOTS to a folder.
void shoot(QWidget *w, const QString &name)
{
    // Nothing is written unless KOLVEX_SCREENSHOTS is set and not empty. The file is name plus
    // .png inside that folder, and a failed save is not reported.
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Each test builds its own TestDataRoot and window. The ini file lives in m_dir for the whole run
// and is removed after each test, so no test sees another test's LANG or THEME.
class TstSettingsWindows : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Makes a new IniFile object on each call, always for the same file in the temporary folder.
    // Tests write through it to prepare a case and read through it to check what the window
    // stored.
    IniFile ini() const { return IniFile(m_dir.filePath(QStringLiteral("kolvexana.ini"))); }

private slots:
    // Runs once before the first test, so KOLVEX_INI names the same file that ini() uses in every
    // test.
    void initTestCase() { qputenv("KOLVEX_INI", QFile::encodeName(ini().path())); }
    // Qt calls this after every test function; removing the file keeps one test's stored LANG and
    // THEME out of the next.
    void cleanup() { QFile::remove(ini().path()); }

    void confirmingUntouchedKeepsTheRowAndClearsAnUnknownLanguage()
    {
        TestDataRoot root;
        // Proxy switched on with authentication and port 0, so the untouched form has values to
        // write back; the row snapshot taken below must survive saving unchanged.
        QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET proxyserver=1, proxyauth=1, proxyhost='proxy.local', "
                                         "proxyport=0, proxyname='jano', proxypass='NMvO', xmlparser=1")));
        QVERIFY(ini().write(QStringLiteral("SETTINGS"), QStringLiteral("LANG"), QStringLiteral("EN")));
        // The stored theme name has surrounding spaces; both selectedTheme() and the stored THEME
        // are expected without them.
        QVERIFY(ini().write(QStringLiteral("SETTINGS"), QStringLiteral("THEME"),
                            QStringLiteral(" Windows default theme ")));
        const QStringList before = verziaRow(root.dm());

        ScriptedPrompter prompter;
        Tnastavenia_f window(root.dm(), prompter);
        shoot(&window, QStringLiteral("settings"));
        // The field shows a fixed mask of asterisks, not the stored password.
        QCOMPARE(window.passwordField()->text(), QStringLiteral("**********"));
        // "EN" names no entry: the language the program runs in is shown, the setting left to the program.
        QVERIFY(window.languageList()->currentItem());
        QCOMPARE(window.languageList()->currentItem()->text(), QStringLiteral("English"));
        QVERIFY(window.languageList()->currentItem()->isSelected());
        QCOMPARE(window.selectedTheme(), QStringLiteral("Windows default theme"));
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("proxyport"))->text(), QString()); // 0 shows empty
        QVERIFY(window.save());
        QCOMPARE(verziaRow(root.dm()), before);
        // The default "missing" does not come back, so the key is still there but empty: the
        // unknown "EN" is cleared rather than kept.
        QCOMPARE(ini().read(QStringLiteral("SETTINGS"), QStringLiteral("LANG"), QStringLiteral("missing")), QString());
        QCOMPARE(ini().read(QStringLiteral("SETTINGS"), QStringLiteral("THEME")),
                 QStringLiteral("Windows default theme"));
        // Saving an untouched form raises no question and no message.
        QVERIFY(prompter.said.isEmpty());
    }

    void editedFieldsAreStoredAndSwitchesGateTheirFields()
    {
        TestDataRoot root;
        // Both proxy switches and enter_as_tab start off, so every gated control begins disabled.
        QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET proxyserver=0, proxyauth=0, enter_as_tab=0")));
        // LANG is stored in lower case here; the window selects it as "SK", and saving writes it
        // back in upper case.
        QVERIFY(ini().write(QStringLiteral("SETTINGS"), QStringLiteral("LANG"), QStringLiteral("sk")));
        ScriptedPrompter prompter;
        {
            // The window exists only inside this block, so it is destroyed before the settings are
            // read back from the database.
            Tnastavenia_f window(root.dm(), prompter);
            QCOMPARE(window.selectedLanguage(), QStringLiteral("SK"));
            QLineEdit *password = window.passwordField();
            auto *memo = byText<QCheckBox>(
                &window, QStringLiteral("Platí aj pre odsek typu MEMO ( ak je zaškrtnuté, nový riadok sa zapíše cez "
                                        "CTRL+ENTER )"));
            auto *enter =
                byText<QCheckBox>(&window, QStringLiteral("ENTER ako TAB ( po stlačení ENTER prejsť na ďalší odsek )"));
            auto *useProxy = byText<QRadioButton>(&window, QStringLiteral("použiť server proxy"));
            auto *auth = byText<QCheckBox>(&window, QStringLiteral("proxy vyžaduje overenie"));
            QVERIFY(memo && enter && useProxy && auth);
            // The gating chain, checked step by step: the MEMO box follows ENTER as TAB, the
            // authentication box follows the proxy radio button, and the password field needs both
            // proxy and authentication.
            QVERIFY(!memo->isEnabled());
            QVERIFY(!auth->isEnabled() && !password->isEnabled());
            enter->setChecked(true);
            QVERIFY(memo->isEnabled());
            useProxy->setChecked(true);
            QVERIFY(auth->isEnabled() && !password->isEnabled());
            auth->setChecked(true);
            QVERIFY(password->isEnabled());

            auto *port = window.findChild<QLineEdit *>(QStringLiteral("proxyport"));
            QVERIFY(port);
            // The port is not a number; the stored proxyPort is expected to be 0.
            port->setText(QStringLiteral("12ab"));
            // selectAll before typing, so the keystrokes replace the masked text. The stored
            // password is still expected to be the value the data root held, not "abc".
            password->selectAll();
            QTest::keyClicks(password, QStringLiteral("abc"));
            QVERIFY(window.save());
        }
        // Read straight from the database after the window is gone, so these values are what
        // save() wrote.
        ProgramSettings s = ProgramSettings::read(root.dm().db());
        QCOMPARE(s.proxyPort, 0);
        QCOMPARE(s.proxyPassword, QStringLiteral("NMvO"));
        QCOMPARE(s.enterAsTab, true);
        QCOMPARE(s.proxy, true);
        QCOMPARE(s.proxyAuth, true);
        QCOMPARE(ini().read(QStringLiteral("SETTINGS"), QStringLiteral("LANG")), QStringLiteral("SK"));
        QVERIFY(prompter.said.isEmpty());
    }

    void themeSwitchWritesTheManifestAndAsksForTheRestart()
    {
        // With no manifest at the start, no theme is in force when the first window opens.
        QFile::remove(appearance::ManifestPath());
        ScriptedPrompter prompter;
        int restarts = 0;
        {
            // No theme in force: the switch is off and the list disabled.
            Ttemy_f window(prompter);
            // The restart hook is replaced by a counter, so confirming never restarts the test
            // process; restarts counts how often the window asked for one.
            window.restart = [&restarts] { ++restarts; };
            QVERIFY(!window.themesBox()->isChecked());
            QVERIFY(!window.themeList()->isEnabled());
            QCOMPARE(window.themeList()->item(0)->text(), QStringLiteral("Windows default theme"));
            window.themesBox()->setChecked(true);
            QVERIFY(window.themeList()->isEnabled());
            window.themeList()->setCurrentRow(0);
            // The restart question is answered No: the theme is still stored, but restarts must
            // stay 0.
            prompter.answers = {false};
            window.confirm();
        }
        // Confirming with the switch on turns themes on through the manifest and stores the
        // selected name as THEME.
        QVERIFY(appearance::ThemesEnabled());
        QCOMPARE(ini().read(QStringLiteral("SETTINGS"), QStringLiteral("THEME")),
                 QStringLiteral("Windows default theme"));
        QCOMPARE(prompter.said, QStringList{QStringLiteral("ask: Chcete reštartovať program ?")});
        QCOMPARE(restarts, 0);

        // Puts the theme in force before the second window opens, so that window starts with the
        // switch on and the theme selected.
        QVERIFY(ApplyTheme(QStringLiteral("Windows default theme")));
        prompter.said.clear();
        {
            Ttemy_f window(prompter);
            window.restart = [&restarts] { ++restarts; };
            QVERIFY(window.themesBox()->isChecked());
            QCOMPARE(window.themeList()->currentItem()->text(), QStringLiteral("Windows default theme"));
            shoot(&window, QStringLiteral("themes"));
            window.themesBox()->setChecked(false);
            // Switching off and answering Yes: themes go off, and the restart hook runs exactly
            // once.
            prompter.answers = {true};
            window.confirm();
        }
        QVERIFY(!appearance::ThemesEnabled());
        QCOMPARE(prompter.said, QStringList{QStringLiteral("ask: Chcete reštartovať program ?")});
        QCOMPARE(restarts, 1);
        // Removes the manifest so later runs start with no theme in force.
        QFile::remove(appearance::ManifestPath());
    }
};

QTEST_MAIN(TstSettingsWindows)
#include "tst_settings_windows.moc"
