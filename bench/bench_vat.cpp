/*
 * Builds two million partner VAT numbers by cycling a fixed sample list, then times three checks
 * over the whole list in seven rounds: the format check, the validity check, and both joined with
 * &&. It prints the median rate of each in millions of numbers per second. perSecond runs one
 * predicate over every number and turns the elapsed wall time into a rate. Its sink counter sums
 * the accepted numbers across all runs and is printed at the end.
 */
#include "bench_support.h"
// Partner VAT number checks: numbers per second of IsPartnerIdFormat and IsPartnerIdValid on one core.
#include "declarations/vat_check.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>

namespace {

// Real numbers of every member state, with a digit changed in every second copy, in mixed case and blanks.
QList<QString> sample(int count)
{
    static const char *const numbers[] = {
        "ATU13585627",    "BE0411905847",  "BG175074752",    "CY10259033P",  "CZ25123891",     "CZ7103192745",
        "DE136695976",    "DK13585628",    "EE100931558",    "EL094259216",  "ESA28015865",    "ES12345678Z",
        "FI20774740",     "FR40303265045", "FRK7399859412",  "GB980780684",  "HR33392005961",  "HU12892312",
        "IE6388047V",     "IE8Z49289F",    "IT00743110157",  "LT119511515",  "LT100001919017", "LU15027442",
        "LV40003521600",  "MT11679112",    "NL004495445B01", "PL8567346215", "PT501964843",    "RO18547290",
        "SE556188840401", "SI50223054",    "SK2020317068",   "XI980780684",  "QV999999999999", " sk2020317068 ",
    };
    QList<QString> out;
    out.reserve(count);
    const int n = int(std::size(numbers));
    for (int i = 0; i < count; ++i) {
        QString s = QString::fromLatin1(numbers[i % n]);
        // The list has 36 entries, so copies 36 to 71, 108 to 143 and so on are altered: a
        // trailing digit is raised by one modulo 10. For example, "ATU13585627" becomes
        // "ATU13585628", while "CY10259033P" ends in a letter and stays as it is.
        if ((i / n) % 2 == 1) {
            const qsizetype last = s.trimmed().size() - 1;
            const QChar c = s.trimmed()[last];
            // lastIndexOf finds the last occurrence of that digit in the untrimmed string, which
            // is the trailing digit even when blanks follow it.
            if (c.isDigit())
                s.replace(s.lastIndexOf(c), 1, QChar(u'0' + (c.digitValue() + 1) % 10));
        }
        out << s;
    }
    return out;
}

template <typename F> double perSecond(const QList<QString> &numbers, F f, int &sink)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &s : numbers)
        sink += f(s) ? 1 : 0;
    // The rate is count times 1e9 over elapsed nanoseconds, so 2,000,000 numbers in 500 ms give 4
    // million per second.
    return numbers.size() * 1e9 / double(timer.nsecsElapsed());
}

} // namespace

int main()
{
    const QList<QString> numbers = sample(2'000'000);
    int sink = 0;
    QList<double> format, valid, both;
    for (int round = 0; round < 7; ++round) {
        format << perSecond(
            numbers, [](const QString &s) { return IsPartnerIdFormat(s, false); }, sink);
        valid << perSecond(
            numbers, [](const QString &s) { return IsPartnerIdValid(s, false); }, sink);
        both << perSecond(
            numbers, [](const QString &s) { return IsPartnerIdFormat(s, false) && IsPartnerIdValid(s, false); }, sink);
    }
    std::printf("IsPartnerIdFormat: median %.2f million numbers/s\n", median(format) / 1e6);
    std::printf("IsPartnerIdValid:  median %.2f million numbers/s\n", median(valid) / 1e6);
    std::printf("format then check: median %.2f million numbers/s (target 2)\n", median(both) / 1e6);
    std::printf("(accepted: %d)\n", sink);
    return 0;
}
