// An Excel 97-2003 workbook: one worksheet of text cells in a BIFF8 stream, stored as the "Workbook"
// stream of a compound document (version 3, 512-byte sectors).

#include "sheets/sheet_writer.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace {

// ---- BIFF8 records -------------------------------------------------------------------------------

constexpr int MaxRecordData = 8224;

// Stream is a growing byte buffer written little-endian: u16 appends the low byte first and u32
// the low word first, so u32(0x12345678) appends 78 56 34 12. Every BIFF record, directory entry
// and the final compound file are built through it.
class Stream
{
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v & 0xFF));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    // Appends each UTF-16 code unit as two bytes, with no length and no terminator; callers write
    // the character count or byte length themselves.
    void utf16(QStringView text)
    {
        for (const QChar c : text)
            u16(c.unicode());
    }
    void bytes(const QByteArray &b) { m_bytes.append(b); }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &data() const { return m_bytes; }
    // The non-const access lets callers append padding or patch bytes in place, as directoryEntry
    // and workbookStream do.
    QByteArray &data() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes a record as its type, its body length and the body. The length is cut to 16 bits, so a
// body must stay within 65535 bytes; the string table keeps its bodies within MaxRecordData.
void record(Stream &out, quint16 type, const Stream &body)
{
    out.u16(type);
    out.u16(quint16(body.size()));
    out.bytes(body.data());
}

// Each word becomes two little-endian bytes of the body; an empty list gives a record with length
// 0, as endOfFile uses.
void record(Stream &out, quint16 type, std::initializer_list<quint16> words)
{
    Stream body;
    for (const quint16 w : words)
        body.u16(w);
    record(out, type, body);
}

// The kind word tells the workbook globals (0x0005) from a worksheet (0x0010), as workbookStream
// calls it; each beginOfFile is matched by an endOfFile.
void beginOfFile(Stream &out, quint16 kind)
{
    record(out, 0x0809, {0x0600, kind, 0x0DBB, 0x07CC, 0, 0, 0x0006, 0});
}

void endOfFile(Stream &out)
{
    record(out, 0x000A, {});
}

// A font: 10 points Arial, bold or not.
void font(Stream &out, bool bold)
{
    Stream body;
    body.u16(200);    // height in twips
    body.u16(0);      // attributes
    body.u16(0x7FFF); // automatic colour
    body.u16(bold ? 700 : 400);
    body.u16(0); // no super- or subscript
    body.u8(0);  // no underline
    body.u8(0);  // family
    body.u8(0);  // character set
    body.u8(0);
    const QString name = QStringLiteral("Arial");
    body.u8(quint8(name.size()));
    body.u8(1); // UTF-16
    body.utf16(name);
    record(out, 0x0031, body);
}

constexpr quint8 PaleGreen = 0x2A; // #CCFFCC in the default palette
constexpr quint8 Black = 0x08;

// font is the index of a font record, and 0 is the first font. style marks a style record rather
// than a cell format. framed and filled ask for thin black lines and a pale green fill.
struct CellStyle
{
    quint16 font = 0;
    bool style = false; // a style record rather than a cell format
    bool framed = false;
    bool filled = false;
};

void cellFormat(Stream &out, const CellStyle &s)
{
    Stream body;
    body.u16(s.font);
    body.u16(0);                         // "General" number format
    body.u16(s.style ? 0xFFF5 : 0x0001); // locked; styles have no parent
    body.u8(0x20);                       // bottom aligned
    body.u8(0);
    body.u8(0);
    quint8 used = 0;
    if (!s.style)
        used = quint8((s.font ? 0x08 : 0) | (s.framed ? 0x20 : 0) | (s.filled ? 0x40 : 0));
    body.u8(used);
    const quint32 line = s.framed ? 1 : 0; // thin
    const quint32 lineColour = s.framed ? Black : 0;
    // The four line styles go in 4-bit fields at bits 0, 4, 8 and 12. Two line colours go at bits
    // 16 and 23, and the other two at bits 0 and 7 of the next word, which also carries pattern 1
    // at bit 26 when filled.
    body.u32(line | (line << 4) | (line << 8) | (line << 12) | (lineColour << 16) | (lineColour << 23));
    body.u32(lineColour | (lineColour << 7) | (quint32(s.filled ? 1 : 0) << 26));
    // The fill colour goes in the low 7 bits (PaleGreen when filled, else 0x40) and 0x41 goes in
    // the next 7.
    body.u16(quint16((s.filled ? PaleGreen : 0x40) | (0x41 << 7)));
    record(out, 0x00E0, body);
}

