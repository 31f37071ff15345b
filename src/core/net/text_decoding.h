#pragma once

#include <QByteArray>
#include <QString>

// Text of a downloaded body: the charset of the Content-Type header, else the encoding named in an XML
// declaration, else UTF-8. windows-1250 is always known (the rate lists of the national bank use it).
QString decodeBody(const QByteArray &body, const QByteArray &contentType);
// windows-1250 to Unicode; bytes the code page leaves undefined become blanks.
QString fromWindows1250(const QByteArray &bytes);
