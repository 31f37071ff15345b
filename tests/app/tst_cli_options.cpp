// The command line's shared option parsing and choice of the reporting unit.
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Given as the password to every RunCli call in these tests.
const QString password = QStringLiteral("kolvexana");

// Prepends --user with the test account's name to a command's arguments, so each run logs in as
// that account.
QStringList asUser(const QStringList &args)
{
    return QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana")} + args;
}

} // namespace

// Runs the command line through RunCli on a fresh data root and checks its exit code, standard
// output and standard error.
class TestCliOptions : public QObject
{
    Q_OBJECT
private slots:
    // Every command that works on a unit chooses it the same way and refuses it with the same message.
    void unitChoice_data()
    {
        // storedOj is the part stored after the slash of the unit (blank means it is stored
        // without a slash). given is the --unit value, and found says whether the command should
        // accept it.
        QTest::addColumn<QString>("storedOj");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("found");
        for (const QString &command : {QStringLiteral("declarations"), QStringLiteral("generate")}) {
            const QByteArray c = command.toUtf8();
            // The rows pin down the matching. A unit stored as DIC/000, or with no suffix, is
            // found by the bare DIC. DIC/001 must be named with its suffix, and a different DIC is
            // never found. For example, stored SK2020123456/001 with given SK2020123456 is
            // refused.
            QTest::newRow(c + " 000 by DIC") << "000"
                                             << "SK2020123456" << command << true;
            QTest::newRow(c + " 000 by DIC/000") << "000"
                                                 << "SK2020123456/000" << command << true;
            QTest::newRow(c + " blank by DIC") << " "
                                               << "SK2020123456" << command << true;
            QTest::newRow(c + " 001 by DIC") << "001"
                                             << "SK2020123456" << command << false;
            QTest::newRow(c + " 001 by DIC/001") << "001"
                                                 << "SK2020123456/001" << command << true;
            QTest::newRow(c + " other DIC") << "000"
                                            << "SK1" << command << false;
        }
    }
    void unitChoice()
    {
        QFETCH(QString, storedOj);
        QFETCH(QString, given);
        QFETCH(QString, command);
        QFETCH(bool, found);
        TestDataRoot root;
        // A blank or spaces-only storedOj stores the bare DIC; otherwise a slash and the suffix
        // are appended. For example, "001" gives SK2020123456/001.
        const QString stored =
            QStringLiteral("SK2020123456") + (storedOj.trimmed().isEmpty() ? QString() : u'/' + storedOj);
        // An empty returned string means the unit was assigned.
        QCOMPARE(CliAddAssignedUnit(root.path(), stored, {QStringLiteral("--simplified-arrival")}), QString());
        // Fills in the account's compiler contact before any command on the unit runs; this run
        // must succeed.
        const CliRun compiler =
            RunCli(root.path(),
                   asUser({QStringLiteral("user"), QStringLiteral("edit"), QStringLiteral("kolvexana"),
                           QStringLiteral("--compiler"), QStringLiteral("Jana Nová"), QStringLiteral("--address"),
                           QStringLiteral("Hlavná 1, Nitra"), QStringLiteral("--phone"), QStringLiteral("037 111"),
                           QStringLiteral("--email"), QStringLiteral("jana@example.sk")}),
                   password);
        QVERIFY2(compiler.exit == 0, qPrintable(compiler.err));
        // Only a unit that should be found gets an item, a 2025-03 dispatch. This gives
        // declarations a row to list and generate something to write.
        if (found) {
            const CliRun added =
                RunCli(root.path(),
                       asUser({QStringLiteral("add-item"), QStringLiteral("--unit"), given, QStringLiteral("--flow"),
                               QStringLiteral("O"), QStringLiteral("--period"), QStringLiteral("2025-03"),
                               QStringLiteral("kod=84713000"), QStringLiteral("suma=1200"), QStringLiteral("sturc=DE"),
                               QStringLiteral("hmotnost=4"), QStringLiteral("mnozstvo=2"), QStringLiteral("doprava=3"),
                               QStringLiteral("stpov=CN"), QStringLiteral("obchod1=1"), QStringLiteral("obchod2=1"),
                               QStringLiteral("dodpodm=EXW"), QStringLiteral("partnerid=ATU13585627")}),
                       password);
            QVERIFY2(added.exit == 0, qPrintable(added.err));
        }

        // generate also requires --out.
        QStringList args = {command, QStringLiteral("--unit"), given};
        if (command == QLatin1String("generate"))
            args << QStringLiteral("--out") << root.path() + QStringLiteral("out.xml");
        const CliRun r = RunCli(root.path(), asUser(args), password);
        if (found) {
            QVERIFY2(r.exit == 0, qPrintable(r.err));
            // Each command is checked by the start of its output: generate by "message=", and
            // declarations by the flow and period of the added item.
            QVERIFY(r.out.startsWith(command == QLatin1String("generate") ? QStringLiteral("message=")
                                                                          : QStringLiteral("flow=O\tperiod=2025-03")));
        } else {
            // A refused unit gives exit 1 and the same message for both commands, quoting the
            // --unit value exactly as given.
            QCOMPARE(r.exit, 1);
            QCOMPARE(r.err,
                     QStringLiteral("Používateľ Kolvexana nemá priradenú spravodajskú jednotku %1\n").arg(given));
        }
    }

