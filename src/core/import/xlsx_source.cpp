// The .xlsx reader: the zip package is read with libzip; the worksheets by SheetScanner straight from their
// bytes, the other parts (and a worksheet the scanner is unsure of) through QXmlStreamReader.
#include "import/sheet_scanner.h"
#include "import/sheet_source.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <zip.h>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

// A part may unpack to at most this, and a large part to at most this many times its packed size: a
// workbook that claims more is refused before anything is unpacked.
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t(1) << 30;
constexpr zip_uint64_t kMaxPartRatio = 1000;

// zip_discard closes the archive without writing anything back, which fits a package opened read
// only.
struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// One part of the package as a sequential device; reads stop at the size the package declares.
class PartDevice : public QIODevice
{
public:
    // Closes the part when openPart opened it.
    ~PartDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    // Checks the size the package declares before unpacking anything. When no size is declared,
    // reads are capped at kMaxPartBytes instead. The QIODevice is opened last, so the reader gets
    // a device that is ready to read.
    bool openPart(zip_t *zip, const QString &name, QString *problem)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        const QByteArray n = name.toUtf8();
        if (zip_stat(zip, n.constData(), 0, &st) != 0) {
            *problem = Texts::tr("Zošit nemá časť %1").arg(name);
            return false;
        }
        // The ratio is checked only above 16 MiB: a 100 MiB part packed into 50 KiB has a ratio of
        // 2048 and is refused.
        if ((st.valid & ZIP_STAT_SIZE) &&
            (st.size > kMaxPartBytes || (st.size > (zip_uint64_t(16) << 20) && (st.valid & ZIP_STAT_COMP_SIZE) &&
                                         st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMaxPartRatio))) {
            *problem = Texts::tr("Časť %1 by sa rozbalila na %2 bajtov; taký zošit sa nečíta").arg(name).arg(st.size);
            return false;
        }
        m_left = (st.valid & ZIP_STAT_SIZE) ? st.size : kMaxPartBytes;
        m_file = zip_fopen(zip, n.constData(), 0);
        if (!m_file) {
            *problem = Texts::tr("Časť %1 zošita sa nedá čítať: %2").arg(name, QString::fromUtf8(zip_strerror(zip)));
            return false;
        }
        return open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // libzip's message for a failed read; it stays empty while reads succeed.
    QString failure;

protected:
    // Returns -1 both at the end of the part and on a failure, but only a failure sets `failure`,
    // which PartXml::problem reports. Each read asks for at most what is left of the declared
    // size, so anything past it is never read.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file || m_left == 0)
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(std::min<qint64>(maxSize, qint64(m_left))));
        if (n < 0) {
            failure = QString::fromUtf8(zip_file_strerror(m_file));
            return -1;
        }
        if (n == 0)
            return -1;
        m_left -= zip_uint64_t(n);
        return n;
    }
    // Writing always fails; the device is opened read only.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file = nullptr;
    zip_uint64_t m_left = 0;
};

// A part being parsed.
struct PartXml
{
    // Declared before xml, so it is destroyed after the reader that points to it.
    PartDevice device;
    QXmlStreamReader xml;
    // The reader is attached only after the part has opened.
    bool open(zip_t *zip, const QString &name, QString *problem)
    {
        if (!device.openPart(zip, name, problem))
            return false;
        xml.setDevice(&device);
        return true;
    }
    // Why parsing stopped, when it did not end normally.
    QString problem(const QString &part) const
    {
        // A read failure on the device takes precedence over the reader's error. An empty result
        // means neither happened.
        if (!device.failure.isEmpty())
            return Texts::tr("Časť %1 zošita je poškodená: %2").arg(part, device.failure);
        if (xml.hasError())
            return Texts::tr("Časť %1 zošita je poškodená (riadok %2): %3")
                .arg(part)
                .arg(xml.lineNumber())
                .arg(xml.errorString());
        return {};
    }
};

