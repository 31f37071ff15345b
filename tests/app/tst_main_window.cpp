#include "app/main_window.h"
#include "declarations/overview_window.h"
#include "testsupport.h"
#include "users/login.h"
#include "users/login_window.h"
#include "users/password.h"
#include "users/password_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
void logInAs(const QString &name, const QString &password, QStringList *title = nullptr)
{
    whenShown<Tlogin_f>([=](Tlogin_f *w) {
        if (title)
            *title << w->windowTitle() << (w->hintLabel()->isVisible() ? QStringLiteral("hint") : QString());
        w->nameEdit()->setText(name);
        w->passwordEdit()->setText(password);
        QTest::keyClick(w->passwordEdit(), Qt::Key_Return);
    });
}

// Screenshots for looking at the windows: written only when KOLVEX_SCREENSHOTS names a folder.
void shoot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// jano (priority 3, password "heslo") with default unit 2 "A & B" (organisational unit 02); eva without units.
void seed(TestDataRoot &root)
{
    const QString hash = HashPassword(QStringLiteral("heslo"), 4);
    QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,platnostod) VALUES "
                                     "(1,'SK1111111111','','Alfa','2020-01-01'),"
                                     "(2,'SK2222222222','02','A & B, s.r.o.','2020-01-01')")));
    QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,celemeno,heslo,theslo,admin,idsubjekt,"
                                     "platnostod) VALUES (1,'jano','Ján Novák','%1',2,3,2,'2020-01-01'),"
                                     "(2,'eva','Eva Malá','%1',2,3,0,'2020-01-01')")
                          .arg(hash)));
    QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES "
                                     "(1,1,'2020-01-01'),(1,2,'2020-01-01')")));
}

QStringList panels(const Tmain_f &w)
{
    return {w.statusPanel(0)->text(), w.statusPanel(1)->text(), w.statusPanel(2)->text()};
}

// A data root (with the users above when seeded) and a main window that talks through a scripted prompter.
struct Fixture
{
    TestDataRoot root;
    ScriptedPrompter prompter;
    Tmain_f w{root.dm()};
    explicit Fixture(bool seeded = true)
    {
        if (seeded)
            seed(root);
        w.setPrompter(&prompter);
    }
};

class FakeCheck : public BackgroundUpdateCheck
{
public:
    bool running = true;
    bool working() const override { return running; }
    void abortTransfer() override { running = false; }
    bool foundNewVersion() const override { return false; }
    QString offeredProgramVersion() const override { return {}; }
    QString offeredCodeListVersion() const override { return {}; }
    QString offeredTariffVersion() const override { return {}; }
    void showFromStartupCheck() override {}
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Nobody logged in: "&Prehľad..." opens the login window first and, after the login, its own window at
    // once. (The overview window is connected by its own module; here a recorder stands in for it.)
    void gateOpensLoginFirst()
    {
        Fixture f;
        auto &[root, prompter, w] = f;
        w.show();
        QCOMPARE(panels(w), (QStringList{QStringLiteral("Používateľ: žiadny"),
                                         QStringLiteral("Spravodajská jednotka: žiadna"), QString()}));
        QAction *overview = w.commandAction(MainCommand::Overview);
        QCOMPARE(overview->text(), QStringLiteral("&Prehľad..."));
        w.setCommandHandler(MainCommand::Overview, {});
        QVERIFY(!overview->isEnabled()); // a command without a window
        int opened = 0;
        w.setCommandHandler(MainCommand::Overview, [&] { ++opened; });
        QVERIFY(overview->isEnabled());

        QStringList seen;
        logInAs(QStringLiteral("jano"), QStringLiteral("heslo"), &seen);
        overview->trigger();
        QCOMPARE(seen, (QStringList{QStringLiteral("Kolvex  Prihlásenie"), QString()}));
        QCOMPARE(opened, 1);
        QVERIFY(prompter.said.isEmpty());
        QCOMPARE(panels(w), (QStringList{QStringLiteral("Používateľ: Ján Novák"),
                                         QStringLiteral("Spravodajská jednotka: SK2222222222-A & B, s.r.o."),
                                         QStringLiteral("Org.jedn.: 02")}));
        QCOMPARE(w.statusPanel(1)->textFormat(), Qt::PlainText); // the "&" is shown, not taken as a mnemonic
        shoot(&w, QStringLiteral("main_window"));

        // Logged in now: the command runs without asking again.
        overview->trigger();
        QCOMPARE(opened, 2);
    }

