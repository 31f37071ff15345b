// The command line's commands on declarations, end to end: a unit set up through the commands, items added,
// sent, corrected, deleted, reopened, nil and cancelling declarations, and what generate writes for them.
#include "testsupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// This unit is used in every command of the file. setUp adds it and assigns it to the user.
const QString Unit = u"SK2020123456"_s;

// Runs as user kolvexana, with the same string given as RunCli's third argument.
CliRun cli(const QString &root, const QStringList &args)
{
    return RunCli(root, QStringList{u"--user"_s, u"kolvexana"_s} + args, u"kolvexana"_s);
}

// The options that name declaration N of dispatches in the period.
QStringList declaration(const QString &command, const QString &period, int number)
{
    // For example, ("mark-sent", "2025-03", 1) gives mark-sent --unit SK2020123456 --flow O
    // --period 2025-03 --number 1. Callers append further options with <<.
    return {
        command, u"--unit"_s, Unit, u"--flow"_s, u"O"_s, u"--period"_s, period, u"--number"_s, QString::number(number)};
}

// A data root whose initial user works for unit SK2020123456 (full obligation for both flows), all set up
// through the commands.
void setUp(TestDataRoot &root)
{
    // The user must exist before the unit add and assign commands below can name it.
    QCOMPARE(cli(root.path(), {u"whoami"_s}).exit, 0); // creates the initial user
    // --yes answers the question that unit add asks about this VAT number.
    CliRun r = cli(root.path(), {u"unit"_s, u"add"_s, u"--dic"_s, Unit, u"--name"_s, u"Alfa"_s, u"--street"_s,
                                 u"Hlavná 1"_s, u"--city"_s, u"Bratislava"_s, u"--postcode"_s, u"81101"_s,
                                 u"--valid-from"_s, u"2004-01-01"_s, u"--yes"_s});
    QCOMPARE(r.exit, 0); // the VAT number fails its check digit: kept after the question
    // Being the first assignment in a fresh root, it gets id 1.
    r = cli(root.path(),
            {u"assign"_s, u"--user"_s, u"kolvexana"_s, u"--unit"_s, Unit, u"--valid-from"_s, u"2004-01-01"_s});
    QCOMPARE(r.out, u"id=1\n"_s);
    // The compiler's data go into every message.
    r = cli(root.path(), {u"user"_s, u"edit"_s, u"kolvexana"_s, u"--compiler"_s, u"Ján Kolár"_s, u"--address"_s,
                          u"Hlavná 1"_s, u"--phone"_s, u"02 111"_s, u"--email"_s, u"jan@alfa.sk"_s});
    // The edit reports the user's id and name.
    QCOMPARE(r.out, u"id=1\tuser=kolvexana\n"_s);
}

// The item columns of the declaration's rows by item number: "polozka:stavpol:suma:sturc".
QStringList rows(TestDataRoot &root, int month)
{
    // The query filters only by month, so every declaration of that month is listed together,
    // ordered by item number alone.
    QSqlQuery q(root.dm().db());
    // The month is written into the SQL text by arg, not bound.
    q.exec(u"SELECT polozka,stavpol,suma,sturc FROM hlasenie WHERE nmesiac=%1 ORDER BY polozka"_s.arg(month));
    QStringList out;
    while (q.next())
        out << u"%1:%2:%3:%4"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString());
    return out;
}

// The functionCode and previousDeclarationId lines of the message generate writes for the period.
QString function(TestDataRoot &root, const QString &period)
{
    // generate writes the message for the single period into this file.
    const QString file = root.path() + u"out.xml"_s;
    const CliRun r =
        cli(root.path(), {u"generate"_s, u"--unit"_s, Unit, u"--from"_s, period, u"--to"_s, period, u"--out"_s, file});
    // On failure the error text is returned instead, so a failed comparison shows why generate
    // failed.
    if (r.exit != 0)
        return r.err;
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QString out;
    // Only lines that contain either tag are kept, trimmed and joined with nothing between them; a
    // correction gives
    // "<functionCode>M</functionCode><previousDeclarationId>1</previousDeclarationId>".
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.contains("functionCode") || line.contains("previousDeclarationId"))
            out += QString::fromUtf8(line.trimmed());
    return out;
}

} // namespace

