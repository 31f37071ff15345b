// Saving users and reporting units, and the delete statements of the code-list window.
#include "testsupport.h"
#include "users/code_lists.h"
#include "users/password.h"
#include "users/unit_record.h"
#include "users/user_record.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Runs a query and returns the first column of its first row as an int, or -1 when the query fails
// or returns no row, so a broken query never passes for a count of 0.
int count(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Works like count but returns the raw value; a failing query yields the text "<no row>", which no
// expected value equals.
QVariant field(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql) || !q.next())
        return QVariant(u"<no row>"_s);
    return q.value(0);
}

// Builds a user form that CheckUser accepts for a logged-in priority of 1 or 2. Its admin 3 is not
// higher than either, password and confirmation are both empty and so equal, and the contact
// fields are filled.
UserForm validForm()
{
    UserForm f;
    f.rec.meno = u"novak"_s;
    f.rec.celemeno = u"Ján Novák"_s;
    f.rec.admin = 3;
    f.rec.platnostod = QDate(2026, 1, 1);
    f.rec.umeno = u"Ján Novák"_s;
    f.rec.uadresa = u"Hlavná 1\nBratislava"_s;
    f.rec.utelcislo = u"0900 000 000"_s;
    f.rec.uemail = u"novak@example.sk"_s;
    return f;
}

// Turns the representative on and fills all its fields, so a form built on it still passes until
// one of them is cleared.
UserForm withRepresentative(UserForm f)
{
    f.rec.zastupca = true;
    f.rec.zdic = u"SK1"_s;
    f.rec.znazov = u"Z"_s;
    f.rec.zulica = u"U"_s;
    f.rec.zpsc = u"1"_s;
    f.rec.zobec = u"O"_s;
    return f;
}

// Builds a unit that SaveUnit accepts: its VAT number passes the check, it uses the ObligationFull
// and ObligationNoneRequired values, and oj is left at its default.
UnitRecord validUnit()
{
    UnitRecord u;
    u.dic = u"SK2020123457"_s;
    u.nazov = u"Firma s.r.o."_s;
    u.ulica = u"Hlavná 1"_s;
    u.obec = u"Bratislava"_s;
    u.psc = u"81101"_s;
    u.zjedno = ObligationFull;
    u.zjednp = ObligationNoneRequired;
    u.platnostod = QDate(2026, 1, 1);
    return u;
}

// Returns the whole first row for fromRecord or DeleteCodeListRow, or an empty record when there
// is none.
QSqlRecord rowOf(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.record();
}
} // namespace

class TestUsersUnits : public QObject
{
    Q_OBJECT
private slots:
    // Each case breaks one field of a valid form; the first failing check names its field.
    void userChecks_data()
    {
        // breaks names what to damage, and field and message are the expected problem, both empty
        // when the form must pass.
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "meno"
                              << "meno"
                              << "Meno používateľa musí byť vyplnené";
        // With name and password both broken the name is reported, so CheckUser stops at the first
        // failing check in a fixed order.
        QTest::newRow("name before password") << "meno+heslo"
                                              << "meno"
                                              << "Meno používateľa musí byť vyplnené";
        // Password "a" against an empty confirmation, so the mismatch is reported.
        QTest::newRow("password") << "heslo"
                                  << "heslo"
                                  << "Heslá sa nezhodujú";
        // 31 equal characters in both fields match each other, so the 30-character limit is what
        // fails.
        QTest::newRow("password of 31 characters") << "heslo31"
                                                   << "heslo"
                                                   << "Heslo môže mať najviac 30 znakov";
        QTest::newRow("start") << "platnostod"
                               << "platnostod"
                               << "Dátum začiatku platnosti musí byť vyplnený";
        // admin 0 counts as not filled.
        QTest::newRow("priority") << "admin"
                                  << "admin"
                                  << "Priorita používateľa musí byť vyplnená";
        // admin 1 is a smaller number than the checker's own 2, so it is a higher priority and is
        // refused.
        QTest::newRow("higher priority than own")
            << "admin1"
            << "admin"
            << "Používateľovi nemôžete priradiť vyššiu prioritu (s nižším číslom) než akú mate sám";
        QTest::newRow("representative street") << "zulica"
                                               << "zulica"
                                               << "Ulica zástupcu musí byť vyplnená";
        QTest::newRow("contact e-mail") << "uemail"
                                        << "uemail"
                                        << "Email zostaviteľa hlásenia musí byť vyplnený";
        QTest::newRow("fax is optional") << "ufax"
                                         << ""
                                         << "";
    }
    void userChecks()
    {
        QFETCH(QString, breaks);
        QFETCH(QString, field);
        QFETCH(QString, message);
        UserForm f = withRepresentative(validForm());
        if (breaks.contains(u"meno"_s))
            f.rec.meno.clear();
        // heslo31 is tested first because contains("heslo") would also match it.
        if (breaks == u"heslo31"_s)
            f.password = f.confirmation = QString(31, u'x');
        else if (breaks.contains(u"heslo"_s))
            f.password = u"a"_s;
        if (breaks == u"platnostod"_s)
            f.rec.platnostod = {};
        if (breaks == u"admin"_s)
            f.rec.admin = 0;
        if (breaks == u"admin1"_s)
            f.rec.admin = 1;
        if (breaks == u"zulica"_s)
            f.rec.zulica.clear();
        if (breaks == u"uemail"_s)
            f.rec.uemail.clear();
        if (breaks == u"ufax"_s)
            f.rec.ufax.clear();
        const auto problem = CheckUser(f, 2); // logged in as an Odosielateľ
        // A problem is expected exactly when the row names a field.
        QCOMPARE(problem.has_value(), !field.isEmpty());
        if (problem) {
            QCOMPARE(problem->field, field);
            QCOMPARE(problem->message, message);
        }
    }

