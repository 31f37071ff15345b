// The command line's declarations, add-item and add-items on the shipped code lists and tariff.
#include "testsupport.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

namespace {

// Exit code and decoded output of one run. The exit code stays -1 until the run fills it in.
struct Run
{
    int exit = -1;
    QString out;
    QString err;
};

// The binary is started directly with CliEnvironment's environment, with --data-root and --user
// placed before the arguments. No password and no standard input are given.
Run cli(const QString &root, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(CliEnvironment(root));
    p.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"),
            QStringList{QStringLiteral("--data-root"), root, QStringLiteral("--user"), QStringLiteral("kolvexana")} +
                args);
    // The wait is 60000 ms, that is 60 seconds.
    p.waitForFinished(60000);
    // stdout and stderr are decoded as UTF-8, so the Slovak messages compare as text.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A complete dispatch item of March 2025 with the given partner number.
QStringList addItem(const QString &partner, const QStringList &extra = {})
{
    // Every item of this file falls in the period 2025-03.
    return DispatchItemArgs(QStringLiteral("2025-03"), partner, extra);
}

// The FIELD=VALUE pairs of a complete dispatch item as one line of add-items input.
QByteArray itemLine(const QString &partner, const QStringList &extra = {})
{
    // The first seven arguments of DispatchItemArgs' list are dropped, and the rest is joined with
    // tabs into one UTF-8 input line.
    return addItem(partner, extra).mid(7).join(QLatin1Char('\t')).toUtf8();
}

// The initial user and the unit SK2020123456 it works for.
bool addUnit(TestDataRoot &root)
{
    // An empty result means success. Otherwise the text is logged, so a failed QVERIFY shows the
    // reason.
    const QString failed =
        CliAddAssignedUnit(root.path(), QStringLiteral("SK2020123456"), {QStringLiteral("--simplified-arrival")});
    if (!failed.isEmpty())
        qWarning("%s", qPrintable(failed));
    return failed.isEmpty();
}

} // namespace

class TestCliDeclarations : public QObject
{
    Q_OBJECT
private slots:
    void addAndList()
    {
        TestDataRoot root;
        // Each later command needs this user.
        QVERIFY(cli(root.path(), {QStringLiteral("whoami")}).exit == 0); // creates the initial user
        // unit add needs --yes to finish without a question being refused.
        QCOMPARE(
            cli(root.path(), {QStringLiteral("unit"), QStringLiteral("add"), QStringLiteral("--dic"),
                              QStringLiteral("SK2020123456"), QStringLiteral("--name"), QStringLiteral("Alfa"),
                              QStringLiteral("--street"), QStringLiteral("Hlavná 1"), QStringLiteral("--city"),
                              QStringLiteral("Nitra"), QStringLiteral("--postcode"), QStringLiteral("94901"),
                              QStringLiteral("--valid-from"), QStringLiteral("2004-01-01"), QStringLiteral("--yes")})
                .exit,
            0);
        // Assigning the unit lets the user add items for it.
        QCOMPARE(cli(root.path(), {QStringLiteral("assign"), QStringLiteral("--user"), QStringLiteral("kolvexana"),
                                   QStringLiteral("--unit"), QStringLiteral("SK2020123456"),
                                   QStringLiteral("--valid-from"), QStringLiteral("2004-01-01")})
                     .exit,
                 0);

        // The first item creates declaration 1 and prints nothing on stderr.
        Run r = cli(root.path(), addItem(QStringLiteral("ATU13585627")));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("number=1\titem=1\n"));

