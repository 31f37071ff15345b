// Reading declarations from workbooks, text and XML files, their checks and their insertion.
#include "../declarations/decl_fixture.h"

#include "declarations/item_store.h"
#include "import/import_check.h"
#include "import/import_numbers.h"
#include "import/import_reader.h"
#include "import/import_window.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace declfixture;

namespace {

// Builds the absolute path of a test data file by appending name to the data directory under the
// source tree. KOLVEX_TEST_SOURCE_DIR is joined to "/import/data/" by string literal
// concatenation, so it must expand to a string literal.
QString fixture(const QString &name)
{
    return QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/import/data/") + name;
}

// Turns each Problem into its display line through ImportProblemLine and keeps their order, so a
// whole report compares as one string list. An empty Problems gives an empty list.
QStringList lines(const Problems &problems)
{
    QStringList out;
    for (const Problem &p : problems)
        out << ImportProblemLine(p);
    return out;
}

// Renders a declaration header as flow, month/year, number and kind, with the year as the sheet
// holds it. For example, a dispatch of March read with year 25, number 1 and kind 0 gives "O 3/25
// #1 kind 0".
QString describe(const TSheet &s)
{
    return QStringLiteral("%1 %2/%3 #%4 kind %5")
        .arg(s.typ_hlasenia)
        .arg(s.mesiac)
        .arg(s.rok)
        .arg(s.por_cislo)
        .arg(s.druh_hlasenia);
}

// The fields of an item as read: code, value, partner state of the flow, mass, quantity, nature, partner.
QString describe(const TPolozka &p, const QString &flow)
{
    // The state column depends on the flow: sturc for FlowDispatch, stodosl otherwise. obchod and
    // partnerid go through one two-argument arg, so a '%' in the first value is never taken as a
    // placeholder for the second.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(p.kod)
        .arg(p.suma)
        .arg(flow == FlowDispatch ? p.sturc : p.stodosl)
        .arg(p.hmotnost)
        .arg(p.mnozstvo)
        .arg(p.obchod, p.partnerid);
}

} // namespace

// Qt Test class for importing. Each test slot runs against a fresh data root made in init(), with
// code lists and a reporting unit installed and today's date fixed, so counts and item numbers
// start from an empty hlasenie table.
class TestImport : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;

    // Shortcut to the data module of the current root; valid only after init() has created root.
    Tdm &dm() { return root->dm(); }
    // Counts hlasenie rows matching an SQL condition that is spliced into the text as is, so it
    // must be a valid WHERE clause. The default "1=1" counts every row.
    int rows(const QString &where = QStringLiteral("1=1"))
    {
        return scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE ") + where).toInt();
    }
    // The items matching `where` in item order, each as its columns joined by ':' (a real number with at least
    // one decimal place), joined by separator.
    QString itemText(const QString &columns, const QString &where, const QString &separator)
    {
        QSqlQuery q(dm().db());
        // columns and where are inserted verbatim. A failing query returns the driver's error text
        // instead of items, so the caller's comparison fails and shows the cause.
        if (!q.exec(QStringLiteral("SELECT %1 FROM hlasenie WHERE %2 ORDER BY polozka").arg(columns, where)))
            return q.lastError().text();
        QStringList out;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                QString text = v.toString();
                // A whole double such as a mass of 3 turns into "3". Adding ".0" gives "3.0",
                // while integer columns such as polozka stay "1".
                if (v.typeId() == QMetaType::Double && !text.contains(QLatin1Char('.')))
                    text += QStringLiteral(".0");
                fields << text;
            }
            out << fields.join(QLatin1Char(':'));
        }
        return out.join(separator);
    }

