// The spreadsheet writers, checked by reading the written files back: .xls through freexl, .xlsx by
// unpacking it and reading its sheet, shared strings, styles and workbook parts.

#include "sheets/sheet_writer.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <freexl.h>
#include <zip.h>

namespace {

// Result of reading one written file back. A non-empty error means the read failed or met a cell
// it cannot compare, so the test checks it before any other field.
struct ReadSheet
{
    QString error;
    QString name;
    QList<QStringList> rows; // trailing empty cells dropped
    QList<bool> boldRows;    // .xlsx only: every non-empty cell of the row is bold
};

// Drops only trailing empty strings, so a row read back compares equal to the row written. For
// example {"x", "", ""} becomes {"x"}, {"", "", "last"} stays as it is, and an all-empty row
// becomes an empty list.
QStringList trimmed(QStringList row)
{
    while (!row.isEmpty() && row.back().isEmpty())
        row.removeLast();
    return row;
}

// Requires exactly one worksheet and reads every cell within the dimensions freexl reports.
// Shared-string and inline text are kept and empty cells become empty strings. Any other cell
// type, or an unreadable cell, sets error but reading goes on, so the message names the last such
// cell.
ReadSheet readXls(const QString &path)
{
    ReadSheet sheet;
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        sheet.error = QStringLiteral("freexl cannot open the file");
        return sheet;
    }
    unsigned int count = 0;
    const char *name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The || chain stops at the first failing call. The sheet count in the message is therefore
    // what freexl reported (for example 2), or 0 if reading the count itself failed.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count != 1 ||
        freexl_get_worksheet_name(handle, 0, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        sheet.error = QStringLiteral("freexl cannot read the sheet (%1 sheets)").arg(count);
        // The handle is open on this path too and must be closed before returning.
        freexl_close(handle);
        return sheet;
    }
    sheet.name = QString::fromUtf8(name);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                sheet.error = QStringLiteral("cell %1/%2 unreadable").arg(r).arg(c);
            else if (cell.type == FREEXL_CELL_SST_TEXT || cell.type == FREEXL_CELL_TEXT)
                row << QString::fromUtf8(cell.value.text_value);
            else if (cell.type == FREEXL_CELL_NULL)
                row << QString();
            else
                sheet.error = QStringLiteral("cell %1/%2 is not text").arg(r).arg(c);
        }
        // Rows are trimmed so their length matches expectedRows, which trims the same way.
        sheet.rows << trimmed(row);
    }
    freexl_close(handle);
    return sheet;
}

