/*
 * Reads the rows of a worksheet part straight from its bytes, taking only input it can vouch for:
 * byte tables pick out what needs a closer look, and anything beyond ASCII names, valid UTF-8 and
 * the predefined and character references makes it answer Unsure, so the caller can fall back to a
 * full parser. All reading goes through one buffer: parseTag and text answer More when the bytes
 * at hand run out, and their callers call fill and try again from m_pos. tag checks each tag
 * against the stack of open elements and the prefixes the root declares. start must run once first
 * to pass the XML declaration and reach <sheetData>; next then reads one row per call through
 * cells.
 */
#include "import/sheet_scanner.h"

#include "import/sheet_source.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

using Table = std::array<bool, 256>;

// Bytes of text that need a look: markup, references, "]]>", line ends, control characters, and UTF-8
// sequences to validate.
constexpr Table kTextSpecial = [] {
    Table t{};
    // '\r' is special so text can turn CR LF and a lone CR into "\n", ']' so text can refuse
    // "]]>", and bytes from 0x80 so each UTF-8 sequence gets validated.
    for (int c = 0; c < 256; ++c)
        t[c] = (c < 0x20 && c != '\t' && c != '\n') || c >= 0x80 || c == '<' || c == '&' || c == ']';
    return t;
}();

// The same in an attribute value, with its quotes.
constexpr Table kValueSpecial = [] {
    Table t{};
    // '\r' passes here because attribute values are only checked, never decoded; both quotes stop
    // the scan, and parseTag goes on past the one that did not open the value.
    for (int c = 0; c < 256; ++c)
        t[c] = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x80 || c == '<' || c == '&' || c == '"' ||
               c == '\'';
    return t;
}();

// Names are taken in their plain ASCII form only; anything else is left to the full parser.
constexpr Table kNameStart = [] {
    Table t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return t;
}();

constexpr Table kName = [] {
    Table t = kNameStart;
    for (int c = 0; c < 256; ++c)
        t[c] = t[c] || (c >= '0' && c <= '9') || c == '.' || c == '-';
    return t;
}();

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Attribute values the rows and cells are read by (r, t, s): letters and digits only, which stand for
// themselves.
bool isPlain(QByteArrayView v)
{
    for (const char c : v)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr int kMore = -1; // the sequence goes beyond the bytes at hand

// The length of the UTF-8 sequence at p when it is a character XML allows, else 0.
int utf8Length(const char *p, const char *end)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(p[i]); };
    const unsigned lead = byte(0);
    int n = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // For E2 82 AC: lead E2 gives n 3 and c 2, then c becomes 0x82 and then 0x20AC, so the length
    // is 3; leads C0, C1 and those above F4 were refused above.
    for (int i = 1; i < n; ++i) {
        if (p + i >= end)
            return kMore;
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if ((n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || !isXmlChar(c))
        return 0;
    return n;
}

void appendUtf8(QByteArray &out, char32_t c)
{
    // Only called with values isXmlChar accepted, so the four-byte branch never sees more than
    // 10FFFF; 0x20AC is written as E2 82 AC.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the reference at p ('&') when it is a predefined entity or a character reference of a
// character XML allows, else 0; what it stands for into *out.
int referenceLength(const char *p, const char *end, QByteArray *out)
{
    constexpr qsizetype kLongest = 12; // "&#x10FFFF;" with room for leading zeros
    const char *semicolon = nullptr;
    // The ';' must lie within kLongest bytes of the '&'.
    for (const char *q = p + 1; q < end && q - p <= kLongest; ++q)
        if (*q == ';') {
            semicolon = q;
            break;
        }
    // Without a ';', a reference cut off by the end of the bytes at hand may still complete after
    // fill, so kMore; when more than kLongest bytes are already there it cannot.
    if (!semicolon)
        return end - p <= kLongest ? kMore : 0;
    const QByteArrayView name(p + 1, semicolon - p - 1);
    const int length = int(semicolon - p + 1);
    static constexpr std::pair<const char *, char> predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, c] : predefined)
        if (name == entity) {
            if (out)
                *out += c;
            return length;
        }
    if (name.size() < 2 || name.front() != '#')
        return 0;
    // Only a lowercase 'x' marks hexadecimal; "&#X41;" is read as the decimal digits "X41" and
    // refused.
    const bool hex = name.at(1) == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    unsigned value = 0;
    // from_chars takes no sign or "0x" and fails on overflow, so "&#x41;" gives 0x41, one byte 'A'
    // and length 6, while an empty or partly parsed digit run gives 0.
    const auto [ptr, ec] = std::from_chars(digits.begin(), digits.end(), value, hex ? 16 : 10);
    if (digits.isEmpty() || ec != std::errc() || ptr != digits.end() || !isXmlChar(value))
        return 0;
    if (out)
        appendUtf8(*out, value);
    return length;
}

