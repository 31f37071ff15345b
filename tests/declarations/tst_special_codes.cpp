/*
 * Data-driven QtTest cases for the special tariff code predicates, the 9960 check against a code
 * list, the yearly thresholds and two rounding helpers. Each _data slot adds named rows that
 * QtTest passes one at a time to the slot of the same name, which fetches the columns and compares
 * them. The is9960 and thresholds slots build their own FixtureDataRoot inside the call, so each
 * starts from just the SQL it lists.
 */
#include "declarations/special_codes.h"
#include "fixture_data_root.h"

#include <QTest>

class TestSpecialCodes : public QObject
{
    Q_OBJECT
private slots:
    void codeClasses_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("year");
        // expected answers of IsCode9950, IsCode98or99, IsStoresCode, IsStoresCode9930, IsStoresCode9931,
        // IsElectricity, Is9880 as a string of 0/1
        QTest::addColumn<QString>("expected");
        // Each expected string holds seven answers in the column comment's order; for 99302700,
        // 0111000 means IsCode98or99, IsStoresCode and IsStoresCode9930 are true and the rest
        // false.
        QTest::newRow("small consignment") << "99500000" << 2026 << "1000000";
        QTest::newRow("stores 9930") << "99302700" << 2026 << "0111000";
        QTest::newRow("stores 9931") << "99319900" << 2026 << "0110100";
        QTest::newRow("other 9931") << "99312500" << 2026 << "0100000";
        QTest::newRow("98 family") << "98765432" << 2026 << "0100000";
        // The same code differs only by year: 27160000 counts as electricity in 2006 but not in
        // 2005.
        QTest::newRow("electricity 2006") << "27160000" << 2006 << "0000010";
        QTest::newRow("electricity 2005") << "27160000" << 2005 << "0000000";
        // Is9880 is expected true only in this row and the next, chapters 01 and 97 ending in 00;
        // chapters 98 and 00, ending 01, year 2004 or a blank in the chapter give false, while
        // IsCode98or99 stays true.
        QTest::newRow("9880 chapter 01, 2005") << "98800100" << 2005 << "0100001";
        QTest::newRow("9880 chapter 97") << "98809700" << 2026 << "0100001";
        QTest::newRow("9880 chapter 98") << "98809800" << 2026 << "0100000";
        QTest::newRow("9880 chapter 00") << "98800000" << 2026 << "0100000";
        QTest::newRow("9880 ending 01") << "98800101" << 2026 << "0100000";
        QTest::newRow("9880 in 2004") << "98800100" << 2004 << "0100000";
        QTest::newRow("9880 chapter not a number") << "9880 100" << 2026 << "0100000";
        QTest::newRow("tariff code") << "01012100" << 2026 << "0000000";
    }
    void codeClasses()
    {
        QFETCH(QString, code);
        QFETCH(int, year);
        QFETCH(QString, expected);
        // The array order must match the character order of the expected column, so adding a
        // predicate means extending both the array and every row's string.
        const bool answers[] = {IsCode9950(code),       IsCode98or99(code),     IsStoresCode(code),
                                IsStoresCode9930(code), IsStoresCode9931(code), IsElectricity(code, year),
                                Is9880(code, year)};
        QString got;
        for (bool a : answers)
            got += a ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, expected);
    }

    void is9960_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("expected");
        // These rows lean on the table built in is9960: answers are true for 2005 and 2021 and
        // false for 2004 and 2022, and for 99600201 month 7 passes but month 8 fails, against the
        // 1 to 7 span stored for 02011000.
        QTest::newRow("heading in the tariff") << "99600101" << 2021 << 1 << true;
        QTest::newRow("first year") << "99600101" << 2005 << 1 << true;
        QTest::newRow("2004") << "99600101" << 2004 << 1 << false;
        QTest::newRow("2022") << "99600101" << 2022 << 1 << false;
        QTest::newRow("heading not in the tariff") << "99600302" << 2021 << 1 << false;
        QTest::newRow("heading 98 in the tariff") << "99609801" << 2021 << 1 << false;
        QTest::newRow("heading 99 in the tariff") << "99609930" << 2021 << 1 << false;
        QTest::newRow("heading outside its months") << "99600201" << 2021 << 8 << false;
        QTest::newRow("heading inside its months") << "99600201" << 2021 << 7 << true;
        // The underscores and percent sign are SQL LIKE wildcards, and the false answer shows they
        // must not match any table row.
        QTest::newRow("wildcards are no heading") << "9960__%_" << 2021 << 1 << false;
        QTest::newRow("not 9960") << "99610101" << 2021 << 1 << false;
    }
    void is9960()
    {
        // The 98010000 and 99302400 rows back the false answers for headings 98 and 99, although
        // such codes are present in the table.
        FixtureDataRoot root(
            {FixtureDataRoot::tariffTable(QStringLiteral("cs")),
             QStringLiteral("INSERT INTO cs (cpolcsr, cisrcs, m_od, m_do) VALUES ('0101', 1, NULL, NULL), "
                            "('01012100', 1, NULL, NULL), ('02011000', 1, 1, 7), "
                            "('98010000', 1, NULL, NULL), ('99302400', 1, NULL, NULL)")});
        QFETCH(QString, code);
        QFETCH(int, year);
        QFETCH(int, month);
        QTEST(Is9960(CodeListAccess(root.dm()), code, year, month), "expected");
    }

    void thresholds()
    {
        // Limit is expected to give 5000 for the crown year 2008, 199 for 2009 though its row
        // holds 200, and 200 for 2030, later than any row.
        FixtureDataRoot root({}, {QStringLiteral("CREATE TABLE prah (idprah INTEGER PRIMARY KEY, prah NUMERIC, euro "
                                                 "INTEGER, rok INTEGER, zjedn INTEGER)"),
                                  QStringLiteral("INSERT INTO prah (prah, euro, rok, zjedn) VALUES (5000, 0, 2008, 0), "
                                                 "(200, 1, 2009, 0), (200, 1, 2026, 1)")});
        Tdm &dm = root.dm();
        QCOMPARE(Limit(dm, 2008), 5000.0);
        QCOMPARE(Limit(dm, 2009), 199.0);
        QCOMPARE(Limit(dm, 2030), 200.0);
        // The expected answers follow zjedn: true for 2026, false for 2009 and for 2030, which has
        // no row; year 0 gives true until the update below clears zjedn on every row.
        QVERIFY(IsSimplifiedAllowed(dm, 2026));
        QVERIFY(!IsSimplifiedAllowed(dm, 2009));
        QVERIFY(!IsSimplifiedAllowed(dm, 2030));
        QVERIFY(IsSimplifiedAllowed(dm, 0));
        root.cis({QStringLiteral("UPDATE prah SET zjedn=0")});
        QVERIFY(!IsSimplifiedAllowed(dm, 0));
    }

    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("upWhole");
        QTest::addColumn<double>("massKg");
        // RoundUpWhole rounds away from zero to a whole number, so -12.5 gives -13; RoundMassKg
        // rounds halves up and raises anything under 1, including zero and negatives, to 1.
        QTest::newRow("whole") << 12.0 << 12.0 << 12.0;
        QTest::newRow("a little above") << 12.01 << 13.0 << 12.0;
        QTest::newRow("below a half") << 12.49 << 13.0 << 12.0;
        QTest::newRow("a half") << 12.5 << 13.0 << 13.0;
        QTest::newRow("negative half") << -12.5 << -13.0 << 1.0;
        QTest::newRow("zero") << 0.0 << 0.0 << 1.0;
        QTest::newRow("fraction below one") << 0.2 << 1.0 << 1.0;
        QTest::newRow("one") << 1.0 << 1.0 << 1.0;
    }
    void rounding()
    {
        QFETCH(double, x);
        QTEST(RoundUpWhole(x), "upWhole");
        QTEST(RoundMassKg(x), "massKg");
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSpecialCodes)
#include "tst_special_codes.moc"
