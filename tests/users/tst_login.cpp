/*
 * Tests LoginRules::login, ChangePassword, RefreshLogin and SwitchUnit against a fresh
 * TestDataRoot. It reads the session they write into root.dm().ident, and the messages that
 * ScriptedPrompter records as "inform: ..." or "error: ..." lines. The table-driven login test
 * covers the initial user on an empty uzivatel table, unit choice from the default unit and from
 * assignments, validity limits, wrong passwords and the two stored-hash forms. The password tests
 * log in first, because ChangePassword acts on the session's user. Several expected values depend
 * on the program's current day, such as the initial user's platnostod and the rows that set a
 * validity limit next to today.
 */
#include "app/sqlvalue.h"
#include "testsupport.h"
#include "users/login.h"
#include "users/password.h"

#include <QSqlQuery>
#include <QTest>

namespace {
// Cheap hashes for the fixtures; checking accepts any cost.
QString hashOf(const QString &password)
{
    return HashPassword(password, 4);
}

// Units 1 Alfa and 2 Beta valid, 3 Gama expired; user jano (id 1, password "heslo", priority 3) with
// default unit 2.
void addUnitsAndUser(TestDataRoot &root)
{
    // Alfa's oj is empty and Beta's is '02'; only Gama has a platnostdo.
    QVERIFY(root.exec(QStringLiteral(
        "INSERT INTO subjekt(idsubjekt,dic,oj,nazov,platnostod,platnostdo) VALUES "
        "(1,'SK1111111111','','Alfa','2020-01-01',NULL),(2,'SK2222222222','02','Beta','2020-01-01',NULL),"
        "(3,'SK3333333333','','Gama','2020-01-01','2026-01-01')")));
    // jano's idsubjekt=2 is his default unit; his heslo is a real hash, so login runs the actual
    // password check.
    QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,celemeno,heslo,theslo,admin,idsubjekt,"
                                     "platnostod) VALUES (1,'jano','Ján Novák','%1',2,3,2,'2020-01-01')")
                          .arg(hashOf(QStringLiteral("heslo")))));
}

