#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <utility>

class QIODevice;

// Writes an INSTAT/XML document in the layout the messages use: the declaration line, every element on
// a line of its own indented by three spaces per level, CR LF line ends, simple values between their tags,
// attributes as name = "value". The text is encoded in ISO-8859-2; a character that code page cannot hold
// is written as a numeric character reference. Without a sink the document stays in memory; with one, the
// bytes go to the sink a buffer at a time, so that a message of any size takes the same memory.
class InstatWriter
{
public:
    explicit InstatWriter(QIODevice *sink = nullptr);

    // Opens an element that holds other elements. One without attributes is written only once something
    // is written inside it: an element left empty does not appear.
    void start(const QString &name, const QList<std::pair<QString, QString>> &attributes = {});
    // Closes the element opened last.
    void end();
    // A simple element with its text; nothing when the value is empty.
    void element(const QString &name, const QString &value);
    // A simple element written even when its value is empty (a start and end tag pair).
    void always(const QString &name, const QString &value);
    // The same with the value in UTF-8, as a database gives it: plain ASCII goes straight to the document.
    void element(const QString &name, QByteArrayView utf8);
    void always(const QString &name, QByteArrayView utf8);

    // Without a sink: the document as text and in ISO-8859-2 (after the last end()).
    QString text() const { return fromLatin2(m_bytes); }
    const QByteArray &bytes() const { return m_bytes; }
    // With a sink: writes the rest of the document to it; false when the sink refused any write.
    bool finish();

    // "&", "<" and ">" as entity references ("&" first); characters outside ISO-8859-2 as "&#N;"; characters
    // XML 1.0 cannot carry (control characters other than tab, line feed, carriage return) are left out.
    static QString escape(const QString &value);
    // True when ISO-8859-2 holds the character.
    static bool isLatin2(char32_t c);
    // ISO-8859-2 bytes of a text made only of characters the code page holds.
    static QByteArray toLatin2(const QString &text);
    static QString fromLatin2(const QByteArray &bytes);

private:
    struct Open
    {
        QString name;
        bool written = false;
    };
    void indent(qsizetype level);
    void writeOpen(); // the start tags of the open elements not yet written
    void put(QLatin1StringView ascii) { m_bytes.append(ascii.data(), ascii.size()); }
    void put(const QString &text); // in ISO-8859-2
    void flushIfFull();
    QByteArray m_bytes; // what is not yet in the sink
    QList<Open> m_open;
    QIODevice *m_sink = nullptr;
    bool m_failed = false;
};
