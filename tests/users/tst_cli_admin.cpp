// Setting up units, users and assignments from the command line with the windows' checks and messages, and
// working with what was set up.
#include "app/sqlvalue.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the command line as the initial administrator account. The third argument is the password
// given to the run, which is also how jana's runs below pass her password.
CliRun admin(const QString &root, const QStringList &args)
{
    return RunCli(root, QStringList{u"--user"_s, u"kolvexana"_s} + args, u"kolvexana"_s);
}

// Builds a unit-add command with a fixed dic and start date, and each row adds only the fields it
// needs.
QStringList unitArgs(const QStringList &extra)
{
    return QStringList{u"unit"_s, u"add"_s, u"--dic"_s, u"SK2020123457"_s, u"--valid-from"_s, u"2020-01-01"_s} + extra;
}

// A complete name and address, enough for a unit to pass the unit window's checks.
const QStringList Address = {u"--name"_s, u"Firma"_s, u"--street"_s,   u"Hlavná 1"_s,
                             u"--city"_s, u"Nitra"_s, u"--postcode"_s, u"94901"_s};

// Builds a user add for jana with a full name and start date but no priority or contact, so rows
// can leave out one field at a time.
QStringList userArgs(const QStringList &extra)
{
    return QStringList{u"user"_s,      u"add"_s,          u"jana"_s,      u"--full-name"_s,
                       u"Jana Nová"_s, u"--valid-from"_s, u"2020-01-01"_s} +
           extra;
}

// The compiler name, address, phone and email that the user window requires.
const QStringList Contact = {u"--compiler"_s, u"Jana Nová"_s, u"--address"_s, u"Hlavná 1, Nitra"_s,
                             u"--phone"_s,    u"037 111"_s,   u"--email"_s,   u"jana@firma.sk"_s};

// Returns the first column of the first row as a string, or "(none)" when the query fails or
// returns no rows, so such a comparison fails plainly.
QString scalar(TestDataRoot &root, const QString &sql)
{
    QSqlQuery q(root.dm().db());
    return q.exec(sql) && q.next() ? q.value(0).toString() : u"(none)"_s;
}

} // namespace

