// kolvex-cli print and report: the PDF files they write, their figures and their refusals.
#include "report_fixture.h"

#include "../declarations/decl_fixture.h"

using namespace reportfixture;

// Each test gets a fresh data root from init and drives kolvex-cli against it. The tests check the
// exit code, stdout, stderr and the PDF written; the temporary folder for the PDFs is shared by
// all tests of the object.
class TestCliPrintouts : public QObject
{
    Q_OBJECT

    CliRun cli(const QStringList &args)
    {
        // Prepends "--user kolvexana" to every argument list, so each command runs under the same
        // user name.
        return RunCli(m_root->path(), QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana")} + args,
                      QStringLiteral("kolvexana"));
    }
    QStringList print(const QString &period, const QString &out)
    {
        // Arguments for printing declaration number 1 of the dispatch flow "O" of Unit; the period
        // is passed as text such as "2025-03" or "2025-13".
        return {QStringLiteral("print"), QStringLiteral("--unit"),   Unit,   QStringLiteral("--flow"),
                QStringLiteral("O"),     QStringLiteral("--period"), period, QStringLiteral("--number"),
                QStringLiteral("1"),     QStringLiteral("--out"),    out};
    }
    QStringList report(const QString &from, const QString &to, const QString &mode, const QString &out)
    {
        // Arguments for a summary report of flow "O" of Unit between two periods in the given
        // mode.
        return {QStringLiteral("report"),
                QStringLiteral("--unit"),
                Unit,
                QStringLiteral("--flow"),
                QStringLiteral("O"),
                QStringLiteral("--from"),
                from,
                QStringLiteral("--to"),
                to,
                QStringLiteral("--mode"),
                mode,
                QStringLiteral("--out"),
                out};
    }

private slots:
    void init()
    {
        // QTest calls init before every test function, so each test starts from a new root and the
        // rows below are never added twice.
        m_root = std::make_unique<TestDataRoot>();
        // An empty string means the unit was added. The name holds diacritics and "&", and
        // printForm later looks for it in the PDF text.
        QCOMPARE(CliAddAssignedUnit(m_root->path(), Unit, {QStringLiteral("--name"), QStringLiteral("Žltý kôň & syn")}),
                 QString());
        Row r;
        r.opis = QStringLiteral("Šálky & tanieriky");
        // Items 1..12 get values 100..1200, so 100 * 78 = 7,800. Each row keeps mass 4 and
        // quantity 2, giving totals of 48 and 24.
        addRows(m_root->dm(), 12, r); // 2025-03: 12 items, value 7,800
        r.year = 2008;
        // One more row in March 2008 (item 1, value 100). It belongs to the crown years and drives
        // the "crowns and euros" refusal.
        addRows(m_root->dm(), 1, r);
    }

    void printForm()
    {
        const QString file = m_dir.path() + QStringLiteral("/form.pdf");
        // A snapshot of every row's key, item, value, description, dzmena and stavpol. Comparing
        // it before and after catches any write that printing makes.
        const QString rows = QStringLiteral("SELECT group_concat(idhlasenie||'|'||polozka||'|'||suma||'|'||"
                                            "IFNULL(opis,'')||'|'||dzmena||'|'||stavpol, ';') FROM hlasenie");
        const QString before = declfixture::scalar(m_root->dm(), rows).toString();
        const CliRun run = cli(print(QStringLiteral("2025-03"), file));
        QCOMPARE(run.err, QString());
        // Twelve blocks are padded to fifteen, five to a page, so the form has 3 pages.
        QCOMPARE(run.out, QStringLiteral("pages=3\n"));
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Šálky & tanieriky")));
        QVERIFY(text.contains(QStringLiteral("Žltý kôň & syn")));

        // With --items the same declaration prints as an item list. It fits one page and ends with
        // the "SPOLU:" band.
        const CliRun items = cli(print(QStringLiteral("2025-03"), file) + QStringList{QStringLiteral("--items")});
        QCOMPARE(items.out, QStringLiteral("pages=1\n"));
        QVERIFY(pdfText(file).contains(QStringLiteral("SPOLU:")));
        QCOMPARE(declfixture::scalar(m_root->dm(), rows).toString(), before); // printing changes no declaration
    }

    void printRefusals()
    {
        const QString file = m_dir.path() + QStringLiteral("/missing.pdf");
        // March is the only 2025 month with rows, so April is refused with exit 1, and no file may
        // be left behind.
        CliRun run = cli(print(QStringLiteral("2025-04"), file));
        QCOMPARE(run.exit, 1);
        QCOMPARE(run.err, QStringLiteral("Hlásenie č. 1 za obdobie 04/2025 neexistuje\n"));
        QVERIFY(!QFile::exists(file));

        const QString unwritable = m_dir.path() + QStringLiteral("/no/such/folder/form.pdf");
        // The folder does not exist. The error must name the file, and the failed write must leave
        // no file.
        run = cli(print(QStringLiteral("2025-03"), unwritable));
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.err.contains(QStringLiteral("form.pdf")), qPrintable(run.err));
        QVERIFY(!QFile::exists(unwritable));

        // An impossible month ends with exit code 2, apart from the code 1 used by the refusals
        // above.
        QCOMPARE(cli(print(QStringLiteral("2025-13"), file)).exit, 2);
    }

    void reports_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Every successful mode reports the same totals, because only the March 2025 rows from
        // init fall into 2025.
        const QString totals = QStringLiteral("pages=1\ntotal_value=7800\ttotal_mass=48\ttotal_quantity=24\n");
        QTest::newRow("items") << "2025-01"
                               << "2025-12"
                               << "items" << 0 << totals << "";
        QTest::newRow("codes") << "2025-03"
                               << "2025-03"
                               << "codes" << 0 << totals << "";
        QTest::newRow("totals") << "2025-01"
                                << "2025-12"
                                << "totals" << 0 << totals << "";
        // No rows exist in 2024, so the report is refused.
        QTest::newRow("empty period") << "2024-01"
                                      << "2024-12"
                                      << "items" << 1 << ""
                                      << "Žiadne údaje na vytlačenie\n";
        // The range spans the 2008 row and the 2025 rows, so crowns and euros would mix.
        QTest::newRow("crowns and euros")
            << "2008-01"
            << "2025-12"
            << "totals" << 1 << ""
            << "Zostava by obsahovala hlásenia do roku 2008 vykazované v SKK a hlásenia od roku 2009 vykazované v "
               "€\nZadajte presnejšie obdobie\n";
    }
    void reports()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, mode);
        const QString file = m_dir.path() + QStringLiteral("/report.pdf");
        // m_dir outlives the data rows, so a PDF left by an earlier row would make the existence
        // check below meaningless.
        QFile::remove(file);
        const CliRun run = cli(report(from, to, mode, file));
        QTEST(run.exit, "exit");
        QTEST(run.out, "out");
        QTEST(run.err, "err");
        // A PDF must exist exactly when the command succeeded.
        QCOMPARE(QFile::exists(file), run.exit == 0);
    }

private:
    // Created once with the test object and shared by all tests.
    QTemporaryDir m_dir;
    // Recreated by init before each test.
    std::unique_ptr<TestDataRoot> m_root;
};

QTEST_MAIN(TestCliPrintouts)
#include "tst_cli_printouts.moc"