class TestCliDeclarationCommands : public QObject
{
    Q_OBJECT
private slots:
    // --help COMMAND prints the usage of one command.
    void helpOfOneCommand()
    {
        TestDataRoot root;
        // Only that command's usage line is printed.
        CliRun r = RunCli(root.path(), {u"--help"_s, u"mark-sent"_s});
        QCOMPARE(r.out, u"usage: kolvex-cli --user NAME mark-sent --unit DIC[/OJ] --flow O|P --period YYYY-MM "
                        "--number N [--yes]\n"_s);
        // An unknown command name is a usage error with exit 2.
        r = RunCli(root.path(), {u"--help"_s, u"mark-unsent"_s});
        QCOMPARE(r.exit, 2);
        QCOMPARE(r.err, u"unknown command: mark-unsent\n"_s);
    }

    // One declaration is taken through sent, correction 1, correction 2 with a zeroed item, and
    // reopening. Each step relies on the state that the step before left.
    void correctionCycle()
    {
        TestDataRoot root;
        setUp(root);
        const QString p = u"2025-03"_s;
        // The first item creates declaration 1. The second, given --number 1, becomes its item 2.
        QCOMPARE(cli(root.path(), DispatchItemArgs(p, u"ATU13585627"_s)).out, u"number=1\titem=1\n"_s);
        QCOMPARE(cli(root.path(), DispatchItemArgs(p, u"ATU13585627"_s, {u"--number"_s, u"1"_s})).out,
                 u"number=1\titem=2\n"_s);

        // Marking as sent asks first.
        CliRun r = cli(root.path(), declaration(u"mark-sent"_s, p, 1));
        // Without --yes the question is printed with the answer "Nie", the command exits 1, and
        // the declaration stays unsent.
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, u"Označiť hlásenie ako odoslané ? -> Nie\n"_s);
        r = cli(root.path(), declaration(u"mark-sent"_s, p, 1) << u"--yes"_s);
        QCOMPARE(r.out, u"number=1\tcorrection=0\tstate=1\n"_s);

        // A sent declaration changes only with one of the two choices.
        const QStringList edit = declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"1"_s << u"suma=1500"_s;
        // Without --correct or --reopen the edit is refused. The error goes on to name the
        // choices, starting with --correct.
        r = cli(root.path(), edit);
        QCOMPARE(r.exit, 1);
        QVERIFY2(r.err.startsWith(u"Hlásenie už bolo odoslané\n--correct"_s), qPrintable(r.err));
        // Nothing changed: both items keep stavpol 1, suma 1200 and sturc DE (format
        // polozka:stavpol:suma:sturc).
        QCOMPARE(rows(root, 3), (QStringList{u"1:1:1200:DE"_s, u"2:1:1200:DE"_s}));