    void uncheckedRepresentativeIsEmptied()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        UserForm f = withRepresentative(validForm());
        // The user is saved first as new (last argument false) and then as an edit (true).
        // SaveUser fills f.rec with the new id in between, so the second save updates the same
        // row.
        QVERIFY(!CheckUser(f, 1));
        QVERIFY(SaveUser(root.dm(), prompter, f, false));
        f.rec.zastupca = false;
        QVERIFY(!CheckUser(f, 1));
        QVERIFY(SaveUser(root.dm(), prompter, f, true));
        // The single row has the representative flag off and all five representative fields NULL,
        // so unchecking discards values saved earlier.
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatel WHERE zastupca=0 AND zdic IS NULL AND znazov IS NULL "
                                  "AND zulica IS NULL AND zpsc IS NULL AND zobec IS NULL"_s),
                 1);
        QVERIFY(prompter.said.isEmpty());
    }

    // Editing without touching the password keeps the hash and its form; a typed one replaces both.
    void passwordKeptUnlessChanged()
    {
        TestDataRoot root;
        // This is a form-1 hash: bcrypt at cost 4 over the legacy digest of "stare", stored with
        // theslo 1.
        const QString legacy = HashPassword(LegacyDigest(u"stare"_s), 4);
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,heslo,theslo,admin,platnostod) VALUES('novak','%1',1,3,"
                          "'2026-01-01')"_s.arg(legacy)));
        ScriptedPrompter prompter;
        UserForm f = validForm();
        // The form starts from the stored row, so hash, form and id come from the database; the
        // contact fields are then filled only to pass CheckUser.
        f.rec = UserRecord::fromRecord(rowOf(root.dm(), u"SELECT * FROM uzivatel"_s));
        f.rec.umeno = u"X"_s;
        f.rec.uadresa = u"X"_s;
        f.rec.utelcislo = u"X"_s;
        f.rec.uemail = u"x@x"_s;
        // The placeholder in both fields, with passwordChanged left false, must not be hashed: the
        // stored hash and form 1 survive unchanged.
        f.password = f.confirmation = u"**********"_s;
        QVERIFY(!CheckUser(f, 1));
        QVERIFY(SaveUser(root.dm(), prompter, f, true));
        QCOMPARE(field(root.dm(), u"SELECT heslo FROM uzivatel"_s).toString(), legacy);
        QCOMPARE(field(root.dm(), u"SELECT theslo FROM uzivatel"_s).toInt(), 1);

        f.password = f.confirmation = u"nove"_s;
        // Setting passwordChanged makes SaveUser store the typed text as form 2, which
        // CheckPassword checks directly.
        f.passwordChanged = true;
        QVERIFY(SaveUser(root.dm(), prompter, f, true));
        QCOMPARE(field(root.dm(), u"SELECT theslo FROM uzivatel"_s).toInt(), 2);
        QVERIFY(CheckPassword(u"nove"_s, field(root.dm(), u"SELECT heslo FROM uzivatel"_s).toString()));
    }

    void nameCollisionSavesNothing()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,platnostod,platnostdo) VALUES('novak','2020-01-01','2020-12-31'),"
                          "('novak','2021-01-01',NULL)"_s));
        ScriptedPrompter prompter;
        UserForm f = validForm();
        // A period from 2020-06-01 with no end overlaps both existing novak rows, so there is one
        // error and no write.
        f.rec.platnostod = QDate(2020, 6, 1);
        QVERIFY(!SaveUser(root.dm(), prompter, f, false));
        QCOMPARE(prompter.said,
                 QStringList{u"error: Používateľ so zadaným menom a prekrývajúcou sa dobou platnosti už existuje"_s});
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatel"_s), 2);
    }

    // The initial user keeps his name, full name, priority and dates; his contact data change.
    void initialUserKeepsIdentity()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,celemeno,heslo,theslo,admin,platnostod) VALUES('kolvexana',"
                          "'Kolvexana','x',2,1,'2026-01-01')"_s));
        ScriptedPrompter prompter;
        UserForm f = validForm();
        // Id 1 is the initial user. Name, the full name from validForm, priority and end date are
        // all ignored, and only the contact data is saved.
        f.rec.iduzivatel = 1;
        f.rec.meno = u"ineMeno"_s;
        f.rec.admin = 3;
        f.rec.platnostdo = QDate(2026, 6, 30);
        f.rec.uemail = u"novy@example.sk"_s;
        QVERIFY(SaveUser(root.dm(), prompter, f, true));
        const QSqlRecord row = rowOf(root.dm(), u"SELECT * FROM uzivatel"_s);
        QCOMPARE(row.value(u"meno"_s).toString(), u"kolvexana"_s);
        QCOMPARE(row.value(u"celemeno"_s).toString(), u"Kolvexana"_s);
        QCOMPARE(row.value(u"admin"_s).toInt(), 1);
        // The requested end 2026-06-30 is dropped, leaving the stored NULL.
        QVERIFY(row.value(u"platnostdo"_s).isNull());
        QCOMPARE(row.value(u"uemail"_s).toString(), u"novy@example.sk"_s);
    }

    void copiedTemplatesLeaveInvoiceAndNote()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,platnostod) VALUES('zdroj','2020-01-01')"_s));
        // The source user's template row carries invoice F1 and a note; the tariff row in cs has
        // neither.
        QVERIFY(root.exec(u"INSERT INTO polozkahl(typ_polozky,popis,iduzivatel,platnostod,kod,suma,faktura,poznamka) "
                          "VALUES('O','vzor',1,'2020-01-01','01012100',150,'F1','pozn')"_s));
        QVERIFY(root.exec(u"INSERT INTO cs(cpolcs,popis,iduzivatel,platnostod) VALUES('01012100','kone',1,"
                          "'2020-01-01')"_s));
        ScriptedPrompter prompter;
        UserForm f = validForm();
        // Both copy options point at user 1, and the new user becomes id 2 because the table holds
        // one row.
        f.copyTemplates = true;
        f.copyTemplatesFrom = 1;
        f.copyTariff = true;
        f.copyTariffFrom = 1;
        QVERIFY(SaveUser(root.dm(), prompter, f, false));
        QCOMPARE(f.rec.iduzivatel, 2);
        // The copied template keeps code and amount 150 but loses faktura and poznamka, while the
        // source row keeps F1.
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM polozkahl WHERE iduzivatel=2 AND kod='01012100' AND suma=150 "
                                  "AND faktura IS NULL AND poznamka IS NULL"_s),
                 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM cs WHERE iduzivatel=2 AND popis='kone'"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM polozkahl WHERE iduzivatel=1 AND faktura='F1'"_s), 1);
    }

    void unitChecks()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        UnitRecord u = validUnit();
        u.dic = u"SK2020123456"_s;
        // The question about the invalid VAT number is answered No, so CheckUnit reports the dic
        // field.
        prompter.answers = {false};
        auto problem = CheckUnit(root.dm(), prompter, u);
        QVERIFY(problem);
        QCOMPARE(problem->field, u"dic"_s);
        QVERIFY(prompter.said.last().endsWith(u"Ponechať ?"_s));
        // "Ponechať ?" Yes keeps the invalid number.
        prompter.answers = {true};
        QVERIFY(!CheckUnit(root.dm(), prompter, u));
        // With oj unset, the organisational unit is stored as a single blank.
        QVERIFY(SaveUnit(root.dm(), prompter, u, false));
        QCOMPARE(field(root.dm(), u"SELECT dic FROM subjekt"_s).toString(), u"SK2020123456"_s);
        QCOMPARE(field(root.dm(), u"SELECT oj FROM subjekt"_s).toString(), u" "_s);

        // Simplified needs a threshold row carrying the flag.
        QSqlQuery q(root.dm().cis());
        // The prah table is in the code-list database cis(). Clearing zjedn on every row leaves no
        // threshold row allowing the simplified obligation.
        QVERIFY(q.exec(u"UPDATE prah SET zjedn=0"_s));
        u = validUnit();
        u.zjednp = ObligationSimplified;
        problem = CheckUnit(root.dm(), prompter, u);
        QVERIFY(problem);
        QCOMPARE(problem->field, u"zjednp"_s);
        QCOMPARE(problem->message, u"Zjednodušená povinnosť nie je povolená"_s);
        // A row for 2026 with zjedn 1 makes the same unit pass.
        QVERIFY(q.exec(u"INSERT INTO prah(prah,euro,rok,zjedn) VALUES(200,1,2026,1)"_s));
        QVERIFY(!CheckUnit(root.dm(), prompter, u));
    }

    // A second unit with the same VAT number collides only with the same organisational unit.
    void unitCollision()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        UnitRecord u = validUnit();
        // The default oj and oj 002 share the VAT number without collision. The third unit has the
        // first's default oj and starts 2026-06-01, inside that unit's open period, so it is
        // refused and not saved.
        QVERIFY(SaveUnit(root.dm(), prompter, u, false));
        UnitRecord other = validUnit();
        other.oj = u"002"_s;
        QVERIFY(SaveUnit(root.dm(), prompter, other, false));
        UnitRecord same = validUnit();
        same.platnostod = QDate(2026, 6, 1);
        QVERIFY(!SaveUnit(root.dm(), prompter, same, false));
        QCOMPARE(prompter.said, QStringList{u"error: Spravodajská jednotka so zadaným IČD a prekrývajúcou sa dobou "
                                            "platnosti už existuje"_s});
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM subjekt"_s), 2);
    }

    // Changing the VAT number moves the unit's declarations; changing the name moves nothing.
    void unitDeclarationsMove()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        UnitRecord u = validUnit();
        QVERIFY(SaveUnit(root.dm(), prompter, u, false));
        QVERIFY(root.exec(u"INSERT INTO hlasenie(subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo) VALUES"
                          "('SK2020123457',' ','O',2026,1,1),('SK2020123457',' ','P',2026,1,1),"
                          "('SK2020123457','002','O',2026,1,1)"_s));
        u.nazov = u"Iný názov"_s;
        // As an edit, SaveUnit gets the old VAT number and oj to find the unit's declarations, and
        // a new name alone moves none of the three.
        QVERIFY(SaveUnit(root.dm(), prompter, u, true, u"SK2020123457"_s, u" "_s));
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM hlasenie WHERE subjekt='SK2020123457'"_s), 3);
        u.dic = u"SK9999999999"_s;
        // A new VAT number moves the two declarations of SK2020123457 with oj ' ' to SK9999999999;
        // the one with oj 002 belongs to another unit and stays.
        QVERIFY(SaveUnit(root.dm(), prompter, u, true, u"SK2020123457"_s, u" "_s));
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM hlasenie WHERE subjekt='SK9999999999' AND pobocka=' '"_s), 2);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM hlasenie WHERE subjekt='SK2020123457' AND pobocka='002'"_s),
                 1);
        QCOMPARE(field(root.dm(), u"SELECT dic FROM subjekt"_s).toString(), u"SK9999999999"_s);
        QVERIFY(prompter.said.isEmpty());
    }

    void userDeleteCascade()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,platnostod) VALUES('kolvexana','2026-01-01'),"
                          "('novak','2026-01-01'),('eva','2026-01-01')"_s));
        // Users 2 and 3 each get one assignment, one tariff row and one template row, so deleting
        // user 2 can be checked against user 3's untouched copies.
        for (int user : {2, 3}) {
            QVERIFY(root.exec(
                u"INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES(%1,1,'2026-01-01')"_s.arg(
                    user)));
            QVERIFY(root.exec(
                u"INSERT INTO cs(cpolcs,iduzivatel,platnostod) VALUES('01012100',%1,'2026-01-01')"_s.arg(user)));
            QVERIFY(root.exec(
                u"INSERT INTO polozkahl(typ_polozky,iduzivatel,platnostod) VALUES('O',%1,'2026-01-01')"_s.arg(user)));
        }
        ScriptedPrompter prompter;
        prompter.answers = {true, true};
        // The initial user is refused.
        QVERIFY(!DeleteCodeListRow(root.dm(), prompter, ListUsers,
                                   rowOf(root.dm(), u"SELECT * FROM uzivatel WHERE iduzivatel=1"_s)));
        // The refusal arrives as an error naming the user, and all three users remain.
        QCOMPARE(prompter.said.last(), u"error: Používateľa Kolvexana nemožno vymazať"_s);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatel"_s), 3);

        // User 2 goes together with its rows in uzivatelvsubjekt, cs and polozkahl, while user 3's
        // rows survive.
        QVERIFY(DeleteCodeListRow(root.dm(), prompter, ListUsers,
                                  rowOf(root.dm(), u"SELECT * FROM uzivatel WHERE iduzivatel=2"_s)));
        for (const QString &table : {u"uzivatelvsubjekt"_s, u"cs"_s, u"polozkahl"_s}) {
            QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM %1 WHERE iduzivatel=2"_s.arg(table)), 0);
            QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM %1 WHERE iduzivatel=3"_s.arg(table)), 1);
        }
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatel"_s), 2);
    }

    // A failing statement in the middle leaves everything as it was.
    void userDeleteIsAtomic()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,platnostod) VALUES('novak','2026-01-01')"_s));
        QVERIFY(root.exec(u"INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES(1,1,'2026-01-01')"_s));
        // refuseWrites is set up for DELETE on cs with the message "disk full" before the cs row
        // is inserted. The insert that follows is not a DELETE and succeeds.
        QVERIFY(root.refuseWrites(u"refuse"_s, u"DELETE"_s, u"cs"_s, {}, u"disk full"_s));
        QVERIFY(root.exec(u"INSERT INTO cs(cpolcs,iduzivatel,platnostod) VALUES('01012100',1,'2026-01-01')"_s));
        ScriptedPrompter prompter;
        prompter.answers = {true};
        // The one answer confirms the delete, and the cs statement then fails partway through the
        // cascade.
        QVERIFY(!DeleteCodeListRow(root.dm(), prompter, ListUsers, rowOf(root.dm(), u"SELECT * FROM uzivatel"_s)));
        // The error text starts with the fixed message and a line break, with more text after it.
        QVERIFY(prompter.said.last().startsWith(u"error: Chyba pri mazaní záznamu\n"_s));
        // The user and assignment rows are still there, so the statements run before the failure
        // were undone.
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatel"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatelvsubjekt"_s), 1);
    }

    // Deleting a unit removes the declarations and cumulation rows of its VAT number and organisational
    // unit, shared with another row of the same pair; other units keep theirs.
    void unitDeleteCascade()
    {
        TestDataRoot root;
        // Units 1 and 2 share SK2020123457 with oj ' ' in consecutive periods, and unit 3 has the
        // same number with oj 002.
        QVERIFY(
            root.exec(u"INSERT INTO subjekt(dic,oj,nazov,platnostod,platnostdo) VALUES"
                      "('SK2020123457',' ','A','2020-01-01','2020-12-31'),('SK2020123457',' ','A','2021-01-01',NULL),"
                      "('SK2020123457','002','B','2020-01-01',NULL)"_s));
        // User 1 is assigned to units 1 and 3, and only the first assignment belongs to the
        // deleted row.
        QVERIFY(root.exec(u"INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) VALUES(1,1,'2020-01-01'),"
                          "(1,3,'2020-01-01')"_s));
        QVERIFY(root.exec(u"INSERT INTO hlasenie(subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo) VALUES"
                          "('SK2020123457',' ','O',2021,1,1),('SK2020123457','002','O',2021,1,1)"_s));
        // Declaration 1 (oj ' ') has two cumulation rows, declaration 2 (oj 002) has one.
        QVERIFY(root.exec(u"INSERT INTO kumulacia(idhlasenie,polozka) VALUES(1,1),(1,2),(2,1)"_s));
        ScriptedPrompter prompter;
        // The first confirmation is declined and the second accepted.
        prompter.answers = {false, true};
        const QSqlRecord first = rowOf(root.dm(), u"SELECT * FROM subjekt WHERE idsubjekt=1"_s);
        QVERIFY(!DeleteCodeListRow(root.dm(), prompter, ListUnits, first)); // answered No
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM subjekt"_s), 3);
        // Deleting unit 1 leaves units 2 and 3, the assignment to unit 3, declaration 2 and its
        // single cumulation row. Declaration 1 is removed even though unit 2 still has the same
        // VAT number and oj.
        QVERIFY(DeleteCodeListRow(root.dm(), prompter, ListUnits, first));
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM subjekt"_s), 2);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM uzivatelvsubjekt"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM hlasenie"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM hlasenie WHERE pobocka='002'"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM kumulacia"_s), 1);
        QCOMPARE(count(root.dm(), u"SELECT COUNT(*) FROM kumulacia WHERE idhlasenie=2"_s), 1);
    }
};

QTEST_GUILESS_MAIN(TestUsersUnits)
#include "tst_users_units.moc"