// Whether a name is the literal (a length check first: most names are not).
template <size_t N> bool is(QByteArrayView name, const char (&literal)[N])
{
    return name.size() == qsizetype(N - 1) && std::memcmp(name.data(), literal, N - 1) == 0;
}

int plainInt(QByteArrayView v, bool *ok)
{
    int value = 0;
    // Ok only when the whole view is a decimal number that fits an int: "12" gives 12, while "" or
    // "A1" give 0 with *ok false.
    const auto [ptr, ec] = std::from_chars(v.begin(), v.end(), value);
    *ok = !v.isEmpty() && ec == std::errc() && ptr == v.end();
    return *ok ? value : 0;
}

constexpr qsizetype kChunk = 256 * 1024;
constexpr qsizetype kLongestToken = 16 * 1024 * 1024; // a longer tag is left to the full parser

} // namespace

XlsxCellType XlsxCellTypeOf(QByteArrayView type)
{
    if (type == "s")
        return XlsxCellType::Shared;
    if (type == "b")
        return XlsxCellType::Boolean;
    if (type == "str" || type == "inlineStr" || type == "e")
        return XlsxCellType::Text;
    return XlsxCellType::Number;
}

int XlsxColumnOf(QByteArrayView reference)
{
    int column = 0;
    for (const char c : reference) {
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else
            break;
        // Keeps long letter runs from overflowing: "AA" gives 27, and any column past 16384 comes
        // out as 16385.
        if (column > 16384)
            return 16385;
    }
    return column;
}

QByteArrayView SheetScanner::Tag::attribute(const char *name) const
{
    const size_t length = std::strlen(name);
    // Matches the local name and passes over namespace declarations, so "x:r" answers for "r"; a
    // missing attribute gives an empty view, which isPlain accepts.
    for (const Attribute &a : attributes)
        if (!a.declaration && size_t(a.local.size()) == length && std::memcmp(a.local.data(), name, length) == 0)
            return a.value;
    return {};
}

SheetScanner::SheetScanner(QIODevice &device) : m_device(device), m_buffer(kChunk)
{
    m_prefixes.emplace_back("xml");
}

// Moves what is not yet read to the front and reads more after it; false at the end of the part (or when one
// token would outgrow the buffer).
bool SheetScanner::fill()
{
    if (m_eof)
        return false;
    // The views in m_tag and its attributes point into the buffer and go stale once it moves or
    // grows, so callers turn the attributes they need into values before reading further.
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, size_t(m_end - m_pos));
        m_end -= m_pos;
        m_pos = 0;
    }
    // A buffer still full after compaction holds one unfinished token: it is doubled from 256 KiB,
    // and past kLongestToken fill answers false without setting m_eof, so start cannot take it for
    // a clean end.
    if (m_end == qsizetype(m_buffer.size())) {
        if (m_end >= kLongestToken)
            return false;
        m_buffer.resize(m_buffer.size() * 2);
    }
    const qint64 n = m_device.read(m_buffer.data() + m_end, qint64(m_buffer.size()) - m_end);
    if (n <= 0) {
        m_eof = true;
        return false;
    }
    m_end += n;
    return true;
}