class TestCliAdmin : public QObject
{
    Q_OBJECT
private slots:
    // The checks of the unit and user windows, first failing one printed, nothing written.
    void refusals_data()
    {
        // Each row expects the message of the first check that fails, followed by exit code 1. In
        // the VAT row the program's keep-it question is printed with the answer No.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("unit without a name")
            << unitArgs({u"--street"_s, u"a"_s, u"--city"_s, u"b"_s, u"--postcode"_s, u"c"_s})
            << u"Názov spravodajskej jednotky musí byť vyplnený\n"_s;
        QTest::newRow("unit without a postcode")
            << unitArgs({u"--name"_s, u"a"_s, u"--street"_s, u"a"_s, u"--city"_s, u"b"_s})
            << u"PSČ musí byť vyplnené\n"_s;
        QTest::newRow("unit with a wrong VAT number")
            << QStringList{u"unit"_s, u"add"_s, u"--dic"_s, u"SK2020123456"_s} + Address
            << u"Chybné IČ pre DPH\nIČ pre DPH musí byť vo formáte SKOXXXXXXXXX, kde O=[1..9],X=[0..9]\na číselná "
               "časť musí byť deliteľná 11-imi bezo zvyšku\nPonechať ? -> Nie\n"_s;
        QTest::newRow("user without a priority") << userArgs(Contact) << u"Priorita používateľa musí byť vyplnená\n"_s;
        QTest::newRow("user without a compiler")
            << userArgs({u"--priority"_s, u"2"_s}) << u"Meno zostaviteľa hlásenia musí byť vyplnené\n"_s;
        QTest::newRow("representative without a name")
            << userArgs(QStringList{u"--priority"_s, u"2"_s, u"--representative-dic"_s, u"SK2020123457"_s} + Contact)
            << u"Názov zástupcu musí byť vyplnený\n"_s;
        QTest::newRow("start left empty")
            << QStringList{u"user"_s, u"add"_s, u"jana"_s, u"--priority"_s, u"3"_s, u"--valid-from"_s, u""_s} + Contact
            << u"Dátum začiatku platnosti musí byť vyplnený\n"_s;
    }
    // A refusal must write nothing: no unit row and no user named jana.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        TestDataRoot root;
        const CliRun r = admin(root.path(), args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.exit, 1);
        QCOMPARE(scalar(root, u"SELECT COUNT(*) FROM subjekt"_s), u"0"_s);
        QCOMPARE(scalar(root, u"SELECT COUNT(*) FROM uzivatel WHERE meno='jana'"_s), u"0"_s);
    }

    // A unit, a user and his assignment set up from nothing; the user then adds an item to the unit.
    void setUpFromNothing()
    {
        TestDataRoot root;
        // The no-arrival and portal-user options are stored on the unit, and one concatenated
        // column pins them in a single comparison.
        CliRun r = admin(root.path(), unitArgs(Address + QStringList{u"--no-arrival"_s, u"--portal-user"_s, u"web"_s}));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, u"id=1\tdic=SK2020123457\toj=\n"_s);
        QCOMPARE(scalar(root, u"SELECT oj||zjedno||zjednp||webmeno FROM subjekt"_s), u" 02web"_s);
        // A second unit with the same dic and an overlapping validity period is refused.
        r = admin(root.path(), unitArgs(Address));
        QCOMPARE(r.err, u"Spravodajská jednotka so zadaným IČD a prekrývajúcou sa dobou platnosti už existuje\n"_s);

        // The new password comes from an environment variable. It is removed right after the run
        // so that later runs do not see it.
        qputenv("KOLVEX_NEW_PASSWORD", "tajne heslo");
        r = admin(root.path(), userArgs(QStringList{u"--priority"_s, u"2"_s} + Contact));
        qunsetenv("KOLVEX_NEW_PASSWORD");
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, u"id=2\tuser=jana\n"_s);
        // The stored heslo must not contain the plain password.
        QVERIFY(!scalar(root, u"SELECT heslo FROM uzivatel WHERE meno='jana'"_s).contains(u"tajne"_s));

        // With the right password jana still fails with exit 1, because she has no assigned unit.
        const CliRun jana = RunCli(root.path(), DispatchItemArgs(u"2025-03"_s, u"ATU13585627"_s), u"tajne heslo"_s);
        QCOMPARE(jana.exit, 1); // not yet assigned

        const QStringList assign = {u"assign"_s,       u"--user"_s,       u"jana"_s,      u"--unit"_s,
                                    u"SK2020123457"_s, u"--valid-from"_s, u"2020-01-01"_s};
        QCOMPARE(admin(root.path(), assign).out, u"id=1\n"_s);
        // Repeating the same assignment is refused because the validity periods would overlap.
        r = admin(root.path(), assign);
        QCOMPARE(r.err, u"Rovnaké priradenie s prekrývajúcou sa dobou platnosti už existuje\n"_s);
        r = admin(root.path(), {u"reassign"_s, u"--user"_s, u"jana"_s, u"--unit"_s, u"SK2020123457"_s,
                                u"--valid-from"_s, u"2021-01-01"_s});
        // Reassigning keeps the same row id 1, moves the start to 2021-01-01 and leaves the end
        // date null, as the query below confirms.
        QCOMPARE(r.out, u"id=1\n"_s);
        {
            QSqlQuery q(root.dm().db());
            QVERIFY(q.exec(u"SELECT platnostod,platnostdo FROM uzivatelvsubjekt"_s) && q.next());
            QCOMPARE(dateFromSql(q.value(0)), QDate(2021, 1, 1));
            QVERIFY(q.value(1).isNull());
        }
        // Only now may the unit become the user's default one.
        r = admin(root.path(), {u"user"_s, u"edit"_s, u"jana"_s, u"--default-unit"_s, u"SK2020123457"_s});
        // The edit then stores the unit's id 1 as jana's default unit.
        QCOMPARE(r.out, u"id=2\tuser=jana\n"_s);
        QCOMPARE(scalar(root, u"SELECT idsubjekt FROM uzivatel WHERE meno='jana'"_s), u"1"_s);

        QStringList item = DispatchItemArgs(u"2025-03"_s, u"ATU13585627"_s);
        // DispatchItemArgs targets SK2020123456, so the dic is replaced to aim the item at the
        // unit set up here.
        item.replace(item.indexOf(u"SK2020123456"_s), u"SK2020123457"_s);
        const QStringList asJana = QStringList{u"--user"_s, u"jana"_s} + item;
        r = RunCli(root.path(), asJana, u"tajne heslo"_s);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, u"number=1\titem=1\n"_s);
        // The unit has no arrival obligation; a Odosielateľ sets up nothing.
        QStringList arrival = asJana;
        // These replacements turn the dispatch item's arguments into an arrival item, which the
        // unit has no obligation for.
        arrival.replace(arrival.indexOf(u"O"_s), u"P"_s);
        arrival.replace(arrival.indexOf(u"partnerid=ATU13585627"_s), u"stodosl=DE"_s);
        arrival.removeAll(u"sturc=DE"_s);
        QVERIFY(RunCli(root.path(), arrival, u"tajne heslo"_s)
                    .err.startsWith(u"Spravodajská jednotka nemá na danom toku spravodajskú povinnosť."_s));
        r = RunCli(root.path(), {u"--user"_s, u"jana"_s, u"unit"_s, u"delete"_s, u"--dic"_s, u"SK2020123457"_s},
                   u"tajne heslo"_s);
        // Deleting a unit is refused for jana's priority of 2.
        QCOMPARE(r.err, u"Na túto funkciu nemáte potrebnú prioritu\n"_s);

        // A new VAT number takes the unit's declarations with it.
        r = admin(root.path(),
                  {u"unit"_s, u"edit"_s, u"--dic"_s, u"SK2020123457"_s, u"--new-dic"_s, u"SK1111111111"_s});
        QCOMPARE(r.out, u"id=1\tdic=SK1111111111\toj=\n"_s);
        // The declaration jana added now carries the new dic.
        QCOMPARE(scalar(root, u"SELECT DISTINCT subjekt FROM hlasenie"_s), u"SK1111111111"_s);
        QCOMPARE(scalar(root, u"SELECT nazov||zjednp FROM subjekt"_s), u"Firma2"_s);

        // Removing: the assignment after the question, the initial user never, the unit with its declarations.
        const QStringList unassign = {u"unassign"_s, u"--user"_s, u"jana"_s, u"--unit"_s, u"SK1111111111"_s};
        // Without --yes the confirmation is answered No and nothing is removed.
        QCOMPARE(admin(root.path(), unassign).err, u"Chcete naozaj zmazať dané priradenie ? -> Nie\n"_s);
        QCOMPARE(admin(root.path(), QStringList(unassign) << u"--yes"_s).out, u"id=1\n"_s);
        // The initial account cannot be deleted even with --yes.
        r = admin(root.path(), {u"user"_s, u"delete"_s, u"kolvexana"_s, u"--yes"_s});
        QCOMPARE(r.exit, 1);
        QVERIFY2(r.err.endsWith(u"Používateľa Kolvexana nemožno vymazať\n"_s), qPrintable(r.err));
        QCOMPARE(admin(root.path(), {u"user"_s, u"delete"_s, u"jana"_s, u"--yes"_s}).exit, 0);
        QCOMPARE(admin(root.path(), {u"unit"_s, u"delete"_s, u"--dic"_s, u"SK1111111111"_s, u"--yes"_s}).exit, 0);
        // The three counts are concatenated: no declarations, no units and one remaining user, the
        // initial account.
        QCOMPARE(scalar(root, u"SELECT COUNT(*) FROM hlasenie"_s) + scalar(root, u"SELECT COUNT(*) FROM subjekt"_s) +
                     scalar(root, u"SELECT COUNT(*) FROM uzivatel"_s),
                 u"001"_s);
    }
};

// Runs the tests without a GUI application, and the moc include is needed for the Q_OBJECT class
// in this source file.
QTEST_GUILESS_MAIN(TestCliAdmin)
#include "tst_cli_admin.moc"
