#pragma once

// Writing one sheet of text cells as a spreadsheet file: Office Open XML (.xlsx) or Excel 97-2003
// (.xls, BIFF8 in a compound document). The header row is bold, filled pale green and framed with thin
// lines; every other cell is plain text. Used for exported error lists.

#include "app/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SheetContent
{
    QString name;            // the sheet's name (at most 31 characters are kept)
    QStringList headers;     // the first row, bold; may be empty
    QList<QStringList> rows; // the rows below it, cells as text
};

enum class SheetFormat { Xlsx, Xls };

// Excel 97-2003 when the name ends exactly in ".xls" (small letters), else Office Open XML.
SheetFormat SheetFormatOf(const QString &path);

// The most rows (header included) each format holds.
int SheetRowLimit(SheetFormat format);
// Why the content does not fit a sheet of the format; empty when it fits.
QString SheetRowLimitProblem(SheetFormat format, const SheetContent &content);

// Writes the file in the format its name asks for (SheetFormatOf). A failure leaves no partial file
// in place of the target.
Result WriteSheet(const QString &path, const SheetContent &content);
Result WriteSheet(const QString &path, const SheetContent &content, SheetFormat format);

// The bytes of an .xls file (a compound document with one BIFF8 workbook stream).
Outcome<QByteArray> Biff8Workbook(const SheetContent &content);

// A sheet's name as both formats accept it: []:*?/\ and control characters become "_", at most 31
// characters, "Sheet1" when nothing is left.
QString SheetName(const QString &name);

// A cell's text as both formats can hold it: control characters other than tab and line breaks are
// dropped and the text is cut to 32,767 characters (never inside a surrogate pair).
QString SheetCellText(const QString &text);