// The shared string table, split into CONTINUE records where it outgrows one record. A string's
// header never splits; its characters continue after a repeated option byte.
class StringTable
{
public:
    // Each call counts one use in m_total, but a text already seen keeps its first index. For
    // example, "a", "b", "a" yields 0, 1, 0, with a total of 3 and 2 unique strings.
    quint32 index(const QString &text)
    {
        ++m_total;
        const auto found = m_index.constFind(text);
        if (found != m_index.constEnd())
            return *found;
        const quint32 i = quint32(m_index.size());
        m_index.insert(text, i);
        add(text);
        return i;
    }

    // Only the first part carries the total and unique counts and goes out as the table record;
    // each later part goes out as a CONTINUE record.
    void write(Stream &out) const
    {
        for (qsizetype i = 0; i < m_parts.size(); ++i) {
            Stream body;
            if (i == 0) {
                body.u32(m_total);
                body.u32(quint32(m_index.size()));
            }
            body.bytes(m_parts.at(i));
            record(out, i == 0 ? 0x00FC : 0x003C, body);
        }
    }

private:
    // The first part reserves 8 bytes for the two counts that write puts in front of it. An empty
    // table has 8224 − 8 = 8216 bytes of room; a continuation part that holds only its option byte
    // has 8223.
    qsizetype room() const { return MaxRecordData - (m_parts.size() == 1 ? 8 : 0) - m_parts.back().size(); }

    void add(const QString &text)
    {
        // A string's 3-byte header goes into the current part only together with at least one
        // character (2 more bytes), so the header never ends a part on its own.
        if (room() < 3 + (text.isEmpty() ? 0 : 2))
            m_parts.append(QByteArray());
        Stream header;
        header.u16(quint16(text.size()));
        header.u8(1); // UTF-16
        m_parts.back().append(header.data());
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype fits = room() / 2;
            // When the part cannot take another 2-byte character, a new part begins with option
            // byte 1. For example, 5000 characters into an empty table put 3 + 8212 bytes (4106
            // characters) in the first part, leaving 1 byte, and the other 894 characters go after
            // the new option byte.
            if (fits == 0) {
                m_parts.append(QByteArray(1, char(1)));
                fits = room() / 2;
            }
            const qsizetype take = std::min(fits, text.size() - done);
            Stream chars;
            chars.utf16(QStringView(text).mid(done, take));
            m_parts.back().append(chars.data());
            done += take;
        }
    }

    QHash<QString, quint32> m_index;
    QList<QByteArray> m_parts{QByteArray()};
    quint32 m_total = 0;
};

