// The command line's declarations and add-item on the shipped code lists and tariff.
#include "testsupport.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

namespace {

struct Run
{
    int exit = -1;
    QString out;
    QString err;
};

Run cli(const QString &root, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLVEX_PASSWORD"), QStringLiteral("kolvexana"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"),
            QStringList{QStringLiteral("--data-root"), root, QStringLiteral("--user"), QStringLiteral("kolvexana")} +
                args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A complete dispatch item of March 2025 with the given partner number.
QStringList addItem(const QString &partner, const QStringList &extra = {})
{
    return DispatchItemArgs(QStringLiteral("2025-03"), partner, extra);
}

} // namespace

class TestCliDeclarations : public QObject
{
    Q_OBJECT
private slots:
    void addAndList()
    {
        TestDataRoot root;
        QVERIFY(cli(root.path(), {QStringLiteral("whoami")}).exit == 0); // creates the initial user
        QCOMPARE(
            cli(root.path(), {QStringLiteral("unit"), QStringLiteral("add"), QStringLiteral("--dic"),
                              QStringLiteral("SK2020123456"), QStringLiteral("--name"), QStringLiteral("Alfa"),
                              QStringLiteral("--street"), QStringLiteral("Hlavná 1"), QStringLiteral("--city"),
                              QStringLiteral("Nitra"), QStringLiteral("--postcode"), QStringLiteral("94901"),
                              QStringLiteral("--valid-from"), QStringLiteral("2004-01-01"), QStringLiteral("--yes")})
                .exit,
            0);
        QCOMPARE(cli(root.path(), {QStringLiteral("assign"), QStringLiteral("--user"), QStringLiteral("kolvexana"),
                                   QStringLiteral("--unit"), QStringLiteral("SK2020123456"),
                                   QStringLiteral("--valid-from"), QStringLiteral("2004-01-01")})
                     .exit,
                 0);

        Run r = cli(root.path(), addItem(QStringLiteral("ATU13585627")));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("number=1\titem=1\n"));

        // A question is answered No unless --yes is given.
        const QStringList second =
            addItem(QStringLiteral("ATU13585628"), {QStringLiteral("--number"), QStringLiteral("1")});
        r = cli(root.path(), second);
        QCOMPARE(r.exit, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("Chybné IČD partnera, ponechať ?")), qPrintable(r.err));
        r = cli(root.path(), second + QStringList{QStringLiteral("--yes")});
        QCOMPARE(r.out, QStringLiteral("number=1\titem=2\n"));

        // The first failing check is printed.
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("sturc=QY")}));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Členský štát určenia môže byť QY, len ak je kód tovaru 99500000\n"));
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("--number"), QStringLiteral("9")}));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Hlásenie č. 9 za obdobie 3/2025 neexistuje\n"));

        r = cli(root.path(),
                {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK2020123456")});
        QCOMPARE(r.exit, 0);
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
        for (const auto &[field, error] : refused) {
            r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QString::fromUtf8(field)}));
            QVERIFY2(r.exit == 1, field);
            QCOMPARE(r.err, QString::fromUtf8(error));
        }
        r = cli(root.path(), addItem(QStringLiteral("ATU13585627"), {QStringLiteral("--number"), QStringLiteral("1"),
                                                                     QStringLiteral("opis=a\x01"
                                                                                    "b\x1F"
                                                                                    "c")}));
        QCOMPARE(r.out, QStringLiteral("number=1\titem=3\n"));
        QSqlQuery opis(root.dm().db());
        QVERIFY(opis.exec(QStringLiteral("SELECT opis FROM hlasenie WHERE polozka=3")) && opis.next());
        QCOMPARE(opis.value(0).toString(), QStringLiteral("abc"));
        opis.finish(); // a reader left open would keep the next command from writing

        // A sent declaration takes no new items.
        QCOMPARE(cli(root.path(), {QStringLiteral("mark-sent"), QStringLiteral("--unit"),
                                   QStringLiteral("SK2020123456"), QStringLiteral("--flow"), QStringLiteral("O"),
                                   QStringLiteral("--period"), QStringLiteral("2025-03"), QStringLiteral("--number"),
                                   QStringLiteral("1"), QStringLiteral("--yes")})
                     .exit,
                 0);
        r = cli(root.path(), second + QStringList{QStringLiteral("--yes")});
        QCOMPARE(r.exit, 1);
        QVERIFY(r.err.startsWith(QStringLiteral("Do hlásenia č. 1 nie je možné pridať položku")));

        // Wrong usage, and a unit the user does not work for.
        QCOMPARE(cli(root.path(), addItem(QStringLiteral("X"), {QStringLiteral("farba=modrá")})).exit, 2);
        QCOMPARE(
            cli(root.path(), {QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK1")}).exit,
            1);
    }
};

QTEST_GUILESS_MAIN(TestCliDeclarations)
#include "tst_cli_declarations.moc"