// Reads a whole archive member into memory, sized by zip_stat. A missing member or a short read
// gives an empty array, which parses as an empty XML document, so that part of ReadSheet simply
// stays empty.
QByteArray zipEntry(zip_t *archive, const char *name)
{
    zip_stat_t stat;
    zip_file_t *file = zip_stat(archive, name, 0, &stat) == 0 ? zip_fopen(archive, name, 0) : nullptr;
    if (!file)
        return {};
    QByteArray bytes(qsizetype(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // A short read discards the bytes, so a partial part is never parsed.
    return read == zip_int64_t(stat.size) ? bytes : QByteArray();
}

// Turns the letters of a cell reference into a zero-based column and stops at the first
// non-letter, the row digits. The letters count base 26 with no zero digit and are taken as
// upper-case ASCII. "C3" gives 3-1 = 2; "AB12" gives 1*26+2-1 = 27.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}

// Unpacks the workbook, shared strings, styles and first sheet parts, then closes the archive and
// parses each part in turn. Shared strings and the style-to-font tables must be built before the
// sheet's cells are walked, because cells refer to both by index.
ReadSheet readXlsx(const QString &path)
{
    ReadSheet sheet;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        sheet.error = QStringLiteral("not a zip archive");
        return sheet;
    }
    const QByteArray workbook = zipEntry(archive, "xl/workbook.xml");
    const QByteArray strings = zipEntry(archive, "xl/sharedStrings.xml");
    const QByteArray styles = zipEntry(archive, "xl/styles.xml");
    const QByteArray cells = zipEntry(archive, "xl/worksheets/sheet1.xml");
    zip_close(archive);

    // Each sheet element overwrites the name, so the name of the last listed sheet is kept.
    for (QXmlStreamReader xml(workbook); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            sheet.name = xml.attributes().value(QLatin1String("name")).toString();

    // Each si element opens a new entry and every t element inside it is appended. Text split into
    // several runs therefore joins into one string at the index the cells use.
    QStringList shared;
    for (QXmlStreamReader xml(strings); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            shared << QString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            shared.back() += xml.readElementText();
    }

    // boldFonts holds one entry per font element in document order, true when the font contains a
    // b element, so its index is a fontId. formatFonts holds the fontId of each xf inside cellXfs,
    // so its index is a cell's s attribute.
    QList<bool> boldFonts;
    QList<int> formatFonts;
    bool inCellFormats = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("font"))
            boldFonts << false;
        else if (xml.isStartElement() && xml.name() == QLatin1String("b") && !boldFonts.isEmpty())
            boldFonts.back() = true;
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellFormats = xml.isStartElement();
        else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formatFonts << xml.attributes().value(QLatin1String("fontId")).toInt();
    }

    // These hold the attributes of the last c element until its v element supplies the value.
    int style = 0;
    bool sharedText = false;
    int column = 0;
    for (QXmlStreamReader xml(cells); !xml.atEnd();) {
        xml.readNext();
        // The r attribute of a row is 1-based. Empty rows are appended until the list has r rows,
        // so a skipped row number shows up as an empty row and the current row is always back().
        // Each new row starts as bold and stays bold only while every value in it is bold; a row
        // with no values stays true.
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            while (sheet.rows.size() < number) {
                sheet.rows << QStringList();
                sheet.boldRows << true;
            }
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            column = columnOf(xml.attributes().value(QLatin1String("r")));
            style = xml.attributes().value(QLatin1String("s")).toInt();
            sharedText = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            // Only shared-string cells are read as text. Any other value is stored as "?" so that
            // the comparison fails visibly.
            const int index = xml.readElementText().toInt();
            QStringList &row = sheet.rows.back();
            // Cells may skip columns, so the row is padded with empty strings up to this cell's
            // column.
            while (row.size() <= column)
                row << QString();
            row[column] = sharedText ? shared.value(index) : QStringLiteral("?");
            // A missing s attribute gives style 0. A style with no xf entry maps to font -1, which
            // counts as not bold. Example: s=1, formatFonts[1]=2 and boldFonts[2]=true keep the
            // row bold.
            const int font = formatFonts.value(style, -1);
            sheet.boldRows.back() = sheet.boldRows.back() && boldFonts.value(font, false);
        }
    }
    // Trailing empty cells are dropped, as in readXls, so both readers produce rows of the same
    // shape.
    for (QStringList &row : sheet.rows)
        row = trimmed(row);
    return sheet;
}

// Puts the header row first, when there is one, then the data rows, each trimmed as the readers
// do. The result matches ReadSheet.rows one to one.
QList<QStringList> expectedRows(const SheetContent &content, const QList<QStringList> &rows)
{
    QList<QStringList> all;
    if (!content.headers.isEmpty())
        all << trimmed(content.headers);
    for (const QStringList &row : rows)
        all << trimmed(row);
    return all;
}

// Builds a string of exactly length characters by doubling a sentence that contains variant and
// variant*7, with non-ASCII letters in it. The numbers sit after the first word, so a short cut
// ignores variant: text(5, v) is "Hláse" for every v.
QString text(int length, int variant)
{
    QString t = QStringLiteral("Hlásenie č. %1 Položka č. %2 Varovanie: 12 - ľščťžýáíé ").arg(variant).arg(variant * 7);
    while (t.size() < length)
        t += t;
    return t.left(length);
}

} // namespace

class TestSheetWriters : public QObject
{
    Q_OBJECT

private slots:
    void writtenFileReadsBack_data();
    void writtenFileReadsBack();
    void formatFollowsTheName_data();
    void formatFollowsTheName();
    void refusalsLeaveTheTargetAlone_data();
    void refusalsLeaveTheTargetAlone();
};

