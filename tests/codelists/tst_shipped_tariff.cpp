// The code-list access on the shipped tariff and code lists.
#include "codelists/code_list_access.h"
#include "codelists/tariff_browser.h"
#include "declarations/special_codes.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// The eight-digit codes of a year's tariff source.
QSet<QString> sourceCodes(int year)
{
    // The path is fixed at build time from KOLVEX_TEST_SOURCE_DIR; for 2025 it names cn2025.csv in
    // data/cn beside the test sources.
    QFile file(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/../data/cn/cn%1.csv").arg(year));
    // A file that cannot be opened only logs a warning, so a missing source shows up through the
    // callers' checks on the returned set rather than here.
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot read %s", qPrintable(file.fileName()));
    QSet<QString> codes;
    while (!file.atEnd()) {
        // Only the first semicolon-separated field is used, so a line like "01012100;..." yields
        // "01012100" and the rest of the line, with its newline, is ignored.
        const QString code = QString::fromUtf8(file.readLine()).section(QLatin1Char(';'), 0, 0);
        // Keeping only eight-character fields drops headings such as "0101" and subheadings such
        // as "010129"; the set also folds duplicate codes.
        if (code.size() == 8)
            codes.insert(code);
    }
    return codes;
}

} // namespace

// Checks the code-list access against the shipped databases; m_root is created only by
// depthsOfLines and shared by all of its rows.
class TestShippedTariff : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> m_root;