private slots:
    // Qt Test calls init before every test function. Assigning a new root destroys the one from
    // the previous test, so no rows carry over.
    void init()
    {
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installCodeLists(dm()));
        QVERIFY(installUnit(dm()));
        // Fixes the current date so that no test depends on the clock of the machine running it.
        setToday(dm(), QDate(2025, 6, 1));
    }

    // Each row gives an input text, whether it must parse, and the expected value; the value is
    // only compared when ok is true.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("Slovak thousands") << QStringLiteral("1\u00a0234,50") << true << 1234.5;
        QTest::newRow("blanks") << QStringLiteral(" 1 234 ") << true << 1234.0;
        QTest::newRow("English thousands") << QStringLiteral("1,234.50") << true << 1234.5;
        QTest::newRow("dotted thousands") << QStringLiteral("1.234,50") << true << 1234.5;
        // A null string counts as a valid zero, not as a failure.
        QTest::newRow("empty") << QString() << true << 0.0;
        QTest::newRow("negative") << QStringLiteral("-0,5") << true << -0.5;
        QTest::newRow("text") << QStringLiteral("veľa") << false << 0.0;
        // A date-shaped text with two dots is refused rather than read as a number with thousands
        // separators.
        QTest::newRow("date") << QStringLiteral("13.3.2025") << false << 0.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // ParseImportNumber returns an optional; an empty optional means the text is not a number.
        // For example, "1,234.50" must give 1234.5 and "veľa" nothing.
        const auto n = ParseImportNumber(text);
        QCOMPARE(n.has_value(), ok);
        if (ok)
            QCOMPARE(*n, value);
    }

    // The same workbook written by a spreadsheet program in both formats.
    void workbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<double>("formula");
        // Both rows expect no problems and 5 from the formula cell, so the two formats must read
        // identically.
        QTest::newRow("xlsx") << QStringLiteral("declarations.xlsx") << QStringList() << 5.0;
        // freexl leaves a formula cell empty: its last value comes from the workbook's own records.
        QTest::newRow("xls") << QStringLiteral("declarations.xls") << QStringList() << 5.0;
    }
    void workbook()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, problems);
        QFETCH(double, formula);
        // Problems in the data come back inside the ImportRead. A failed Outcome is left for
        // failures such as the database error in checkFailsOnDatabaseError.
        ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat::Sheet).value();
        QCOMPARE(lines(read.problems), problems);
        // The third worksheet has an empty A1:E1: it and the fourth are left out.
        QCOMPARE(read.sheets.size(), 2);
        QCOMPARE(describe(read.sheets[0]), QStringLiteral("O 3/25 #1 kind 0"));
        QCOMPARE(describe(read.sheets[1]), QStringLiteral("P 3/25 #1 kind 1"));
        QStringList items;
        for (const TPolozka &p : read.sheets[0].Hl)
            items << describe(p, FlowDispatch) + QLatin1Char('@') + QString::number(p.row);
        // Values round up, masses half up (below 1 is 1, empty stays 0), a formula gives its value, the nature
        // of transaction takes a comma; the items end at the empty fifth row.
        QCOMPARE(items, (QStringList{QStringLiteral("84713000|1235|AT|3|10|1,1|ATU13585627@2"),
                                     QStringLiteral("39269097|1235|de|1|0|1,1|ATU13585627@3"),
                                     QStringLiteral("09011100|%1|AT|0|0|1,1|ATU13585627@4").arg(formula)}));
        // The arrival sheet is printed with FlowArrival, so its state comes from stodosl; its
        // nature and partner are empty.
        QCOMPARE(describe(read.sheets[1].Hl.first(), FlowArrival), QStringLiteral("84713000|500|DE|0|0||"));

        // Insertion runs only for data rows that expect a clean read.
        if (!problems.isEmpty())
            return;
        // A prompter with no scripted answers records what it is told in said, as "inform: ..." or
        // "ask: ..."; an empty table raises no question.
        ScriptedPrompter prompter;
        const Outcome<ImportInsertion> r = InsertImport(dm(), prompter, read.sheets);
        QVERIFY2(r.ok(), qPrintable(r.firstError()));
        // r->items counts over all sheets: three dispatch items plus the one arrival item.
        QCOMPARE(r->items, 4);
        QCOMPARE(prompter.said, QStringList{QStringLiteral("inform: Záznamy boli vložené do databázy")});
        // The lower-case state "de" of the second item is stored as "DE", masses and quantities
        // come back as doubles, and every dispatch row carries EXW.
        QCOMPARE(itemText(QStringLiteral("polozka,sturc,dodpodm,hmotnost,mnozstvo"), QStringLiteral("typ_hlasenia='O'"),
                          QStringLiteral(" ")),
                 QStringLiteral("1:AT:EXW:3.0:10.0 2:DE:EXW:1.0:0.0 3:AT:EXW:0.0:0.0"));
        // The arrival row is found by its state, invoice number and zjedn=1, so those values must
        // reach the table.
        QCOMPARE(rows(QStringLiteral("typ_hlasenia='P' AND zjedn=1 AND stodosl='DE' AND faktura='FA-2'")), 1);
    }

    // Every problem of a workbook, in place.
    void workbookFaults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << QStringLiteral("faults.xlsx");
        QTest::newRow("xls") << QStringLiteral("faults.xls");
    }
    // The whole list is compared in order: the four header problems of sheet 1 come first, then
    // sheet 2 by row. Within row 4, column 14 precedes column 8, so the order follows the checks
    // rather than the column number.
    void workbookFaults()
    {
        QFETCH(QString, file);
        const ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat::Sheet).value();
        QCOMPARE(lines(read.problems),
                 (QStringList{
                     QStringLiteral("Nesprávny mesiac.  List č.: 1, riadok: 1, stĺpec: 1"),
                     QStringLiteral("Nesprávne číslo hlásenia.  List č.: 1, riadok: 1, stĺpec: 3"),
                     QStringLiteral("Nesprávny druh hlásenia.  List č.: 1, riadok: 1, stĺpec: 4"),
                     QStringLiteral("Nesprávny typ hlásenia.  List č.: 1, riadok: 1, stĺpec: 5"),
                     QStringLiteral("Nesprávna suma (veľa).  List č.: 2, riadok: 2, stĺpec: 3"),
                     QStringLiteral("Nesprávna suma (13.3.2025).  List č.: 2, riadok: 3, stĺpec: 3"),
                     QStringLiteral("Členský štát SK nie je v číselníku.  List č.: 2, riadok: 4, stĺpec: 4"),
                     QStringLiteral("Chybný formát IČD partnera (XX123).  List č.: 2, riadok: 4, stĺpec: 14"),
                     QStringLiteral("Množstvo musí byť väčšie ako 0 (0).  List č.: 2, riadok: 4, stĺpec: 8"),
                 }));
    }

    // Files that are not what their format says: one clear problem, nothing read.
    void unreadable_data()
    {
        QTest::addColumn<QString>("file");
        // The format goes through the table as an int and is cast back to ImportFormat in
        // unreadable().
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("problem");
        const int sheet = int(ImportFormat::Sheet);
        QTest::newRow("text renamed") << QStringLiteral("renamed.xlsx") << sheet
                                      << QStringLiteral("Súbor nie je zošit programu Excel (xlsx): Not a zip archive");
        // Only the heading is fixed for a truncated archive; the text after it comes from the
        // archive reader, and the test matches the start only.
        QTest::newRow("truncated") << QStringLiteral("truncated.xlsx") << sheet
                                   << QStringLiteral("Súbor nie je zošit programu Excel (xlsx): ");
        // A part whose size once unpacked passes a limit is refused with its name and size, and
        // the workbook is not read.
        QTest::newRow("zip bomb") << QStringLiteral("bomb.xlsx") << sheet
                                  << QStringLiteral("Časť xl/worksheets/sheet1.xml by sa rozbalila na 67108997 bajtov; "
                                                    "taký zošit sa nečíta");
        // The message holds the full path built by fixture(), so it is formatted the same way
        // here.
        QTest::newRow("missing") << QStringLiteral("none.xml") << int(ImportFormat::Intrastat)
                                 << QStringLiteral("Súbor %1 neexistuje").arg(fixture(QStringLiteral("none.xml")));
        // XML formats are told apart by their root element: an INSTAT file read as Intrastat lacks
        // the INTRASTAT tag, and the other way round.
        QTest::newRow("wrong root") << QStringLiteral("instat.xml") << int(ImportFormat::Intrastat)
                                    << QStringLiteral("Chýbajúci TAG INTRASTAT");
        QTest::newRow("INSTAT wrong root")
            << QStringLiteral("intrastat.xml") << int(ImportFormat::Instat) << QStringLiteral("Chýbajúci TAG INSTAT");
        // A document with a document type definition is refused as a whole, before any of its
        // content is read.
        QTest::newRow("external entity") << QStringLiteral("entity.xml") << int(ImportFormat::Intrastat)
                                         << QStringLiteral("Chybná štruktúra XML súboru: dokument s definíciou typu");
        // A workbook given as XML fails in the XML parser: the heading is fixed and the parser's
        // own text follows.
        QTest::newRow("workbook as XML") << QStringLiteral("declarations.xlsx") << int(ImportFormat::Intrastat)
                                         << QStringLiteral("Chybná štruktúra XML súboru: ");
    }
    void unreadable()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(QString, problem);
        // Snapshots the file before reading when it exists. A missing file gives an empty array,
        // and the after-check is then skipped.
        const QByteArray before = QFile::exists(fixture(file)) ? [&] {
            QFile f(fixture(file));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }() : QByteArray();
        const ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat(format)).value();
        // Only the start of the first problem is compared, because its tail comes from the
        // underlying library; on failure the full message is printed.
        QVERIFY2(read.problems.first().message.startsWith(problem), qPrintable(read.problems.first().message));
        // An unreadable file yields no declarations at all, not a partial read.
        QVERIFY(read.sheets.isEmpty());
        if (!before.isEmpty()) {
            QFile f(fixture(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before); // the file is never changed
        }
    }

    // Inline strings, booleans, a date of the 1904 system where a number belongs; a missing row ends the items.
    void sparseWorkbook()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("sparse1904.xlsx")), ImportFormat::Sheet).value();
        // The date in the amount cell is reported with its text as a date, not as a serial number
        // taken for a value.
        QCOMPARE(lines(read.problems),
                 QStringList{QStringLiteral("Nesprávna suma (16.3.2027).  List č.: 1, riadok: 3, stĺpec: 3")});
        QCOMPARE(read.sheets.size(), 1);
        QCOMPARE(read.sheets[0].Hl.size(), 1);
        QCOMPARE(describe(read.sheets[0].Hl[0], FlowDispatch), QStringLiteral("84713000|13|AT|2|1|1,1|ATU13585627"));
    }

    // Formulas of an .xls workbook written by LibreOffice (small: its stream lies in the compound file's mini
    // stream): a number formula gives its value; LibreOffice keeps no last value of a text formula (it writes 0),
    // so those cells read empty and are reported in place.
    void xlsFormulas()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("formulas.xls")), ImportFormat::Sheet).value();
        // The empty text formula cells are reported as missing values at their own row and column,
        // not as a failure of the read.
        QCOMPARE(lines(read.problems),
                 (QStringList{
                     QStringLiteral("Členský štát určenia musí byť vyplnený.  List č.: 1, riadok: 2, stĺpec: 4"),
                     QStringLiteral("IČD partnera musí byť vyplnené.  List č.: 1, riadok: 2, stĺpec: 14"),
                 }));
        QCOMPARE(read.sheets.size(), 1);
        QCOMPARE(read.sheets[0].Hl.size(), 1);
        // The number formula gives 300, while state and partner come out empty.
        QCOMPARE(describe(read.sheets[0].Hl[0], FlowDispatch), QStringLiteral("84713000|300||2|1|1,1|"));
    }

    // Cells merged across two items (D2:D3, written so by a spreadsheet program): only the first holds the value,
    // the covered one is reported in place as empty and nothing is inserted.
    void mergedCells()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("merged.xlsx")), ImportFormat::Sheet).value();
        QCOMPARE(
            lines(read.problems),
            QStringList{QStringLiteral("Členský štát určenia musí byť vyplnený.  List č.: 1, riadok: 3, stĺpec: 4")});
        QCOMPARE(read.sheets.size(), 1);
        QCOMPARE(read.sheets[0].Hl.size(), 2);
        QCOMPARE(describe(read.sheets[0].Hl[0], FlowDispatch), QStringLiteral("84713000|100|AT|2|1|1,1|ATU13585627"));
        // The covered cell reads empty, so the second item has no state while the first holds AT.
        QCOMPARE(describe(read.sheets[0].Hl[1], FlowDispatch), QStringLiteral("84713000|200||3|1|1,1|ATU13585627"));
    }

    // Half a million empty rows after the first item: reading stops at the first one.
    void emptyRows()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("emptyrows.xlsx")), ImportFormat::Sheet).value();
        // The empty rows raise no problem of their own.
        QCOMPARE(lines(read.problems), QStringList());
        QCOMPARE(read.sheets.size(), 1);
        // Only the item before the first empty row is kept.
        QCOMPARE(read.sheets[0].Hl.size(), 1);
    }

    void separatedText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("problems");
        // The first item's description holds a semicolon and a quote, so the reader must keep a
        // quoted field whole instead of splitting it.
        QTest::newRow("UTF-8 with BOM, semicolons")
            << QStringLiteral("utf8.csv")
            << QStringList{QStringLiteral("84713000|1235|AT|3|10|1,1|ATU13585627 Notebooky; 15\""),
                           QStringLiteral("39269097|2|DE|1|0|1,1|ATU13585627 Plasty")}
            << QStringList();
        // Nature, partner and description are empty, hence the "|| " ending: the empty description
        // follows the separating blank.
        QTest::newRow("windows-1250, commas")
            << QStringLiteral("cp1250.csv") << QStringList{QStringLiteral("84713000|1000|DE|0|0|| ")} << QStringList();
    }
    void separatedText()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, items);
        QFETCH(QStringList, problems);
        const ImportRead read = ReadAndCheckImport(dm(), fixture(file), ImportFormat::Csv).value();
        QCOMPARE(lines(read.problems), problems);
        QCOMPARE(read.sheets.size(), 1);
        QStringList got;
        for (const TPolozka &p : read.sheets[0].Hl)
            got << describe(p, read.sheets[0].typ_hlasenia) + QLatin1Char(' ') + p.opis;
        QCOMPARE(got, items);
        // The remark is checked for the windows-1250 file, where the en dash and Ž show that the
        // text was decoded with that code page.
        if (file == QLatin1String("cp1250.csv"))
            QCOMPARE(read.sheets[0].Hl[0].poznamka, QStringLiteral("Bratislava – Žilina"));
    }

    void intrastatXml()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("intrastat.xml")), ImportFormat::Intrastat).value();
        // Header problems name only the declaration; item problems also carry the goods code and
        // the item number. All three header problems of declaration 2 are listed together.
        QCOMPARE(lines(read.problems),
                 (QStringList{
                     QStringLiteral("Nesprávne číslo hlásenia (0) !.  Hlásenie č.: 2"),
                     QStringLiteral("Nesprávny mesiac (13) !.  Hlásenie č.: 2"),
                     QStringLiteral("Nesprávny typ hlásenia (X) !.  Hlásenie č.: 2"),
                     QStringLiteral("Nesprávna suma (sto) (kód tovaru: 84713000).  Hlásenie č.: 3, položka č.: 1"),
                     QStringLiteral("Členský štát SK nie je v číselníku (kód tovaru: 84713000).  Hlásenie č.: 3, "
                                    "položka č.: 2"),
                     QStringLiteral("Hodnota tovaru musí byť väčšia ako 0 (0) (kód tovaru: 84713000).  Hlásenie č.: 3, "
                                    "položka č.: 2"),
                 }));
        QCOMPARE(read.sheets.size(), 3);
        QCOMPARE(describe(read.sheets[0]), QStringLiteral("O 3/25 #1 kind 0"));
        QCOMPARE(describe(read.sheets[2]), QStringLiteral("P 3/25 #2 kind 0"));
        // 12.01 -> 13, 9.2 -> 10, an empty net mass -> 1; unknown elements are left alone.
        QCOMPARE(describe(read.sheets[0].Hl[0], FlowDispatch), QStringLiteral("84713000|13|at|1|10|1,1|ATU13585627"));
    }

    void instatXml()
    {
        const ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("instat.xml")), ImportFormat::Instat).value();
        // Each INSTAT header problem names the element at fault in parentheses. The correction
        // declaration (number 3) is refused with its own message before its code problems.
        QCOMPARE(
            lines(read.problems),
            (QStringList{
                QStringLiteral("Opravné hlásenie nie je možné importovať.  Hlásenie č.: 3"),
                QStringLiteral("Nesprávny druh hlásenia (declarationTypeCode).  Hlásenie č.: 3"),
                QStringLiteral("Nesprávny typ hlásenia (flowCode).  Hlásenie č.: 3"),
                QStringLiteral("Nesprávne číslo hlásenia (declarationId).  Hlásenie č.: 4"),
                QStringLiteral("Nesprávny mesiac (referencePeriod).  Hlásenie č.: 4"),
                QStringLiteral("Nesprávny rok (referencePeriod).  Hlásenie č.: 4"),
                QStringLiteral("Neznámy funkčný kód hlásenia (functionCode).  Hlásenie č.: 4"),
                QStringLiteral("Hodnota tovaru musí byť väčšia ako 0 (-1) (kód tovaru: 84713000).  Hlásenie č.: 1, "
                               "položka č.: 1"),
            }));
        // The number comes from declarationId, here 5, and the year is kept in two digits as with
        // the other formats.
        QCOMPARE(describe(read.sheets[0]), QStringLiteral("O 3/25 #5 kind 0"));
        // functionCode N wins over declarationTypeCode 1: a nil declaration.
        QCOMPARE(describe(read.sheets[1]), QStringLiteral("P 3/25 #6 kind 2"));
        // A net mass of 0.4 is 1; -0.5 rounds away from zero.
        QCOMPARE(describe(read.sheets[0].Hl[0], FlowDispatch), QStringLiteral("84713000|-1|AT|1|3|1,1|ATU13585627"));
        QCOMPARE(read.sheets[0].Hl[0].opis, QStringLiteral("Ľahké notebooky")); // decoded as ISO-8859-2
    }

    // Items join an open declaration after its highest item; an error midway leaves nothing behind.
    void insertion()
    {
        // An open dispatch declaration 1 of 3/2025 already holds one item, numbered 7 with stav 0,
        // so imported items must continue from 8.
        QVERIFY(root->exec(QStringLiteral(
            "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,stav,zjedn,"
            "oprava,stavpol) VALUES('O','SK2020123456',' ',2025,3,1,7,'84713000',1,0,0,0,0)")));
        ImportRead read =
            ReadAndCheckImport(dm(), fixture(QStringLiteral("declarations.xlsx")), ImportFormat::Sheet).value();
        QCOMPARE(lines(read.problems), QStringList());

        // A rule named "refuse" makes every insert into hlasenie of an arrival row ('P') fail with
        // the text "disk full"; dispatch rows can still be written.
        QVERIFY(root->refuseWrites(QStringLiteral("refuse"), QStringLiteral("INSERT"), QStringLiteral("hlasenie"),
                                   QStringLiteral("NEW.typ_hlasenia='P'"), QStringLiteral("disk full")));
        ScriptedPrompter yes;
        // The one yes answers the question about the existing declaration, so the run reaches the
        // arrival rows and fails there.
        yes.answers = {true};
        Outcome<ImportInsertion> r = InsertImport(dm(), yes, read.sheets);
        QVERIFY(!r.ok());
        // The heading and the database's own words (which the server prefixes with its severity).
        QVERIFY2(r.firstError().startsWith(QStringLiteral("Chyba pri zápise hlásenia\n")) &&
                     r.firstError().contains(QStringLiteral("disk full")),
                 qPrintable(r.firstError()));
        // Only the row inserted above remains, so the rows written before the failure were rolled
        // back too.
        QCOMPARE(rows(), 1);

        // Removes the rule by its name so that the same read can now be inserted.
        QVERIFY(root->allowWrites(QStringLiteral("refuse"), QStringLiteral("hlasenie")));
        ScriptedPrompter prompter;
        prompter.answers = {true};
        r = InsertImport(dm(), prompter, read.sheets);
        QVERIFY(r.ok());
        // The first thing said is the question about the existing declaration, built from its
        // flow, number and period.
        QCOMPARE(prompter.said.first(), QStringLiteral("ask: Hlásenie o vývoze tovaru v rámci EÚ č. 1, obdobie 3/2025 "
                                                       "už existuje\nChcete pridať položky do tohto hlásenia ?"));
        // 7 was already there; 8, 9 and 10 are the three imported dispatch items, numbered on from
        // the highest item.
        QCOMPARE(itemText(QStringLiteral("polozka"), QStringLiteral("typ_hlasenia='O'"), QStringLiteral(",")),
                 QStringLiteral("7,8,9,10"));

        // The same file again: the declarations exist, No skips them, nothing is added.
        ScriptedPrompter no;
        // With no scripted answer, each question about an existing declaration is answered No, so
        // both declarations are skipped.
        r = InsertImport(dm(), no, read.sheets);
        QVERIFY(r.ok());
        // Five rows: the one inserted by hand plus the four of the earlier successful run; nothing
        // new.
        QCOMPARE(rows(), 5);
        QCOMPARE(no.said.last(), QStringLiteral("inform: Žiadne záznamy neboli vložené do databázy"));

        // Once sent, the declaration is closed: the check refuses the file.
        QVERIFY(root->exec(QStringLiteral("UPDATE hlasenie SET stav=1")));
        read = ReadAndCheckImport(dm(), fixture(QStringLiteral("declarations.xlsx")), ImportFormat::Sheet).value();
        QCOMPARE(lines(read.problems).first(),
                 QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č. 1, obdobie 3/2025 už existuje.  List č.: 1, "
                                "riadok: 1"));
    }

    // Many items are stored several in one statement: every column as the one-item insertion stores it (value
    // and type), numbered on, also for the items after the last full statement.
    void manyItems()
    {
        // Writes a 150-item text file in a temporary directory that is removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("many.csv"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The header line gives month 3, year 25, number 1, kind 0 and flow O, in the column
            // order the workbook checks report.
            f.write("3;25;1;0;O\n");
            const char *const codes[] = {"84713000", "39269097", "09011100"};
            // The codes cycle over three values. Column 3 is the value 100+i, column 7 cycles 1 to
            // 7, and the quantity in column 8 is i+1. Column 12 is empty when i % 5 == 0 and
            // column 13 holds "ž" when i % 4 == 0, so empty and non-ASCII values take both
            // insertion paths.
            for (int i = 0; i < 150; ++i)
                f.write(QStringLiteral("Tovar %1;%2;%3;DE;;CN;%4;%5;1,1;EXW;3;%6;%7;ATU13585627\n")
                            .arg(i)
                            .arg(QLatin1String(codes[i % 3]))
                            .arg(100 + i)
                            .arg(i % 7 + 1)
                            .arg(i + 1)
                            .arg(i % 5 ? QStringLiteral("FA-%1").arg(i) : QString())
                            .arg(i % 4 ? QString() : QStringLiteral("ž"))
                            .toUtf8());
        }
        ImportRead read = ReadAndCheckImport(dm(), path, ImportFormat::Csv).value();
        QCOMPARE(lines(read.problems), QStringList());
        ScriptedPrompter prompter;
        const Outcome<ImportInsertion> r = InsertImport(dm(), prompter, read.sheets);
        QVERIFY(r.ok());
        // All 150 items go in by one call, which stores several items per statement.
        QCOMPARE(r->items, 150);

        // The same items one by one into declaration 2.
        THl hl;
        // A second declaration of the same unit, branch, flow and period, numbered 2, receives the
        // same items through the one-item path for comparison.
        hl.subjekt = dm().ident.dic;
        hl.pobocka = dm().ident.oj;
        hl.typ_hlasenia = FlowDispatch;
        hl.rok = 2025;
        hl.mesiac = 3;
        hl.por_cislo = 2;
        for (const TPolozka &p : std::as_const(read.sheets[0].Hl)) {
            ItemCheck check;
            // ItemCheck carries the code class and unit flag the read item got from the check, so
            // both paths see the same checks.
            check.codeClass = p.codeClass;
            check.hasUnit = p.hasUnit;
            InsertItem(dm(), hl, p.values, check);
        }
        // Dumps each stored row as name=type:value, keeping NULL distinct from an empty text. The
        // row id and the declaration number are left out because they differ by construction.
        const auto stored = [&](int number) {
            QSqlQuery q(dm().db());
            q.exec(QStringLiteral("SELECT * FROM hlasenie WHERE por_cislo=%1 ORDER BY polozka").arg(number));
            QStringList out;
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    if (const QString name = q.record().fieldName(c);
                        name != QLatin1String("idhlasenie") && name != QLatin1String("por_cislo"))
                        row << name + QLatin1Char('=') +
                                   (q.value(c).isNull() ? QStringLiteral("NULL")
                                                        : QLatin1String(q.value(c).typeName()) + QLatin1Char(':') +
                                                              q.value(c).toString());
                out << row.join(QLatin1Char(' '));
            }
            return out;
        };
        const QStringList imported = stored(1);
        QCOMPARE(imported.size(), 150);
        // Comparing whole lists checks values, types, nulls and item numbers 1 to 150 of both
        // paths at once.
        QCOMPARE(imported, stored(2));
        // Stored as a whole number (a server's driver types it by the column: int).
        QVERIFY2(imported.last().contains(QStringLiteral("polozka=qlonglong:150 ")) ||
                     imported.last().contains(QStringLiteral("polozka=int:150 ")),
                 qPrintable(imported.last()));
        // The last item has i=149, so its value is 100+149=249, stored as a double.
        QVERIFY2(imported.last().contains(QStringLiteral("suma=double:249 ")), qPrintable(imported.last()));
    }

    // A dispatch before 2021 keeps no country of origin and no partner, whatever the file holds; a 2021 partner
    // number of a wrong form is a warning that does not stop the insertion, from 2022 an error.
    void partnerByYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QString>("stored");
        // "|" means stpov and partnerid are both empty, after the COALESCE below.
        QTest::newRow("2020") << 20 << QStringLiteral("XX1") << QStringList() << QStringLiteral("|");
        QTest::newRow("2021 warning") << 21 << QStringLiteral("XX1")
                                      << QStringList{QStringLiteral(
                                             "Varovanie: Chybný formát IČD partnera (XX1) (kód tovaru: 84713000).  "
                                             "Hlásenie č.: 1, položka č.: 1")}
                                      << QStringLiteral("CN|XX1");
        // An empty stored value marks a row where the error stops the test before insertion.
        QTest::newRow("2022 error") << 22 << QStringLiteral("XX1")
                                    << QStringList{QStringLiteral(
                                           "Chybný formát IČD partnera (XX1) (kód tovaru: 84713000).  "
                                           "Hlásenie č.: 1, položka č.: 1")}
                                    << QString();
    }
    void partnerByYear()
    {
        QFETCH(int, year);
        QFETCH(QString, partner);
        QFETCH(QStringList, problems);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("d.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A one-item Intrastat file in which only the year and the partner number vary.
        file.write(
            QStringLiteral(
                "<INTRASTAT><HLASENIE><CISLO>1</CISLO><MESIAC>3</MESIAC><ROK>%1</ROK><TYP_HLASENIA>O</TYP_HLASENIA>"
                "<POLOZKA><KOD_TOVARU>84713000</KOD_TOVARU><KRAJINA_URCENIA>AT</KRAJINA_URCENIA><KRAJINA_POVODU>"
                "CN</KRAJINA_POVODU><REGION_POVODU>01</REGION_POVODU><MNOZSTVO>1</MNOZSTVO><HMOTNOST>1</HMOTNOST>"
                "<SUMA>10</SUMA><DODACIE_PODMIENKY>EXW</DODACIE_PODMIENKY><DRUH_DOPRAVY>3</DRUH_DOPRAVY>"
                "<DRUH_OBCHODU>1,1</DRUH_OBCHODU><ICD_PARTNERA>%2</ICD_PARTNERA></POLOZKA></HLASENIE></INTRASTAT>")
                .arg(year)
                .arg(partner)
                .toUtf8());
        file.close();
        const ImportRead read = ReadAndCheckImport(dm(), file.fileName(), ImportFormat::Intrastat).value();
        QCOMPARE(lines(read.problems), problems);
        // Errors end the test here; a warning still lets the insertion run.
        if (stored.isEmpty())
            return;
        ScriptedPrompter prompter;
        QVERIFY(InsertImport(dm(), prompter, read.sheets).ok());
        // COALESCE turns NULL into '', so NULL and empty read alike; 2021 gives "CN|XX1" and 2020
        // gives "|".
        QCOMPARE(
            scalar(dm(), QStringLiteral("SELECT COALESCE(stpov,'') || '|' || COALESCE(partnerid,'') FROM hlasenie"))
                .toString(),
            stored);
    }

    // The command on the shipped code lists: findings one per line, the summary, the exit status.
    void commandLine()
    {
        TestDataRoot shipped;
        // A first run with no unit data must already end with exit status 0.
        QCOMPARE(RunCli(shipped.path(),
                        {QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("whoami")},
                        QStringLiteral("kolvexana"))
                     .exit,
                 0);
        // Adds a unit with that tax number and links every existing user to it, so the import
        // finds the unit given by --unit.
        QVERIFY(shipped.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,zjedno,zjednp,platnostod) "
                                            "VALUES (1,'SK2020123456',' ','Alfa',0,0,'2004-01-01')")));
        QVERIFY(shipped.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) "
                                            "SELECT iduzivatel,1,'2004-01-01' FROM uzivatel")));
        // Every import call shares the user, the import command, the file and the unit; extra
        // appends options.
        const auto import = [&](const QString &file, const QStringList &extra) {
            return RunCli(shipped.path(),
                          QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("import"),
                                      file, QStringLiteral("--unit"), QStringLiteral("SK2020123456")} +
                              extra,
                          QStringLiteral("kolvexana"));
        };
        QTemporaryDir dir;
        const QString errors = dir.filePath(QStringLiteral("chyby.xlsx"));
        CliRun r = import(fixture(QStringLiteral("faults.xlsx")),
                          {QStringLiteral("--format"), QStringLiteral("xls"), QStringLiteral("--errors"), errors});
        // Problems give exit status 1. Each finding is a tab-separated line of key=value fields,
        // and the last line is the summary with inserted=no.
        QCOMPARE(r.exit, 1);
        const QStringList out = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(out.first(), QStringLiteral("level=error\tsheet=1\trow=1\tcolumn=1\ttext=Nesprávny mesiac"));
        QCOMPARE(out.last(), QStringLiteral("declarations=2\titems=1\tinserted=no"));
        // The --errors path receives the findings as a workbook file.
        QVERIFY(QFileInfo(errors).size() > 0);

        QFile xml(dir.filePath(QStringLiteral("d.xml")));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write("<INTRASTAT><HLASENIE><CISLO>1</CISLO><MESIAC>3</MESIAC><ROK>25</ROK><TYP_HLASENIA>O</TYP_HLASENIA>"
                  "<POLOZKA><KOD_TOVARU>84713000</KOD_TOVARU><KRAJINA_URCENIA>DE</KRAJINA_URCENIA><KRAJINA_POVODU>CN"
                  "</KRAJINA_POVODU><MNOZSTVO>2</MNOZSTVO><HMOTNOST>4</HMOTNOST><SUMA>1200</SUMA><DODACIE_PODMIENKY>EXW"
                  "</DODACIE_PODMIENKY><DRUH_DOPRAVY>3</DRUH_DOPRAVY><DRUH_OBCHODU>1,1</DRUH_OBCHODU><ICD_PARTNERA>"
                  "ATU13585627</ICD_PARTNERA></POLOZKA></HLASENIE></INTRASTAT>");
        xml.close();
        const QStringList intrastat = {QStringLiteral("--format"), QStringLiteral("intrastat")};
        // --dry-run reads and checks but inserts nothing: empty stderr, the summary with
        // inserted=no and exit status 0.
        r = import(xml.fileName(), intrastat + QStringList{QStringLiteral("--dry-run")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("declarations=1\titems=1\tinserted=no\n"));
        QCOMPARE(r.exit, 0);
        r = import(xml.fileName(), intrastat);
        QCOMPARE(r.out, QStringLiteral("declarations=1\titems=1\tinserted=yes\n"));
        QCOMPARE(r.exit, 0);
        // Again: the question is answered No without --yes, so nothing is inserted.
        r = import(xml.fileName(), intrastat);
        QCOMPARE(r.exit, 1);
        // The question and its automatic answer are echoed on stderr.
        QVERIFY2(r.err.contains(QStringLiteral("Chcete pridať položky do tohto hlásenia ? -> Nie")), qPrintable(r.err));
        r = import(xml.fileName(), intrastat + QStringList{QStringLiteral("--yes")});
        QCOMPARE(r.exit, 0);
        // items=2 shows that the run with --yes added its item to the existing declaration 1
        // instead of making a second one.
        QCOMPARE(RunCli(shipped.path(),
                        {QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("declarations"),
                         QStringLiteral("--unit"), QStringLiteral("SK2020123456")},
                        QStringLiteral("kolvexana"))
                     .out,
                 QStringLiteral("flow=O\tperiod=2025-03\tnumber=1\tkind=0\tstate=0\tcorrection=0\titems=2\n"));
        // An unknown format gives exit status 2, distinct from 1 for problems in the data.
        QCOMPARE(import(xml.fileName(), {QStringLiteral("--format"), QStringLiteral("ods")}).exit, 2);
    }

    // The window: the error list in place, the declarations read, the insertion after a clean check.
    void window()
    {
        Txlsimport_f w(dm());
        // Import stays disabled until a file has been chosen.
        QVERIFY(!w.importButton()->isEnabled());
        w.setFile(ImportFormat::Sheet, fixture(QStringLiteral("faults.xlsx")));
        QVERIFY(w.importButton()->isEnabled());
        // runImport reads and checks. With problems, only the error list is filled: no
        // declarations are listed and nothing is offered for insertion.
        w.runImport();
        QCOMPARE(w.errorLines().first(), QStringLiteral("Nesprávny mesiac.  List č.: 1, riadok: 1, stĺpec: 1"));
        QVERIFY(w.declarationLines().isEmpty());
        QVERIFY(!w.insertButton()->isEnabled());

        w.setFile(ImportFormat::Sheet, fixture(QStringLiteral("declarations.xlsx")));
        // Choosing another file clears the previous error list before any read.
        QVERIFY(w.errorLines().isEmpty());
        w.runImport();
        QCOMPARE(w.declarationLines(),
                 (QStringList{QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č. 1, obdobie 3/2025"),
                              QStringLiteral("Hlásenie o dovoze tovaru v rámci EÚ č. 1, obdobie 3/2025")}));
        QVERIFY(w.insertButton()->isEnabled());
        QString told;
        // Registered before the call that shows the box: it records the box's text and accepts it,
        // so insertIntoDatabase does not wait on a modal dialog.
        whenShown<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        w.insertIntoDatabase();
        QCOMPARE(told, QStringLiteral("Záznamy boli vložené do databázy"));
        QCOMPARE(rows(), 4);
        // After inserting, the button is disabled, so the same read cannot be inserted twice.
        QVERIFY(!w.insertButton()->isEnabled());
    }

    // A database error during the check ends it as a failure: the window shows it with its own text, lists
    // nothing and offers nothing to insert.
    void checkFailsOnDatabaseError()
    {
        // Renaming the table makes every query on hlasenie fail during the check.
        QVERIFY(root->exec(QStringLiteral("ALTER TABLE hlasenie RENAME TO hlasenie_away")));
        const QString file = fixture(QStringLiteral("declarations.xlsx"));
        const Outcome<ImportRead> checked = ReadAndCheckImport(dm(), file, ImportFormat::Sheet);
        QVERIFY(!checked.ok());
        QVERIFY2(checked.firstError().contains(QStringLiteral("hlasenie")), qPrintable(checked.firstError()));
        Txlsimport_f w(dm());
        w.setFile(ImportFormat::Sheet, file);
        QString told;
        whenShown<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        w.runImport();
        // The window shows a heading, then the Outcome's own first error unchanged.
        QCOMPARE(told, QStringLiteral("Chyba pri kontrole údajov\n") + checked.firstError());
        QVERIFY(w.declarationLines().isEmpty());
        QVERIFY(!w.insertButton()->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestImport)
#include "tst_import.moc"