    // The real overview: after the login window, the overview of the user's unit opens.
    void overviewAfterLogin()
    {
        Fixture f;
        QString overviewTitle;
        logInAs(QStringLiteral("jano"), QStringLiteral("heslo"));
        whenShown<Tprehlad_f>([&](Tprehlad_f *o) {
            QVERIFY(f.root.dm().ident.loggedIn());
            overviewTitle = o->windowTitle();
            o->reject();
        });
        f.w.commandAction(MainCommand::Overview)->trigger();
        QVERIFY(!overviewTitle.isEmpty());
        QCOMPARE(f.root.dm().ident.idsubjekt, 2);
    }

    // A user without a unit gets the two-line message from the declaration commands; reports still open.
    void unitGate()
    {
        Fixture f;
        auto &[root, prompter, w] = f;
        int overview = 0, reports = 0;
        w.setCommandHandler(MainCommand::Overview, [&] { ++overview; });
        w.setCommandHandler(MainCommand::Reports, [&] { ++reports; });
        logInAs(QStringLiteral("eva"), QStringLiteral("heslo"));
        w.commandAction(MainCommand::Overview)->trigger();
        QCOMPARE(overview, 0);
        QCOMPARE(prompter.said.size(), 1);
        QVERIFY(prompter.said.first().startsWith(
            QStringLiteral("inform: Používateľ Eva Malá nemá priradenú žiadnu spravodajskú jednotku\n")));
        w.commandAction(MainCommand::Reports)->trigger();
        QCOMPARE(reports, 1);
    }

