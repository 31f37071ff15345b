// Two programs on one data root: new declaration numbers are never chosen twice, and a writer waits for
// the other instead of failing with a locked database.
#include "testsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

QStringList addItem(const QString &period)
{
    // Builds the add-item arguments for the given period with a fixed partner value and no
    // --number, so the CLI itself has to choose which declaration the item goes into.
    return DispatchItemArgs(period, QStringLiteral("ATU13585627"));
}

// Starts kolvex-cli as the initial user without waiting.
std::unique_ptr<QProcess> start(const QString &root, const QStringList &args)
{
    // The caller owns the process through the returned pointer, and it is destroyed when that
    // pointer leaves scope; the function returns right after start(), so two calls in a row give
    // two runs that overlap.
    auto p = std::make_unique<QProcess>();
    // Each run gets the environment CliEnvironment builds for this data root, the same one that
    // RunCli is given in initTestCase.
    p->setProcessEnvironment(CliEnvironment(root));
    p->start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"),
             QStringList{QStringLiteral("--data-root"), root, QStringLiteral("--user"), QStringLiteral("kolvexana")} +
                 args);
    return p;
}

// The result of one finished run; exit stays -1 only if a Finished is built without going through
// wait().
struct Finished
{
    int exit = -1;
    QString out, err;
};

Finished wait(QProcess &p)
{
    // The bool result is not checked: a run still going after 120 seconds is not reported here,
    // and the caller's checks on err, exit and out decide the outcome.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// The single TestDataRoot is shared by initTestCase and both tests, so rows one test writes are
// still there for the next; the two tests use different periods (2025-03 and 2025-04) so their
// declaration numbers do not mix.
class TestConcurrentWriters : public QObject
{
    Q_OBJECT
    TestDataRoot root;

private slots:
    void initTestCase()
    {
        // Runs whoami once under the same --user the later runs pass and requires exit 0 before
        // any table is filled directly below.
        QCOMPARE(RunCli(root.path(), {QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("whoami")},
                        QStringLiteral("kolvexana"))
                     .exit,
                 0);
        // Inserts the single subject with idsubjekt 1 whose dic is the --unit value that
        // generateBesideAddItem passes to generate.
        QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,zjedno,zjednp,platnostod) VALUES "
                                         "(1,'SK2020123456',' ','Alfa',0,1,'2004-01-01')")));
        // This UPDATE has no WHERE, so it changes every subjekt row; here that is only the row
        // just inserted.
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET ulica='Dlhá 2', obec='Nitra', psc='94901'")));
        // This UPDATE also has no WHERE, so every user row gets the same contact details.
        QVERIFY(root.exec(QStringLiteral("UPDATE uzivatel SET umeno='Jana Nová', uadresa='Hlavná 1, Nitra', "
                                         "utelcislo='037 111', uemail='jana@example.sk', zastupca=0")));
        // Links every user to subject 1 by selecting from uzivatel instead of naming a user id.
        QVERIFY(root.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) "
                                         "SELECT iduzivatel,1,'2004-01-01' FROM uzivatel")));
    }

    // Pairs of add-item without --number run at once: every run opens a declaration of its own.
    void newDeclarationNumbersAreNeverShared()
    {
        QList<int> numbers;
        // The whole stdout must be exactly one line, number=N, a tab, item=1, then a newline;
        // item=1 shows that the run started a new declaration instead of adding to one another run
        // had just opened.
        static const QRegularExpression number(QStringLiteral("^number=(\\d+)\titem=1\n$"));
        // Four rounds of two overlapping runs give eight numbers; the period starts empty, so
        // eight distinct numbers must be exactly 1 to 8.
        for (int round = 0; round < 4; ++round) {
            auto a = start(root.path(), addItem(QStringLiteral("2025-03")));
            auto b = start(root.path(), addItem(QStringLiteral("2025-03")));
            // a is waited for first while b keeps running, so the two runs really overlap; stderr
            // is checked before exit, so a failure shows the error text.
            for (QProcess *p : {a.get(), b.get()}) {
                const Finished f = wait(*p);
                QCOMPARE(f.err, QString());
                QCOMPARE(f.exit, 0);
                const auto match = number.match(f.out);
                QVERIFY2(match.hasMatch(), qPrintable(f.out));
                numbers << match.captured(1).toInt();
            }
        }
        // Sorting is needed because which run of a pair takes the lower number is not fixed; after
        // sorting, equality with 1..8 proves that no number was given twice and none was skipped.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // generate beside add-item: both finish, neither meets a locked database.
    void generateBesideAddItem()
    {
        // The temporary directory is removed when the test ends, together with the generated
        // files.
        QTemporaryDir out;
        for (int round = 0; round < 4; ++round) {
            auto adding = start(root.path(), addItem(QStringLiteral("2025-04")));
            auto generating = start(root.path(), {QStringLiteral("generate"), QStringLiteral("--unit"),
                                                  QStringLiteral("SK2020123456"), QStringLiteral("--out"),
                                                  out.filePath(QStringLiteral("m%1.xml").arg(round))});
            const Finished a = wait(*adding);
            const Finished g = wait(*generating);
            QCOMPARE(a.exit, 0);
            // A locked database would show up as "locked" in stderr even if the run went on to
            // exit 0, so the text is checked apart from the exit code.
            QVERIFY2(!g.err.contains(QStringLiteral("locked")), qPrintable(g.err));
            QCOMPARE(g.exit, 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "tst_concurrent_writers.moc"
