// The command line's copy-declaration, set-invoice, invoice-search, turnover and thresholds.
#include "item_rows.h"

#include <QTest>

using namespace itemrows;

namespace {

// The password is passed as RunCli's third argument on each run through cli below; it is the same
// string as the user name.
const QString kPassword = QStringLiteral("kolvexana");

// Puts "--user kolvexana" before the command's own arguments, so every command in this file except
// thresholds runs as that user.
CliRun cli(const TestDataRoot &root, const QStringList &args)
{
    return RunCli(root.path(), QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana")} + args, kPassword);
}

// Names declaration number 1 of flow O of unit SK2020123456 in the period, then appends the extra
// arguments; for example ("set-invoice", "2025-03", {"--items", "2-3", "FA-1"}) gives set-invoice
// --unit SK2020123456 --flow O --period 2025-03 --number 1 --items 2-3 FA-1.
QStringList declaration(const QString &command, const QString &period, const QStringList &more = {})
{
    return QStringList{command,
                       QStringLiteral("--unit"),
                       QStringLiteral("SK2020123456"),
                       QStringLiteral("--flow"),
                       QStringLiteral("O"),
                       QStringLiteral("--period"),
                       period,
                       QStringLiteral("--number"),
                       QStringLiteral("1")} +
           more;
}

} // namespace

class TestCliCopy : public QObject
{
    Q_OBJECT
private slots:
    // The steps share one data root, so each one depends on the rows that the earlier steps left.
    void commands()
    {
        TestDataRoot root;
        // An empty result means the unit was added and assigned. Any other text is the failure.
        QCOMPARE(
            CliAddAssignedUnit(root.path(), QStringLiteral("SK2020123456"), {QStringLiteral("--simplified-arrival")}),
            QString());
        // Items 1 to 3 of declaration 2025-03 number 1 are written directly with the values 100,
        // 200 and 300. Each has mass 10, quantity 2 and no invoice, from Row's defaults.
        for (int i = 1; i <= 3; ++i) {
            Row r;
            r.year = 2025;
            r.item = i;
            r.suma = 100 * i;
            add(root.dm(), r);
        }

        // Only items 2 and 3 take the invoice FA-1, so the command reports 2 items.
        CliRun r = cli(root, declaration(QStringLiteral("set-invoice"), QStringLiteral("2025-03"),
                                         {QStringLiteral("--items"), QStringLiteral("2-3"), QStringLiteral("FA-1")}));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("items=2\n"));