QString queryText(TestDataRoot &root, const QString &sql)
{
    QSqlQuery q(root.dm().db());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void login_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("user"); // session: meno/admin/theslo
        QTest::addColumn<int>("unit");

        // The statuses are stored as int so the data columns can hold them.
        const int ok = int(LoginStatus::Succeeded);
        const int failed = int(LoginStatus::Failed);
        // Assigns units 1 and 2 to jano with no end date.
        const QString assign12 = QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES "
                                                "(1,1,'2020-01-01'),(1,2,'2020-01-01')");
        // The initial name and password on an empty table log in with priority 1, form 2 and no
        // unit.
        QTest::newRow("empty table, initial user") << true << QStringList() << "kolvexana"
                                                   << "kolvexana" << ok << QStringList() << "kolvexana/1/2" << 0;
        // On an empty table any other name is unknown, and the message lacks the "alebo nie je
        // platný" part.
        QTest::newRow("empty table, another name")
            << true << QStringList() << "jano"
            << "kolvexana" << failed << QStringList{QStringLiteral("inform: Používateľ jano neexistuje")} << "/3/0"
            << 0;
        QTest::newRow("empty table, wrong initial password")
            << true << QStringList() << "kolvexana"
            << "heslo" << failed << QStringList{QStringLiteral("inform: Nesprávne heslo pre používateľa kolvexana")}
            << "/3/0" << 0;
        // Once users exist, the initial name gets no special treatment and fails like any missing
        // user.
        QTest::newRow("initial user is not special once users exist")
            << false << QStringList() << "kolvexana"
            << "kolvexana" << failed
            << QStringList{QStringLiteral("inform: Používateľ kolvexana neexistuje alebo nie je platný")} << "/3/0"
            << 0;
        QTest::newRow("default unit assigned") << false << QStringList{assign12} << "jano"
                                               << "heslo" << ok << QStringList() << "jano/3/2" << 2;
        // The assignment to default unit 2 has ended and unit 3 itself has expired, so the session
        // takes unit 1, the one assignment left.
        QTest::newRow("default unit no longer assigned")
            << false
            << QStringList{QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod,platnostdo) "
                                          "VALUES (1,3,'2020-01-01',NULL),(1,2,'2020-01-01','2026-12-12'),"
                                          "(1,1,'2020-01-01',NULL)")}
            << "jano"
            << "heslo" << ok << QStringList() << "jano/3/2" << 1;
        // With no assignment, login still succeeds with unit 0.
        QTest::newRow("no assignment at all") << false << QStringList() << "jano"
                                              << "heslo" << ok << QStringList() << "jano/3/2" << 0;
        // Passwords are compared with case, so "Heslo" is wrong.
        QTest::newRow("wrong password") << false << QStringList{assign12} << "jano"
                                        << "Heslo" << failed
                                        << QStringList{QStringLiteral("inform: Nesprávne heslo pre používateľa jano")}
                                        << "/3/0" << 0;
        // A platnostod after today makes the user invalid, with the same message as a missing
        // user.
        QTest::newRow("valid only from tomorrow")
            << false << QStringList{QStringLiteral("UPDATE uzivatel SET platnostod='2026-12-14'")} << "jano"
            << "heslo" << failed
            << QStringList{QStringLiteral("inform: Používateľ jano neexistuje alebo nie je platný")} << "/3/0" << 0;
        QTest::newRow("validity ended yesterday")
            << false << QStringList{QStringLiteral("UPDATE uzivatel SET platnostdo='2026-12-12'")} << "jano"
            << "heslo" << failed
            << QStringList{QStringLiteral("inform: Používateľ jano neexistuje alebo nie je platný")} << "/3/0" << 0;
        // A form-1 row stores a hash of LegacyDigest of the password. Login digests the typed
        // password before checking, and the spaces around the stored text are ignored. The session
        // keeps theslo 1.
        QTest::newRow("converted form-1 row")
            << false
            << QStringList{QStringLiteral("UPDATE uzivatel SET theslo=1,heslo='  %1  '")
                               .arg(hashOf(LegacyDigest(QStringLiteral("stare"))))}
            << "jano"
            << "stare" << ok << QStringList() << "jano/3/1" << 0;
        // Typing the digest itself fails, because it gets digested once more before the check.
        QTest::newRow("form-1 row does not take the digest itself")
            << false
            << QStringList{QStringLiteral("UPDATE uzivatel SET theslo=1,heslo='%1'")
                               .arg(hashOf(LegacyDigest(QStringLiteral("stare"))))}
            << "jano" << LegacyDigest(QStringLiteral("stare")) << failed
            << QStringList{QStringLiteral("inform: Nesprávne heslo pre používateľa jano")} << "/3/0" << 0;
        // A stored value that is not a hash is an error, not a wrong password, and the message
        // carries the checker's cause after a newline.
        QTest::newRow("stored text not a hash")
            << false
            << QStringList{QStringLiteral("UPDATE uzivatel SET heslo='%1'").arg(LegacyDigest(QStringLiteral("heslo")))}
            << "jano"
            << "heslo" << failed
            << QStringList{QStringLiteral("error: Chyba pri prihlasovaní používateľa\nInvalid base64 hash string")}
            << "/3/0" << 0;
        // An empty name is refused with its own status before any lookup.
        QTest::newRow("empty name") << false << QStringList() << ""
                                    << "heslo" << int(LoginStatus::EmptyName)
                                    << QStringList{QStringLiteral("inform: Meno musí byť vyplnené")} << "/3/0" << 0;
    }
    void login()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QStringList, setup);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QStringList, said);
        QFETCH(QString, user);
        QFETCH(int, unit);

        TestDataRoot root;
        // The empty-table rows start with no units and no users.
        if (!emptyTable)
            addUnitsAndUser(root);
        for (const QString &sql : setup)
            QVERIFY(root.exec(sql));
        ScriptedPrompter prompter;
        // The third argument is the initial user's name, which is also its initial password in
        // these tests.
        LoginRules rules(root.dm(), prompter, QStringLiteral("kolvexana"));
        QCOMPARE(int(rules.login(name, password)), status);
        QCOMPARE(prompter.said, said);
        const Tident &s = root.dm().ident;
        // After a failed login the session holds an empty meno, admin 3 and theslo 0.
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(s.meno).arg(s.admin).arg(s.theslo), user);
        QCOMPARE(s.idsubjekt, unit);
        if (unit == 0)
            QCOMPARE(s.nazov, QStringLiteral("žiadna"));
        // An initial login adds exactly one uzivatel row, and a failed one adds none.
        if (emptyTable)
            QCOMPARE(queryText(root, QStringLiteral("SELECT COUNT(*) FROM uzivatel")).toInt(),
                     status == int(LoginStatus::Succeeded) ? 1 : 0);
    }

    // The first user gets the identifier of his new row, priority 1 and a stored form-2 hash, and the hint
    // lasts until the initial password is changed.
    void initialUser()
    {
        TestDataRoot root;
        addUnitsAndUser(root);
        QVERIFY(root.exec(QStringLiteral("DELETE FROM uzivatel"))); // an emptied table does not restart at 1
        ScriptedPrompter prompter;
        LoginRules rules(root.dm(), prompter, QStringLiteral("kolvexana"));
        QVERIFY(!rules.initialHintShown());
        QCOMPARE(rules.login(QStringLiteral("kolvexana"), QStringLiteral("kolvexana")), LoginStatus::Succeeded);
        const Tident &s = root.dm().ident;
        QCOMPARE(s.celemeno, QStringLiteral("Kolvexana"));
        QCOMPARE(queryText(root, QStringLiteral("SELECT iduzivatel FROM uzivatel")).toInt(), s.iduzivatel);
        // The new row's identifier comes from the insert, which continues past the deleted row 1.
        QVERIFY(s.iduzivatel > 1);
        // The new row gets priority 1, form 2 and today as platnostod.
        QCOMPARE(queryText(root, QStringLiteral("SELECT admin||'/'||theslo||'/'||platnostod FROM uzivatel")),
                 QStringLiteral("1/2/2026-12-13"));
        QVERIFY(
            CheckPassword(QStringLiteral("kolvexana"), queryText(root, QStringLiteral("SELECT heslo FROM uzivatel"))));
        // The hint holds while the initial user still has the initial password.
        QVERIFY(rules.initialHintShown());

        // The arguments are old password, new password and confirmation; value() is the status
        // inside the Outcome.
        QCOMPARE(ChangePassword(root.dm(), prompter, QStringLiteral("kolvexana"), QStringLiteral("nove"),
                                QStringLiteral("nove"))
                     .value(),
                 PasswordChangeStatus::Changed);
        QVERIFY(!rules.initialHintShown());
        // A successful change tells the user nothing.
        QVERIFY(prompter.said.isEmpty());
    }

    void hintForConvertedInitialUser()
    {
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatel(meno,heslo,theslo,admin,platnostod) VALUES "
                                         "('kolvexana','%1',1,1,'2020-01-01')")
                              .arg(hashOf(LegacyDigest(QStringLiteral("kolvexana"))))));
        ScriptedPrompter prompter;
        // A form-1 row for the initial name whose hash is of the digested initial password also
        // counts for the hint.
        QVERIFY(LoginRules(root.dm(), prompter, QStringLiteral("kolvexana")).initialHintShown());
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatel(meno,heslo,theslo,admin,platnostod) VALUES "
                                         "('druhy','x',2,3,'2020-01-01')")));
        // A second user in the table ends the hint.
        QVERIFY(!LoginRules(root.dm(), prompter, QStringLiteral("kolvexana")).initialHintShown());
    }

    void passwordChange_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("form 2") << 2 << "heslo"
                                << "nove"
                                << "nove" << int(PasswordChangeStatus::Changed) << QStringList();
        QTest::newRow("form 1 becomes form 2") << 1 << "heslo"
                                               << "nove"
                                               << "nove" << int(PasswordChangeStatus::Changed) << QStringList();
        // An empty new password is accepted when the confirmation matches.
        QTest::newRow("empty new password") << 2 << "heslo"
                                            << ""
                                            << "" << int(PasswordChangeStatus::Changed) << QStringList();
        QTest::newRow("wrong old") << 2 << "zle"
                                   << "nove"
                                   << "nove" << int(PasswordChangeStatus::WrongOld)
                                   << QStringList{QStringLiteral("inform: Nesprávne heslo pre používateľa jano")};
        QTest::newRow("confirmation differs") << 2 << "heslo"
                                              << "nove"
                                              << "nova" << int(PasswordChangeStatus::Mismatch)
                                              << QStringList{QStringLiteral("inform: Heslá sa nezhodujú")};
    }
    void passwordChange()
    {
        QFETCH(int, form);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(int, status);
        QFETCH(QStringList, said);
        TestDataRoot root;
        addUnitsAndUser(root);
        // The row is turned into form 1 with the same password, so the change must also convert
        // the form.
        if (form == 1)
            QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET theslo=1,heslo='%1'")
                                  .arg(hashOf(LegacyDigest(QStringLiteral("heslo"))))));
        ScriptedPrompter prompter;
        LoginRules rules(root.dm(), prompter, QStringLiteral("kolvexana"));
        // ChangePassword acts on the logged-in session, so the login comes first.
        QCOMPARE(rules.login(QStringLiteral("jano"), QStringLiteral("heslo")), LoginStatus::Succeeded);
        const QString before = queryText(root, QStringLiteral("SELECT heslo FROM uzivatel"));
        QCOMPARE(int(ChangePassword(root.dm(), prompter, oldPassword, newPassword, confirmation).value()), status);
        QCOMPARE(prompter.said, said);
        const QString after = queryText(root, QStringLiteral("SELECT heslo FROM uzivatel"));
        // A refused change leaves the stored hash untouched.
        if (status != int(PasswordChangeStatus::Changed)) {
            QCOMPARE(after, before);
            return;
        }
        // A successful change always stores form 2 and copies the new hash into the session.
        QCOMPARE(queryText(root, QStringLiteral("SELECT theslo FROM uzivatel")), QStringLiteral("2"));
        QCOMPARE(root.dm().ident.heslo, after);
        QCOMPARE(root.dm().ident.theslo, 2);
        // Logging in again from a reset session proves that the stored hash matches the new
        // password.
        ResetSession(root.dm().ident);
        QCOMPARE(rules.login(QStringLiteral("jano"), newPassword), LoginStatus::Succeeded);
    }

    // A stored password that cannot be read, or a database error, is the change's failure: nothing changes
    // and nothing is told.
    void passwordChangeFailure_data()
    {
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QString>("cause");
        QTest::newRow("stored password unreadable") << "UPDATE uzivatel SET heslo='x' WHERE iduzivatel=1"
                                                    << "Invalid base64 hash string";
        // Renaming the table makes every query on uzivatel fail, and the error names the table.
        QTest::newRow("database error") << "ALTER TABLE uzivatel RENAME TO uzivatel_away"
                                        << "uzivatel";
    }
    void passwordChangeFailure()
    {
        QFETCH(QString, breaking);
        QFETCH(QString, cause);
        TestDataRoot root;
        addUnitsAndUser(root);
        ScriptedPrompter prompter;
        QCOMPARE(LoginRules(root.dm(), prompter, {}).login(QStringLiteral("jano"), QStringLiteral("heslo")),
                 LoginStatus::Succeeded);
        // The session's hash is kept so the test can check that a failed change leaves it as it
        // was.
        const QString session = root.dm().ident.heslo;
        QVERIFY(root.exec(breaking));
        const Outcome<PasswordChangeStatus> changed = ChangePassword(root.dm(), prompter, QStringLiteral("heslo"),
                                                                     QStringLiteral("nove"), QStringLiteral("nove"));
        // A failed change comes back as an error in the Outcome, not as a status, and the prompter
        // stays silent.
        QVERIFY(!changed.ok());
        QVERIFY2(changed.firstError().contains(cause), qPrintable(changed.firstError()));
        QCOMPARE(prompter.said, QStringList());
        QCOMPARE(root.dm().ident.heslo, session);
    }

    void refreshLogin()
    {
        TestDataRoot root;
        addUnitsAndUser(root);
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES "
                                         "(1,1,'2020-01-01'),(1,2,'2020-01-01')")));
        ScriptedPrompter prompter;
        QCOMPARE(LoginRules(root.dm(), prompter, {}).login(QStringLiteral("jano"), QStringLiteral("heslo")),
                 LoginStatus::Succeeded);
        Tdm &dm = root.dm();
        // Switching to unit 1 makes it the current unit, which differs from the default unit 2.
        SwitchUnit(dm, 1);
        QCOMPARE(dm.ident.nazov, QStringLiteral("Alfa"));

        // Changed name and unit: the current unit stays.
        QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET celemeno='Ján Nový', admin=2")));
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET nazov='Alfa 2' WHERE idsubjekt=1")));
        // RefreshLogin reloads name, priority and unit name from the database and keeps the
        // current unit while it is still assigned.
        RefreshLogin(dm, prompter, dm.ident.iduzivatel);
        QCOMPARE(dm.ident.celemeno, QStringLiteral("Ján Nový"));
        QCOMPARE(dm.ident.admin, 2);
        QCOMPARE(dm.ident.nazov, QStringLiteral("Alfa 2"));

        // The current unit no longer assigned: the default unit.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM uzivatelvsubjekt WHERE idsubjekt=1")));
        // When the current unit's assignment is gone, the session falls back to the default unit
        // 2.
        RefreshLogin(dm, prompter, dm.ident.iduzivatel);
        QCOMPARE(dm.ident.idsubjekt, 2);

        // No unit at all, then the user no longer valid.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM uzivatelvsubjekt")));
        // With no assignment at all the session loses its unit but stays logged in.
        RefreshLogin(dm, prompter, dm.ident.iduzivatel);
        QCOMPARE(dm.ident.nazov, QStringLiteral("žiadna"));
        QVERIFY(dm.ident.loggedIn());
        QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET platnostdo='2026-12-01'")));
        // Once the user's validity has ended, the refresh logs the session out and the full name
        // becomes "žiadny".
        RefreshLogin(dm, prompter, dm.ident.iduzivatel);
        QVERIFY(!dm.ident.loggedIn());
        QCOMPARE(dm.ident.celemeno, QStringLiteral("žiadny"));
        // None of these refreshes sends any message.
        QVERIFY(prompter.said.isEmpty());
    }

    void refreshLoginErrorKeepsSession()
    {
        TestDataRoot root;
        addUnitsAndUser(root);
        ScriptedPrompter prompter;
        QCOMPARE(LoginRules(root.dm(), prompter, {}).login(QStringLiteral("jano"), QStringLiteral("heslo")),
                 LoginStatus::Succeeded);
        // Dropping the assignment table makes the refresh fail partway through.
        QVERIFY(root.exec(QStringLiteral("DROP TABLE uzivatelvsubjekt")));
        QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET celemeno='Iný'")));
        RefreshLogin(root.dm(), prompter, root.dm().ident.iduzivatel);
        // On that failure the session keeps the old full name, and exactly one error message is
        // shown.
        QCOMPARE(root.dm().ident.celemeno, QStringLiteral("Ján Novák"));
        QCOMPARE(prompter.said.size(), 1);
        QVERIFY(prompter.said.first().startsWith(QStringLiteral("error: Chyba pri prihlasovaní používateľa\n")));
    }

    void switchUnit()
    {
        TestDataRoot root;
        addUnitsAndUser(root);
        Tdm &dm = root.dm();
        // SwitchUnit is called directly without a login, so the default unit is set by hand.
        dm.ident.idsubjektDefault = 2;
        SwitchUnit(dm, 2);
        // Switching copies the unit's dic and oj into the session.
        QCOMPARE(dm.ident.dic, QStringLiteral("SK2222222222"));
        QCOMPARE(dm.ident.oj, QStringLiteral("02"));
        // An identifier with no matching unit clears the unit and also resets the default unit to
        // 0.
        SwitchUnit(dm, 99);
        QCOMPARE(dm.ident.idsubjekt, 0);
        QVERIFY(dm.ident.dic.isEmpty());
        QCOMPARE(dm.ident.nazov, QStringLiteral("žiadna"));
        QCOMPARE(dm.ident.idsubjektDefault, 0);
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