    // A failed or cancelled login ends the session of whoever was logged in.
    void cancelWhileLoggedIn_data()
    {
        QTest::addColumn<QString>("password"); // empty: "&Storno"
        QTest::addColumn<QStringList>("said");
        QTest::newRow("cancelled") << QString() << QStringList();
        QTest::newRow("wrong password") << "zle"
                                        << QStringList{QStringLiteral("inform: Nesprávne heslo pre používateľa jano")};
    }
    void cancelWhileLoggedIn()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, said);
        Fixture f;
        auto &[root, prompter, w] = f;
        logInAs(QStringLiteral("jano"), QStringLiteral("heslo"));
        QVERIFY(w.loginCommand());
        QVERIFY(root.dm().ident.loggedIn());
        if (password.isEmpty())
            whenShown<Tlogin_f>([](Tlogin_f *l) { l->reject(); });
        else
            logInAs(QStringLiteral("jano"), password);
        w.commandAction(MainCommand::Login)->trigger();
        QVERIFY(!root.dm().ident.loggedIn());
        QCOMPARE(prompter.said, said);
        QCOMPARE(panels(w).first(), QStringLiteral("Používateľ: žiadny"));
    }

    // The login window keeps itself open for an empty name and shows the hint for the untouched initial user.
    void loginWindow()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        {
            LoginRules(root.dm(), prompter, QStringLiteral("kolvexana"))
                .login(QStringLiteral("kolvexana"), QStringLiteral("kolvexana"));
        }
        Tlogin_f login(root.dm(), prompter);
        login.show();
        QVERIFY(login.hintLabel()->isVisible());
        QVERIFY(login.hintLabel()->text().contains(QStringLiteral("<b>kolvexana</b>")));
        QCOMPARE(login.passwordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(login.nameEdit()->maxLength(), 30);
        shoot(&login, QStringLiteral("login_window"));
        login.passwordEdit()->setText(QStringLiteral("x"));
        login.okButton()->click();
        QVERIFY(login.isVisible());
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Meno musí byť vyplnené")});
        login.nameEdit()->setText(QStringLiteral("kolvexana"));
        QTest::keyClick(login.nameEdit(), Qt::Key_Return); // ENTER in the name moves on, confirms nothing
        QVERIFY(login.isVisible());
        QCOMPARE(prompter.said.size(), 1);
    }

    void passwordWindowMismatch()
    {
        TestDataRoot root;
        seed(root);
        ScriptedPrompter prompter;
        QCOMPARE(LoginRules(root.dm(), prompter, {}).login(QStringLiteral("jano"), QStringLiteral("heslo")),
                 LoginStatus::Succeeded);
        Tzmenahesla_f window(root.dm(), prompter);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Zmena hesla"));
        window.oldEdit()->setText(QStringLiteral("heslo"));
        window.newEdit()->setText(QStringLiteral("nove"));
        window.confirmEdit()->setText(QStringLiteral("nova"));
        window.confirm();
        QVERIFY(window.isVisible());
        QVERIFY(window.newEdit()->text().isEmpty() && window.confirmEdit()->text().isEmpty());
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Heslá sa nezhodujú")});
        shoot(&window, QStringLiteral("password_window"));
    }

    // Closing during the background update check waits for the check, then closes with the databases.
    void closeDuringUpdateCheck()
    {
        Fixture f(false);
        auto &[root, prompter, w] = f;
        w.show();
        auto check = std::make_unique<FakeCheck>();
        FakeCheck *fake = check.get();
        w.startUpdateCheck(std::move(check));
        fake->running = true;
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QVERIFY(root.dm().connected());
        QVERIFY(!fake->running); // the transfer was aborted
        w.updateWatch().tick();
        QVERIFY(!w.isVisible());
        QVERIFY(!root.dm().connected());
    }

    // Help pages lie in help/ beside the program; the test program has none beside it.
    void missingHelpPage()
    {
        Fixture f;
        f.w.commandAction(MainCommand::Help)->trigger();
        QCOMPARE(f.prompter.said, QStringList{QStringLiteral("inform: Neexistuje súbor s nápovedou ") +
                                              QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                                       QStringLiteral("/help/100.html"))});
        QVERIFY(QFileInfo::exists(QStringLiteral(KOLVEX_BIN_DIR "/help/100.html"))); // the program's own pages
    }

    // One tariff browser: the command brings the open one to the front.
    void oneTariffBrowser()
    {
        Fixture f;
        int created = 0;
        QPointer<QWidget> browser;
        auto create = [&]() -> QWidget * {
            ++created;
            browser = new QWidget;
            return browser;
        };
        f.w.showTariffBrowser(create);
        f.w.showTariffBrowser(create);
        QCOMPARE(created, 1);
        QVERIFY(browser && browser->isVisible());
        browser->close(); // deleted on close
        QVERIFY(QTest::qWaitFor([&] { return browser.isNull(); }));
        f.w.showTariffBrowser(create);
        QCOMPARE(created, 2);
        f.w.close(); // closes the browser with the main window
        QVERIFY(QTest::qWaitFor([&] { return browser.isNull(); }));
    }

    void webPasswordsFollowTheUnit()
    {
        Fixture f;
        auto &[root, prompter, w] = f;
        logInAs(QStringLiteral("jano"), QStringLiteral("heslo"));
        QVERIFY(w.loginCommand());
        w.SaveWebPass(QStringLiteral("portal A"));
        w.chooseUnit = [] { return std::optional<int>(1); };
        w.commandAction(MainCommand::SwitchUnit)->trigger();
        QCOMPARE(panels(w).at(1), QStringLiteral("Spravodajská jednotka: SK1111111111-Alfa"));
        QCOMPARE(w.GetWebPass(), QString());
        w.chooseUnit = [] { return std::optional<int>(2); };
        w.commandAction(MainCommand::SwitchUnit)->trigger();
        QCOMPARE(w.GetWebPass(), QStringLiteral("portal A"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