        // Copying only item 2 to 2025-04 creates number 1 there with one item. The search below
        // shows that the item keeps its value 200 and the invoice FA-1.
        r = cli(root, declaration(QStringLiteral("copy-declaration"), QStringLiteral("2025-03"),
                                  {QStringLiteral("--to-period"), QStringLiteral("2025-04"), QStringLiteral("--items"),
                                   QStringLiteral("2-2")}));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("number=1\titems=1\n"));
        // Without --to-number the second copy targets number 1 again, which now exists in 2025-04,
        // so it is refused with exit 1.
        r = cli(root, declaration(QStringLiteral("copy-declaration"), QStringLiteral("2025-03"),
                                  {QStringLiteral("--to-period"), QStringLiteral("2025-04")}));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Hlásenie so zadaným číslom už existuje\n"));
        // Number 0 is refused as an invalid number.
        r = cli(root, declaration(QStringLiteral("copy-declaration"), QStringLiteral("2025-03"),
                                  {QStringLiteral("--to-period"), QStringLiteral("2025-04"),
                                   QStringLiteral("--to-number"), QStringLiteral("0")}));
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, QStringLiteral("Chybné por. číslo\n"));

        // The search finds items 2 and 3 of March and the copied item 1 of April. The summary adds
        // them: 200+300+200 = 700, mass 3×10 = 30, quantity 3×2 = 6.
        r = cli(root, {QStringLiteral("invoice-search"), QStringLiteral("--unit"), QStringLiteral("SK2020123456"),
                       QStringLiteral("FA-1")});
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.out,
                 QStringLiteral("flow=O\tperiod=2025-03\tnumber=1\titem=2\tsource_item=0\tcumulated=no\tvalue=200\t"
                                "mass=10\tquantity=2\n"
                                "flow=O\tperiod=2025-03\tnumber=1\titem=3\tsource_item=0\tcumulated=no\tvalue=300\t"
                                "mass=10\tquantity=2\n"
                                "flow=O\tperiod=2025-04\tnumber=1\titem=1\tsource_item=0\tcumulated=no\tvalue=200\t"
                                "mass=10\tquantity=2\n"
                                "items=3\tcumulated_items=0\tvalue=700\tcurrency=EUR\tmass=30\tquantity=6\n"));

        // the invoice cleared in the copy
        r = cli(root, declaration(QStringLiteral("set-invoice"), QStringLiteral("2025-04"), {QString()}));
        // With no --items, the empty invoice was set on the copy's single item.
        QCOMPARE(r.out, QStringLiteral("items=1\n"));
        // After the copy's invoice was cleared, nothing from 2025-04 on carries FA-1. Every total
        // is 0 and the currency is empty.
        r = cli(root, {QStringLiteral("turnover"), QStringLiteral("--unit"), QStringLiteral("SK2020123456"),
                       QStringLiteral("--flow"), QStringLiteral("O"), QStringLiteral("--from"),
                       QStringLiteral("2025-04"), QStringLiteral("--invoice"), QStringLiteral("FA-1")});
        QCOMPARE(r.out, QStringLiteral("items=0\tvalue=0\tmass=0\tquantity=0\titems_entered=0\tvalue_entered=0\t"
                                       "mass_entered=0\tquantity_entered=0\tcurrency=\n"));
        // Without an invoice filter the count covers all four items: 100+200+300+200 = 800, mass
        // 4×10 = 40, quantity 4×2 = 8. The entered figures are the same.
        r = cli(root,
                {QStringLiteral("turnover"), QStringLiteral("--unit"), QStringLiteral("SK2020123456"),
                 QStringLiteral("--flow"), QStringLiteral("O"), QStringLiteral("--to"), QStringLiteral("2025-12")});
        QCOMPARE(r.out, QStringLiteral("items=4\tvalue=800\tmass=40\tquantity=8\titems_entered=4\tvalue_entered=800\t"
                                       "mass_entered=40\tquantity_entered=8\tcurrency=EUR\n"));

        // The thresholds are read from the table prah of the cis database, which is emptied first
        // so that only the two rows below are listed.
        QSqlQuery q(root.dm().cis());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM prah")));
        // Two rows: 5000 with euro 0 for 2008 and zjedn 0, then 200 with euro 1 for 2012 and zjedn
        // 1.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO prah(prah,euro,rok,zjedn) VALUES(5000,0,2008,0),(200,1,2012,1)")));
        // Each row is listed: euro 0 is shown as SKK and euro 1 as EUR, the limit has three
        // decimals, and zjedn 1 is shown as simplified=yes.
        r = RunCli(root.path(), {QStringLiteral("thresholds")});
        QCOMPARE(r.out, QStringLiteral("year=2008\tcurrency=SKK\tlimit=5000.000\tsimplified=no\n"
                                       "year=2012\tcurrency=EUR\tlimit=200.000\tsimplified=yes\n"));
        // For the year 2030 the single line takes the 2012 row's currency and limit but reports
        // simplified=no.
        r = RunCli(root.path(), {QStringLiteral("thresholds"), QStringLiteral("2030")});
        QCOMPARE(r.out, QStringLiteral("year=2030\tcurrency=EUR\tlimit=200.000\tsimplified=no\n"));

        // wrong usage
        QCOMPARE(cli(root, {QStringLiteral("invoice-search"), QStringLiteral("FA-1")}).exit, 2);
        // Both usage errors give exit 2. The invoice-search above lacks --unit, and this
        // copy-declaration lacks --to-period.
        QCOMPARE(cli(root, declaration(QStringLiteral("copy-declaration"), QStringLiteral("2025-03"))).exit, 2);
        // A year that is not a number is also a usage error.
        QCOMPARE(RunCli(root.path(), {QStringLiteral("thresholds"), QStringLiteral("x")}).exit, 2);
    }
};

// The test object runs without a GUI application.
QTEST_GUILESS_MAIN(TestCliCopy)
#include "tst_cli_copy.moc"
