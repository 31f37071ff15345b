// The overlap rule of dated keys and the VAT number rule of reporting units.
#include "app/sqlvalue.h"
#include "testsupport.h"
#include "users/code_lists.h"
#include "users/unit_vat.h"
#include "users/validity.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPeriodsUnits : public QObject
{
    Q_OBJECT
private slots:
    // Existing rows of one name: 2020-01-01..2020-12-31 and 2021-01-01 open-ended.
    void overlap_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // collisions counts the existing jan rows whose period shares at least one day with
        // from..to.
        QTest::addColumn<int>("collisions");
        QTest::addColumn<int>("editingOpenRow"); // the open-ended row (id 2) being edited
        // A default-constructed QDate is invalid and marks an open end, like the NULL platnostdo
        // of the open existing row.
        const QDate open;
        QTest::newRow("open from 2020-06-01") << QDate(2020, 6, 1) << open << 2 << 1;
        QTest::newRow("open from 2030 hits the open row") << QDate(2030, 1, 1) << open << 1 << 0;
        QTest::newRow("closed before both") << QDate(2019, 1, 1) << QDate(2019, 12, 31) << 0 << 0;
        // Bounds are inclusive: a range ending on 2020-01-01 touches row 1 on its first day and
        // counts.
        QTest::newRow("ends on the first day") << QDate(2019, 1, 1) << QDate(2020, 1, 1) << 1 << 1;
        // A one-day range on row 1's last day counts once, since row 2 begins the next day.
        QTest::newRow("single last day of the closed row") << QDate(2020, 12, 31) << QDate(2020, 12, 31) << 1 << 1;
        QTest::newRow("closed inside the open row") << QDate(2022, 3, 1) << QDate(2022, 3, 31) << 1 << 0;
        // December 2020 to January 2021 crosses the boundary, so both rows count, and leaving out
        // row 2 gives 1.
        QTest::newRow("closed across both") << QDate(2020, 12, 1) << QDate(2021, 1, 31) << 2 << 1;
        QTest::newRow("open from 2019 covers both") << QDate(2019, 1, 1) << open << 2 << 1;
    }
    void overlap()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, collisions);
        QFETCH(int, editingOpenRow);
        TestDataRoot root;
        // The rows get ids 1, 2 and 3 in insert order. eva's open row overlaps every range but has
        // another name, so the key must keep it out of every count.
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatel(meno,platnostod,platnostdo) VALUES"
                                         "('jan','2020-01-01','2020-12-31'),('jan','2021-01-01',NULL),"
                                         "('eva','2000-01-01',NULL)")));
        const KeyValues key{{QStringLiteral("meno"), QStringLiteral("jan")}};
        QCOMPARE(CountOverlapping(root.dm().db(), QStringLiteral("uzivatel"), key, from, to), collisions);
        // An edited row does not collide with itself.
        QCOMPARE(CountOverlapping(root.dm().db(), QStringLiteral("uzivatel"), key, from, to,
                                  QStringLiteral("iduzivatel"), 2),
                 editingOpenRow);
    }

    void identifiersAreChecked()
    {
        TestDataRoot root;
        // A table name that is not a plain identifier must raise SqlError instead of reaching the
        // database, even with an empty key and an open end.
        QVERIFY_THROWS_EXCEPTION(SqlError, CountOverlapping(root.dm().db(), QStringLiteral("uzivatel; DROP TABLE x"),
                                                            {}, QDate(2020, 1, 1), {}));
    }

    // The pair user-unit: a new assignment after a closed one is accepted, over an open one refused.
    void assignmentOverlap_data()
    {
        // existingTo is pasted unquoted as an SQL literal, so it carries its own quotes or is
        // NULL, while the template quotes existingFrom.
        QTest::addColumn<QString>("existingTo");
        QTest::addColumn<QString>("existingFrom");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("after a closed 2023") << "'2023-12-31'"
                                             << "2023-01-01" << true;
        QTest::newRow("over an open one") << "NULL"
                                          << "2023-06-01" << false;
    }
    void assignmentOverlap()
    {
        QFETCH(QString, existingTo);
        QFETCH(QString, existingFrom);
        QFETCH(bool, accepted);
        TestDataRoot root;
        // User 5 also holds unit 8, open from 2020. That period overlaps the new assignment's
        // dates but is another pair, so it must not block it.
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod,platnostdo) "
                                         "VALUES(5,7,'%1',%2),(5,8,'2020-01-01',NULL)")
                              .arg(existingFrom, existingTo)));
        ScriptedPrompter prompter;
        const AssignmentDef &def = AssignmentDefinition(AssignUnitsToUser);
        // The new assignment starts 2024-01-01 with no end. It fits after a period closed on
        // 2023-12-31, but an open period from 2023-06-01 already covers it.
        QCOMPARE(AddAssignment(root.dm(), prompter, def, 5, 7, QDate(2024, 1, 1), {}), accepted);
        // ScriptedPrompter records each message as text: an accepted assignment shows nothing, and
        // a refused one shows exactly the one error below.
        QCOMPARE(prompter.said.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(prompter.said,
                     QStringList{u"error: Rovnaké priradenie s prekrývajúcou sa dobou platnosti už existuje"_s});
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM uzivatelvsubjekt WHERE iduzivatel=5 AND idsubjekt=7")));
        QVERIFY(q.next());
        // A refusal writes nothing, leaving only the pre-inserted pair 5-7 row.
        QCOMPARE(q.value(0).toInt(), accepted ? 2 : 1);
    }

    void changeAssignment()
    {
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod,platnostdo) "
                                         "VALUES(5,7,'2023-01-01','2023-12-31'),(5,7,'2024-01-01',NULL)")));
        const AssignmentDef &def = AssignmentDefinition(AssignUsersToUnit);
        ScriptedPrompter prompter;
        // Shortening its own period is no collision with itself; stretching it into the next one is.
        QVERIFY(ChangeAssignment(root.dm(), prompter, def, 1, 7, 5, QDate(2023, 2, 1), QDate(2023, 11, 30)));
        // Row 1 at 2023-02-01..2023-11-30 stays clear of row 2, which starts 2024-01-01, while an
        // open end from 2023-02-01 reaches it.
        QVERIFY(!ChangeAssignment(root.dm(), prompter, def, 1, 7, 5, QDate(2023, 2, 1), {}));
        // Only the refused change produced a message.
        QCOMPARE(prompter.said.size(), 1);
        // A deleted row is offered to be written anew.
        QVERIFY(root.exec(QStringLiteral("DELETE FROM uzivatelvsubjekt WHERE iduzivatelvsubjekt=1")));
        // The one answer goes to the question about the vanished row, and true means it is written
        // again.
        prompter.answers = {true};
        QVERIFY(ChangeAssignment(root.dm(), prompter, def, 1, 7, 5, QDate(2022, 1, 1), QDate(2022, 12, 31)));
        QCOMPARE(prompter.said.last(), u"ask: Priradenie bolo zrušené iným používateľom, uložiť ?"_s);
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT platnostod,platnostdo FROM uzivatelvsubjekt WHERE iduzivatel=5 "
                                      "ORDER BY platnostod")));
        QVERIFY(q.next());
        // Ordered by start, the re-written 2022 row comes before the open 2024 row and carries the
        // dates just given.
        QCOMPARE(q.value(0).toString(), u"2022-01-01"_s);
        QCOMPARE(q.value(1).toString(), u"2022-12-31"_s);
    }

    void unitVat_data()
    {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<bool>("valid");
        // 2020123457 = 11 × 183647587, so this ten-digit number divisible by 11 is valid; one
        // less, 2020123456, leaves remainder 10 and is refused.
        QTest::newRow("valid") << "SK2020123457" << true;
        QTest::newRow("remainder 10") << "SK2020123456" << false;
        // A 0 as the third character is refused.
        QTest::newRow("third character 0") << "SK0020123457" << false;
        // Only exactly 12 characters, SK and ten digits, are accepted; one fewer or one more
        // fails.
        QTest::newRow("11 characters") << "SK202012345" << false;
        QTest::newRow("13 characters") << "SK20201234570" << false;
        QTest::newRow("lower-case prefix") << "sk2020123457" << false;
        QTest::newRow("other country") << "CZ2020123457" << false;
        QTest::newRow("letter among digits") << "SK20201234A7" << false;
        // 9999999999 = 11 × 909090909, the largest ten-digit multiple of 11.
        QTest::newRow("largest multiple of 11") << "SK9999999999" << true;
        QTest::newRow("empty") << "" << false;
    }
    void unitVat()
    {
        QFETCH(QString, dic);
        QFETCH(bool, valid);
        QCOMPARE(IsValidUnitVat(dic), valid);
    }
};

QTEST_GUILESS_MAIN(TestPeriodsUnits)
#include "tst_periods_units.moc"
