// The .xls reader (Excel 97-2003) through freexl; the last values of formulas are read from the records.
#include "import/sheet_source.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <bit>
#include <cmath>
#include <freexl.h>

namespace {

// Gives the messages below a translation context through Qt's tr(), under the ImportReader
// context, the same one the .xlsx reader uses.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

// The last computed values of the formula cells of an .xls workbook, which freexl leaves empty: read from the
// FORMULA (and following STRING) records of the workbook stream inside the compound file. Anything that does not
// look like that format leaves the list empty, and the cells read as freexl gives them.
class XlsFormulas
{
public:
    // Holds the whole file in m_file only long enough to cut out the workbook stream, then frees
    // it before the records are scanned. A file over kLargest, or one that cannot be opened,
    // leaves m_values empty, so every value() call returns a null string.
    void load(const QString &path)
    {
        QFile file(path);
        if (file.size() > kLargest || !file.open(QIODevice::ReadOnly))
            return;
        m_file = file.readAll();
        const QByteArray workbook = workbookStream();
        m_file.clear();
        readRecords(workbook);
    }
    // The value of the cell (all from 0), or a null string.
    QString value(int sheet, unsigned int row, int column) const { return m_values.value(key(sheet, row, column)); }

private:
    // 512 shifted left by 20 bits, that is 512 MiB.
    static constexpr qint64 kLargest = 512LL << 20;
    static constexpr quint32 kEnd = 0xFFFFFFFA; // sector numbers from here on end a chain or mark free sectors

    // Packs the coordinates into one hash key: the column in the low 16 bits, the row from bit 16
    // and the worksheet from bit 40. For example, sheet 1, row 2, column 3 gives 0x10000020003.
    static quint64 key(int sheet, unsigned int row, int column)
    {
        return (quint64(sheet) << 40) | (quint64(row) << 16) | quint64(column);
    }
    // Little-endian numbers of `bytes` bytes; 0 (or kEnd for u32) outside the data.
    static quint64 number(const QByteArray &b, qsizetype at, int bytes)
    {
        // Builds the value from the last byte down, so the byte at `at` ends up least significant:
        // bytes 34 12 read as two bytes give 0x1234. It checks no bounds itself. u16 and u32 check
        // first, and readRecords calls it directly only inside a record whose length it has
        // checked.
        quint64 n = 0;
        for (int i = bytes - 1; i >= 0; --i)
            n = (n << 8) | quint8(b.at(at + i));
        return n;
    }
    static quint16 u16(const QByteArray &b, qsizetype at)
    {
        return at >= 0 && at + 2 <= b.size() ? quint16(number(b, at, 2)) : 0;
    }
    static quint32 u32(const QByteArray &b, qsizetype at)
    {
        return at >= 0 && at + 4 <= b.size() ? quint32(number(b, at, 4)) : kEnd;
    }
    // count UTF-16 code units from at.
    static QString utf16(const QByteArray &b, qsizetype at, qsizetype count)
    {
        QString out;
        out.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            out += QChar(u16(b, at + 2 * i));
        return out;
    }

    // Sector n starts at (n + 1) sector sizes because the first sector-sized block holds the
    // header: with 512-byte sectors, sector 0 starts at 512 and sector 3 at 2048. A sector past
    // the end of the file reads as empty, so a damaged chain gives a shorter stream rather than a
    // read out of range.
    QByteArray sector(quint32 n) const
    {
        const qint64 at = (qint64(n) + 1) << m_shift;
        return at + m_sector <= m_file.size() ? m_file.mid(at, m_sector) : QByteArray();
    }
    // The sectors of a chain of the given allocation table, at most as many as the table has (no loops).
    static QList<quint32> chain(const QList<quint32> &table, quint32 start)
    {
        QList<quint32> out;
        // Stops at an end or free mark, at a number outside the table, or after table.size()
        // sectors, so a chain that loops back on itself still ends.
        for (quint32 n = start; n < kEnd && n < quint32(table.size()) && out.size() < table.size(); n = table[n])
            out << n;
        return out;
    }
    // Joins the chain's sectors in order; a sector missing from the file adds nothing.
    QByteArray read(const QList<quint32> &table, quint32 start) const
    {
        QByteArray out;
        for (const quint32 n : chain(table, start))
            out += sector(n);
        return out;
    }
    // Splits the bytes into 32-bit little-endian entries; trailing bytes short of four are
    // dropped.
    static QList<quint32> entries(const QByteArray &bytes)
    {
        QList<quint32> out;
        for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
            out << u32(bytes, at);
        return out;
    }