// A byte-order mark and an XML declaration of version 1.0 in UTF-8, if there are any.
bool SheetScanner::declaration()
{
    // At least 512 bytes, or all there are, so the declaration can be looked at in one piece.
    while (m_end < 512 && fill()) {
    }
    const QByteArrayView head(m_buffer.data(), m_end);
    if (head.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    const QByteArrayView rest = head.sliced(m_pos);
    // No declaration, or a processing instruction whose target only starts with "xml": both go on
    // to the tag reader, which refuses '?' itself.
    if (!rest.startsWith("<?xml") || rest.size() < 6 || !isSpace(rest.at(5)))
        return true;
    const qsizetype close = rest.indexOf("?>");
    if (close < 0)
        return false;
    QByteArrayView d = rest.sliced(5, close - 5);
    // Each pseudo-attribute needs a space before it, and on false d is left as it was, so the next
    // name is tried at the same place; version must come first, then encoding and standalone, each
    // optional, in that order.
    const auto pseudo = [&](const char *name, QByteArrayView *value) {
        QByteArrayView t = d.trimmed();
        if (d.isEmpty() || !isSpace(d.front()) || !t.startsWith(name))
            return false;
        t = t.sliced(qstrlen(name)).trimmed();
        if (!t.startsWith('=') || t.size() < 2)
            return false;
        t = t.sliced(1).trimmed();
        const char quote = t.isEmpty() ? 0 : t.front();
        const qsizetype end = quote == '"' || quote == '\'' ? t.indexOf(quote, 1) : -1;
        if (end < 0)
            return false;
        *value = t.sliced(1, end - 1);
        d = t.sliced(end + 1);
        return true;
    };
    QByteArrayView value;
    if (!pseudo("version", &value) || value != "1.0")
        return false;
    if (pseudo("encoding", &value) && value.compare("UTF-8", Qt::CaseInsensitive) != 0)
        return false;
    if (pseudo("standalone", &value) && value != "yes" && value != "no")
        return false;
    if (!d.trimmed().isEmpty())
        return false;
    m_pos += close + 2;
    return true;
}

// Character data up to the next '<' (Ok, with m_pos on it), decoded into *keep when given; More when the
// bytes at hand end first (all read so far is taken).
SheetScanner::Got SheetScanner::text(QByteArray *keep, bool whitespaceOnly)
{
    const char *const b = m_buffer.data();
    qsizetype i = m_pos;
    while (i < m_end) {
        qsizetype run = i;
        while (run < m_end && !kTextSpecial[static_cast<unsigned char>(b[run])])
            ++run;
        // Outside the root element only whitespace may appear, so any other text makes the caller
        // fall back.
        if (whitespaceOnly)
            for (qsizetype k = i; k < run; ++k)
                if (!isSpace(b[k]))
                    return Got::Unsure;
        if (keep && run > i)
            keep->append(b + i, run - i);
        // m_pos moves past each part already taken into *keep, so a refill after More never
        // appends it twice.
        i = m_pos = run;
        if (i == m_end)
            break;
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == '<')
            return Got::Ok;
        if (c == '\r') { // line ends become "\n"
            // The byte after '\r' decides between CR LF and a lone CR, so it must be at hand.
            if (i + 1 >= m_end)
                return Got::More;
            if (keep)
                *keep += '\n';
            i += b[i + 1] == '\n' ? 2 : 1;
        } else if (whitespaceOnly) {
            return Got::Unsure;
        } else if (c == '&') {
            const int n = referenceLength(b + i, b + m_end, keep);
            if (n == kMore)
                return Got::More;
            if (n == 0)
                return Got::Unsure;
            i += n;
        } else if (c == ']') {
            // Two more bytes are needed to tell "]]>", which character data may not contain, from
            // a plain ']'.
            if (i + 2 >= m_end)
                return Got::More;
            if (b[i + 1] == ']' && b[i + 2] == '>')
                return Got::Unsure;
            if (keep)
                *keep += ']';
            ++i;
        } else if (c >= 0x80) {
            const int n = utf8Length(b + i, b + m_end);
            if (n == kMore)
                return Got::More;
            if (n == 0)
                return Got::Unsure;
            if (keep)
                keep->append(b + i, n);
            i += n;
        } else {
            return Got::Unsure; // a control character
        }
        m_pos = i;
    }
    return Got::More;
}