        // A corrective declaration: the edited item is marked, the declaration unsent with correction 1.
        r = cli(root.path(), QStringList(edit) << u"--correct"_s);
        // With --correct the edit goes through with no error.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, u"number=1\titem=1\tcorrection=1\tstate=0\n"_s);
        // Only the edited item gets stavpol 2 and the new value 1500. Item 2 keeps stavpol 1.
        QCOMPARE(rows(root, 3), (QStringList{u"1:2:1500:DE"_s, u"2:1:1200:DE"_s}));
        // The unsent correction is generated with function code M and previousDeclarationId 1.
        QCOMPARE(function(root, p),
                 u"<functionCode>M</functionCode><previousDeclarationId>1</previousDeclarationId>"_s);
        // A correction takes no further items.
        r = cli(root.path(), declaration(u"copy-item"_s, p, 1) << u"--item"_s << u"1"_s << u"--yes"_s);
        // Copying an item into a correction is refused even with --yes.
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, u"Do opravného hlásenia nie je možné kopírovať položky\n"_s);

        // Deleting a sent item in a further correction keeps it as a zeroed row.
        QCOMPARE(cli(root.path(), declaration(u"mark-sent"_s, p, 1) << u"--yes"_s).out,
                 u"number=1\tcorrection=1\tstate=1\n"_s);
        // Deleting in a correction also asks first. Without --yes it exits 1.
        r = cli(root.path(), declaration(u"delete-item"_s, p, 1) << u"--item"_s << u"2"_s << u"--correct"_s);
        QCOMPARE(r.exit, 1); // the question answered No
        QCOMPARE(r.err, u"Chcete naozaj zmazať položku hlásenia ? -> Nie\n"_s);
        r = cli(root.path(), declaration(u"delete-item"_s, p, 1)
                                 << u"--item"_s << u"2"_s << u"--correct"_s << u"--yes"_s);
        // The declaration had been sent at correction 1, so this change opens correction 2.
        QCOMPARE(r.out, u"number=1\titem=2\tcorrection=2\tstate=0\n"_s);
        // The deleted item stays as row 2 with stavpol 2, suma 0 and an empty sturc. Item 1 is
        // back at stavpol 1.
        QCOMPARE(rows(root, 3), (QStringList{u"1:1:1500:DE"_s, u"2:2:0:"_s}));
        {
            // The zeroed row keeps its kod, while opis and partnerid become NULL.
            QSqlQuery kept(root.dm().db());
            QVERIFY(kept.exec(u"SELECT kod,opis,partnerid FROM hlasenie WHERE polozka=2"_s) && kept.next());
            QCOMPARE(kept.value(0).toString(), u"84713000"_s);
            QVERIFY(kept.value(1).isNull() && kept.value(2).isNull());
        }

        // A sent correction reopened and closed unchanged returns to sent.
        QCOMPARE(cli(root.path(), declaration(u"mark-sent"_s, p, 1) << u"--yes"_s).out,
                 u"number=1\tcorrection=2\tstate=1\n"_s);
        // Reopening without changing any field leaves the state at 1 and correction 2. The error
        // text says no item was corrected.
        r = cli(root.path(), declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"1"_s << u"--reopen"_s);
        QCOMPARE(r.out, u"number=1\titem=1\tcorrection=2\tstate=1\n"_s);
        QVERIFY2(r.err.startsWith(u"Žiadna položka nebola opravená"_s), qPrintable(r.err));
        // Reopened and changed, it stays unsent under the same correction number.
        r = cli(root.path(), declaration(u"edit-item"_s, p, 1)
                                 << u"--item"_s << u"1"_s << u"--reopen"_s << u"sturc=AT"_s);
        // A changed field keeps the declaration unsent at correction 2, not 3.
        QCOMPARE(r.out, u"number=1\titem=1\tcorrection=2\tstate=0\n"_s);
        // The changed item 1 is marked 2 with sturc AT. The zeroed item 2 now shows stavpol 1.
        QCOMPARE(rows(root, 3), (QStringList{u"1:2:1500:AT"_s, u"2:1:0:"_s}));

        // Neither the number nor the month of a correction changes; a refused command changes nothing.
        QCOMPARE(cli(root.path(), declaration(u"mark-sent"_s, p, 1) << u"--yes"_s).exit, 0);
        // The correction is sent again first, so the renumber attempt meets a sent correction.
        r = cli(root.path(), declaration(u"renumber"_s, p, 1) << u"--to-number"_s << u"4"_s << u"--correct"_s);
        // Renumbering a correction is refused even with --correct.
        QCOMPARE(r.err, u"Opravnému hláseniu nie je možné zmeniť poradové číslo ani obdobie\n"_s);
        // The listing shows number 1 still in 2025-03 at correction 2. Its item count of 2
        // includes the zeroed row.
        QCOMPARE(cli(root.path(), {u"declarations"_s, u"--unit"_s, Unit}).out,
                 u"flow=O\tperiod=2025-03\tnumber=1\tkind=0\tstate=1\tcorrection=2\titems=2\n"_s);
    }

    // Commands on never-sent declarations. The table's cases run in order against the same root,
    // so later cases rely on the renumber and move of earlier ones.
    void unsentDeclaration()
    {
        TestDataRoot root;
        setUp(root);
        const QString p = u"2025-06"_s;
        // Without --number, the first item creates declaration 1 and the second creates
        // declaration 2.
        QCOMPARE(cli(root.path(), DispatchItemArgs(p, u"ATU13585627"_s)).exit, 0);
        QCOMPARE(cli(root.path(), DispatchItemArgs(p, u"ATU13585627"_s)).out, u"number=2\titem=1\n"_s);

        // Items of an unsent declaration change freely and stay unsent.
        CliRun r = cli(root.path(), declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"1"_s << u"suma=900"_s);
        // Editing an unsent declaration keeps correction 0 and state 0.
        QCOMPARE(r.out, u"number=1\titem=1\tcorrection=0\tstate=0\n"_s);
        r = cli(root.path(), declaration(u"copy-item"_s, p, 1) << u"--item"_s << u"1"_s << u"--yes"_s);
        // The copy is appended as item 2 of declaration 1.
        QCOMPARE(r.out, u"number=1\titem=2\tcorrection=0\tstate=0\n"_s);
        r = cli(root.path(), declaration(u"delete-item"_s, p, 1) << u"--item"_s << u"1"_s << u"--yes"_s);
        // The command reports the item it deleted, item 1.
        QCOMPARE(r.out, u"number=1\titem=1\tcorrection=0\tstate=0\n"_s);
        // The month holds both declarations. The row 1:…:1200 is declaration 2's item, and 2:…:900
        // is the copy in declaration 1, whose item keeps number 2 after item 1 is deleted.
        QCOMPARE(rows(root, 6), (QStringList{u"1:0:1200:DE"_s, u"2:0:900:DE"_s}));

        // Each case gives the arguments, the exit code and the exact stdout and stderr. For exit 2
        // the stderr is left empty and not compared.
        const struct
        {
            QStringList args;
            int exit;
            QString out;
            QString err;
        } cases[] = {
            {declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"7"_s << u"suma=1"_s,
             1,
             {},
             u"Položka č. 7 v hlásení č. 1 neexistuje\n"_s},
            {declaration(u"edit-item"_s, p, 3) << u"--item"_s << u"1"_s,
             1,
             {},
             u"Hlásenie č. 3 za obdobie 6/2025 neexistuje\n"_s},
            {declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"2"_s << u"sturc=XX"_s,
             1,
             {},
             u"Členský štát XX nie je v číselníku\n"_s},
            {declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"2"_s << u"farba=modrá"_s, 2, {}, {}},
            {declaration(u"edit-item"_s, p, 1) << u"--item"_s << u"2"_s << u"--correct"_s << u"--reopen"_s, 2, {}, {}},
            {declaration(u"renumber"_s, p, 1) << u"--to-number"_s << u"2"_s,
             1,
             {},
             u"Hlásenie s por. číslom 2 už v danom mesiaci existuje\n"_s},
            {declaration(u"renumber"_s, p, 1) << u"--to-number"_s << u"0"_s, 1, {}, u"Chybné poradové číslo\n"_s},
            {declaration(u"move"_s, p, 1) << u"--to-period"_s << u"2026-07"_s, 1, {}, u"Chybný mesiac\n"_s},
            {declaration(u"renumber"_s, p, 1) << u"--to-number"_s << u"5"_s,
             0,
             u"number=5\tcorrection=0\tstate=0\n"_s,
             {}},
            {declaration(u"move"_s, p, 5) << u"--to-period"_s << u"2025-07"_s,
             0,
             u"period=2025-07\tnumber=5\tcorrection=0\tstate=0\n"_s,
             {}},
            {declaration(u"copy-item"_s, u"2025-07"_s, 5) << u"--item"_s << u"2"_s << u"--yes"_s, 0,
             u"number=5\titem=3\tcorrection=0\tstate=0\n"_s, u"Chcete kopírovať položku č. 2 ? -> Áno\n"_s},
            {declaration(u"delete-declaration"_s, p, 2),
             1,
             {},
             u"Chcete naozaj zmazať aktuálne hlásenie ?\nTáto operácia spôsobí vymazanie hlásenia z databázy a je "
             "nevratná -> Nie\n"_s},
            {declaration(u"delete-declaration"_s, p, 2) << u"--yes"_s, 0, u"number=2\n"_s,
             u"Chcete naozaj zmazať aktuálne hlásenie ?\nTáto operácia spôsobí vymazanie hlásenia z databázy a je "
             "nevratná -> Áno\n"_s},
        };
        // A failed exit check prints the arguments and the stderr, so the failing case can be told
        // apart from the others.
        for (const auto &c : cases) {
            r = cli(root.path(), c.args);
            QVERIFY2(r.exit == c.exit, qPrintable(c.args.join(u' ') + u": "_s + r.err));
            QCOMPARE(r.out, c.out);
            // Usage errors print text that the table does not fix, so their stderr is skipped.
            if (c.exit != 2)
                QCOMPARE(r.err, c.err);
        }
        // Cumulation merges the two equal items only when its questions are answered.
        r = cli(root.path(), declaration(u"cumulate"_s, u"2025-07"_s, 5));
        // Without --yes the questions are answered No, so cumulation stops and the three items of
        // declaration 5 in 2025-07 become 2.
        QCOMPARE(r.out, u"number=5\titems=2\n"_s);
        QVERIFY2(r.err.endsWith(u" -> Nie\nKumulácia ukončená\n"_s), qPrintable(r.err));
        // With --yes the equal items are merged into one.
        QCOMPARE(cli(root.path(), declaration(u"cumulate"_s, u"2025-07"_s, 5) << u"--yes"_s).out,
                 u"number=5\titems=1\n"_s);
        // Only number 5 in 2025-07 is left. It was declaration 1 before the renumber and the move,
        // and declaration 2 was deleted.
        QCOMPARE(cli(root.path(), {u"declarations"_s, u"--unit"_s, Unit}).out,
                 u"flow=O\tperiod=2025-07\tnumber=5\tkind=0\tstate=0\tcorrection=0\titems=1\n"_s);
    }

    // Covers nil declarations and cancellation; generate writes function code N for a nil
    // declaration and D for a cancellation.
    void nilAndCancellation()
    {
        TestDataRoot root;
        setUp(root);
        // A nil declaration, then a second one only after the question, under the number asked for.
        const QStringList nil = {u"nil-declaration"_s, u"--unit"_s, Unit, u"--flow"_s, u"O"_s,
                                 u"--period"_s,        u"2025-04"_s};
        // The first nil declaration of the month takes number 1.
        QCOMPARE(cli(root.path(), nil).out, u"number=1\tcorrection=0\tstate=0\n"_s);
        // A second nil declaration in the same month asks first and is refused without --yes.
        CliRun r = cli(root.path(), nil);
        QCOMPARE(r.exit, 1);
        QCOMPARE(r.err, u"Hlásenie za daný mesiac už existuje.\nChcete naozaj zapísať nulové hlásenie ? -> Nie\n"_s);
        // With --yes, number 1 is still refused because it exists. The error text ends with that
        // reason after the question.
        r = cli(root.path(), QStringList(nil) << u"--number"_s << u"1"_s << u"--yes"_s);
        QVERIFY2(r.err.endsWith(u"Hlásenie s por. číslom 1 už v danom mesiaci existuje\n"_s), qPrintable(r.err));
        // Number 3 is accepted, leaving 2 unused.
        QCOMPARE(cli(root.path(), QStringList(nil) << u"--number"_s << u"3"_s << u"--yes"_s).out,
                 u"number=3\tcorrection=0\tstate=0\n"_s);
        // Each nil declaration gets function code N and no previousDeclarationId, so the two tags
        // follow each other.
        QCOMPARE(function(root, u"2025-04"_s), u"<functionCode>N</functionCode><functionCode>N</functionCode>"_s);

        // Only a sent declaration (or a correction) is cancelled.
        const QString p = u"2025-05"_s;
        // A new declaration 1 in 2025-05 for the cancellation steps.
        QCOMPARE(cli(root.path(), DispatchItemArgs(p, u"ATU13585627"_s)).exit, 0);
        // Cancelling is refused while the declaration is unsent, even with --yes.
        r = cli(root.path(), declaration(u"cancel-declaration"_s, p, 1) << u"--yes"_s);
        QCOMPARE(r.exit, 1);
        QVERIFY2(r.err.endsWith(u"Hlásenie ešte nebolo odoslané a nie je možné ho zrušiť.\nAk chcete vymazať "
                                "hlásenie z databázy, použite tlačidlo Zmazať\n"_s),
                 qPrintable(r.err));
        QCOMPARE(cli(root.path(), declaration(u"mark-sent"_s, p, 1) << u"--yes"_s).exit, 0);
        r = cli(root.path(), declaration(u"cancel-declaration"_s, p, 1) << u"--yes"_s);
        // Cancelling a sent declaration opens correction 1 and leaves it unsent.
        QCOMPARE(r.out, u"number=1\tcorrection=1\tstate=0\n"_s);
        // The cancellation is generated with function code D and previousDeclarationId 1.
        QCOMPARE(function(root, p),
                 u"<functionCode>D</functionCode><previousDeclarationId>1</previousDeclarationId>"_s);
        // A second cancellation is refused.
        r = cli(root.path(), declaration(u"cancel-declaration"_s, p, 1) << u"--yes"_s);
        QVERIFY2(r.err.endsWith(u"Hlásenie už bolo zrušené\n"_s), qPrintable(r.err));
        // A cancellation is neither corrected nor cumulated.
        r = cli(root.path(), declaration(u"renumber"_s, p, 1) << u"--to-number"_s << u"2"_s);
        // Renumbering a cancellation is refused as a correction.
        QCOMPARE(r.err, u"Zrušené hlásenie nie je možné opraviť\n"_s);
        r = cli(root.path(), declaration(u"cumulate"_s, p, 1) << u"--yes"_s);
        // Cumulation refuses it with the message for a declaration that was already sent.
        QCOMPARE(r.err, u"Hlásenie, ktoré už bolo odoslané, nie je možné kumulovať\n"_s);
    }
};

// The test object runs without a GUI application.
QTEST_GUILESS_MAIN(TestCliDeclarationCommands)
#include "tst_cli_declaration_commands.moc"