QString attr(const QXmlStreamReader &xml, const char *name)
{
    // Walked as a const list: iterating the returned copy directly would detach it (one copy per cell). Names
    // compare without their prefix (r:id).
    const QXmlStreamAttributes attributes = xml.attributes();
    // The first attribute with a matching name wins; an attribute that is absent gives an empty
    // string.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == QLatin1String(name))
            return a.value().toString();
    return {};
}

// The part a relationship target names, from the folder of the part that holds the relationships.
QString resolve(const QString &folder, const QString &target)
{
    // Absolute targets only lose their leading slash. Relative ones are joined to the folder: "."
    // is dropped and ".." removes the last folder, never going above the root. Folder
    // "xl/worksheets" and target "../media/a.png" give "xl/media/a.png".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = folder.isEmpty() ? QStringList() : folder.split(QLatin1Char('/'));
    for (const QString &p : target.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// Relationship id -> part name.
bool readRelationships(zip_t *zip, const QString &relsPart, const QString &folder, QHash<QString, QString> &byId,
                       QHash<QString, QString> *byType, QString *problem)
{
    // Stores each Relationship's resolved target under its Id and, when byType is given, under the
    // last segment of its Type, so a type ending in /styles is stored as "styles". A later
    // relationship of the same kind replaces an earlier one. problem is overwritten at the end, so
    // an empty problem means success.
    PartXml p;
    if (!p.open(zip, relsPart, problem))
        return false;
    while (!p.xml.atEnd()) {
        p.xml.readNext();
        if (p.xml.isStartElement() && p.xml.name() == QLatin1String("Relationship")) {
            const QString target = resolve(folder, attr(p.xml, "Target"));
            byId.insert(attr(p.xml, "Id"), target);
            if (byType)
                byType->insert(attr(p.xml, "Type").section(QLatin1Char('/'), -1), target);
        }
    }
    *problem = p.problem(relsPart);
    return problem->isEmpty();
}

// A number format that shows a date or time.
bool isDateFormat(int id, const QString &code)
{
    // The built-in ids in these ranges count as dates or times whatever their code; other formats
    // are judged by their code.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Removes quoted text, backslash-escaped characters and bracketed sections, then treats any
    // remaining d, m, y, h or s as a date or time. "[Red]dd.mm.yyyy" keeps "dd.mm.yyyy" and
    // counts, while "#,##0 \"kg\"" and "General" have none left.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0)
            plain += c.toLower();
    }
    for (const char c : {'d', 'm', 'y', 'h', 's'})
        if (plain.contains(QLatin1Char(c)))
            return true;
    return false;
}

// The text of an element with rich-text runs (<t> directly, or in <r>), leaving out phonetic runs.
QString richText(QXmlStreamReader &xml)
{
    // Starts on the element's start tag and reads to the end tag with the same name, collecting
    // every <t> outside <rPh>. The reader is left on that end tag.
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

// load reads the relationships, workbook, styles and shared strings once; after that openSheet and
// nextRow stream one worksheet at a time. A worksheet is read by SheetScanner first. When the
// scanner is Unsure, parseFrom hands the worksheet to the XML parser and skips the rows already
// returned, so no row comes twice.
class XlsxSource : public SheetSource
{
public:
    // The workbook part is found through the root relationships' officeDocument entry, or
    // xl/workbook.xml when there is no _rels/.rels. Its own relationships, for example
    // xl/_rels/workbook.xml.rels, must be read before readWorkbook, because the sheet ids, styles
    // and shared strings are found through them. Styles and shared strings are optional.
    bool load(const QString &path, QString *problem)
    {
        int error = 0;
        m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!m_zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, error);
            *problem = Texts::tr("Súbor nie je zošit programu Excel (xlsx): %1")
                           .arg(QString::fromUtf8(zip_error_strerror(&ze)));
            zip_error_fini(&ze);
            return false;
        }
        QHash<QString, QString> rootById, rootByType;
        QString workbook = QStringLiteral("xl/workbook.xml");
        if (zip_name_locate(m_zip.get(), "_rels/.rels", 0) >= 0) {
            if (!readRelationships(m_zip.get(), QStringLiteral("_rels/.rels"), {}, rootById, &rootByType, problem))
                return false;
            workbook = rootByType.value(QStringLiteral("officeDocument"), workbook);
        }
        if (zip_name_locate(m_zip.get(), workbook.toUtf8().constData(), 0) < 0) {
            *problem = Texts::tr("Súbor nie je zošit programu Excel (xlsx): chýba v ňom %1").arg(workbook);
            return false;
        }
        const QString folder = workbook.section(QLatin1Char('/'), 0, -2);
        const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") +
                             workbook.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
        QHash<QString, QString> byId, byType;
        if (!readRelationships(m_zip.get(), rels, folder, byId, &byType, problem))
            return false;
        if (!readWorkbook(workbook, byId, problem))
            return false;
        if (const QString styles = byType.value(QStringLiteral("styles"));
            !styles.isEmpty() && !readStyles(styles, problem))
            return false;
        if (const QString strings = byType.value(QStringLiteral("sharedStrings"));
            !strings.isEmpty() && !readStrings(strings, problem))
            return false;
        return true;
    }

    int sheetCount() const override { return int(m_sheets.size()); }

    // index must be below sheetCount(). A sheet whose relationship id has no target gets an empty
    // part name and is refused. When the scanner ends at once, neither scanner nor parser is left,
    // so nextRow returns false right away.
    bool openSheet(int index, QString *problem) override
    {
        release();
        m_partName = m_sheets.at(index);
        m_lastRow = 0;
        m_rowsRead = 0;
        if (m_partName.isEmpty()) {
            *problem = Texts::tr("List nemá v zošite svoju časť");
            return false;
        }
        m_device = std::make_unique<PartDevice>();
        if (!m_device->openPart(m_zip.get(), m_partName, problem)) {
            m_device.reset();
            return false;
        }
        m_scanner = std::make_unique<SheetScanner>(*m_device);
        switch (m_scanner->start()) {
        case SheetScanner::Step::Row:
            return true;
        case SheetScanner::Step::End:
            release(); // a worksheet without rows
            return true;
        case SheetScanner::Step::Unsure:
            break;
        }
        // The scanner is unsure from the start, so the whole worksheet is parsed from its first
        // row.
        return parseFrom(0, problem);
    }

    // Takes each row from the scanner or, once the scanner gave up, from the parser. When the
    // scanner becomes unsure partway through, parseFrom reopens the part past the m_rowsRead rows
    // already taken and the loop tries again. Rows whose cells are all empty are counted but
    // skipped.
    bool nextRow(SheetRow &row, QString *problem) override
    {
        for (;;) {
            if (m_scanner) {
                const SheetScanner::Step step = m_scanner->next(m_raw);
                if (step == SheetScanner::Step::End) {
                    release();
                    return false;
                }
                if (step == SheetScanner::Step::Unsure) {
                    if (!parseFrom(m_rowsRead, problem))
                        return false;
                    continue;
                }
            } else if (!m_part || !parsedRow(m_raw, problem)) {
                return false;
            }
            ++m_rowsRead;
            // A row without a numeric r follows the previous one: r=3 followed by a row without r
            // gives 3 and then 4.
            row.number = m_raw.numbered ? m_raw.number : m_lastRow + 1;
            m_lastRow = row.number;
            row.cells.clear();
            // Each cell goes to its own column, and earlier columns are padded with empty strings:
            // cells in columns 2 and 5 give five entries with 1, 3 and 4 empty.
            for (const XlsxCell &cell : std::as_const(m_raw.cells)) {
                while (row.cells.size() < cell.column)
                    row.cells << QString();
                row.cells[cell.column - 1] = cellText(cell);
            }
            if (std::any_of(row.cells.cbegin(), row.cells.cend(), [](const QString &c) { return !c.isEmpty(); }))
                return true;
        }
    }

private:
    // Keeps each <sheet>'s part in document order, found by its id attribute. An id with no
    // relationship leaves an empty name, which openSheet refuses. workbookPr's date1904 selects
    // the 1904 date base for cellText.
    bool readWorkbook(const QString &part, const QHash<QString, QString> &byId, QString *problem)
    {
        PartXml p;
        if (!p.open(m_zip.get(), part, problem))
            return false;
        while (!p.xml.atEnd()) {
            p.xml.readNext();
            if (!p.xml.isStartElement())
                continue;
            if (p.xml.name() == QLatin1String("workbookPr")) {
                const QString v = attr(p.xml, "date1904");
                m_1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (p.xml.name() == QLatin1String("sheet")) {
                m_sheets << byId.value(attr(p.xml, "id"));
            }
        }
        *problem = p.problem(part);
        return problem->isEmpty();
    }

    // Collects the custom <numFmt> codes, then records for each <xf> inside <cellXfs>, by
    // position, whether it shows a date. That position is what a cell's s attribute names. An xf
    // naming a format not seen yet is judged by its id alone.
    bool readStyles(const QString &part, QString *problem)
    {
        PartXml p;
        if (!p.open(m_zip.get(), part, problem))
            return false;
        QHash<int, QString> formats;
        bool inCellXfs = false;
        while (!p.xml.atEnd()) {
            p.xml.readNext();
            if (p.xml.isStartElement()) {
                if (p.xml.name() == QLatin1String("numFmt"))
                    formats.insert(attr(p.xml, "numFmtId").toInt(), attr(p.xml, "formatCode"));
                else if (p.xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && p.xml.name() == QLatin1String("xf")) {
                    const int id = attr(p.xml, "numFmtId").toInt();
                    m_dateStyles << isDateFormat(id, formats.value(id));
                }
            } else if (p.xml.isEndElement() && p.xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        *problem = p.problem(part);
        return problem->isEmpty();
    }

    // Each <si> becomes one entry, so a shared-string cell's value is its position here.
    bool readStrings(const QString &part, QString *problem)
    {
        PartXml p;
        if (!p.open(m_zip.get(), part, problem))
            return false;
        while (!p.xml.atEnd()) {
            p.xml.readNext();
            if (p.xml.isStartElement() && p.xml.name() == QLatin1String("si"))
                m_strings << richText(p.xml);
        }
        *problem = p.problem(part);
        return problem->isEmpty();
    }

    void release()
    {
        // The scanner goes first because it reads from m_device.
        m_scanner.reset();
        m_device.reset();
        m_part.reset();
    }

    // The worksheet read again by the full XML parser (when the scanner was unsure of it) up to its rows,
    // past the rows already read; false with the problem when it is damaged. Rows follow when m_part stays.
    bool parseFrom(int rowsRead, QString *problem)
    {
        // Drops the scanner and its device and reopens the part from the start for the XML reader.
        release();
        m_part = std::make_unique<PartXml>();
        if (!m_part->open(m_zip.get(), m_partName, problem)) {
            m_part.reset();
            return false;
        }
        QXmlStreamReader &xml = m_part->xml;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheetData")) {
                // If the rows end before rowsRead is reached, parsedRow drops m_part, so the next
                // nextRow returns false.
                for (int i = 0; i < rowsRead; ++i)
                    if (!parsedRow(m_raw, problem))
                        return problem->isEmpty();
                return true;
            }
        }
        *problem = m_part->problem(m_partName);
        m_part.reset(); // without rows, or damaged
        return problem->isEmpty();
    }

    // The next <row> through the full parser; false after </sheetData>, or with the problem when the part
    // is damaged.
    bool parsedRow(XlsxRow &row, QString *problem)
    {
        QXmlStreamReader &xml = m_part->xml;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("sheetData")) {
                m_part.reset();
                return false;
            }
            if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
                continue;
            row.number = attr(xml, "r").toInt(&row.numbered);
            row.cells.clear();
            if (!parsedCells(row))
                break;
            return true;
        }
        *problem = m_part->problem(m_partName);
        if (problem->isEmpty())
            *problem = Texts::tr("Časť %1 zošita je neúplná").arg(m_partName);
        m_part.reset();
        return false;
    }

    // The cells of the current row up to its end; false when the part ends first.
    bool parsedCells(XlsxRow &row)
    {
        // A cell without r is placed one after the previous cell: after column 3 it goes to column
        // 4. Of a cell's children only <v> and inline <is> are kept, and anything else, such as a
        // formula, is skipped whole, so the value is the stored result. Cells outside 1 to
        // kSheetColumns are read in full, to keep the reader in step, and then dropped.
        QXmlStreamReader &xml = m_part->xml;
        int lastColumn = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("row"))
                return true;
            if (!xml.isStartElement() || xml.name() != QLatin1String("c"))
                continue;
            const QString ref = attr(xml, "r");
            XlsxCell cell;
            cell.column = ref.isEmpty() ? lastColumn + 1 : XlsxColumnOf(ref.toLatin1());
            lastColumn = cell.column;
            cell.type = XlsxCellTypeOf(attr(xml, "t").toUtf8());
            cell.style = attr(xml, "s").toInt();
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    cell.value = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    cell.value = richText(xml);
                    cell.inlineText = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (cell.column >= 1 && cell.column <= kSheetColumns)
                row.cells << std::move(cell);
        }
        return false;
    }

    // Inline and plain text are returned as stored. A shared string is looked up by index, and an
    // index out of range gives an empty cell. Booleans become TRUE or FALSE. A number whose style
    // shows a date becomes d.M.yyyy from its whole days added to the base date: 45000.75 adds
    // 45000 days and drops the fraction. Style 0, non-finite serials and serials of 3 million or
    // more stay as the number's text.
    QString cellText(const XlsxCell &cell) const
    {
        const QString &value = cell.value;
        if (cell.inlineText || cell.type == XlsxCellType::Text)
            return value;
        if (cell.type == XlsxCellType::Shared) {
            bool ok = false;
            const int index = value.toInt(&ok);
            return ok && index >= 0 && index < m_strings.size() ? m_strings.at(index) : QString();
        }
        if (cell.type == XlsxCellType::Boolean)
            return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (cell.style > 0 && cell.style < m_dateStyles.size() && m_dateStyles.at(cell.style)) {
            bool ok = false;
            const double serial = value.toDouble(&ok);
            if (ok && std::isfinite(serial) && std::fabs(serial) < 3e6) {
                const QDate base = m_1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
                return base.addDays(qint64(std::floor(serial))).toString(QStringLiteral("d.M.yyyy"));
            }
        }
        return value;
    }

    ZipPtr m_zip;
    QStringList m_sheets; // the part of each worksheet, in workbook order
    // The shared strings in <si> order.
    QStringList m_strings;
    // Whether each cellXfs entry shows a date, indexed by a cell's s attribute.
    QList<bool> m_dateStyles;
    bool m_1904 = false;
    // The worksheet being read: scanned from its bytes, or parsed once the scanner was unsure of it.
    std::unique_ptr<PartDevice> m_device;
    std::unique_ptr<SheetScanner> m_scanner;
    std::unique_ptr<PartXml> m_part;
    QString m_partName;
    // The row last produced by the scanner or the parser, reused for each row.
    XlsxRow m_raw;
    // Also counts rows skipped as empty, because parseFrom must skip every <row> already consumed.
    int m_rowsRead = 0; // <row> elements read from the worksheet
    // The number of the last row returned, used for rows without r.
    int m_lastRow = 0;
};

} // namespace

// Null with problem set when the package, its workbook or a part it needs cannot be read.
std::unique_ptr<SheetSource> OpenXlsx(const QString &path, QString *problem)
{
    return LoadSheetSource<XlsxSource>(path, problem);
}