// Character data up to the next tag; false at the end of the part or when unsure.
bool SheetScanner::textUpToTag(QByteArray *keep, bool whitespaceOnly)
{
    for (;;) {
        switch (text(keep, whitespaceOnly)) {
        case Got::Ok:
            return true;
        case Got::Unsure:
            return false;
        case Got::More:
            if (!fill())
                return false;
        }
    }
}

// The tag at m_pos ('<'): a start tag with its attributes, an empty-element tag or an end tag. Comments,
// CDATA, processing instructions and document types are left to the full parser.
SheetScanner::Got SheetScanner::parseTag(Tag &tag)
{
    const char *const b = m_buffer.data();
    // Nothing is committed until the whole tag is read: i runs ahead and m_pos moves only on Ok,
    // so after More the tag is parsed again from its '<'.
    qsizetype i = m_pos + 1;
    tag.attributes.clear();
    tag.end = tag.empty = false;
    // A name: ASCII letters, digits, '_', '.', '-', and at most one ':' between two parts.
    const auto name = [&](QByteArrayView *whole, QByteArrayView *local) {
        const qsizetype start = i;
        qsizetype colon = -1;
        if (i >= m_end)
            return Got::More;
        if (!kNameStart[static_cast<unsigned char>(b[i])])
            return Got::Unsure;
        for (++i;; ++i) {
            if (i >= m_end)
                return Got::More;
            const unsigned char c = static_cast<unsigned char>(b[i]);
            if (kName[c])
                continue;
            // A second ':' ends the name, and the tag is then refused because no space, '>', '/'
            // or '=' follows.
            if (c != ':' || colon >= 0)
                break;
            colon = i;
            if (i + 1 >= m_end)
                return Got::More;
            if (!kNameStart[static_cast<unsigned char>(b[i + 1])])
                return Got::Unsure;
        }
        *whole = QByteArrayView(b + start, i - start);
        *local = colon < 0 ? *whole : QByteArrayView(b + colon + 1, i - colon - 1);
        return Got::Ok;
    };
    const auto spaces = [&] {
        const qsizetype start = i;
        while (i < m_end && isSpace(b[i]))
            ++i;
        return i > start;
    };
    if (i >= m_end)
        return Got::More;
    if (b[i] == '!' || b[i] == '?')
        return Got::Unsure;
    if (b[i] == '/') {
        tag.end = true;
        ++i;
    }
    if (const Got g = name(&tag.name, &tag.local); g != Got::Ok)
        return g;
    if (tag.end) {
        spaces();
        if (i >= m_end)
            return Got::More;
        if (b[i] != '>')
            return Got::Unsure;
        m_pos = i + 1;
        return Got::Ok;
    }
    for (;;) {
        const bool spaced = spaces();
        if (i >= m_end)
            return Got::More;
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 >= m_end)
                return Got::More;
            if (b[i + 1] != '>')
                return Got::Unsure;
            tag.empty = true;
            i += 2;
            break;
        }
        // Attributes must be separated from the name and from each other by whitespace.
        if (!spaced)
            return Got::Unsure;
        Attribute a;
        if (const Got g = name(&a.name, &a.local); g != Got::Ok)
            return g;
        spaces();
        if (i >= m_end)
            return Got::More;
        if (b[i] != '=')
            return Got::Unsure;
        ++i;
        spaces();
        if (i >= m_end)
            return Got::More;
        const char quote = b[i];
        if (quote != '"' && quote != '\'')
            return Got::Unsure;
        const qsizetype start = ++i;
        for (;;) {
            while (i < m_end && !kValueSpecial[static_cast<unsigned char>(b[i])])
                ++i;
            if (i >= m_end)
                return Got::More;
            const unsigned char c = static_cast<unsigned char>(b[i]);
            if (c == static_cast<unsigned char>(quote))
                break;
            // A quote of the other kind is an ordinary character; references and UTF-8 are
            // validated, but the value is kept as written.
            int n = 1;
            if (c == '&')
                n = referenceLength(b + i, b + m_end, nullptr);
            else if (c >= 0x80)
                n = utf8Length(b + i, b + m_end);
            else if (c != '"' && c != '\'')
                n = 0; // '<' or a control character
            if (n == kMore)
                return Got::More;
            if (n == 0)
                return Got::Unsure;
            i += n;
        }
        a.value = QByteArrayView(b + start, i - start);
        ++i;
        a.declaration = a.name == "xmlns" || a.name.startsWith("xmlns:");
        tag.attributes.push_back(a);
    }
    m_pos = i;
    return Got::Ok;
}