    // Wrong arguments print the command's usage on standard error and exit 2, before anything is opened.
    // With [SETTINGS] LANG=ENU in kolvexana.ini the messages on standard error are English.
    void englishMessages_data()
    {
        // lang is written to the ini's LANG key; message is the text expected on standard error
        // for an unknown user.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        // Both "ENU" and "en" select English, while "SK" keeps Slovak messages.
        QTest::newRow("ENU") << "ENU"
                             << "User nobody does not exist";
        QTest::newRow("en") << "en"
                            << "User nobody does not exist";
        QTest::newRow("SK") << "SK"
                            << "Používateľ nobody neexistuje";
    }
    void englishMessages()
    {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        TestDataRoot root;
        // The ini file lives in its own temporary directory and is found through KOLVEX_INI. The
        // variable is removed right after the run, so later tests use the default settings.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kolvexana.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[SETTINGS]\nLANG=" + lang.toLatin1() + "\n");
        f.close();
        qputenv("KOLVEX_INI", QFile::encodeName(ini));
        // An unknown user makes whoami fail with exit 1. Only the language of the message is
        // checked; contains allows other text around it.
        const CliRun run = RunCli(
            root.path(), {QStringLiteral("--user"), QStringLiteral("nobody"), QStringLiteral("whoami")}, password);
        qunsetenv("KOLVEX_INI");
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    void wrongUsage_data()
    {
        // args follow the --user option that asUser adds; usage is the command's usage line
        // expected at the end of standard error.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        // Adds one data row with the given name.
        const auto row = [](const char *name, const QStringList &args, const QString &usage) {
            QTest::newRow(name) << args << usage;
        };
        const QString declarations = QStringLiteral("--user NAME declarations --unit DIC[/OJ]");
        const QString generate = QStringLiteral(
            "--user NAME generate --unit DIC[/OJ] [--from YYYY-MM] [--to YYYY-MM] --out FILE [--fold-small]");
        const QString report = QStringLiteral("delivery-report [--id N] --unit DIC[/OJ] [--portal-user NAME]");
        // Each row breaks one rule: a missing or repeated option, an option without a value, an
        // extra argument, a value outside its set, or options that exclude each other.
        row("declarations without unit", {QStringLiteral("declarations")}, declarations);
        row("declarations, unit without value", {QStringLiteral("declarations"), QStringLiteral("--unit")},
            declarations);
        row("declarations, extra argument",
            {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("x")},
            declarations);
        row("declarations, unit twice",
            {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("--unit"),
             QStringLiteral("SK2")},
            declarations);
        row("generate without out", {QStringLiteral("generate"), QStringLiteral("--unit"), QStringLiteral("SK1")},
            generate);
        // Month 13 is outside 01 to 12, so the --from value is refused even though every required
        // option is present.
        row("generate, wrong month",
            {QStringLiteral("generate"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("--out"),
             QStringLiteral("f"), QStringLiteral("--from"), QStringLiteral("2025-13")},
            generate);
        row("add-item, wrong flow",
            {QStringLiteral("add-item"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("--flow"),
             QStringLiteral("X"), QStringLiteral("--period"), QStringLiteral("2025-03")},
            QStringLiteral("--user NAME add-item --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes] "
                           "FIELD=VALUE..."));
        row("send without file", {QStringLiteral("send"), QStringLiteral("--unit"), QStringLiteral("SK1")},
            QStringLiteral("send FILE --unit DIC[/OJ] [--portal-user NAME] [--yes]"));
        // An --id of 0 is refused as wrong usage.
        row("delivery-report, id 0",
            {QStringLiteral("delivery-report"), QStringLiteral("--id"), QStringLiteral("0"), QStringLiteral("--unit"),
             QStringLiteral("SK1")},
            report);
        row("whoami, extra argument", {QStringLiteral("whoami"), QStringLiteral("x")},
            QStringLiteral("--user NAME whoami"));
        row("users, unknown option", {QStringLiteral("users"), QStringLiteral("--all")},
            QStringLiteral("--user NAME users [--valid]"));
        // Usage lines without "--user NAME" (vat, tariff, send, rates, convert and others) belong
        // to commands that do not need a user. asUser still prepends --user, and the usage error
        // is expected regardless.
        row("vat, unknown option", {QStringLiteral("vat"), QStringLiteral("--uk")},
            QStringLiteral("vat [--brexit] [NUMBER...]"));
        row("tariff, no code", {QStringLiteral("tariff"), QStringLiteral("2025")},
            QStringLiteral("tariff YEAR CODE [MONTH]"));
        row("print, number twice",
            {QStringLiteral("print"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("--flow"),
             QStringLiteral("O"), QStringLiteral("--period"), QStringLiteral("2025-03"), QStringLiteral("--number"),
             QStringLiteral("1"), QStringLiteral("--number"), QStringLiteral("2"), QStringLiteral("--out"),
             QStringLiteral("f.pdf")},
            QStringLiteral("--user NAME print --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE.pdf "
                           "[--items]"));
        row("report, unknown mode",
            {QStringLiteral("report"), QStringLiteral("--unit"), QStringLiteral("SK1"), QStringLiteral("--flow"),
             QStringLiteral("P"), QStringLiteral("--from"), QStringLiteral("2025-01"), QStringLiteral("--to"),
             QStringLiteral("2025-03"), QStringLiteral("--mode"), QStringLiteral("all"), QStringLiteral("--out"),
             QStringLiteral("f.pdf")},
            QStringLiteral("--user NAME report --unit DIC[/OJ] --flow O|P --from YYYY-MM --to YYYY-MM "
                           "--mode items|codes|invoices|totals [--uncumulated] --out FILE.pdf"));
        row("tariff-search, year not a number",
            {QStringLiteral("tariff-search"), QStringLiteral("x"), QStringLiteral("kone")},
            QStringLiteral("tariff-search YEAR TEXT"));
        row("copy-declaration without target period",
            {QStringLiteral("copy-declaration"), QStringLiteral("--unit"), QStringLiteral("SK1"),
             QStringLiteral("--flow"), QStringLiteral("O"), QStringLiteral("--period"), QStringLiteral("2025-03"),
             QStringLiteral("--number"), QStringLiteral("1")},
            QStringLiteral("--user NAME copy-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                           "--to-period YYYY-MM [--to-number M] [--items FROM-TO] [--yes]"));
        // rates has one usage line covering its three forms joined by " | ", expected for any
        // wrong rates call.
        const QString rates = QStringLiteral(
            "rates download --daily [--store] | rates download --monthly --eur|--skk --from YYYY-MM-DD --to YYYY-MM-DD "
            "[--since-1999] [--store] | rates list --current|--monthly-skk|--monthly-eur [--date YYYY-MM-DD]");
        row("rates without what", {QStringLiteral("rates")}, rates);
        row("rates list, two tables",
            {QStringLiteral("rates"), QStringLiteral("list"), QStringLiteral("--current"),
             QStringLiteral("--monthly-eur")},
            rates);
        // --date belongs to rates list, so rates download refuses it.
        row("rates download, option of list",
            {QStringLiteral("rates"), QStringLiteral("download"), QStringLiteral("--daily"), QStringLiteral("--date"),
             QStringLiteral("2025-01-01")},
            rates);
        row("convert without currency",
            {QStringLiteral("convert"), QStringLiteral("--year"), QStringLiteral("2025"), QStringLiteral("--value"),
             QStringLiteral("10")},
            QStringLiteral("convert --year YYYY --value V --currency CODE [--date YYYY-MM-DD]"));
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        // The data root is an empty temporary directory, so there is no data to open.
        QTemporaryDir empty;
        const CliRun r = RunCli(empty.path(), asUser(args), password);
        QCOMPARE(r.exit, 2);
        // Nothing may appear on standard output. Standard error ends with "usage: ", the program
        // name, the usage line and a newline; endsWith allows an error line before it.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.endsWith(QStringLiteral("usage: kolvex-cli ") + usage + QLatin1Char('\n')), qPrintable(r.err));
    }
};

// A GUI-less main suffices because the tests only run the command line.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
