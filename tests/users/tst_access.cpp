/*
 * Tests the access checks and the startup update watch. The gate tests set a priority in the
 * session ident and pass the command's allowed priorities from commandGate to CheckRight. Other
 * tests cover CheckUnit, SessionStatusTexts, WebPassStore and whether the verzia table asks for an
 * update check. The update-watch tests drive UpdateCheckWatch one tick at a time through a
 * FakeCheck that reads a tick counter owned by the test, so each test sets that counter before
 * calling tick. ScriptedPrompter records each message as an "inform: " or "ask: " line and is
 * given its answers in advance.
 */
#include "app/main_commands.h"
#include "app/update_watch.h"
#include "testsupport.h"
#include "users/access.h"

#include <QTest>

// QTest::addColumn<MainCommand> and QFETCH keep row values in QVariant, so the enum has to be
// registered as a metatype.
Q_DECLARE_METATYPE(MainCommand)

namespace {
// setNobody runs first so that nothing from an earlier session survives. The id, login name and
// full name are then fixed, and the priority goes into admin, so the priority is the only value
// the gate tests vary. The full name shows up in the messages that unitGate and statusTexts
// expect.
void logIn(Tident &ident, int admin)
{
    ident.setNobody();
    ident.iduzivatel = 5;
    ident.meno = QStringLiteral("jano");
    ident.celemeno = QStringLiteral("Ján Novák");
    ident.admin = admin;
}

// A scripted background check: finds something after `findsAt` ticks (0 = never) and finishes working
// after `endsAt` ticks or as soon as it is aborted.
class FakeCheck : public BackgroundUpdateCheck
{
public:
    int findsAt = 0;
    int endsAt = 100;
    // Points at the test's tick counter. It has to be set before the watch ticks, because working
    // and foundNewVersion dereference it.
    int *ticks = nullptr;
    bool aborted = false;
    // Counts calls to showFromStartupCheck, so a test can prove the updates window was not opened
    // too early.
    int shown = 0;
    QString program = QStringLiteral("1.5.0");
    // Left empty, so the expected question in updateCheckFinds names only the program and tariff
    // versions.
    QString codeLists;
    QString tariff = QStringLiteral("2027.1");
    // Set to true by the destructor, which lets a test see that the watch deleted the check it
    // took over through the unique_ptr.
    bool *destroyed = nullptr;
    ~FakeCheck() override
    {
        if (destroyed)
            *destroyed = true;
    }
    // Stops working once aborted or once the tick counter reaches endsAt. With the default of 100,
    // only an abort can end it within these tests.
    bool working() const override { return !aborted && *ticks < endsAt; }
    void abortTransfer() override { aborted = true; }
    // With findsAt 0 it never finds anything. With findsAt 3 it reports a find from tick 3 onward.
    bool foundNewVersion() const override { return findsAt > 0 && *ticks >= findsAt; }
    QString offeredProgramVersion() const override { return program; }
    QString offeredCodeListVersion() const override { return codeLists; }
    QString offeredTariffVersion() const override { return tariff; }
    void showFromStartupCheck() override { ++shown; }
};
} // namespace

