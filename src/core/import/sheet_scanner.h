#pragma once

// The rows of a worksheet part of an .xlsx package, read straight from its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <string>
#include <vector>

// How a cell's value is written (its t attribute).
enum class XlsxCellType {
    Number,  // no type, "n", or one not listed here: a number, or a date serial in a date style
    Shared,  // "s": an index into the shared strings
    Text,    // "str", "inlineStr", "e": the text itself
    Boolean, // "b": 1 or 0
};
XlsxCellType XlsxCellTypeOf(QByteArrayView type);

// The column of a cell reference ("C7" -> 3); 0 when it starts with no capital letter.
int XlsxColumnOf(QByteArrayView reference);

struct XlsxCell
{
    int column = 0; // from 1
    XlsxCellType type = XlsxCellType::Number;
    int style = 0;
    QString value;           // <v>, or the text of <is>
    bool inlineText = false; // the value came from <is>
};

// A <row> element: its r attribute (when it is a number) and its cells within the first kSheetColumns.
struct XlsxRow
{
    int number = 0;
    bool numbered = false;
    QList<XlsxCell> cells;
};

// Reads <sheetData> of a worksheet part byte by byte: rows, cells (r, t, s), <v> and <is><t> with their
// character and entity references. It reads only documents it can take for well-formed UTF-8 with the
// predefined entities: at anything else (another encoding, a document type, CDATA, comments, processing
// instructions, undeclared prefixes, mismatched tags, a premature end, a read failure, elements out of their
// place) it answers Unsure and reads no further; the caller then reads the part with a full XML parser, which
// also gives the positioned error of a damaged part. No entity other than the predefined ones is expanded.
class SheetScanner
{
public:
    enum class Step { Row, End, Unsure };

    explicit SheetScanner(QIODevice &device);
    // Reads up to the first row: Row when rows follow, End when the worksheet has none.
    Step start();
    // The next <row>: Row (the row read), End after </sheetData>.
    Step next(XlsxRow &row);

private:
    struct Attribute
    {
        QByteArrayView name, local, value;
        bool declaration = false; // xmlns or xmlns:prefix
    };
    struct Tag
    {
        bool end = false;
        bool empty = false; // <name/>
        QByteArrayView name, local;
        std::vector<Attribute> attributes;
        QByteArrayView attribute(const char *name) const;
    };
    enum class Got { Ok, More, Unsure };

    bool fill();
    bool declaration();
    Got text(QByteArray *keep, bool whitespaceOnly);
    bool textUpToTag(QByteArray *keep, bool whitespaceOnly = false);
    Got parseTag(Tag &tag);
    bool tag(Tag &tag);
    bool elementText(QByteArray &out);
    bool richText(QByteArray &out);
    bool skip();
    Step cells(XlsxRow &row);

    QIODevice &m_device;
    std::vector<char> m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
    std::vector<std::string> m_open;     // the names of the open elements
    std::vector<std::string> m_prefixes; // the prefixes the root element declares, and "xml"
    bool m_rootClosed = false;
    Tag m_tag;
};