private slots:
    // Frees the root that depthsOfLines created lazily, after every row of it has run.
    void cleanupTestCase() { m_root.reset(); }

    void everyCodeOfItsYear_data()
    {
        QTest::addColumn<int>("year");
        // One row per shipped tariff year, named by the year.
        for (int year : {2024, 2025, 2026})
            QTest::newRow(qPrintable(QString::number(year))) << year;
    }
    void everyCodeOfItsYear()
    {
        QFETCH(int, year);
        TestDataRoot root;
        const CodeListAccess access(root.dm());
        // A year's tariff table is "cs" plus the year, e.g. 2025 gives "cs2025".
        QCOMPARE(access.GetCS(year), QStringLiteral("cs%1").arg(year));
        QCOMPARE(access.CS_needs_update(year), int(TariffPresent));
        const QSet<QString> codes = sourceCodes(year);
        // Guards the loop below: an empty or truncated source set would otherwise pass without
        // checking anything.
        QVERIFY(codes.size() > 9000);
        const TariffCheck check(access, year);
        // The month cycles 1..12: from 0 it gives 0%12+1=1, then 2, and after 12 it gives
        // 12%12+1=1 again, so the codes are spread over every month.
        int month = 0;
        for (const QString &code : codes) {
            month = month % 12 + 1;
            // Stops at the first rejected code and names the code, year and month.
            if (!check.isValid(code, month))
                QFAIL(qPrintable(
                    QStringLiteral("%1 is not in the %2 tariff in month %3").arg(code).arg(year).arg(month)));
        }
        // These three codes are not taken from the source file, but every shipped year must still
        // accept them.
        for (const char *special : {"99500000", "99302400", "99319900"})
            QVERIFY(check.isValid(QLatin1String(special), 1));
        // A well-formed eight-digit code that the tariff lacks must be rejected, so isValid does
        // more than a format check.
        QVERIFY(!check.isValid(QStringLiteral("01019999"), 1));
    }

    // The depths of the lines follow the printed nomenclature: uncoded groups ("- Kone:") are missing, so a
    // line under one is a dash deeper than its coded parent.
    void depthsOfLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("depth");
        // Pairs of a code and its expected dash depth in the 2026 tariff, from headings 0101,
        // 0102, 8471 and 7318; e.g. "01013000" sits one level under "0101" at 0.
        const std::pair<const char *, int> printed[] = {
            {"0101", 0},     {"01012100", 2}, {"010129", 2},   {"01012910", 3}, {"01013000", 1}, {"01019000", 1},
            {"010221", 2},   {"01022110", 3}, {"01022905", 3}, {"01022921", 4}, {"01023100", 2}, {"010290", 1},
            {"01029020", 2}, {"84713000", 1}, {"84714100", 2}, {"847160", 1},   {"84716060", 2}, {"84717098", 3},
            {"73181100", 2}, {"731812", 2},   {"73181210", 3}, {"73181491", 4}, {"73181900", 2}, {"73182100", 2}};
        for (const auto &[code, depth] : printed)
            QTest::newRow(code) << QString::fromLatin1(code) << depth;
    }
    void depthsOfLines()
    {
        QFETCH(QString, code);
        QFETCH(int, depth);
        // The rows only read, so one root is built on the first row and kept until
        // cleanupTestCase.
        if (!m_root)
            m_root = std::make_unique<TestDataRoot>(); // read only: one for every row
        const auto line = CodeListAccess(m_root->dm()).FirstTariffLine(2026, code, 0);
        QVERIFY(line);
        // Depth is derived from the leading dashes of the line text, e.g. "- - Ostatné" is 2.
        QCOMPARE(DashLevel(line->nazpolcs), depth);
    }

    // Codes that left the nomenclature are found in the last year that has them.
    void yearOfDroppedCodes()
    {
        TestDataRoot root; // today is in 2026
        const CodeListAccess access(root.dm());
        const QSet<QString> y2024 = sourceCodes(2024);
        const QSet<QString> y2025 = sourceCodes(2025);
        const QSet<QString> y2026 = sourceCodes(2026);
        // Codes present in 2024 or 2025 but absent from 2026.
        const QSet<QString> dropped = (y2024 | y2025) - y2026;
        QVERIFY(!dropped.isEmpty());
        for (const QString &code : dropped) {
            // A code present in both older years must resolve to the later one, 2025; only codes
            // unique to 2024 resolve to 2024.
            const int expected = y2025.contains(code) ? 2025 : 2024;
            QCOMPARE(access.GetCS_From_Item(code), expected);
        }
        // A code still in the current tariff resolves to 2026; begin() assumes the 2026 set is not
        // empty.
        QCOMPARE(access.GetCS_From_Item(*y2026.begin()), 2026);
        QCOMPARE(access.GetCS_From_Item(QStringLiteral("99500000")), 2026);
        // A code found in no year falls back to 2004.
        QCOMPARE(access.GetCS_From_Item(QStringLiteral("01019999")), 2004);
    }

    void englishAndCodeLists()
    {
        TestDataRoot root;
        // The language must be set before the access is built, since the table names below carry
        // the "_enu" suffix.
        root.dm().languageCode = QStringLiteral("ENU");
        const CodeListAccess access(root.dm());
        QCOMPARE(access.GetCS(2026), QStringLiteral("cs2026_enu"));
        QCOMPARE(access.GetCIS(2026, QStringLiteral("krajina")), QStringLiteral("krajina2026_enu"));
        const auto line = access.FirstTariffLine(2026, QStringLiteral("01012100"), 1);
        QVERIFY(line);
        QVERIFY2(line->nazpolcs.contains(QLatin1String("breeding")), qPrintable(line->nazpolcs));
        QVERIFY(!access.Is_GB_Valid(2020)); // GB ended on 2020-12-31, before today
        QVERIFY(access.IsCodeValid(2026, QStringLiteral("krajina"), QStringLiteral("XI")));
        QVERIFY(access.IsObchodValid(2026, QStringLiteral("1"), QStringLiteral("1")));
        QVERIFY(!access.GetCountry(QStringLiteral("EUR")).isEmpty());
        // The limit depends on the year: 199.0 for 2026 but 5000.0 for 2008.
        QCOMPARE(Limit(root.dm(), 2026), 199.0);
        QCOMPARE(Limit(root.dm(), 2008), 5000.0);
    }

    // Every look-up of the tariff by code is served by an index.
    void lookupsUseAnIndex_data()
    {
        QTest::addColumn<QString>("where");
        // The month condition is appended as text; its :mesiac placeholder is bound below only
        // when present.
        QTest::newRow("code in a month") << QStringLiteral("SELECT mj FROM cs2026 WHERE cpolcsr=:c AND ") +
                                                TariffMonthCondition();
        QTest::newRow("code") << QStringLiteral("SELECT MIN(cisrcs) FROM cs2026 WHERE cpolcsr=:c");
        QTest::newRow("lines of a code") << QStringLiteral(
            "SELECT nazpolcs FROM cs2026 WHERE cpolcsr=:c AND cisrcs>1 ORDER BY cpolcsr,cisrcs");
        QTest::newRow("range of codes") << QStringLiteral(
            "SELECT nazpolcs FROM cs2026 WHERE cpolcsr>=:h AND cpolcsr<=:c ORDER BY cpolcsr DESC,cisrcs DESC");
    }
    void lookupsUseAnIndex()
    {
        QFETCH(QString, where);
        TestDataRoot root;
        QSqlQuery q(root.dm().cs());
        // EXPLAIN QUERY PLAN makes SQLite return plan rows instead of data, so the query is
        // planned but never run on the tariff.
        QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + where));
        // Binds only the placeholders this row's query uses: the code 84713000 for :c, its heading
        // 8471 for :h as the range's lower end, and month 3.
        for (const auto &[name, value] :
             {std::pair(":c", QVariant(QStringLiteral("84713000"))), std::pair(":h", QVariant(QStringLiteral("8471"))),
              std::pair(":mesiac", QVariant(3))})
            if (where.contains(QLatin1String(name)))
                q.bindValue(QLatin1String(name), value);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QString plan;
        // Column 3 of each plan row is SQLite's detail text, e.g. "SEARCH cs2026 USING INDEX ...".
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
        // A plain or covering index passes; a full "SCAN" fails and prints the plan.
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX")),
                 qPrintable(plan));
    }
    void noIndexRepeatsTheStartOfAnother()
    {
        TestDataRoot root;
        QSqlQuery indexes(root.dm().cs());
        // Automatic indexes that SQLite builds for PRIMARY KEY or UNIQUE constraints have NULL
        // sql, so only declared indexes are compared.
        QVERIFY(indexes.exec(QStringLiteral("SELECT tbl_name,name FROM sqlite_master WHERE type='index' AND sql IS NOT "
                                            "NULL ORDER BY tbl_name,name")));
        QHash<QString, QStringList> columnsOf; // table -> the column lists of its indexes
        while (indexes.next()) {
            QSqlQuery info(root.dm().cs());
            // index_info lists an index's columns in key order; column 2 of each row is the column
            // name.
            QVERIFY(info.exec(QStringLiteral("PRAGMA index_info(%1)").arg(indexes.value(1).toString())));
            QStringList columns;
            while (info.next())
                columns << info.value(2).toString();
            // The trailing comma makes the prefix test column-wise: "cpolcsr," is a prefix of
            // "cpolcsr,cisrcs," but "cp," is not a prefix of "cpolcsr,".
            columnsOf[indexes.value(0).toString()] << columns.join(QLatin1Char(',')) + QLatin1Char(',');
        }
        // Ensures the 2026 tariff's indexes were found, so the loop below is not empty.
        QVERIFY(columnsOf.contains(QStringLiteral("cs2026")));
        for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it)
            for (const QString &a : it.value())
                for (const QString &b : it.value())
                    QVERIFY2(a == b || !b.startsWith(a),
                             qPrintable(it.key() + QLatin1Char(' ') + a + QLatin1Char(' ') + b));
    }
};

// A core application is enough here: no widget is created.
QTEST_GUILESS_MAIN(TestShippedTariff)
#include "tst_shipped_tariff.moc"