class TestAccess : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a command, the priority placed in ident.admin, and whether CheckRight should
    // admit it. Priority 257 checks that a value outside the listed priorities is refused.
    void gate_data()
    {
        QTest::addColumn<MainCommand>("command");
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("writer generates messages") << MainCommand::GenerateMessages << 3 << false;
        QTest::newRow("sender generates messages") << MainCommand::GenerateMessages << 2 << true;
        QTest::newRow("superuser generates messages") << MainCommand::GenerateMessages << 1 << true;
        QTest::newRow("sender opens users") << MainCommand::Users << 2 << false;
        QTest::newRow("superuser opens units") << MainCommand::Units << 1 << true;
        QTest::newRow("writer restores") << MainCommand::Restore << 3 << false;
        QTest::newRow("writer opens overview") << MainCommand::Overview << 3 << true;
        QTest::newRow("priority out of range") << MainCommand::Users << 257 << false;
    }
    // A user is already logged in here, so the login callback must never run. Each refusal
    // produces exactly one priority message, and each success produces none.
    void gate()
    {
        QFETCH(MainCommand, command);
        QFETCH(int, priority);
        QFETCH(bool, allowed);
        TestDataRoot root;
        logIn(root.dm().ident, priority);
        ScriptedPrompter prompter;
        bool loginAsked = false;
        QCOMPARE(CheckRight(
                     root.dm(), prompter, [&] { loginAsked = true; }, commandGate(command).priorities),
                 allowed);
        QVERIFY(!loginAsked);
        QCOMPARE(prompter.said, allowed
                                    ? QStringList()
                                    : QStringList{QStringLiteral("inform: Na túto funkciu nemáte potrebnú prioritu")});
    }

    // Nobody logged in: the login runs first; a cancelled login refuses without a message, a login with too
    // low a priority gets the priority message.
    void nobodyLoggedIn_data()
    {
        QTest::addColumn<int>("loginGives"); // 0 = login cancelled, else the priority of who logs in
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("messages");
        QTest::newRow("cancelled") << 0 << false << 0;
        QTest::newRow("superuser logs in") << 1 << true << 0;
        QTest::newRow("writer logs in") << 3 << false << 1;
    }
    // Starts from the test data root with nobody logged in, so CheckRight has to call the login
    // lambda exactly once. Only that lambda can put a user into the ident, and a value of 0 leaves
    // it empty.
    void nobodyLoggedIn()
    {
        QFETCH(int, loginGives);
        QFETCH(bool, allowed);
        QFETCH(int, messages);
        TestDataRoot root;
        ScriptedPrompter prompter;
        int logins = 0;
        auto login = [&] {
            ++logins;
            if (loginGives)
                logIn(root.dm().ident, loginGives);
        };
        // The allowed list {1} admits only priority 1. A priority-3 login therefore gets one
        // message, while a cancelled login gets a refusal and no message.
        QCOMPARE(CheckRight(root.dm(), prompter, login, {1}), allowed);
        QCOMPARE(logins, 1);
        QCOMPARE(prompter.said.size(), messages);
    }

    // A user without idsubjekt is refused with a message that names the full name and where units
    // are assigned. Once idsubjekt and dic are set, the same call passes silently.
    void unitGate()
    {
        Tident ident;
        logIn(ident, 3);
        ScriptedPrompter prompter;
        QVERIFY(!CheckUnit(ident, prompter));
        QCOMPARE(prompter.said, QStringList{QStringLiteral(
                                    "inform: Používateľ Ján Novák nemá priradenú žiadnu spravodajskú jednotku\n"
                                    "Spravodajskú jednotku priradíte používateľovi pomocou funkcie "
                                    "Číselníky->Používatelia->Priradenie spravodajských jednotiek používateľom")});
        prompter.said.clear();
        ident.idsubjekt = 4;
        ident.dic = QStringLiteral("SK1111111111");
        QVERIFY(CheckUnit(ident, prompter));
        QVERIFY(prompter.said.isEmpty());
    }

    // The unit text joins dic and nazov with a hyphen and keeps an ampersand literally. An oj made
    // only of blanks gives an empty orgUnit text, just as an empty oj does. An empty dic shows
    // nazov alone.
    void statusTexts_data()
    {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("oj");
        QTest::addColumn<QString>("nazov");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("orgUnit");
        QTest::newRow("unit with ampersand") << "SK2020123456"
                                             << ""
                                             << "A & B, s.r.o."
                                             << "Spravodajská jednotka: SK2020123456-A & B, s.r.o."
                                             << "";
        QTest::newRow("organisational unit") << "SK2020123456"
                                             << "07"
                                             << "Beta"
                                             << "Spravodajská jednotka: SK2020123456-Beta"
                                             << "Org.jedn.: 07";
        QTest::newRow("blank organisational unit") << "SK2020123456"
                                                   << "  "
                                                   << "Beta"
                                                   << "Spravodajská jednotka: SK2020123456-Beta"
                                                   << "";
        QTest::newRow("no unit") << ""
                                 << ""
                                 << "žiadna"
                                 << "Spravodajská jednotka: žiadna"
                                 << "";
    }
    void statusTexts()
    {
        QFETCH(QString, dic);
        QFETCH(QString, oj);
        QFETCH(QString, nazov);
        QFETCH(QString, unit);
        QFETCH(QString, orgUnit);
        Tident ident;
        logIn(ident, 1);
        ident.dic = dic;
        ident.oj = oj;
        ident.nazov = nazov;
        const StatusTexts t = SessionStatusTexts(ident);
        QCOMPARE(t.user, QStringLiteral("Používateľ: Ján Novák"));
        QCOMPARE(t.unit, unit);
        QCOMPARE(t.orgUnit, orgUnit);
    }

    // For each id, the first saved password stays until clear is called, and an empty password
    // stores nothing, so id 2 can still take a value later. clear affects only its own id, and
    // saving after a clear works again.
    void webPasswords()
    {
        WebPassStore store;
        store.save(1, QStringLiteral("heslo A"));
        store.save(1, QStringLiteral("iné")); // the first one stays
        store.save(2, QString());             // nothing for an empty password
        QCOMPARE(store.get(1), QStringLiteral("heslo A"));
        QCOMPARE(store.get(2), QString());
        store.save(2, QStringLiteral("heslo B"));
        store.clear(1);
        QCOMPARE(store.get(1), QString());
        QCOMPARE(store.get(2), QStringLiteral("heslo B"));
        store.save(1, QStringLiteral("nové"));
        QCOMPARE(store.get(1), QStringLiteral("nové"));
    }

    // The check is wanted only when a verzia row has aktual set to 1. An empty table and aktual=0
    // both give false.
    void updateCheckDisabled()
    {
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("DELETE FROM verzia")));
        QVERIFY(!UpdateCheckWanted(root.dm().db()).value());
        QVERIFY(root.exec(QStringLiteral("INSERT INTO verzia(verzia,aktual) VALUES ('1.4.0',0)")));
        QVERIFY(!UpdateCheckWanted(root.dm().db()).value());
        QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET aktual=1")));
        QVERIFY(UpdateCheckWanted(root.dm().db()).value());
    }

    // The check finds a new program and tariff on the third tick: one question, the window on Yes.
    void updateCheckFinds()
    {
        ScriptedPrompter prompter;
        // Answers Yes to the single question, which is what makes the watch open the updates
        // window.
        prompter.answers = {true};
        UpdateCheckWatch watch(prompter);
        int ticks = 0;
        auto check = std::make_unique<FakeCheck>();
        FakeCheck *fake = check.get();
        fake->ticks = &ticks;
        fake->findsAt = 3;
        // Starts at -1 and is filled at the start of tick 3. Comparing it with 0 shows the window
        // was not opened before the third tick.
        int shownBefore = -1;
        bool destroyed = false;
        fake->destroyed = &destroyed;
        watch.start(std::move(check));
        // The loop also ends as soon as the watch stops running. The for-increment runs once more
        // after tick 3, so ticks ends at 4.
        for (ticks = 1; ticks <= 5 && watch.running(); ++ticks) {
            if (ticks == 3)
                shownBefore = fake->shown;
            watch.tick();
        }
        QCOMPARE(shownBefore, 0);
        QVERIFY(!watch.running());
        QCOMPARE(ticks, 4); // stopped on the third tick
        // Ending the watch deleted the check it owned.
        QVERIFY(destroyed);
        // The question lists the program and tariff versions, and the empty code-list version does
        // not appear in it.
        QCOMPARE(prompter.said,
                 QStringList{QStringLiteral("ask: Zistená nová verzia programu 1.5.0, nová verzia colného sadzobníka "
                                            "2027.1.\nZobraziť okno s aktualizáciami ?")});
    }

    // Nothing found in 20 ticks: the transfer is aborted and the watch ends once the window stops working.
    void updateCheckTimesOut()
    {
        // No answers are given, because a check that finds nothing must not ask anything.
        ScriptedPrompter prompter;
        UpdateCheckWatch watch(prompter);
        int ticks = 0;
        auto check = std::make_unique<FakeCheck>();
        FakeCheck *fake = check.get();
        fake->ticks = &ticks;
        watch.start(std::move(check));
        // After 20 ticks the watch still runs and has not aborted, since the check's own end is at
        // tick 100.
        for (ticks = 1; ticks <= 20; ++ticks)
            watch.tick();
        QVERIFY(watch.running());
        QVERIFY(!fake->aborted);
        watch.tick(); // the 21st tick aborts
        QVERIFY(fake->aborted);
        // An abort does not end the watch at once. It keeps running until a later tick sees
        // working() return false.
        QVERIFY(watch.running());
        watch.tick(); // and the next one sees it finished
        QVERIFY(!watch.running());
        QVERIFY(prompter.said.isEmpty());
    }

    // Closing or asking for the updates window during the check: refused now, done once the check ended;
    // no question is asked even when the check found something.
    void updateCheckRequests_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("findsAt");
        QTest::newRow("close") << true << 0;
        QTest::newRow("show") << false << 0;
        QTest::newRow("close, found meanwhile") << true << 2;
    }
    // The tick counter starts at 1. In the findsAt 2 row the check reports a find on the second
    // tick, yet still no question may be asked.
    void updateCheckRequests()
    {
        QFETCH(bool, close);
        QFETCH(int, findsAt);
        ScriptedPrompter prompter;
        UpdateCheckWatch watch(prompter);
        int closed = 0, opened = 0, ticks = 1;
        watch.closeMainWindow = [&] { ++closed; };
        watch.openUpdatesWindow = [&] { ++opened; };
        auto check = std::make_unique<FakeCheck>();
        FakeCheck *fake = check.get();
        fake->ticks = &ticks;
        fake->findsAt = findsAt;
        watch.start(std::move(check));
        watch.tick();
        // While the check runs, the request returns true: it is held back and the transfer is
        // aborted instead.
        QVERIFY(close ? watch.requestClose() : watch.requestShow());
        QVERIFY(fake->aborted);
        // Neither callback may run yet, because the aborted check has not been seen to finish.
        QCOMPARE(closed + opened, 0);
        ticks = 2;
        // This tick sees the aborted check no longer working, ends the watch and carries out the
        // held-back request once.
        watch.tick();
        QVERIFY(!watch.running());
        QCOMPARE(closed, close ? 1 : 0);
        QCOMPARE(opened, close ? 0 : 1);
        QVERIFY(prompter.said.isEmpty());
        QVERIFY(!watch.requestClose()); // nothing runs any more: the close goes through
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestAccess)
#include "tst_access.moc"
