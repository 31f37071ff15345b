/*
 * Checks a Slovak unit VAT number digit by digit and tests it for divisibility by 11.
 */
#include "users/unit_vat.h"

bool IsValidUnitVat(const QString &dic)
{
    if (dic.size() != 12 || !dic.startsWith(QLatin1String("SK")))
        return false;
    if (dic[2] < QLatin1Char('1') || dic[2] > QLatin1Char('9'))
        return false;
    // E.g. "SK1000000001": 1000000001 = 11 × 90909091, so it passes.
    qint64 number = 0;
    for (qsizetype i = 2; i < 12; ++i) {
        const QChar c = dic[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    return number % 11 == 0;
}