    // Works on m_file, which load fills beforehand, and sets m_shift and m_sector, which sector()
    // uses for every later read. It returns an empty array when the signature, the sector size or
    // the Workbook entry is missing, which leaves readRecords nothing to scan.
    QByteArray workbookStream()
    {
        if (!m_file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            return {};
        m_shift = u16(m_file, 0x1E);
        // The header's shift must give 512- or 4096-byte sectors; any other value is taken as not
        // this format.
        if (m_shift != 9 && m_shift != 12)
            return {};
        m_sector = 1 << m_shift;
        const int miniShift = u16(m_file, 0x20);
        const quint32 cutoff = u32(m_file, 0x38);
        // The allocation table's sectors: 109 in the header, the rest in a chain of further lists.
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            if (const quint32 n = u32(m_file, 0x4C + 4 * i); n < kEnd)
                fatSectors << n;
        // Follows the further lists at most the number of times the header field at 0x48 says, and
        // stops at an end mark. The inner loop stops before each list's last four bytes because
        // those hold the next list's sector, not a table sector.
        for (quint32 d = u32(m_file, 0x44), count = 0; d < kEnd && count < u32(m_file, 0x48); ++count) {
            const QByteArray list = sector(d);
            for (qsizetype at = 0; at + 4 < list.size(); at += 4)
                if (const quint32 n = u32(list, at); n < kEnd)
                    fatSectors << n;
            d = u32(list, list.size() - 4);
        }
        QByteArray fatBytes;
        for (const quint32 n : fatSectors)
            fatBytes += sector(n);
        const QList<quint32> fat = entries(fatBytes);
        const QByteArray directory = read(fat, u32(m_file, 0x30));
        quint32 rootStart = kEnd, start = kEnd, size = 0, rootSize = 0;
        // Walks the directory's 128-byte entries. The name length counts bytes including a
        // terminating character, hence nameBytes / 2 - 1 code units: 18 bytes for "Workbook" give
        // 8 characters. A later matching entry replaces an earlier one.
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const int nameBytes = std::min<int>(u16(directory, at + 0x40), 64);
            const QString name = nameBytes >= 2 ? utf16(directory, at, nameBytes / 2 - 1) : QString();
            const char type = directory.at(at + 0x42);
            if (type == 5) {
                rootStart = u32(directory, at + 0x74);
                rootSize = u32(directory, at + 0x78);
            } else if (type == 2 && (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
                                     name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)) {
                start = u32(directory, at + 0x74);
                size = u32(directory, at + 0x78);
            }
        }
        // No Workbook or Book stream entry was found.
        if (start >= kEnd)
            return {};
        // A stream at least the cutoff size lives in regular sectors. It is trimmed to its
        // declared size because its last sector can be only partly used.
        if (size >= cutoff)
            return read(fat, start).left(size);
        // A small stream lives in the mini stream, in sectors of its own table.
        const QByteArray mini = read(fat, rootStart).left(rootSize);
        // The mini table's chain starts at the sector named at 0x3C of the header. Each mini
        // sector is 1 << miniShift bytes of the root entry's stream: with miniShift 6, mini sector
        // 5 is bytes 320 to 383.
        const QList<quint32> miniFat = entries(read(fat, u32(m_file, 0x3C)));
        QByteArray out;
        for (const quint32 n : chain(miniFat, start))
            out += mini.mid(qsizetype(n) << miniShift, qsizetype(1) << miniShift);
        return out.left(size);
    }

    // Walks the records as type, length and body. The BOUNDSHEET offsets come first. A 0x0809
    // record whose own offset equals one of them makes that worksheet current, by its position in
    // sheetStarts. A formula whose text result follows leaves pendingString set, and the next
    // 0x0207 record fills it. Scanning stops at the first record that runs past the stream.
    void readRecords(const QByteArray &b)
    {
        QList<quint32> sheetStarts; // BOUNDSHEET: where each worksheet's records begin, in the workbook's order
        int sheet = -1;
        quint64 pendingString = 0;
        bool pending = false;
        for (qsizetype at = 0; at + 4 <= b.size();) {
            const quint16 type = u16(b, at), length = u16(b, at + 2);
            const qsizetype d = at + 4;
            if (d + length > b.size())
                break;
            if (type == 0x0085) {
                sheetStarts << u32(b, d);
            } else if (type == 0x0809) {
                // An offset not listed gives -1, so formula records are ignored until the next
                // listed offset.
                sheet = int(sheetStarts.indexOf(quint32(at)));
            } else if (type == 0x0006 && sheet >= 0 && length >= 14 && u16(b, d + 2) < kSheetColumns) {
                pending = false;
                // The row is at the body's start and the column two bytes later.
                const quint64 k = key(sheet, u16(b, d), u16(b, d + 2));
                // When the two bytes at offset 12 are not 0xFFFF, the eight bytes at offset 6 are
                // read as a double. Otherwise the byte at offset 6 selects text (0), boolean (1)
                // or error (2), as the branches below show. 'g' with 15 digits writes 1234.5 as
                // "1234.5".
                if (u16(b, d + 12) != 0xFFFF) {
                    // Some writers (LibreOffice) store 0 for every text result: a 0 stays an empty cell, which an
                    // amount column reads as 0 anyway and a text column reports in place.
                    if (const double v = std::bit_cast<double>(number(b, d + 6, 8)); v != 0)
                        m_values.insert(k, QString::number(v, 'g', 15));
                } else if (b.at(d + 6) == 0) // text: in the STRING record that follows
                    pendingString = k, pending = true;
                else if (b.at(d + 6) == 1)
                    m_values.insert(k, b.at(d + 8) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                else if (b.at(d + 6) == 2)
                    m_values.insert(k, errorText(quint8(b.at(d + 8))));
            } else if (type == 0x0207 && pending && length >= 3) {
                // The count is in characters, and bit 0 of the flags byte selects two bytes per
                // character. The byte count is capped at what the record holds: 5 wide characters
                // need 10 bytes, but a record of length 9 gives only 6, so 3 characters are read.
                pending = false;
                const int count = u16(b, d);
                const bool wide = b.at(d + 2) & 1;
                const qsizetype bytes = std::min<qsizetype>(wide ? 2 * count : count, length - 3);
                m_values.insert(pendingString,
                                wide ? utf16(b, d + 3, bytes / 2) : QString::fromLatin1(b.mid(d + 3, bytes)));
            }
            // Moves to the next header by the length whatever the type, so unknown records are
            // skipped.
            at = d + length;
        }
    }
    // Maps the error byte to the text the cell shows; any code not listed reads as #N/A.
    static QString errorText(quint8 code)
    {
        switch (code) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        default:
            return QStringLiteral("#N/A");
        }
    }

