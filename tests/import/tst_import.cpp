// Reading declarations from workbooks, text and XML files, their checks and their insertion.
#include "../declarations/decl_fixture.h"

#include "import/import_check.h"
#include "import/import_numbers.h"
#include "import/import_reader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace declfixture;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/import/data/") + name;
}

QStringList lines(const Problems &problems)
{
    QStringList out;
    for (const Problem &p : problems)
        out << ImportProblemLine(p);
    if (!out.isEmpty())
        qDebug().noquote() << out.join(QLatin1Char('\n'));
    return out;
}

QString describe(const TSheet &s)
{
    return QStringLiteral("%1 %2/%3 #%4 kind %5")
        .arg(s.typ_hlasenia)
        .arg(s.mesiac)
        .arg(s.rok)
        .arg(s.por_cislo)
        .arg(s.druh_hlasenia);
}

// The fields of an item as read: code, value, partner state of the flow, mass, quantity, nature, partner.
QString describe(const TPolozka &p, const QString &flow)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(p.kod)
        .arg(p.suma)
        .arg(flow == FlowDispatch ? p.sturc : p.stodosl)
        .arg(p.hmotnost)
        .arg(p.mnozstvo)
        .arg(p.obchod, p.partnerid);
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;

    Tdm &dm() { return root->dm(); }
    int rows(const QString &where = QStringLiteral("1=1"))
    {
        return scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE ") + where).toInt();
    }

private slots:
    void init()
    {
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installCodeLists(dm()));
        QVERIFY(installUnit(dm()));
        setToday(dm(), QDate(2025, 6, 1));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("Slovak thousands") << QStringLiteral("1\u00a0234,50") << true << 1234.5;
        QTest::newRow("blanks") << QStringLiteral(" 1 234 ") << true << 1234.0;
        QTest::newRow("English thousands") << QStringLiteral("1,234.50") << true << 1234.5;
        QTest::newRow("dotted thousands") << QStringLiteral("1.234,50") << true << 1234.5;
        QTest::newRow("empty") << QString() << true << 0.0;
        QTest::newRow("negative") << QStringLiteral("-0,5") << true << -0.5;
        QTest::newRow("text") << QStringLiteral("veľa") << false << 0.0;
        QTest::newRow("date") << QStringLiteral("13.3.2025") << false << 0.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto n = ParseImportNumber(text);
        QCOMPARE(n.has_value(), ok);
        if (ok)
            QCOMPARE(*n, value);
    }

    // The same workbook written by a spreadsheet program in both formats.
    void workbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<double>("formula");
        QTest::newRow("xlsx") << QStringLiteral("declarations.xlsx") << QStringList() << 5.0;
        // freexl does not read the last value of a formula: the cell is empty, and the user is told where.
        QTest::newRow("xls") << QStringLiteral("declarations.xls")
                             << QStringList{QStringLiteral(
                                    "Hodnota tovaru musí byť väčšia ako 0 (0).  List č.: 1, riadok: 4, stĺpec: 3")}
                             << 0.0;
    }
    void workbook()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, problems);
        QFETCH(double, formula);
        ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat::Sheet);
        QCOMPARE(lines(read.problems), problems);
        // The third worksheet has an empty A1:E1: it and the fourth are left out.
        QCOMPARE(read.sheets.size(), 2);
        QCOMPARE(describe(read.sheets[0]), QStringLiteral("O 3/25 #1 kind 0"));
        QCOMPARE(describe(read.sheets[1]), QStringLiteral("P 3/25 #1 kind 1"));
        QStringList items;
        for (const TPolozka &p : read.sheets[0].Hl)
            items << describe(p, FlowDispatch) + QLatin1Char('@') + QString::number(p.row);
        // Values round up, masses half up (below 1 is 1, empty stays 0), a formula gives its value, the nature
        // of transaction takes a comma; the items end at the empty fifth row.
        QCOMPARE(items, (QStringList{QStringLiteral("84713000|1235|AT|3|10|1,1|ATU13585627@2"),
                                     QStringLiteral("39269097|1235|de|1|0|1,1|ATU13585627@3"),
                                     QStringLiteral("09011100|%1|AT|0|0|1,1|ATU13585627@4").arg(formula)}));
        QCOMPARE(describe(read.sheets[1].Hl.first(), FlowArrival), QStringLiteral("84713000|500|DE|0|0||"));

        if (!problems.isEmpty())
            return;
        ScriptedPrompter prompter;
        const Outcome<ImportInsertion> r = InsertImport(dm(), prompter, read.sheets);
        QVERIFY2(r.ok(), qPrintable(r.firstError()));
        QCOMPARE(r->items, 4);
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Záznamy boli vložené do databázy")});
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT GROUP_CONCAT(polozka || ':' || sturc || ':' || dodpodm || ':' || "
                                             "hmotnost || ':' || mnozstvo, ' ') FROM hlasenie WHERE typ_hlasenia='O'"))
                     .toString(),
                 QStringLiteral("1:AT:EXW:3.0:10.0 2:DE:EXW:1.0:0.0 3:AT:EXW:0.0:0.0"));
        QCOMPARE(rows(QStringLiteral("typ_hlasenia='P' AND zjedn=1 AND stodosl='DE' AND faktura='FA-2'")), 1);
    }

    // Every problem of a workbook, in place.
    void workbookFaults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << QStringLiteral("faults.xlsx");
        QTest::newRow("xls") << QStringLiteral("faults.xls");
    }
    void workbookFaults()
    {
        QFETCH(QString, file);
        const ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat::Sheet);
        QCOMPARE(lines(read.problems),
                 (QStringList{
                     QStringLiteral("Nesprávny mesiac.  List č.: 1, riadok: 1, stĺpec: 1"),
                     QStringLiteral("Nesprávne číslo hlásenia.  List č.: 1, riadok: 1, stĺpec: 3"),
                     QStringLiteral("Nesprávny druh hlásenia.  List č.: 1, riadok: 1, stĺpec: 4"),
                     QStringLiteral("Nesprávny typ hlásenia.  List č.: 1, riadok: 1, stĺpec: 5"),
                     QStringLiteral("Nesprávna suma (veľa).  List č.: 2, riadok: 2, stĺpec: 3"),
                     QStringLiteral("Nesprávna suma (13.3.2025).  List č.: 2, riadok: 3, stĺpec: 3"),
                     QStringLiteral("Členský štát SK nie je v číselníku.  List č.: 2, riadok: 4, stĺpec: 4"),
                     QStringLiteral("Chybný formát IČD partnera (XX123).  List č.: 2, riadok: 4, stĺpec: 14"),
                     QStringLiteral("Množstvo musí byť väčšie ako 0 (0).  List č.: 2, riadok: 4, stĺpec: 8"),
                 }));
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