// The next tag, checked against the open elements and the declared prefixes; false when unsure.
bool SheetScanner::tag(Tag &tag)
{
    Got got;
    while ((got = parseTag(tag)) == Got::More)
        if (!fill())
            return false;
    if (got != Got::Ok)
        return false;
    const auto prefixOf = [](QByteArrayView name, QByteArrayView local) {
        return name.size() == local.size() ? QByteArrayView() : name.first(name.size() - local.size() - 1);
    };
    const auto declared = [&](QByteArrayView prefix) {
        for (const std::string &p : m_prefixes)
            if (prefix == QByteArrayView(p))
                return true;
        return false;
    };
    if (tag.end) {
        // An end tag must close the innermost open element by its full name, prefix included.
        if (m_open.empty() || QByteArrayView(m_open.back()) != tag.name)
            return false;
        m_open.pop_back();
        m_rootClosed = m_open.empty();
        return true;
    }
    if (m_rootClosed)
        return false; // a second root element
    const bool root = m_open.empty();
    for (size_t k = 0; k < tag.attributes.size(); ++k) {
        const Attribute &a = tag.attributes[k];
        // Prefixes may be declared only on the root, with a non-empty namespace, and may not
        // rebind xml or xmlns; a default xmlns is allowed on any element.
        if (a.declaration && a.name != "xmlns") {
            if (!root || a.value.isEmpty() || a.local == "xml" || a.local == "xmlns")
                return false;
            m_prefixes.emplace_back(a.local.data(), size_t(a.local.size()));
        }
        // Duplicates by full name are refused, and so are two prefixed attributes with the same
        // local name even when their prefixes differ.
        for (size_t j = 0; j < k; ++j) {
            const Attribute &o = tag.attributes[j];
            if (o.name == a.name || (o.name != o.local && a.name != a.local && o.local == a.local))
                return false;
        }
    }
    // Prefixes are checked after the loop, so a tag may use a prefix it declares in a later
    // attribute.
    for (const Attribute &a : tag.attributes)
        if (!a.declaration && a.name != a.local && !declared(prefixOf(a.name, a.local)))
            return false;
    if (const QByteArrayView prefix = prefixOf(tag.name, tag.local); !prefix.isEmpty() && !declared(prefix))
        return false;
    // An empty root closes the document at once; an opened element's name is copied out of the
    // buffer so the stack outlives fill.
    if (tag.empty)
        m_rootClosed = root;
    else
        m_open.emplace_back(tag.name.data(), size_t(tag.name.size()));
    return true;
}

// The text of the element just opened, up to its end; false when unsure (an element inside it).
bool SheetScanner::elementText(QByteArray &out)
{
    // The next tag must be an end tag, and tag has checked that it closes this element, so a child
    // element makes this false.
    return textUpToTag(&out) && tag(m_tag) && m_tag.end;
}

// The text of <is> (its <t>, directly or in runs), phonetic runs left out.
bool SheetScanner::richText(QByteArray &out)
{
    // depth counts <is> itself, so the first end tag that leaves fewer open elements is </is>; a
    // nested <is> is refused.
    const size_t depth = m_open.size();
    int phonetic = 0;
    for (;;) {
        if (!textUpToTag(nullptr) || !tag(m_tag))
            return false;
        if (m_tag.end) {
            if (m_open.size() < depth)
                return true;
            if (is(m_tag.local, "rPh"))
                --phonetic;
            continue;
        }
        if (is(m_tag.local, "is"))
            return false;
        // While phonetic is above 0 a <t> is not read and its text passes unkept; text outside <t>
        // is never kept, and the <t> of several runs are joined in order.
        if (is(m_tag.local, "rPh"))
            phonetic += m_tag.empty ? 0 : 1;
        else if (is(m_tag.local, "t") && phonetic == 0 && !m_tag.empty && !elementText(out))
            return false;
    }
}