// Builds the BIFF8 stream: the cell records are gathered first, then the workbook globals, then
// the worksheet that holds the gathered cells.
QByteArray workbookStream(const SheetContent &content)
{
    // The cells first, so that the string table knows every text.
    StringTable strings;
    Stream cells;
    quint16 columns = 0;
    QList<int> widths;
    quint32 row = 0;
    // Only the first 256 columns of a row are written; columns remembers the widest row, and
    // widths remembers each column's longest text.
    const auto addRow = [&](const QStringList &texts, quint16 format) {
        columns = std::max(columns, quint16(std::min<qsizetype>(texts.size(), 256)));
        for (qsizetype column = 0; column < texts.size() && column < 256; ++column) {
            const QString text = SheetCellText(texts.at(column));
            // An empty plain cell gets no record, but an empty header cell is still written, so
            // the framed and filled header band has no gaps.
            if (text.isEmpty() && format == 15)
                continue;
            if (widths.size() <= column)
                widths.resize(column + 1);
            // The character count stored for a column is capped at 120, so one long cell cannot
            // make a column wider than the clamp below allows.
            widths[column] = std::max(widths[column], int(std::min<qsizetype>(text.size(), 120)));
            Stream body;
            // Row numbers fit 16 bits because Biff8Workbook rejects content with more than 65536
            // rows, header included, before this runs.
            body.u16(quint16(row));
            body.u16(quint16(column));
            body.u16(format);
            body.u32(strings.index(text));
            record(cells, 0x00FD, body);
        }
        ++row;
    };
    // Format 16 is the bold, framed and filled header format and 15 is plain text; both indices
    // follow the order of the cellFormat calls below.
    if (!content.headers.isEmpty())
        addRow(content.headers, 16);
    for (const QStringList &texts : content.rows)
        addRow(texts, 15);

    Stream book;
    beginOfFile(book, 0x0005);
    record(book, 0x00E1, {0x04B0});                                        // interface header: UTF-16
    record(book, 0x00C1, {0});                                             // MMS
    record(book, 0x00E2, {});                                              // interface end
    record(book, 0x0042, {0x04B0});                                        // code page: UTF-16
    record(book, 0x003D, {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}); // window
    for (int i = 0; i < 4; ++i)
        font(book, false);
    font(book, true); // font number 5 (number 4 does not exist)
    // Fifteen style records take format indices 0 to 14, so the two cell formats written next get
    // exactly the numbers 15 and 16 that the cell records use.
    for (int i = 0; i < 15; ++i)
        cellFormat(book, {0, true, false, false});
    cellFormat(book, {0, false, false, false}); // 15: plain text
    cellFormat(book, {5, false, true, true});   // 16: header
    record(book, 0x0293, {0x8000, 0xFF00});     // the "Normal" style
    // The sheet entry's first body field, the offset of the worksheet's begin record, lies 4 bytes
    // past the current end, after the record's type and length.
    const qsizetype sheetPosition = book.size() + 4;
    Stream sheetEntry;
    sheetEntry.u32(0); // the sheet's position, set below
    sheetEntry.u8(0);  // visible
    sheetEntry.u8(0);  // worksheet
    const QString name = SheetName(content.name);
    sheetEntry.u8(quint8(name.size()));
    sheetEntry.u8(1);
    sheetEntry.utf16(name);
    record(book, 0x0085, sheetEntry);
    strings.write(book);
    endOfFile(book);
    // The offset is patched only after the string table and end record are written, because the
    // worksheet's begin record starts exactly at the current end of the stream.
    qToLittleEndian(quint32(book.size()), book.data().data() + sheetPosition);

    beginOfFile(book, 0x0010);
    for (qsizetype column = 0; column < widths.size(); ++column) {
        // Widths are counted in 1/256 of a character. For example, a longest text of 30 characters
        // gives (30 + 2) × 256 = 8192, and a column whose longest text is empty is clamped up to
        // 10 × 256 = 2560.
        const quint16 width = quint16(std::clamp(widths.at(column) + 2, 10, 122) * 256);
        record(book, 0x007D, {quint16(column), quint16(column), width, 15, 0, 0});
    }
    // The dimensions record gives the first row 0, the row count as the row after the last, the
    // first column 0 and the widest row's column count.
    Stream dimensions;
    dimensions.u32(0);
    dimensions.u32(row);
    dimensions.u16(0);
    dimensions.u16(columns);
    dimensions.u16(0);
    record(book, 0x0200, dimensions);
    book.bytes(cells.data());
    record(book, 0x023E, {0x06B6, 0, 0, 0x40, 0, 0, 0, 0, 0}); // window of the sheet, selected
    endOfFile(book);
    return book.data();
}

// ---- compound document -----------------------------------------------------------------------------

constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr qsizetype SectorSize = 512;
constexpr qsizetype MiniStreamCutoff = 4096;
// The file header holds the first 109 allocation-table sector numbers; each 512-byte sector holds
// 128 four-byte entries.
constexpr qsizetype HeaderFatEntries = 109;
constexpr qsizetype EntriesPerSector = SectorSize / 4;

// Each entry is 128 bytes: a 64-byte zero-padded name, 2 + 1 + 1 bytes, three 4-byte links, 36
// zero bytes, then start sector, size and a zero word. Four entries fill one directory sector.
void directoryEntry(Stream &out, const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    Stream entry;
    entry.utf16(name);
    entry.data().append(QByteArray(64 - entry.size(), '\0'));
    // The name length is given in bytes and includes a terminating character, which the zero
    // padding supplies: "Workbook" gives (8 + 1) × 2 = 18.
    entry.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    entry.u8(type);
    entry.u8(1); // black
    entry.u32(FreeSector);
    entry.u32(FreeSector);
    entry.u32(child);
    entry.data().append(QByteArray(16 + 4 + 8 + 8, '\0'));
    entry.u32(start);
    entry.u32(size);
    entry.u32(0);
    out.bytes(entry.data());
}

