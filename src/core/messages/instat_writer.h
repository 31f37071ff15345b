#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Writes an INSTAT/XML document in the layout the messages use: the declaration line, every element on
// a line of its own indented by three spaces per level, CR LF line ends, simple values between their tags,
// attributes as name = "value". The text is encoded in ISO-8859-2; a character that code page cannot hold
// is written as a numeric character reference.
class InstatWriter
{
public:
    InstatWriter();

    // Opens an element that holds other elements. One without attributes is written only once something
    // is written inside it: an element left empty does not appear.
    void start(const QString &name, const QList<std::pair<QString, QString>> &attributes = {});
    // Closes the element opened last.
    void end();
    // A simple element with its text; nothing when the value is empty.
    void element(const QString &name, const QString &value);
    // A simple element written even when its value is empty (a start and end tag pair).
    void always(const QString &name, const QString &value);

    // The document as text (after the last end()).
    const QString &text() const { return m_text; }
    // The document in ISO-8859-2.
    QByteArray bytes() const;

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
    QString m_text;
    QList<Open> m_open;
};