// Every content case is added for both suffixes. The expected rows exclude the header, which
// writtenFileReadsBack adds in front through expectedRows.
void TestSheetWriters::writtenFileReadsBack_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<SheetContent>("content");
    QTest::addColumn<QList<QStringList>>("expected"); // rows below the header, as the file holds them

    // The last two rows are identical, so one shared text must be served to two cells.
    const SheetContent errors{
        QStringLiteral("Chyby a varovania"),
        {QStringLiteral("Zoznam chýb a varovaní pri načítaní XML súboru")},
        {{QStringLiteral("Hlavička hlásenia Varovanie: 1 - PartyType musí byť TDP alebo PSI")},
         {QStringLiteral("Hlásenie č. 2 Položka č. 3 Varovanie: 12 - NetMass musí byť nezáporné číslo")},
         {QStringLiteral("Hlásenie č. 2 Položka č. 3 Varovanie: 12 - NetMass musí byť nezáporné číslo")}}};
    // The sheet name holds characters that are expected back as '_' each. The rows check that an
    // empty cell in the middle, a tab and a newline survive, that the bell character is removed
    // while the space after it stays, and that an empty row and leading empty cells keep their
    // places.
    const SheetContent columns{QStringLiteral("a/b:c*d?[e]"),
                               {QStringLiteral("List"), QStringLiteral("Riadok"), QStringLiteral("Chyba")},
                               {{QStringLiteral("1"), QString(), QStringLiteral("tab\there\nnew line")},
                                {QStringLiteral("bell\x07 gone")},
                                {},
                                {QString(), QString(), QStringLiteral("last")}}};
    const QList<QStringList> columnsExpected{{QStringLiteral("1"), QString(), QStringLiteral("tab\there\nnew line")},
                                             {QStringLiteral("bell gone")},
                                             {},
                                             {QString(), QString(), QStringLiteral("last")}};
    // Many distinct texts: the string table runs over several records.
    SheetContent many{QStringLiteral("Many"), {}, {}};
    // Lengths run from 90 to 106 characters and repeat every 17 rows. The second column is always
    // "Hláse", so one short text repeats 3000 times.
    for (int i = 0; i < 3000; ++i)
        many.rows << QStringList{text(90 + i % 17, i), text(5, i % 3)};
    // Texts longer than one record of the string table, one beginning in a continuation; the longest
    // is cut to what a cell holds. (freexl reads no text that spans more than two records, so the .xls
    // case stops below that.)
    const SheetContent longXls{QStringLiteral("Long"), {QStringLiteral("Text")}, {{text(4111, 1)}, {text(8000, 2)}}};
    const SheetContent longXlsx{
        QStringLiteral("Long"), {QStringLiteral("Text")}, {{text(4111, 1)}, {text(20000, 2)}, {text(40000, 3)}}};
    // text(32767, 3) is a prefix of text(40000, 3), so the cut text is expected to be exactly the
    // first 32767 characters.
    const QList<QStringList> longXlsxExpected{{text(4111, 1)}, {text(20000, 2)}, {text(32767, 3)}};
    // More than seven megabytes: the allocation table outgrows the document header's list.
    SheetContent large{QStringLiteral("Large"), {QStringLiteral("Text")}, {}};
    for (int i = 0; i < 8000; ++i)
        large.rows << QStringList{text(500, i)};

    // The suffix starts each row's name, so the .xls and .xlsx variants of a case are told apart
    // in the log.
    for (const QString &suffix : {QStringLiteral(".xls"), QStringLiteral(".xlsx")}) {
        const QByteArray s = suffix.toLatin1();
        QTest::newRow(s + " error list") << suffix << errors << errors.rows;
        QTest::newRow(s + " columns, empty cells, control characters") << suffix << columns << columnsExpected;
        QTest::newRow(s + " many texts, no header") << suffix << many << many.rows;
        if (suffix == QLatin1String(".xls"))
            QTest::newRow(s + " long texts") << suffix << longXls << longXls.rows;
        else
            QTest::newRow(s + " long texts") << suffix << longXlsx << longXlsxExpected;
        QTest::newRow(s + " large") << suffix << large << large.rows;
    }
}