// Lays the file out as a 512-byte header, the workbook's sectors from sector 0, one directory
// sector, the allocation-table sectors, then its extension sectors; each sector is numbered from
// the byte after the header.
QByteArray compoundDocument(QByteArray workbook)
{
    // Streams below the cut-off would belong to the mini stream; the workbook is padded past it.
    if (workbook.size() < MiniStreamCutoff)
        workbook.append(QByteArray(MiniStreamCutoff - workbook.size(), '\0'));
    const qsizetype streamSize = workbook.size();
    // This rounds up to whole sectors; for example, 5000 bytes need 10 sectors and get 120 bytes
    // of padding.
    const qsizetype streamSectors = (streamSize + SectorSize - 1) / SectorSize;
    workbook.append(QByteArray(streamSectors * SectorSize - streamSize, '\0'));

    // Sectors: the stream, one directory sector, the allocation table, its extension sectors.
    qsizetype fatSectors = 1;
    qsizetype difatSectors = 0;
    // The allocation-table and extension sectors need table entries themselves, so the counts are
    // recomputed until they stop changing. A 4096-byte workbook gives a total of 8 + 1 + 1 = 10
    // sectors, one table sector and no extension.
    for (;;) {
        const qsizetype total = streamSectors + 1 + fatSectors + difatSectors;
        const qsizetype needFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        // Beyond the 109 table sectors listed in the header, each extension sector lists 127 more
        // plus a link to the next, so the count rounds (needFat − 109) up to a multiple of 127.
        const qsizetype needDifat = needFat > HeaderFatEntries
                                        ? (needFat - HeaderFatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
                                        : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 directoryStart = quint32(streamSectors);
    const quint32 fatStart = directoryStart + 1;
    const quint32 difatStart = fatStart + quint32(fatSectors);

    QList<quint32> fat(fatSectors * EntriesPerSector, FreeSector);
    // The workbook occupies one contiguous chain from sector 0, with each entry pointing to the
    // next sector and the last ending the chain.
    for (qsizetype i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? quint32(i + 1) : EndOfChain;
    fat[directoryStart] = EndOfChain;
    for (qsizetype i = 0; i < fatSectors; ++i)
        fat[fatStart + i] = FatSector;
    for (qsizetype i = 0; i < difatSectors; ++i)
        fat[difatStart + i] = DifatSector;

    // The header fields add up to 76 bytes, and with 109 four-byte table entries this makes
    // exactly 512 bytes, one sector.
    Stream header;
    header.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    header.bytes(QByteArray(16, '\0'));
    header.u16(0x003E);
    header.u16(0x0003);
    header.u16(0xFFFE);
    header.u16(9); // 512-byte sectors
    header.u16(6); // 64-byte mini sectors
    header.bytes(QByteArray(6, '\0'));
    header.u32(0); // directory sectors (always 0 in version 3)
    header.u32(quint32(fatSectors));
    header.u32(directoryStart);
    header.u32(0);
    header.u32(quint32(MiniStreamCutoff));
    header.u32(EndOfChain); // no mini allocation table
    header.u32(0);
    // The first extension sector is given, or EndOfChain when the table's sectors all fit the
    // header's list.
    header.u32(difatSectors ? difatStart : EndOfChain);
    header.u32(quint32(difatSectors));
    for (qsizetype i = 0; i < HeaderFatEntries; ++i)
        header.u32(i < fatSectors ? fatStart + quint32(i) : FreeSector);

    Stream directory;
    // The root's child link 1 is the Workbook entry, the second in the directory; the root owns no
    // stream.
    directoryEntry(directory, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    directoryEntry(directory, QStringLiteral("Workbook"), 2, FreeSector, 0, quint32(streamSize));
    // Two unused entries fill the directory sector to 4 × 128 = 512 bytes.
    directoryEntry(directory, QString(), 0, FreeSector, 0, 0);
    directoryEntry(directory, QString(), 0, FreeSector, 0, 0);

    Stream file;
    file.bytes(header.data());
    file.bytes(workbook);
    file.bytes(directory.data());
    for (const quint32 entry : fat)
        file.u32(entry);
    // Each extension sector carries the next 127 table sector numbers after the header's 109,
    // padded with FreeSector, then the number of the next extension sector or EndOfChain.
    for (qsizetype d = 0; d < difatSectors; ++d) {
        for (qsizetype i = 0; i < EntriesPerSector - 1; ++i) {
            const qsizetype fatIndex = HeaderFatEntries + d * (EntriesPerSector - 1) + i;
            file.u32(fatIndex < fatSectors ? fatStart + quint32(fatIndex) : FreeSector);
        }
        file.u32(d + 1 < difatSectors ? difatStart + quint32(d + 1) : EndOfChain);
    }
    return file.data();
}

} // namespace

// The row limit is checked before any bytes are built, because row numbers in the cell records are
// 16 bits wide.
Outcome<QByteArray> Biff8Workbook(const SheetContent &content)
{
    const QString tooLong = SheetRowLimitProblem(SheetFormat::Xls, content);
    if (!tooLong.isEmpty())
        return Outcome<QByteArray>::failure(tooLong);
    return compoundDocument(workbookStream(content));
}