        // A question is answered No unless --yes is given.
        const QStringList second =
            addItem(QStringLiteral("ATU13585628"), {QStringLiteral("--number"), QStringLiteral("1")});
        // The partner ATU13585628 raises a question. Answered No, it exits 1 with nothing on
        // stdout.
        r = cli(root.path(), second);
        QCOMPARE(r.exit, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("Chybné IČD partnera, ponechať ?")), qPrintable(r.err));
        // With --yes the same item is kept as item 2 of declaration 1.
        r = cli(root.path(), second + QStringList{QStringLiteral("--yes")});
        QCOMPARE(r.out, QStringLiteral("number=1\titem=2\n"));

        // The first failing check is printed.
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("sturc=QY")}));
        // sturc QY is refused because the item's code is not 99500000.
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Členský štát určenia môže byť QY, len ak je kód tovaru 99500000\n"));
        // Naming a declaration that does not exist is refused.
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("--number"), QStringLiteral("9")}));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Hlásenie č. 9 za obdobie 3/2025 neexistuje\n"));

        r = cli(root.path(),
                {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK2020123456")});
        QCOMPARE(r.exit, 0);
        // The listing shows the one declaration with the two items added.
        QCOMPARE(r.out, QStringLiteral("flow=O\tperiod=2025-03\tnumber=1\tkind=0\tstate=0\tcorrection=0\titems=2\n"));

        // Coded fields are checked against the year's lists; free text loses what XML cannot carry.
        const struct
        {
            const char *field;
            const char *error;
        } refused[] = {
            {"sturc=D'", "Členský štát D' nie je v číselníku\n"},
            {"sturc=DEUTSCHLAND", "Členský štát DEUTSCHLAND nie je v číselníku\n"},
            {"stpov=C\x01N", "Krajina pôvodu C\x01N nie je v číselníku\n"},
            {"doprava=X", "Druh dopravy X nie je v číselníku\n"},
            {"dodpodm=XYZ", "Dodacie podmienky XYZ nie je v číselníku\n"},
            {"obchod2=9", "Druh obchodu 1,9 nie je v číselníku\n"},
            {"suma=inf", "Hodnota tovaru musí byť číslo najviac 100 000 000 000 000\n"},
            {"hmotnost=9e18", "Čistá hmotnosť musí byť číslo najviac 100 000 000 000 000\n"},
        };
        // Each field is refused with its own message and exit 1. The message repeats the rejected
        // value.
        for (const auto &[field, error] : refused) {
            r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QString::fromUtf8(field)}));
            QVERIFY2(r.exit == 1, field);
            QCOMPARE(r.err, QString::fromUtf8(error));
        }
        // The description carries the control characters 0x01 and 0x1F.
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("--number"), QStringLiteral("1"),
                                                                     QStringLiteral("opis=a\x01"
                                                                                    "b\x1F"
                                                                                    "c")}));
        // It is added as item 3 despite them.
        QCOMPARE(r.out, QStringLiteral("number=1\titem=3\n"));
        QSqlQuery opis(root.dm().db());
        QVERIFY(opis.exec(QStringLiteral("SELECT opis FROM hlasenie WHERE polozka=3")) && opis.next());
        // The control characters are dropped, leaving "abc".
        QCOMPARE(opis.value(0).toString(), QStringLiteral("abc"));
        opis.finish(); // a reader left open would keep the next command from writing

        // A sent declaration takes no new items.
        QCOMPARE(cli(root.path(), {QStringLiteral("mark-sent"), QStringLiteral("--unit"),
                                   QStringLiteral("SK2020123456"), QStringLiteral("--flow"), QStringLiteral("O"),
                                   QStringLiteral("--period"), QStringLiteral("2025-03"), QStringLiteral("--number"),
                                   QStringLiteral("1"), QStringLiteral("--yes")})
                     .exit,
                 0);
        // After mark-sent, the item accepted earlier with --yes is refused.
        r = cli(root.path(), second + QStringList{QStringLiteral("--yes")});
        QCOMPARE(r.exit, 1);
        QVERIFY(r.err.startsWith(QStringLiteral("Do hlásenia č. 1 nie je možné pridať položku")));

        // Wrong usage, and a unit the user does not work for.
        QCOMPARE(cli(root.path(), addItem(QStringLiteral("X"), {QStringLiteral("farba=modrá")})).exit, 2);
        // SK1 is a unit the user is not assigned to, so listing its declarations exits 1.
        QCOMPARE(
            cli(root.path(), {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK1")}).exit,
            1);
    }

    // add-items: every item checked as add-item checks it; all written in one go or none, each refused line
    // reported with its number.
    void addItems_data()
    {
        // Columns: the input given to add-items, the extra options, the expected exit code, stdout
        // and stderr, and the number of rows that hold an item afterwards.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("items"); // items of the unit afterwards

        // good passes every check; doubtful raises the partner question.
        const QByteArray good = itemLine(QStringLiteral("ATU13585627"));
        const QByteArray doubtful = itemLine(QStringLiteral("ATU13585628"));
        // Blank lines and a CR LF ending are accepted. The three good lines become items 1 to 3.
        QTest::newRow("written, empty lines skipped, CR LF")
            << good + "\n\n" + good + "\r\n" + good << QStringList() << 0
            << QStringLiteral("number=1\titems=3\tfirst=1\tlast=3\n") << QString() << 3;
        QTest::newRow("refused lines listed, nothing written")
            << good + "\n" + itemLine(QStringLiteral("ATU13585627"), {QStringLiteral("sturc=QY")}) + "\n" + good +
                   "\nkod=84713000\tfarba=modr\xc3\xa1\n" +
                   itemLine(QStringLiteral("ATU13585627"), {QStringLiteral("doprava=X")})
            << QStringList() << 1 << QString()
            << QStringLiteral("Riadok 2: Členský štát určenia môže byť QY, len ak je kód tovaru 99500000\n"
                              "Riadok 4: neznáme pole alebo hodnota: farba=modrá\n"
                              "Riadok 5: Druh dopravy X nie je v číselníku\n")
            << 0;
        // A question answered No refuses its line, and nothing is written.
        QTest::newRow("question answered No") << good + "\n" + doubtful << QStringList() << 1 << QString()
                                              << QStringLiteral("Riadok 2: Chybné IČD partnera, ponechať ?\n") << 0;
        // With --yes both lines are written.
        QTest::newRow("question answered Yes")
            << good + "\n" + doubtful << QStringList{QStringLiteral("--yes")} << 0
            << QStringLiteral("number=1\titems=2\tfirst=1\tlast=2\n") << QString() << 2;
        // A missing declaration refuses the whole input.
        QTest::newRow("missing declaration")
            << good << QStringList{QStringLiteral("--number"), QStringLiteral("9")} << 1 << QString()
            << QStringLiteral("Hlásenie č. 9 za obdobie 3/2025 neexistuje\n") << 0;
        // Input with only blank lines holds no item and is refused.
        QTest::newRow("no items") << QByteArray("\n\n") << QStringList() << 1 << QString()
                                  << QStringLiteral("Na vstupe nie je žiadna položka\n") << 0;
    }
    void addItems()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, extra);
        // Each data row gets a fresh root with the unit assigned.
        TestDataRoot root;
        QVERIFY(addUnit(root));
        // The row's input is given as RunCli's fourth argument, after the password.
        const CliRun r =
            RunCli(root.path(),
                   QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("add-items"),
                               QStringLiteral("--unit"), QStringLiteral("SK2020123456"), QStringLiteral("--flow"),
                               QStringLiteral("O"), QStringLiteral("--period"), QStringLiteral("2025-03")} +
                       extra,
                   QStringLiteral("kolvexana"), input);
        // stderr is compared first, so a failing row shows the message before the exit code is
        // checked.
        QTEST(r.err, "err");
        QTEST(r.out, "out");
        QTEST(r.exit, "exit");
        QSqlQuery q(root.dm().db());
        // Rows with an item number are counted across the whole root, which holds only what this
        // add-items run wrote.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE polozka IS NOT NULL")) && q.next());
        QTEST(q.value(0).toInt(), "items");
    }
};

// The test object runs without a GUI application.
QTEST_GUILESS_MAIN(TestCliDeclarations)
#include "tst_cli_declarations.moc"
