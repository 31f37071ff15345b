/*
 * Exercises CodeListAccess on FixtureDataRoot databases built from SQL statement lists, the first
 * list for the tariff side (cs_rok and its cs tables) and the second for code lists (cis_rok and
 * tables such as krajina). A directory row maps a year to a table name, and the tests pin how a
 * year resolves to a table, the fallbacks when a directory is missing, has gaps or holds names
 * that are not plain identifiers, and the English _enu variants. Further cases cover validity by
 * month window and by date, and SqlError when a named table is absent. Each case builds its own
 * root, and some set the language code or the clock on root.dm() before or after creating the
 * accessor.
 */
#include "app/sqlvalue.h"
#include "codelists/code_list_access.h"
#include "fixture_data_root.h"

#include <QTest>

namespace {

// cs_rok (or cis_rok) rows for a list of years such as "2020,2021,2023"; "none" leaves out the directory.
QStringList directory(const QString &table, const QString &years, const QString &tabPrefix)
{
    // none yields no statements, so the table is never created; an empty years string creates the
    // table with no rows.
    if (years == QLatin1String("none"))
        return {};
    QStringList sql{QStringLiteral("CREATE TABLE %1 (rok INTEGER, tab TEXT)").arg(table)};
    for (const QString &y : years.split(QLatin1Char(','), Qt::SkipEmptyParts))
        sql << QStringLiteral("INSERT INTO %1 VALUES (%2, '%3%2')").arg(table, y, tabPrefix);
    return sql;
}

// One tariff row whose text is 'text ' plus the code and whose unit is kg; from and to are SQL
// literals for m_od and m_do, NULL by default, and act as the month window in tariffMonthWindow.
QString tariffRow(const QString &table, const QString &code, const QString &from = QStringLiteral("NULL"),
                  const QString &to = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO %1 (cpolcsr, cisrcs, nazpolcs, mj, m_od, m_do) VALUES ('%2', 1, 'text %2', "
                          "'kg', %3, %4)")
        .arg(table, code, from, to);
}

} // namespace

