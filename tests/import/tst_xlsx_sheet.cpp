// The rows and cells of .xlsx worksheets as the import reads them, from worksheet XML written in the ways
// other programs write it, and the errors of damaged worksheets.
#include "import/sheet_source.h"

#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

namespace {

// The default namespace of every part below; the prefixed case binds it to x instead, so the
// reader is expected to match elements by namespace.
const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook of one worksheet: shared strings "zdieľaný" and "a&b", cell style 1 a date.
QString writeWorkbook(const QTemporaryDir &dir, const QByteArray &sheet)
{
    // ZIP_TRUNCATE writes the archive anew on each call, and each data row gets its own temporary
    // folder, so no workbook carries parts over from another case.
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    // Shared string 1 is two rich-text runs, "a&" and "b", which the reader must join into "a&b".
    // Style 1 uses numFmtId 14, a built-in date format in SpreadsheetML, which is what turns H1 of
    // the first case into date text.
    const QList<std::pair<const char *, QByteArray>> parts = {
        {"xl/workbook.xml", "<workbook xmlns=\"" + kMain +
                                "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<sheets><sheet name=\"List1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"http://x/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst xmlns=\"" + kMain + "\"><si><t>zdieľaný</t></si><si><r><t>a&amp;</t></r><r><t>b</t></r></si></sst>"},
        {"xl/styles.xml", "<styleSheet xmlns=\"" + kMain +
                              "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    int error = 0;
    // If the archive cannot be created, an empty path comes back, and cells() fails on it before
    // any reading.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return {};
    // zip_source_buffer gets 0 for freep, so libzip does not own the bytes; they stay valid
    // because parts lives until zip_close writes them. The results of zip_file_add are not
    // checked, and only zip_close decides the result.
    for (const auto &[name, data] : parts)
        zip_file_add(zip, name, zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0),
                     ZIP_FL_OVERWRITE);
    return zip_close(zip) == 0 ? path : QString();
}

// Every row with a value as "number: A|B|...", and the problem that ended the reading.
QStringList readRows(const QString &path)
{
    // Failing to open gives a single "unreadable:" line, and failing to open the sheet gives a
    // single "problem:" line, so the expected lines tell the stages apart.
    QString problem;
    const std::unique_ptr<SheetSource> source = OpenXlsx(path, &problem);
    if (!source)
        return {QStringLiteral("unreadable: ") + problem};
    QStringList rows;
    if (!source->openSheet(0, &problem))
        return {QStringLiteral("problem: ") + problem};
    SheetRow row;
    // nextRow returns false both at the end and on damage. Only a non-empty problem tells these
    // apart, so it is checked after the loop and added after the rows already read.
    while (source->nextRow(row, &problem))
        rows << QStringLiteral("%1: %2").arg(row.number).arg(row.cells.join(QLatin1Char('|')));
    if (!problem.isEmpty())
        rows << QStringLiteral("problem: ") + problem;
    return rows;
}

QByteArray worksheet(const QByteArray &rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet xmlns=\"" + kMain +
           "\"><dimension ref=\"A1:N9\"/><sheetData>" + rows + "</sheetData></worksheet>";
}

} // namespace

class TestXlsxSheet : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives worksheet bytes and the exact lines readRows must return for them, including
    // a closing problem line when the reading stops.
    void cells_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("rows");
        // t="s" looks up shared strings 0 and 1. The inline string joins its runs and drops the
        // rPh text. t="b" gives TRUE or FALSE. t="str" and t="e" keep their cached values as text,
        // "1234,5" and the error text, and ignore the formulas. Style 1 shows the serial 45748.75
        // as a date with no time part.
        QTest::newRow("kinds of cells")
            << worksheet("<row r=\"1\" spans=\"1:9\"><c r=\"A1\"><v>1234.5</v></c><c r=\"B1\" t=\"s\"><v>0</v></c>"
                         "<c r=\"C1\" t=\"s\"><v>1</v></c><c r=\"D1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Tovar "
                         "na </t></r>"
                         "<r><t xml:space=\"preserve\">vývoz</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></is></c>"
                         "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"str\"><f>A1&amp;\"\"</f><v>1234,5</v></c>"
                         "<c r=\"G1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"H1\" s=\"1\"><v>45748.75</v></c>"
                         "<c r=\"I1\" t=\"b\"><v>0</v></c></row>")
            << QStringList{QStringLiteral("1: 1234.5|zdieľaný|a&b|Tovar na vývoz|TRUE|"
                                          "1234,5|#DIV/0!|1.4.2025|FALSE")};
        // Row 2 puts 1 in B and 2 in E. The next row has no r, so it becomes 3. Its unreferenced
        // cells fill A and B, D4 takes only its column (D, still row 3), and the cell after it
        // goes to E. Rows 7 and 8 hold no value and are not listed. Row 9 shows N9 after 13 empty
        // cells, while O9 and AA9, past column N, do not appear.
        QTest::newRow("sparse rows and cells, no references")
            << worksheet("<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"E2\"><v>2</v></c></row>"
                         "<row><c><v>3</v></c><c><v>4</v></c><c r=\"D4\"><v>5</v></c><c><v>6</v></c></row>"
                         "<row r=\"7\"><c r=\"A7\"/><c r=\"B7\" t=\"str\"><v/></c></row><row r=\"8\"/>"
                         "<row r=\"9\"><c r=\"N9\"><v>14</v></c><c r=\"O9\"><v>15</v></c><c r=\"AA9\"><v>27</v></c>"
                         "</row>")
            << QStringList{QStringLiteral("2: |1|||2"), QStringLiteral("3: 3|4||5|6"),
                           QStringLiteral("9: |||||||||||||14")};
        // The five predefined entities and the character references are decoded. &#13; survives as
        // a CR, while the literal CRLF and the lone CR become LF under XML line-end handling. "]]"
        // in text stays as it is.
        QTest::newRow("references")
            << worksheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&lt;&amp;&gt;&quot;&apos;&#382;&#x17E;&#x1F600;</v></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>a&#13;b\r\nc\rd]]e</t></is></c></row>")
            << QStringList{QStringLiteral("1: <&>\"'žž\U0001F600|a\rb\nc\nd]]e")};
        // Single quotes, spaces around "=", a tab and a newline between attributes, and any
        // attribute order must all parse. C1 comes first in the file but lands in column C, so
        // A1's "x" leads the row.
        QTest::newRow("attributes in any order and quotes")
            << worksheet("<row spans='1:3' r='1' ><c s='0' t='s' r='C1'  ><v >0</v ></c><c\tt=\"str\"\nr = "
                         "'A1'><v>x</v></c></row>")
            << QStringList{QStringLiteral("1: x||zdieľaný")};
        // Elements are found by namespace, not by prefix, and the mc: attribute on the row is
        // passed over.
        QTest::newRow("prefixed names")
            << QByteArray("<x:worksheet xmlns:x=\"" + kMain +
                          "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                          "mc:Ignorable=\"x14ac\"><x:sheetData><x:row r=\"1\" mc:x=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0"
                          "</x:v></x:c><x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>i</x:t></x:is></x:c></x:row>"
                          "</x:sheetData></x:worksheet>")
            << QStringList{QStringLiteral("1: zdieľaný|i")};
        // What the reading from the bytes leaves to the XML parser, also after rows it has read.
        QTest::newRow("CDATA after rows")
            << worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" "
                         "t=\"str\"><v><![CDATA[<a&b>]]></v>"
                         "</c><c r=\"B2\"><v>2</v></c></row><row r=\"3\"><c r=\"A3\"><v>3</v></c></row>")
            << QStringList{QStringLiteral("1: 1"), QStringLiteral("2: <a&b>|2"), QStringLiteral("3: 3")};
        // A comment inside a row is skipped, and B2 still lands in column B.
        QTest::newRow("comment in a row")
            << worksheet(
                   "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><!-- x --><c r=\"B2\"><v>2</v></c></row>")
            << QStringList{QStringLiteral("1: 1"), QStringLiteral("2: |2")};
        // The inline string's bytes must be decoded by the declared encoding, not as UTF-8, to
        // give the expected text.
        QTest::newRow("windows-1250") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?><worksheet "
                                                    "xmlns=\"" +
                                                    kMain +
                                                    "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                                                    "\x9E\xE1\x9A</t></is></c></row></sheetData></worksheet>")
                                      << QStringList{QStringLiteral("1: žáš")};
        // The expected "a&b" shows the cell read as shared string 1 through the y-prefixed t
        // attribute, whose prefix is declared on the row.
        QTest::newRow("prefix declared inside")
            << QByteArray(
                   "<worksheet xmlns=\"" + kMain +
                   "\"><sheetData><row r=\"1\" xmlns:y=\"urn:y\"><c r=\"A1\" y:t=\"s\"><v>1</v></c></row></sheetData>"
                   "</worksheet>")
            << QStringList{QStringLiteral("1: a&b")};
        // An empty sheetData yields no rows and no problem line.
        QTest::newRow("no rows") << QByteArray("<worksheet xmlns=\"" + kMain + "\"><sheetData/></worksheet>")
                                 << QStringList();
        // With no sheetData at all, the result is the same, and whitespace after the root element
        // is accepted.
        QTest::newRow("no sheetData") << QByteArray("<worksheet xmlns=\"" + kMain + "\"/>  \n") << QStringList();
        // Damaged worksheets: the rows before the damage, then where it is.
        const QString damaged =
            QStringLiteral("problem: Časť xl/worksheets/sheet1.xml zošita je poškodená (riadok %1): ");
        QTest::newRow("mismatched tags")
            << worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n<row r=\"2\"><c r=\"A2\"><v>2</v></row>")
            << QStringList{QStringLiteral("1: 1"), damaged.arg(3) + QStringLiteral("Opening and ending tag mismatch.")};
        QTest::newRow("undeclared prefix")
            << worksheet("<row r=\"1\"><c r=\"A1\" z:t=\"s\"><v>1</v></c></row>")
            << QStringList{damaged.arg(2) + QStringLiteral("Namespace prefix 'z' not declared")};
        // Only predefined entities are known, so &nbsp; stops the reading after row 1.
        QTest::newRow("unknown entity")
            << worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>&nbsp;</v></c></row>")
            << QStringList{QStringLiteral("1: 1"), damaged.arg(2) + QStringLiteral("Entity 'nbsp' not declared.")};
        // A raw control character in text is not allowed in XML and ends the reading with no rows.
        QTest::newRow("control character") << worksheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\x01</v></c></row>")
                                           << QStringList{damaged.arg(2) + QStringLiteral("Unexpected ''.")};
        // An invalid UTF-8 sequence is reported with its line before any row.
        QTest::newRow("bad UTF-8") << worksheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\xC3(</v></c></row>")
                                   << QStringList{damaged.arg(1) +
                                                  QStringLiteral("Encountered incorrectly encoded content.")};
        // chopped(24) removes exactly "</sheetData></worksheet>" (12 + 12 bytes), so the document
        // ends inside "<c" after row 1 was delivered.
        QTest::newRow("premature end")
            << worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c").chopped(24)
            << QStringList{QStringLiteral("1: 1"), damaged.arg(2) + QStringLiteral("Premature end of document.")};
        // An external entity is never read: the cell stays empty.
        QTest::newRow("external entity")
            << QByteArray(
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>\n"
                   "<worksheet xmlns=\"" +
                   kMain +
                   "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>&e;</v></c><c "
                   "r=\"B1\"><v>1</v></c></row></sheetData>"
                   "</worksheet>")
            << QStringList{QStringLiteral("1: |1")};
    }
    // Each case writes its workbook into a QTemporaryDir that is removed when the slot returns.
    void cells()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        const QString path = writeWorkbook(dir, sheet);
        QVERIFY(!path.isEmpty());
        QCOMPARE(readRows(path), rows);
    }
};

QTEST_GUILESS_MAIN(TestXlsxSheet)
#include "tst_xlsx_sheet.moc"