// Writes into a fresh temporary folder and reads the file back with the reader for its suffix. It
// then compares the sheet name, the row count and every row; for .xlsx it also checks that the
// header is bold and the first data row is not. Finally it checks that only the written file is
// left.
void TestSheetWriters::writtenFileReadsBack()
{
    QFETCH(QString, suffix);
    QFETCH(SheetContent, content);
    QFETCH(QList<QStringList>, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chyby") + suffix);
    const Result written = WriteSheet(path, content);
    QVERIFY2(written.ok(), qPrintable(written.firstError()));

    const ReadSheet sheet = suffix == QLatin1String(".xls") ? readXls(path) : readXlsx(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Only the case with forbidden characters in its sheet name expects a different name back.
    const QString name = content.name == QLatin1String("a/b:c*d?[e]") ? QStringLiteral("a_b_c_d__e_") : content.name;
    QCOMPARE(sheet.name, name);
    const QList<QStringList> all = expectedRows(content, expected);
    QCOMPARE(sheet.rows.size(), all.size());
    // On a mismatch the rows are joined and walked to their first differing character. The log
    // shows that position and 20 characters from it on each side, so long texts can be diagnosed
    // before QCOMPARE fails.
    for (qsizetype r = 0; r < all.size(); ++r) {
        if (sheet.rows.at(r) != all.at(r)) {
            const QString a = sheet.rows.at(r).join(QLatin1Char('|')), b = all.at(r).join(QLatin1Char('|'));
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            qDebug() << "row" << r << "sizes" << a.size() << b.size() << "differ at" << i << a.mid(i, 20)
                     << b.mid(i, 20);
        }
        QCOMPARE(sheet.rows.at(r), all.at(r));
    }
    if (suffix == QLatin1String(".xlsx")) {
        // value(0) gives false for an empty list. Without headers, the first row is data and must
        // not be bold; only the row after it is checked as well, when it exists.
        const bool headerBold = !content.headers.isEmpty();
        QCOMPARE(sheet.boldRows.value(0), headerBold);
        if (sheet.boldRows.size() > 1)
            QVERIFY(!sheet.boldRows.at(1));
    }
    // QDir::Hidden makes a leftover dot-file count too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left behind
}

// The leading bytes show which format was written. Only a lower-case .xls name expects the bytes
// in compound; an upper-case .XLS and any other name expect a zip archive, which begins with "PK".
void TestSheetWriters::formatFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    const QByteArray compound = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QTest::newRow("small .xls") << QStringLiteral("a.xls") << compound;
    QTest::newRow("capital .XLS") << QStringLiteral("a.XLS") << QByteArray("PK");
    QTest::newRow(".xlsx") << QStringLiteral("a.xlsx") << QByteArray("PK");
    QTest::newRow("other") << QStringLiteral("a.txt") << QByteArray("PK");
}

// Writes a one-cell sheet and compares only as many leading bytes as magic holds.
void TestSheetWriters::formatFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteSheet(path, {QStringLiteral("S"), {QStringLiteral("H")}, {{QStringLiteral("x")}}}).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(magic.size()), magic);
}

// rows counts data rows, so 65536 rows plus the header make 65537 sheet rows for .xls. reason is
// text the error must contain; an empty reason is contained in any message.
void TestSheetWriters::refusalsLeaveTheTargetAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too many rows for .xls") << QStringLiteral("old.xls") << 65536 << QStringLiteral("najviac 65536");
    QTest::newRow("missing folder, .xls") << QStringLiteral("none/old.xls") << 1 << QString();
    QTest::newRow("missing folder, .xlsx") << QStringLiteral("none/old.xlsx") << 1 << QString();
}

// When the folder exists the target is first filled with "old". The write must then fail with an
// error naming the native path and the reason, and leave those bytes untouched. When the folder is
// missing, no file may appear at the path.
void TestSheetWriters::refusalsLeaveTheTargetAlone()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile old(path);
    // The "none" subfolder is never created, so the two missing-folder rows take the branches
    // without an old file.
    const bool folderExists = QFileInfo(path).dir().exists();
    if (folderExists) {
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
    }
    SheetContent content{QStringLiteral("S"), {QStringLiteral("H")}, {}};
    for (int i = 0; i < rows; ++i)
        content.rows << QStringList{QStringLiteral("x")};
    const Result written = WriteSheet(path, content);
    QVERIFY(!written.ok());
    // The message must hold the path with native separators, as QDir::toNativeSeparators gives
    // them.
    QVERIFY2(written.firstError().contains(QDir::toNativeSeparators(path)), qPrintable(written.firstError()));
    QVERIFY2(written.firstError().contains(reason), qPrintable(written.firstError()));
    if (folderExists) {
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    } else {
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_GUILESS_MAIN(TestSheetWriters)
#include "tst_sheet_writers.moc"
