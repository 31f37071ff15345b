/*
 * Builds an INSTAT/XML document as ISO-8859-2 bytes in m_bytes, which either stay in memory or go
 * to a sink in chunks. A start() without attributes is only queued in m_open, and writeOpen()
 * writes its tag later, once the first content appears inside it, so containers left empty never
 * reach the output. Text passes through escape() for markup and numeric references, then
 * appendLatin2() turns each UTF-16 unit into one byte. With a sink, the buffer is flushed from
 * end() once it reaches kBuffer, and finish() must be called after the last end() to write the
 * rest.
 */
#include "messages/instat_writer.h"

#include <QHash>
#include <QIODevice>
#include <QStringView>
#include <algorithm>
#include <array>

namespace {

// The upper half (0xA0-0xFF) of ISO-8859-2; the lower half is the same as in Unicode.
constexpr std::array<char16_t, 96> kUpper = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD,
    0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165,
    0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9,
    0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A,
    0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Built once, on first use, as the reverse of kUpper: the character at index i maps to byte 0xA0 +
// i, so index 3 gives byte 0xA3.
const QHash<char32_t, char> &upperBytes()
{
    static const QHash<char32_t, char> map = [] {
        QHash<char32_t, char> m;
        for (int i = 0; i < int(kUpper.size()); ++i)
            m.insert(kUpper[i], char(0xA0 + i));
        return m;
    }();
    return map;
}

constexpr QLatin1StringView kIndent("   ");
constexpr QLatin1StringView kEol("\r\n");
constexpr qsizetype kBuffer = 1 << 16; // bytes held before they go to the sink

// Appends text in ISO-8859-2; a character the code page lacks becomes "?" (escape() has replaced them).
void appendLatin2(QByteArray &out, QStringView text)
{
    // Grows the array once by one byte per UTF-16 unit, so the bytes appended always number
    // exactly text.size(), and then fills them through a raw pointer.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *to = out.data() + at;
    for (const QChar ch : text) {
        // A unit below 0xA0 is its own byte; a surrogate half is never a key of the map, so a
        // character outside the Basic Multilingual Plane becomes two "?" here.
        const char16_t c = ch.unicode();
        *to++ = c < 0xA0 ? char(c) : upperBytes().value(c, '?');
    }
}

} // namespace

InstatWriter::InstatWriter(QIODevice *sink) : m_sink(sink)
{
    // Written first, before any element, so every document starts with the encoding it is actually
    // written in, with or without a sink.
    put(QLatin1StringView("<?xml version = \"1.0\" encoding = \"ISO-8859-2\"?>"));
    put(kEol);
}

void InstatWriter::put(const QString &text)
{
    appendLatin2(m_bytes, text);
}

void InstatWriter::flushIfFull()
{
    // Checked only from end(), so a flush always falls on an element boundary, and the buffer can
    // pass kBuffer by whatever was written since the last close; without a sink nothing is ever
    // flushed.
    if (m_sink && m_bytes.size() >= kBuffer)
        finish();
}

bool InstatWriter::finish()
{
    if (!m_sink)
        return true;
    // After the first short write nothing more is written, but the buffer is still cleared, so
    // memory stays bounded and the failure sticks until the end.
    if (!m_failed && !m_bytes.isEmpty() && m_sink->write(m_bytes) != m_bytes.size())
        m_failed = true;
    m_bytes.clear();
    return !m_failed;
}

bool InstatWriter::isLatin2(char32_t c)
{
    return c < 0xA0 || upperBytes().contains(c);
}

QString InstatWriter::escape(const QString &value)
{
    // Most values hold nothing to replace: they are kept as they are.
    const auto plain = [](QChar ch) {
        const char16_t c = ch.unicode();
        // True only for characters that escape() would copy unchanged, so the shortcut returns the
        // same text the loop would build.
        return c < 0xA0 && (c >= 0x20 || c == 0x9 || c == 0xA || c == 0xD) && c != u'&' && c != u'<' && c != u'>';
    };
    if (std::all_of(value.cbegin(), value.cend(), plain))
        return value;
    QString out;
    out.reserve(value.size());
    // Walks code points rather than UTF-16 units, so a surrogate pair becomes one reference, e.g.
    // U+1F600 gives "&#128512;".
    for (const char32_t c : QStringView(value).toUcs4()) {
        switch (c) {
        case U'&':
            out += QStringLiteral("&amp;");
            break;
        case U'<':
            out += QStringLiteral("&lt;");
            break;
        case U'>':
            out += QStringLiteral("&gt;");
            break;
        default:
            // Such characters are dropped with no replacement and no error.
            if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF)
                break; // XML cannot carry it
            if (isLatin2(c))
                out += QString::fromUcs4(&c, 1);
            else
                out += QStringLiteral("&#%1;").arg(quint32(c));
        }
    }
    return out;
}