    // Holds the whole file only while load runs.
    QByteArray m_file;
    // The base-2 logarithm of the sector size, read from the header by workbookStream.
    int m_shift = 9;
    qint64 m_sector = 512;
    // Formula results by key(): worksheets in BOUNDSHEET order, rows and columns from 0.
    QHash<quint64, QString> m_values;
};

// Reads cells through the freexl handle, one worksheet at a time. A cell freexl reports as null is
// filled from m_formulas, which load fills before any row is read.
class XlsSource : public SheetSource
{
public:
    // Closes the freexl handle when one was set.
    ~XlsSource() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    bool load(const QString &path, QString *problem)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        unsigned int count = 0;
        if (rc != FREEXL_OK || freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            *problem = Texts::tr("Súbor nie je zošit programu Excel 97-2003 (xls) alebo je poškodený (%1)").arg(rc);
            return false;
        }
        unsigned int crypted = 0;
        // When the password query itself fails, the workbook is still read.
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &crypted) == FREEXL_OK &&
            crypted == FREEXL_BIFF_OBFUSCATED) {
            *problem = Texts::tr("Zošit je chránený heslom");
            return false;
        }
        m_count = int(count);
        m_formulas.load(path);
        return true;
    }
    int sheetCount() const override { return m_count; }
    // Takes the worksheet's row and column counts from freexl and never reads columns past
    // kSheetColumns. It resets the row cursor so reading starts at the first row. index must be
    // below sheetCount().
    bool openSheet(int index, QString *problem) override
    {
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &m_rows, &columns) != FREEXL_OK) {
            *problem = Texts::tr("List sa nedá čítať");
            return false;
        }
        m_columns = std::min<int>(columns, kSheetColumns);
        m_next = 0;
        m_sheet = index;
        return true;
    }
    // Reads rows in order from m_next and skips rows whose kept cells are all empty, so row.number
    // jumps past them. A cell freexl cannot read ends the worksheet with problem set. freexl and
    // the formula keys count rows from 0 and rows are numbered from 1, so freexl row 4 becomes row
    // 5.
    bool nextRow(SheetRow &row, QString *problem) override
    {
        while (m_next < m_rows) {
            const unsigned int r = m_next++;
            row.number = int(r) + 1;
            row.cells.clear();
            bool any = false;
            for (int c = 0; c < m_columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                    *problem = Texts::tr("Bunka sa nedá čítať");
                    return false;
                }
                // A null cell may be a formula whose value freexl left out; a truly blank cell
                // gets a null string from m_formulas.
                row.cells << (v.type == FREEXL_CELL_NULL ? m_formulas.value(m_sheet, r, c) : text(v));
                any = any || !row.cells.last().isEmpty();
            }
            if (any)
                return true;
        }
        return false;
    }

private:
    // Integers and doubles become digits, the doubles with 15 significant digits. Text is kept as
    // given. Dates and date-times are rewritten from yyyy-MM-dd to d.M.yyyy, keeping only the date
    // part. A date text that does not parse is kept as freexl gave it.
    static QString text(const FreeXL_CellValue &v)
    {
        switch (v.type) {
        case FREEXL_CELL_INT:
            return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return QString::number(v.value.double_value, 'g', 15);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(v.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: {
            const QString iso = QString::fromUtf8(v.value.text_value);
            const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : iso;
        }
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(v.value.text_value);
        default:
            return {};
        }
    }

    XlsFormulas m_formulas;
    int m_sheet = 0;
    // The opaque freexl handle; null until freexl_open sets it.
    const void *m_handle = nullptr;
    int m_count = 0;
    // The open worksheet's row count from freexl; nextRow reads rows 0 to m_rows - 1.
    unsigned int m_rows = 0;
    int m_columns = 0;
    // The index, from 0, of the row nextRow reads next.
    unsigned int m_next = 0;
};

} // namespace

// Null with problem set when load fails; the formula values are read as part of loading.
std::unique_ptr<SheetSource> OpenXls(const QString &path, QString *problem)
{
    return LoadSheetSource<XlsSource>(path, problem);
}
