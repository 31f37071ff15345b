/*
 * Turns number texts from import cells and XML elements into doubles, and whole numbers on top of
 * that.
 */
#include "import/import_numbers.h"

#include <cmath>

std::optional<double> ParseImportNumber(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F) && c != QChar(0x2007))
            t += c;
    if (t.isEmpty())
        return 0.0;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Only the first comma and first point are compared. For example "1.234,50" has its point
    // first, so points are dropped and the comma becomes a point, giving 1234.50.
    if (comma >= 0 && point >= 0) {
        if (comma < point)
            t.remove(QLatin1Char(','));
        else
            t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (comma >= 0) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseImportWhole(const QString &text)
{
    // A blank text is refused here although ParseImportNumber reads it as 0, so an empty header
    // value is an error. 2.5 is refused as not whole, and the 1e9 bound keeps the int cast in
    // range.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto number = ParseImportNumber(text);
    if (!number || *number != std::floor(*number) || std::fabs(*number) > 1e9)
        return std::nullopt;
    return int(*number);
}