QByteArray InstatWriter::toLatin2(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendLatin2(out, text);
    return out;
}

QString InstatWriter::fromLatin2(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = uchar(b);
        // The inverse of appendLatin2 for characters the code page holds, so text() shows what
        // bytes() holds.
        out += u < 0xA0 ? QChar(char16_t(u)) : QChar(kUpper[u - 0xA0]);
    }
    return out;
}

void InstatWriter::indent(qsizetype level)
{
    for (qsizetype i = 0; i < level; ++i)
        put(kIndent);
}

void InstatWriter::writeOpen()
{
    // Writes only the starts still pending, outermost first, each indented by its depth, so that
    // content always appears inside all of its ancestors' tags.
    for (qsizetype level = 0; level < m_open.size(); ++level) {
        Open &open = m_open[level];
        if (open.written)
            continue;
        indent(level);
        m_bytes += '<';
        put(open.name);
        m_bytes += '>';
        put(kEol);
        open.written = true;
    }
}

void InstatWriter::start(const QString &name, const QList<std::pair<QString, QString>> &attributes)
{
    // Deferred: the name waits in m_open, and end() drops it silently if nothing was ever written
    // inside.
    if (attributes.isEmpty()) {
        m_open.append({name, false});
        return;
    }
    writeOpen();
    indent(m_open.size());
    m_bytes += '<';
    put(name);
    for (const auto &[attr, value] : attributes) {
        QString quoted = escape(value);
        // escape() leaves double quotes as they are, so an attribute value, which is enclosed in
        // them, needs this extra replacement.
        quoted.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        m_bytes += ' ';
        put(attr);
        put(QLatin1StringView(" = \""));
        put(quoted);
        m_bytes += '"';
    }
    m_bytes += '>';
    put(kEol);
    // Marked as written so that end() emits the closing tag.
    m_open.append({name, true});
}

void InstatWriter::end()
{
    // Must pair with an earlier start(): closes the innermost open element.
    const Open open = m_open.takeLast();
    if (!open.written)
        return;
    indent(m_open.size());
    put(QLatin1StringView("</"));
    put(open.name);
    m_bytes += '>';
    put(kEol);
    flushIfFull();
}

void InstatWriter::element(const QString &name, const QString &value)
{
    if (!value.isEmpty())
        always(name, value);
}

void InstatWriter::element(const QString &name, QByteArrayView utf8)
{
    if (!utf8.isEmpty())
        always(name, utf8);
}

void InstatWriter::always(const QString &name, QByteArrayView utf8)
{
    // What escape() keeps as it is and ISO-8859-2 writes as the same byte.
    const auto plain = [](char b) {
        const auto c = uchar(b);
        // Only ASCII: a byte of 0x80 or more is part of a multi-byte UTF-8 sequence and has to be
        // decoded before it can be encoded in ISO-8859-2.
        return c < 0x80 && (c >= 0x20 || c == 0x9 || c == 0xA || c == 0xD) && c != '&' && c != '<' && c != '>';
    };
    if (!std::all_of(utf8.begin(), utf8.end(), plain)) {
        // Decodes and goes through the QString overload, which escapes and encodes the value.
        always(name, QString::fromUtf8(utf8));
        return;
    }
    writeOpen();
    indent(m_open.size());
    m_bytes += '<';
    put(name);
    m_bytes += '>';
    // Copied byte for byte, since plain ASCII is the same in UTF-8 and ISO-8859-2 and needs no
    // escaping.
    m_bytes.append(utf8);
    put(QLatin1StringView("</"));
    put(name);
    m_bytes += '>';
    put(kEol);
}

void InstatWriter::always(const QString &name, const QString &value)
{
    writeOpen();
    indent(m_open.size());
    m_bytes += '<';
    put(name);
    m_bytes += '>';
    put(escape(value));
    put(QLatin1StringView("</"));
    put(name);
    m_bytes += '>';
    put(kEol);
}
