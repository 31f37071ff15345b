// kolvex-cli check-xml: its lines, exit statuses and the exported list of findings.
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One declaration of March 2025 holding the given item elements.
QByteArray message(const QByteArray &items)
{
    // Fixed envelope with one dispatch declaration (flow A) for period 2025-03 with function O.
    // Only the items vary, so every row's expected summary line is the same.
    return "<INSTAT><Envelope><envelopeId>A1</envelopeId><Party partyType=\"PSI\" partyRole=\"sender\"/>"
           "<Declaration><declarationId>3</declarationId><referencePeriod>2025-03</referencePeriod>"
           "<PSIId>SK2020123456</PSIId><Party partyType=\"PSI\" partyRole=\"PSI\"/><Function><functionCode>O"
           "</functionCode></Function><declarationTypeCode>2</declarationTypeCode><flowCode>A</flowCode>" +
           items + "</Declaration></Envelope></INSTAT>";
}

// A single item with CN8 code 00000000, destination CZ and amount 100; with --rules the code is
// reported as not found in the tariff.
const QByteArray kItem = "<Item><itemNumber>1</itemNumber><CN8><CN8Code>00000000</CN8Code></CN8>"
                         "<MSConsDestCode>CZ</MSConsDestCode><invoicedAmount>100</invoicedAmount></Item>";

} // namespace

class TestCliCheckXml : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds the input bytes, the extra arguments, the expected exit status and the
    // expected standard-output lines.
    void runs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QStringList>("lines");
        // The tab-separated summary line printed for each declaration that was read.
        const QString declaration = QStringLiteral("declaration=1\tflow=A\tperiod=2025-03\tfunction=O\titems=1");
        QTest::newRow("clean") << message(kItem) << QStringList() << 0 << QStringList{declaration};
        // Item number replaced by "x": a warning with code 11 is printed, but the exit status
        // stays 0.
        QTest::newRow("warnings only")
            << message(QByteArray(kItem).replace("<itemNumber>1<", "<itemNumber>x<")) << QStringList() << 0
            << QStringList{declaration,
                           QStringLiteral("level=warning\tdeclaration=1\titem=1\tcode=11\ttext=Hlásenie č. "
                                          "1 Položka č. 1 Varovanie: 11 - ItemNumber musí byť kladné číslo")};
        // --rules adds the item checks; an error with an empty code field sets the exit status to
        // 1.
        QTest::newRow("item rules find the unknown code")
            << message(kItem) << QStringList{QStringLiteral("--rules")} << 1
            << QStringList{declaration, QStringLiteral("level=error\tdeclaration=1\titem=1\tcode=\ttext=Hlásenie č. 1 "
                                                       "Položka č. 1 Chyba: Kód tovaru nebol nájdený v colnom "
                                                       "sadzobníku")};
        // A cut-off document gives error 5, with empty declaration and item fields and no summary
        // line.
        QTest::newRow("unreadable") << QByteArray("<INSTAT><Envelope>") << QStringList() << 1
                                    << QStringList{QStringLiteral(
                                           "level=error\tdeclaration=\titem=\tcode=5\ttext=Chyba: 5 - Chyba pri "
                                           "parsovaní XML súboru (Riadok: \"1\" - \"Premature end of document.\")")};
        // An unknown option exits with 2 and prints nothing on standard output.
        QTest::newRow("wrong usage") << message(kItem) << QStringList{QStringLiteral("--nonsense")} << 2
                                     << QStringList();
    }
    void runs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, extra);
        QFETCH(int, exit);
        QFETCH(QStringList, lines);
        TestDataRoot root;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.xml"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The input is written to a temporary file first, since check-xml takes a path; the third
        // argument is passed to RunCli as given.
        const CliRun run =
            RunCli(root.path(), QStringList{QStringLiteral("check-xml"), path} + extra, QStringLiteral("kolvexana"));
        QCOMPARE(run.exit, exit);
        // Empty lines are dropped before the comparison, so a trailing newline does not matter.
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    }

    // The findings go to the spreadsheet whatever the exit status; a target that cannot be written is refused.
    void exportsTheFindings()
    {
        TestDataRoot root;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.xml"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A bare INSTAT root without an envelope is enough to produce findings and exit status 1.
        f.write("<INSTAT/>");
        f.close();
        const QString out = dir.filePath(QStringLiteral("chyby.xlsx"));
        CliRun run = RunCli(root.path(), {QStringLiteral("check-xml"), path, QStringLiteral("--errors"), out});
        QCOMPARE(run.exit, 1);
        QFile sheet(out);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // An .xlsx file is a ZIP archive, so the file must begin with the bytes "PK".
        QCOMPARE(sheet.read(2), QByteArray("PK"));
        // A target inside a folder that does not exist still exits with 1 and reports on standard
        // error.
        run = RunCli(root.path(), {QStringLiteral("check-xml"), path, QStringLiteral("--errors"),
                                   dir.filePath(QStringLiteral("none/chyby.xls"))});
        QCOMPARE(run.exit, 1);
        // The error output goes into the failure message, so a mismatch shows what was printed.
        QVERIFY2(run.err.contains(QStringLiteral("sa nedá zapísať")), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestCliCheckXml)
#include "tst_cli_check_xml.moc"
