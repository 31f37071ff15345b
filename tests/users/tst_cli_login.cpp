/*
 * Runs the kolvex-cli program through RunCli on a fresh TestDataRoot and checks its exit code and
 * its exact stdout and stderr text for whoami, passwd, unit edit and argument errors. Every call
 * logs in again with --user and the password it is given, so the steps depend on each other. The
 * password set by passwd is the one later calls must pass, and the unit assigned before passwd
 * shows up in whoami only after that. Exit 1 marks a refused login or refused input, and exit 2
 * marks a usage error.
 */
#include "testsupport.h"

#include <QProcess>
#include <QTest>

namespace {
// Forwards to RunCli with the same arguments; input is the program's standard input, which passwd
// reads line by line.
CliRun cli(const QString &root, const QStringList &args, const QString &password, const QByteArray &input = {})
{
    return RunCli(root, args, password, input);
}
} // namespace

class TestCliLogin : public QObject
{
    Q_OBJECT
private slots:
    // The command line logs in by the login window's rules and never echoes a password.
    void whoamiAndPasswd()
    {
        TestDataRoot root;
        const QStringList as = {QStringLiteral("--user"), QStringLiteral("kolvexana")};
        // On a fresh root the name kolvexana with the password kolvexana logs in as the initial
        // user. A wrong password gives exit 1, one line on stderr and nothing on stdout.
        CliRun r = cli(root.path(), as + QStringList{QStringLiteral("whoami")}, QStringLiteral("zle"));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Nesprávne heslo pre používateľa kolvexana\n"));
        QVERIFY(r.out.isEmpty());

        r = cli(root.path(), as + QStringList{QStringLiteral("whoami")}, QStringLiteral("kolvexana"));
        QCOMPARE(r.exit, 0);
        // whoami prints one line of tab-separated key=value fields; unit= is empty because no unit
        // is assigned yet.
        QCOMPARE(r.out, QStringLiteral("user=kolvexana\tname=Kolvexana\tpriority=1\tunit=\n"));

        // An empty returned string means the assignment was added.
        QCOMPARE(CliAddAssignedUnit(root.path(), QStringLiteral("SK1111111111/03"), {}, QStringLiteral("2020-01-01")),
                 QString());
        r = cli(root.path(), as + QStringList{QStringLiteral("passwd")}, QStringLiteral("kolvexana"),
                "kolvexana\nnov\xc3\xa9 heslo\n");
        QCOMPARE(r.exit, 0);
        // The new password contains "heslo", so this checks that neither stream echoes any
        // password text.
        QVERIFY(!r.out.contains(QStringLiteral("heslo")) && !r.err.contains(QStringLiteral("heslo")));

        // A password longer than 30 characters is refused; bcrypt would read only its first 72 bytes.
        const QByteArray tooLong = QByteArray(72, 'a') + "123456789";
        r = cli(root.path(), as + QStringList{QStringLiteral("passwd")}, QStringLiteral("nové heslo"),
                "nov\xc3\xa9 heslo\n" + tooLong + "\n");
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Heslo môže mať najviac 30 znakov\n"));
        // This password shares its first 72 bytes with tooLong; exit 1 shows the refused password
        // was never stored.
        r = cli(root.path(), as + QStringList{QStringLiteral("whoami")},
                QString::fromLatin1(QByteArray(72, 'a') + "987654321"));
        QCOMPARE(r.exit, 1);

        // After the refused change, the previous new password still logs in and the unit assigned
        // earlier now appears.
        r = cli(root.path(), as + QStringList{QStringLiteral("whoami")}, QStringLiteral("nové heslo"));
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.out, QStringLiteral("user=kolvexana\tname=Kolvexana\tpriority=1\tunit=SK1111111111/03\n"));

        // A wrong old password on stdin gets the same message as a wrong login password.
        r = cli(root.path(), as + QStringList{QStringLiteral("passwd")}, QStringLiteral("nové heslo"), "zle\nx\n");
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Nesprávne heslo pre používateľa kolvexana\n"));

        // A unit without an organisational unit is shown without a trailing blank.
        r = cli(root.path(),
                as + QStringList{QStringLiteral("unit"), QStringLiteral("edit"), QStringLiteral("--dic"),
                                 QStringLiteral("SK1111111111"), QStringLiteral("--oj"), QStringLiteral("03"),
                                 QStringLiteral("--new-oj"), QString()},
                QStringLiteral("nové heslo"));
        QCOMPARE(r.err, QString());
        r = cli(root.path(), as + QStringList{QStringLiteral("whoami")}, QStringLiteral("nové heslo"));
        // After the oj is cleared, the unit is shown as the dic alone, where before it was dic/oj.
        QCOMPARE(r.out, QStringLiteral("user=kolvexana\tname=Kolvexana\tpriority=1\tunit=SK1111111111\n"));

        // Wrong arguments print the usage.
        for (const QString &command : {QStringLiteral("whoami"), QStringLiteral("declarations")}) {
            // An unknown option gives exit 2 and the usage text on stderr for each listed command.
            r = cli(root.path(), as + QStringList{command, QStringLiteral("--bogus")}, QStringLiteral("nové heslo"));
            QCOMPARE(r.exit, 2);
            QVERIFY2(r.err.contains(QStringLiteral("usage: kolvex-cli ")), qPrintable(command));
        }

        // An unknown name is refused with exit 1 before any password matters, so an empty password
        // is enough here.
        r = cli(root.path(), {QStringLiteral("--user"), QStringLiteral("nikto"), QStringLiteral("whoami")}, {});
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Používateľ nikto neexistuje alebo nie je platný\n"));
    }
};

QTEST_GUILESS_MAIN(TestCliLogin)
#include "tst_cli_login.moc"
