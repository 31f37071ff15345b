// The tariff, codes and vat commands of kolvex-cli, run as a script would run them.
#include "testsupport.h"

#include <QDir>
#include <QTest>

namespace {

// Exit code and non-empty output lines of one kolvex-cli run; exitCode holds -1 until it is
// filled.
struct Run
{
    int exitCode = -1;
    QStringList lines;
};

// kolvex-cli over a data root, its output split into records.
Run cli(const QString &root, const QStringList &args, const QByteArray &input = {})
{
    // SkipEmptyParts drops blank lines, so a run that prints nothing gives an empty list; the
    // third RunCli argument is left empty.
    const CliRun run = RunCli(root, args, {}, input);
    return {run.exit, run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

} // namespace

class TestCliCodeLists : public QObject
{
    Q_OBJECT
private slots:
    void vat()
    {
        // the check of XI accepts any short national part, but a number of the wrong shape is never valid
        const Run run = cli(QDir::tempPath(), {QStringLiteral("vat"), QStringLiteral("SK2020317068"),
                                               QStringLiteral("XI12345"), QStringLiteral("sk2020317069")});
        // The exit code is 0 although two numbers fail, because validity is reported per line, not
        // through the exit code.
        QCOMPARE(run.exitCode, 0);
        // One tab-separated record per argument, in order, with each number echoed as given, lower
        // case included.
        QCOMPARE(run.lines, (QStringList{QStringLiteral("number=SK2020317068\tformat=yes\tvalid=yes"),
                                         QStringLiteral("number=XI12345\tformat=no\tvalid=no"),
                                         QStringLiteral("number=sk2020317069\tformat=yes\tvalid=no")}));
    }

    // With only --brexit and no numbers as arguments, numbers are read from standard input; under
    // that option the rows expect GB to fail on format and XI to pass.
    void vatFromStandardInput()
    {
        // The CRLF line end is stripped, and the trailing blank line still yields one record with
        // an empty number, reported as format yes and valid yes.
        const Run run = cli(QDir::tempPath(), {QStringLiteral("vat"), QStringLiteral("--brexit")},
                            "GB980780684\r\nXI980780684\n\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines, (QStringList{QStringLiteral("number=GB980780684\tformat=no\tvalid=no"),
                                         QStringLiteral("number=XI980780684\tformat=yes\tvalid=yes"),
                                         QStringLiteral("number=\tformat=yes\tvalid=yes")}));
    }

    void tariff_data()
    {
        // The arguments that follow tariff are a year, a code and an optional month; each row
        // expects at most one output line.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("line");
        QTest::newRow("code in a month") << QStringList{QStringLiteral("2026"), QStringLiteral("01012100"),
                                                        QStringLiteral("3")}
                                         << 0
                                         << "table=cs2026\tvalid=yes\tunit=PST\ttext=- - Plemenné čistokrvné zvieratá";
        QTest::newRow("whole year") << QStringList{QStringLiteral("2024"), QStringLiteral("01012100")} << 0
                                    << "table=cs2024\tvalid=yes\tunit=PST\ttext=- - Plemenné čistokrvné zvieratá";
        QTest::newRow("unknown code") << QStringList{QStringLiteral("2026"), QStringLiteral("01019999")} << 0
                                      << "table=cs2026\tvalid=no\tunit=\ttext=";
        // A year after the last table falls back to cs2026, and a short heading code is valid with
        // an empty unit.
        QTest::newRow("year after the last") << QStringList{QStringLiteral("2031"), QStringLiteral("0101")} << 0
                                             << "table=cs2026\tvalid=yes\tunit=\ttext=Živé kone, somáre, muly a mulice";
        // Month 13 is a usage error: exit 2 with nothing on standard output.
        QTest::newRow("month 13") << QStringList{QStringLiteral("2026"), QStringLiteral("01012100"),
                                                 QStringLiteral("13")}
                                  << 2 << "";
    }
    void tariff()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, line);
        // The tariff needs the data root's databases, while the vat tests above run against the
        // temp directory alone.
        TestDataRoot root;
        const Run run = cli(root.path(), QStringList{QStringLiteral("tariff")} + args);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.lines, line.isEmpty() ? QStringList() : QStringList{line});
    }

    // Lists country and trade codes for 2026; an unknown list name exits with 2 and prints
    // nothing.
    void codes()
    {
        TestDataRoot root;
        const QStringList head{QStringLiteral("codes"), QStringLiteral("2026")};
        const Run krajina = cli(root.path(), head + QStringList{QStringLiteral("krajina")});
        QCOMPARE(krajina.exitCode, 0);
        QVERIFY(krajina.lines.contains(QStringLiteral("kod=AT\tpopis=Rakúsko")));
        // XI must be listed and GB must not, so the list is filtered by validity and not just
        // taken from the year's table.
        QVERIFY(!krajina.lines.filter(QStringLiteral("kod=XI\t")).isEmpty());
        QVERIFY(krajina.lines.filter(QStringLiteral("kod=GB\t")).isEmpty()); // no longer valid today
        const Run obchod = cli(root.path(), head + QStringList{QStringLiteral("obchod")});
        QCOMPARE(obchod.exitCode, 0);
        // Only the first trade record's prefix is pinned, because its description text is not part
        // of the check.
        QVERIFY(obchod.lines.value(0).startsWith(QLatin1String("kod1=1\tkod2=1\tpopis=")));
        const Run wrong = cli(root.path(), head + QStringList{QStringLiteral("hlasenie")});
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(wrong.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliCodeLists)
#include "tst_cli_codelists.moc"