// Passes over the element just opened.
bool SheetScanner::skip()
{
    // The element is on the stack, so the first end tag that leaves fewer open elements is its
    // own.
    const size_t depth = m_open.size();
    while (textUpToTag(nullptr) && tag(m_tag))
        if (m_open.size() < depth)
            return true;
    return false;
}

SheetScanner::Step SheetScanner::start()
{
    if (!declaration())
        return Step::Unsure;
    for (;;) {
        // Before the root only whitespace is allowed; End needs the input fully read, nothing left
        // over and the root closed, as in a worksheet without <sheetData>.
        if (!textUpToTag(nullptr, m_open.empty()))
            return m_eof && m_pos == m_end && m_rootClosed ? Step::End : Step::Unsure;
        if (!tag(m_tag))
            return Step::Unsure;
        if (!m_tag.end && is(m_tag.local, "sheetData"))
            return m_tag.empty ? Step::End : Step::Row;
    }
}

SheetScanner::Step SheetScanner::next(XlsxRow &row)
{
    row.cells.clear();
    row.number = 0;
    row.numbered = false;
    if (!textUpToTag(nullptr) || !tag(m_tag))
        return Step::Unsure;
    if (m_tag.end)
        return Step::End; // </sheetData>
    if (!is(m_tag.local, "row"))
        return Step::Unsure;
    // r is read now, before any refill can make the view stale; a missing r gives number 0 and
    // numbered false, as does one with letters.
    const QByteArrayView number = m_tag.attribute("r");
    if (!isPlain(number))
        return Step::Unsure;
    row.number = plainInt(number, &row.numbered);
    return m_tag.empty ? Step::Row : cells(row);
}

// The cells of the row just opened, up to its end.
SheetScanner::Step SheetScanner::cells(XlsxRow &row)
{
    // lastColumn lets a cell without r take the next column: after r="B2", a cell without r is
    // column 3.
    int lastColumn = 0;
    QByteArray value;
    for (;;) {
        if (!textUpToTag(nullptr) || !tag(m_tag))
            return Step::Unsure;
        if (m_tag.end)
            return Step::Row; // </row>
        if (!is(m_tag.local, "c"))
            return Step::Unsure;
        const QByteArrayView reference = m_tag.attribute("r"), type = m_tag.attribute("t"),
                             style = m_tag.attribute("s");
        if (!isPlain(reference) || !isPlain(type) || !isPlain(style))
            return Step::Unsure;
        XlsxCell cell;
        // A reference starting with a digit gives column 0, and such a cell is read but not kept.
        cell.column = reference.isEmpty() ? lastColumn + 1 : XlsxColumnOf(reference);
        lastColumn = cell.column;
        cell.type = XlsxCellTypeOf(type);
        bool ok = false;
        cell.style = plainInt(style, &ok);
        value.clear();
        if (!m_tag.empty) {
            for (;;) {
                if (!textUpToTag(nullptr) || !tag(m_tag))
                    return Step::Unsure;
                if (m_tag.end)
                    break; // </c>
                if (is(m_tag.local, "v")) {
                    // A later <v> or <is> in the same cell replaces the value; an empty <v/> or
                    // <is/> leaves it empty.
                    value.clear();
                    if (!m_tag.empty && !elementText(value))
                        return Step::Unsure;
                } else if (is(m_tag.local, "is")) {
                    value.clear();
                    cell.inlineText = true;
                    if (!m_tag.empty && !richText(value))
                        return Step::Unsure;
                } else if (!m_tag.empty && !skip()) {
                    return Step::Unsure;
                }
            }
        }
        // Cells outside 1 to kSheetColumns are read to their end and dropped, though they still
        // move lastColumn.
        if (cell.column >= 1 && cell.column <= kSheetColumns) {
            cell.value = QString::fromUtf8(value);
            row.cells.append(std::move(cell));
        }
    }
}