class TestCodeListAccess : public QObject
{
    Q_OBJECT
private slots:
    // Expected results: the year's own table, the first table for a year below the range, the last
    // for a year above it, and the bare cs table when the year falls in a gap or no usable
    // directory exists.
    void getCS_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own year") << "2020,2021,2022,2023,2024,2025" << 2025 << "cs2025";
        QTest::newRow("below the first") << "2020,2021,2022,2023,2024,2025" << 2019 << "cs2020";
        QTest::newRow("above the last") << "2020,2021,2022,2023,2024,2025" << 2031 << "cs2025";
        QTest::newRow("gap") << "2020,2021,2023" << 2022 << "cs";
        // Rows stored out of order still give the lowest year, so the lookup does not depend on
        // row order.
        QTest::newRow("unordered rows") << "2023,2020,2021" << 2019 << "cs2020";
        QTest::newRow("no directory") << "none" << 2025 << "cs";
        QTest::newRow("empty directory") << "" << 2025 << "cs";
    }
    void getCS()
    {
        QFETCH(QString, years);
        QFETCH(int, year);
        QFETCH(QString, expected);
        FixtureDataRoot root(directory(QStringLiteral("cs_rok"), years, QStringLiteral("cs")));
        QCOMPARE(CodeListAccess(root.dm()).GetCS(year), expected);
    }

    // The same rules for code lists, with the list name in front: directory row _2025 for 2025
    // gives krajina_2025.
    void getCIS_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own year") << "2024,2025,2026" << 2025 << "krajina_2025";
        QTest::newRow("below the first") << "2024,2025,2026" << 2004 << "krajina_2024";
        QTest::newRow("above the last") << "2024,2025,2026" << 2030 << "krajina_2026";
        QTest::newRow("gap") << "2024,2026" << 2025 << "krajina";
        QTest::newRow("no directory") << "none" << 2025 << "krajina";
    }
    void getCIS()
    {
        QFETCH(QString, years);
        QFETCH(int, year);
        QFETCH(QString, expected);
        // The tariff list is empty here; the directory goes into the second, code-list statement
        // list.
        FixtureDataRoot root({}, directory(QStringLiteral("cis_rok"), years, QStringLiteral("_")));
        QCOMPARE(CodeListAccess(root.dm()).GetCIS(year, QStringLiteral("krajina")), expected);
    }

    // Names from the directories reach SQL text only as plain identifiers; other rows are ignored.
    void directoryNamesMustBePlain()
    {
        // cs_rok holds one name with SQL after it and one padded with spaces, and cis_rok holds 24
        // and 25 x.
        FixtureDataRoot root(
            {QStringLiteral("CREATE TABLE cs_rok (rok INTEGER, tab TEXT)"),
             QStringLiteral("INSERT INTO cs_rok VALUES (2024, 'cs2024'), (2025, 'cs2025 WHERE 1=1; --'),"
                            " (2026, '  cs2026  ')")},
            {QStringLiteral("CREATE TABLE cis_rok (rok INTEGER, tab TEXT)"),
             QStringLiteral("INSERT INTO cis_rok VALUES (2024, '24'), (2025, '25 x')")});
        const CodeListAccess access(root.dm());
        // The rejected 2025 name falls back to the bare cs table as a gap would, while the spaces
        // around the 2026 name are trimmed.
        QCOMPARE(access.GetCS(2025), QStringLiteral("cs"));
        QCOMPARE(access.GetCS(2026), QStringLiteral("cs2026"));
        // On the code-list side the rejected 2025 row is dropped altogether, so 2025 lies above
        // the last valid year and takes region24, unlike GetCS, which gives the bare name.
        QCOMPARE(access.GetCIS(2025, QStringLiteral("region")), QStringLiteral("region24"));
        Tcs_roky years;
        // PopCS returns the count and keeps only the two plain rows, each as year, table name and
        // a second name that here equals the first.
        QCOMPARE(access.PopCS(years), 2);
        QCOMPARE(years, (Tcs_roky{{2024, QStringLiteral("cs2024"), QStringLiteral("cs2024")},
                                  {2026, QStringLiteral("cs2026"), QStringLiteral("cs2026")}}));
        // A name carrying extra SQL is refused, while a plain name of an existing table is
        // accepted.
        QVERIFY(!access.Is_CisTable(QStringLiteral("cis_rok; DROP TABLE cis_rok")));
        QVERIFY(access.Is_CisTable(QStringLiteral("cis_rok")));
    }

    void english_data()
    {
        QTest::addColumn<bool>("csEnglish");
        QTest::addColumn<bool>("cisEnglish");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cs");
        QTest::addColumn<QString>("krajina");
        QTest::addColumn<Tcs_roky>("csYears");
        QTest::addColumn<Tcis_roky>("cisYears");
        // The second name keeps the Slovak table, and only the first gains _enu when English is in
        // use.
        const Tcs_roky csSk{{2024, QStringLiteral("cs2024"), QStringLiteral("cs2024")}};
        const Tcs_roky csEn{{2024, QStringLiteral("cs2024_enu"), QStringLiteral("cs2024")}};
        const Tcis_roky cisSk{{2024, QStringLiteral("2024"), QStringLiteral("2024")}};
        const Tcis_roky cisEn{{2024, QStringLiteral("2024_enu"), QStringLiteral("2024")}};
        QTest::newRow("English, tables present") << true << true << "ENU"
                                                 << "cs2024_enu"
                                                 << "krajina2024_enu" << csEn << cisEn;
        QTest::newRow("English, no English tables") << false << false << "ENU"
                                                    << "cs2024"
                                                    << "krajina2024" << csSk << cisSk;
        // The tariff and the code lists choose their language separately: an English tariff table
        // without an English code list gives English tariff names and Slovak code-list names.
        QTest::newRow("English tariff only") << true << false << "ENU"
                                             << "cs2024_enu"
                                             << "krajina2024" << csEn << cisSk;
        // Without the ENU language code the Slovak names are used even when English tables exist.
        QTest::newRow("Slovak, tables present") << true << true << ""
                                                << "cs2024"
                                                << "krajina2024" << csSk << cisSk;
    }
    void english()
    {
        QFETCH(bool, csEnglish);
        QFETCH(bool, cisEnglish);
        QFETCH(QString, language);
        QStringList cs = directory(QStringLiteral("cs_rok"), QStringLiteral("2024"), QStringLiteral("cs"));
        // An empty prefix makes the code-list tab just the year, so krajina resolves to
        // krajina2024.
        QStringList cis = directory(QStringLiteral("cis_rok"), QStringLiteral("2024"), QString());
        if (csEnglish)
            cs << FixtureDataRoot::tariffTable(QStringLiteral("cs_enu"));
        if (cisEnglish)
            cis << FixtureDataRoot::codeListTable(QStringLiteral("krajina_enu"));
        FixtureDataRoot root(cs, cis);
        root.dm().languageCode = language;
        const CodeListAccess access(root.dm());
        QCOMPARE(access.Is_CS_Lang(), csEnglish);
        QCOMPARE(access.Is_CIS_Lang(), cisEnglish);
        // QTEST compares with the data column of the given name.
        QTEST(access.GetCS(2024), "cs");
        QTEST(access.GetCIS(2024, QStringLiteral("krajina")), "krajina");
        Tcs_roky csYears;
        Tcis_roky cisYears;
        access.PopCS(csYears);
        access.PopCIS(cisYears);
        QTEST(csYears, "csYears");
        QTEST(cisYears, "cisYears");
    }

    void withoutDirectories()
    {
        // Only English tables exist and neither cs_rok nor cis_rok is present.
        FixtureDataRoot root({FixtureDataRoot::tariffTable(QStringLiteral("cs_enu"))},
                             {FixtureDataRoot::codeListTable(QStringLiteral("krajina_enu"))});
        root.dm().languageCode = QStringLiteral("ENU");
        const CodeListAccess access(root.dm());
        // Without directories Is_CS and Is_CIS are false, and names fall back to bare cs and
        // krajina with no _enu even under ENU.
        QVERIFY(!access.Is_CS());
        QVERIFY(!access.Is_CIS());
        QCOMPARE(access.GetCS(2024), QStringLiteral("cs"));
        QCOMPARE(access.GetCIS(2024, QStringLiteral("krajina")), QStringLiteral("krajina"));
        Tcs_roky years;
        QCOMPARE(access.PopCS(years), 1);
        // The fallback entry is year 2004 with table cs and an empty second name; the code-list
        // fallback has both names empty.
        QCOMPARE(years, (Tcs_roky{{2004, QStringLiteral("cs"), QString()}}));
        // The same Tcs_roky variable goes to PopCIS and is compared as Tcis_roky, so the two list
        // types are interchangeable here.
        QCOMPARE(access.PopCIS(years), 1);
        QCOMPARE(years, (Tcis_roky{{2004, QString(), QString()}}));
        // With no directory any code resolves to the 2004 fallback year.
        QCOMPARE(access.GetCS_From_Item(QStringLiteral("01012100")), 2004);
    }

    // Any number of years, in ascending order.
    void manyYears()
    {
        // Twelve years with 2026 first; PopCS must return them all sorted, so the first is 2015
        // and the last table cs2026.
        FixtureDataRoot root(directory(QStringLiteral("cs_rok"),
                                       QStringLiteral("2026,2015,2016,2017,2018,2019,2020,2021,2022,2023,2024,2025"),
                                       QStringLiteral("cs")));
        Tcs_roky years;
        QCOMPARE(CodeListAccess(root.dm()).PopCS(years), 12);
        QCOMPARE(years.first().rok, 2015);
        QCOMPARE(years.last().tab, QStringLiteral("cs2026"));
    }

    void needsUpdate_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("expected");
        // today is 2026-12-13
        QTest::newRow("no directory, 2004") << "none" << 2004 << int(TariffPresent);
        QTest::newRow("no directory, 2003") << "none" << 2003 << int(TariffNotAvailable);
        QTest::newRow("no directory, 2005") << "none" << 2005 << int(TariffUpdateMissing);
        QTest::newRow("no directory, this year") << "none" << 2026 << int(TariffUpdateMissing);
        QTest::newRow("no directory, next year") << "none" << 2027 << int(TariffNotAvailable);
        QTest::newRow("present") << "2024,2025,2026" << 2025 << int(TariffPresent);
        // With a directory, a missing current year has a status of its own, while any other absent
        // year is simply not available.
        QTest::newRow("this year missing") << "2024,2025" << 2026 << int(TariffCurrentMissing);
        QTest::newRow("earlier year missing") << "2024,2025,2026" << 2023 << int(TariffNotAvailable);
        QTest::newRow("next year missing") << "2024,2025,2026" << 2027 << int(TariffNotAvailable);
    }
    void needsUpdate()
    {
        QFETCH(QString, years);
        QFETCH(int, year);
        QFETCH(int, expected);
        FixtureDataRoot root(directory(QStringLiteral("cs_rok"), years, QStringLiteral("cs")));
        QCOMPARE(CodeListAccess(root.dm()).CS_needs_update(year), expected);
    }

    void yearOfCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        // The answer is the latest year not after the clock's year whose table holds the code:
        // 01012910 in 2024, 2025 and 2026 gives 2025; 2004 when no table holds it.
        QTest::newRow("2023 and 2024, not this year") << "01012100" << 2024;
        QTest::newRow("also this year") << "01012910" << 2025;
        QTest::newRow("only this year, later years absent") << "02011000" << 2025;
        QTest::newRow("nowhere") << "03019100" << 2004;
        // A 9880 code gives the clock's year though no table contains it.
        QTest::newRow("9880 form counts every year") << "98800100" << 2025;
        QTest::newRow("9960 form in its years") << "99600101" << 2021;
        QTest::newRow("9960 with a heading not in the tariff") << "99600302" << 2004;
    }
    void yearOfCode()
    {
        QStringList cs =
            directory(QStringLiteral("cs_rok"), QStringLiteral("2021,2023,2024,2025,2026"), QStringLiteral("cs"));
        for (const char *t : {"cs2021", "cs2023", "cs2024", "cs2025", "cs2026"})
            cs << FixtureDataRoot::tariffTable(QLatin1String(t));
        cs << tariffRow(QStringLiteral("cs2021"), QStringLiteral("01012100"))
           << tariffRow(QStringLiteral("cs2023"), QStringLiteral("01012100"))
           << tariffRow(QStringLiteral("cs2024"), QStringLiteral("01012100"))
           << tariffRow(QStringLiteral("cs2024"), QStringLiteral("01012910"))
           << tariffRow(QStringLiteral("cs2025"), QStringLiteral("01012910"))
           << tariffRow(QStringLiteral("cs2026"), QStringLiteral("01012910"))
           << tariffRow(QStringLiteral("cs2025"), QStringLiteral("02011000"));
        FixtureDataRoot root(cs);
        // The clock is pinned inside 2025, so rows in cs2026 belong to a later year and do not
        // count.
        root.dm().setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(8, 0)); });
        QFETCH(QString, code);
        QTEST(CodeListAccess(root.dm()).GetCS_From_Item(code), "expected");
    }

    void tariffMonthWindow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("valid");
        // Both bounds are inclusive and NULL leaves that end open: 01012910 with 3 and 6 is valid
        // in months 3 to 6, and 02011000 with NULL and 4 only up to month 4.
        QTest::newRow("open window") << "01012100" << 1 << true;
        QTest::newRow("open window, December") << "01012100" << 12 << true;
        QTest::newRow("before the window") << "01012910" << 2 << false;
        QTest::newRow("first month") << "01012910" << 3 << true;
        QTest::newRow("last month") << "01012910" << 6 << true;
        QTest::newRow("after the window") << "01012910" << 7 << false;
        QTest::newRow("open start") << "02011000" << 1 << true;
        QTest::newRow("after an open start") << "02011000" << 5 << false;
        // Month 0 accepts any month of a known code, but an unknown code stays invalid.
        QTest::newRow("any month") << "01012910" << 0 << true;
        QTest::newRow("unknown code") << "03019100" << 0 << false;
    }
    void tariffMonthWindow()
    {
        FixtureDataRoot root(directory(QStringLiteral("cs_rok"), QStringLiteral("2026"), QStringLiteral("cs")) +
                             QStringList{FixtureDataRoot::tariffTable(QStringLiteral("cs2026")),
                                         tariffRow(QStringLiteral("cs2026"), QStringLiteral("01012100")),
                                         tariffRow(QStringLiteral("cs2026"), QStringLiteral("01012910"),
                                                   QStringLiteral("3"), QStringLiteral("6")),
                                         tariffRow(QStringLiteral("cs2026"), QStringLiteral("02011000"),
                                                   QStringLiteral("NULL"), QStringLiteral("4"))});
        QFETCH(QString, code);
        QFETCH(int, month);
        QFETCH(bool, valid);
        const CodeListAccess access(root.dm());
        // TariffCheck is built once for the year and queried repeatedly; every answer must match
        // the one-off IsTariffCodeValid and FirstTariffLine.
        const TariffCheck check(access, 2026);
        QCOMPARE(check.isValid(code, month), valid);
        QCOMPARE(check.isValid(code, month), valid); // the kept statement answers again
        for (int i = 0; i < 100; ++i)                // until the year's windows are in memory
            check.isValid(QStringLiteral("01012100"), 1);
        QCOMPARE(check.isValid(code, month), valid);
        QCOMPARE(access.IsTariffCodeValid(2026, code, month), valid);
        // FirstTariffLine returns a line exactly when the code is valid in that month.
        QCOMPARE(access.FirstTariffLine(2026, code, month).has_value(), valid);
    }

    // Validity on today's date (2026-12-13), whatever the declaration year.
    void validity_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("valid");
        QTest::newRow("open") << "SK" << true;
        QTest::newRow("starts today") << "HR" << true;
        QTest::newRow("ends today") << "AT" << true;
        QTest::newRow("ended yesterday") << "GB" << false;
        QTest::newRow("starts tomorrow") << "XI" << false;
        QTest::newRow("lower case") << "sk" << true;
        QTest::newRow("unknown") << "US" << false;
    }
    void validity()
    {
        // Each code sits at a different edge of its platnostod to platnostdo window relative to
        // the fixture's current day; per the expected results both ends are inclusive.
        FixtureDataRoot root(
            {}, {FixtureDataRoot::codeListTable(QStringLiteral("krajina")),
                 QStringLiteral("INSERT INTO krajina (kod, popis, platnostod, platnostdo) VALUES "
                                "('SK', 'Slovensko', '2004-05-01', NULL), ('HR', 'Chorvátsko', '2026-12-13', NULL), "
                                "('AT', 'Rakúsko', '2004-05-01', '2026-12-13'), "
                                "('GB', 'Spojené kráľovstvo', '2004-05-01', '2026-12-12'), "
                                "('XI', 'Severné Írsko', '2026-12-14', NULL)")});
        QFETCH(QString, kod);
        QFETCH(bool, valid);
        const CodeListAccess access(root.dm());
        // Matching ignores case, as the sk row shows.
        QCOMPARE(access.IsCodeValid(2026, QStringLiteral("krajina"), kod), valid);
        // ValidRows gives only the rows valid on the current day, ordered by kod, so AT, HR and SK
        // come out in that order whatever the insertion order.
        QSqlQuery rows = access.ValidRows(2026, QStringLiteral("krajina"));
        QStringList codes;
        while (rows.next())
            codes << rows.value(QStringLiteral("kod")).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("AT"), QStringLiteral("HR"), QStringLiteral("SK")}));
    }

    void obchod()
    {
        // kod1 and kod2 are valid only as a pair: 1 with 2 exists, 2 with 2 does not, and 3 with 0
        // has expired.
        FixtureDataRoot root(
            {}, {QStringLiteral("CREATE TABLE obchod (idobchod INTEGER PRIMARY KEY, kod1 TEXT, popis1 TEXT, kod2 TEXT, "
                                "popis2 TEXT, platnostod TEXT, platnostdo TEXT)"),
                 QStringLiteral("INSERT INTO obchod (kod1, kod2, platnostod, platnostdo) VALUES "
                                "('2', '1', '2022-01-01', NULL), ('1', '2', '2022-01-01', NULL), "
                                "('1', '1', '2022-01-01', NULL), ('3', '0', '2004-05-01', '2021-12-31')")});
        const CodeListAccess access(root.dm());
        QVERIFY(access.IsObchodValid(2026, QStringLiteral("1"), QStringLiteral("2")));
        QVERIFY(!access.IsObchodValid(2026, QStringLiteral("2"), QStringLiteral("2")));
        QVERIFY(!access.IsObchodValid(2026, QStringLiteral("3"), QStringLiteral("0")));
        QSqlQuery rows = access.ValidRows(2026, QStringLiteral("obchod"));
        QStringList codes;
        while (rows.next())
            codes << rows.value(QStringLiteral("kod1")).toString() + rows.value(QStringLiteral("kod2")).toString();
        // The rows come back ordered by kod1 and then kod2, giving 11, 12 and 21.
        QCOMPARE(codes, (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("21")}));
    }

    // GB left the Union: its validity ends before today, whatever the declaration year.
    void gbValid()
    {
        // Is_GB_Valid reads the year's own krajina table: in krajina_2019 the GB window has closed
        // before the current day, in krajina_2026 it is open, so 2019 gives false and 2026 gives
        // true.
        FixtureDataRoot root({},
                             directory(QStringLiteral("cis_rok"), QStringLiteral("2019,2026"), QStringLiteral("_")) +
                                 QStringList{FixtureDataRoot::codeListTable(QStringLiteral("krajina_2019")),
                                             FixtureDataRoot::codeListTable(QStringLiteral("krajina_2026")),
                                             QStringLiteral("INSERT INTO krajina_2019 (kod, platnostod, platnostdo) "
                                                            "VALUES ('GB', '2004-05-01', '2020-12-31')"),
                                             QStringLiteral("INSERT INTO krajina_2026 (kod, platnostod) "
                                                            "VALUES ('GB', '2004-05-01')")});
        const CodeListAccess access(root.dm());
        QVERIFY(!access.Is_GB_Valid(2019));
        QVERIFY(access.Is_GB_Valid(2026));
    }

    void currency()
    {
        // GetCountry reads popis from cube, or from cube_enu under ENU only while krajina_enu
        // exists; an unknown code gives an empty string.
        FixtureDataRoot root(
            {}, {QStringLiteral("CREATE TABLE cube (idcube INTEGER PRIMARY KEY, kod TEXT, popis TEXT)"),
                 QStringLiteral("CREATE TABLE cube_enu (idcube INTEGER PRIMARY KEY, kod TEXT, popis TEXT)"),
                 QStringLiteral("INSERT INTO cube (kod, popis) VALUES ('CZK', 'Česká koruna')"),
                 QStringLiteral("INSERT INTO cube_enu (kod, popis) VALUES ('CZK', 'Czech koruna')")});
        const CodeListAccess access(root.dm());
        QCOMPARE(access.GetCountry(QStringLiteral("CZK")), QStringLiteral("Česká koruna"));
        QCOMPARE(access.GetCountry(QStringLiteral("XYZ")), QString());
        // The language is read on each call, so changing it after the accessor is built still
        // takes effect.
        root.dm().languageCode = QStringLiteral("ENU");
        QCOMPARE(access.GetCountry(QStringLiteral("CZK")), QStringLiteral("Česká koruna")); // no krajina_enu
        // root.cis runs further code-list statements on the existing root.
        root.cis({FixtureDataRoot::codeListTable(QStringLiteral("krajina_enu"))});
        QCOMPARE(access.GetCountry(QStringLiteral("CZK")), QStringLiteral("Czech koruna"));
        root.cis({QStringLiteral("DROP TABLE cube")});
        // With cube dropped the answer is empty, even though cube_enu is still present.
        QCOMPARE(access.GetCountry(QStringLiteral("CZK")), QString());
    }

    // A directory naming a table that does not exist: the query on it reports the database error.
    void missingTable()
    {
        // cs_rok names cs2026, but that table is never created, so queries on it throw SqlError
        // instead of answering false or 2004.
        FixtureDataRoot root(directory(QStringLiteral("cs_rok"), QStringLiteral("2026"), QStringLiteral("cs")));
        const CodeListAccess access(root.dm());
        QVERIFY_THROWS_EXCEPTION(SqlError, access.IsTariffCodeValid(2026, QStringLiteral("01012100"), 1));
        QVERIFY_THROWS_EXCEPTION(SqlError, access.GetCS_From_Item(QStringLiteral("01012100")));
    }
};

QTEST_GUILESS_MAIN(TestCodeListAccess)
#include "tst_code_list_access.moc"
