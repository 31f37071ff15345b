// Is a code valid in a year's tariff in a month: median time per check on the shipped 2026 tariff.
#include "app/data_module.h"
#include "bench_support.h"
#include "codelists/code_list_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Converts the median of nanosecond samples to microseconds, e.g. a median of 4500 ns prints as
// 4.50 us.
double medianMicros(const QList<qint64> &nanos)
{
    return median(nanos) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    const int year = 2026;
    const CodeListAccess access(dm);
    const QString table = access.GetCS(year);
    QList<QString> codes;
    QSqlQuery q(dm.cs());
    // Only 8-character codes are taken, and DISTINCT keeps each code once, so a code on several
    // lines of the table is timed once per round.
    q.exec(QStringLiteral("SELECT DISTINCT cpolcsr FROM ") + table + QStringLiteral(" WHERE length(cpolcsr)=8"));
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty()) {
        std::fprintf(stderr, "the tariff table %s has no commodity codes\n", qPrintable(table));
        return 1;
    }
    // every code of the year and as many unknown ones
    const qsizetype known = codes.size();
    // Each code x gets a partner 10000000 + (7x + 13) mod 90000000, which always has 8 digits. For
    // example, 84713000 gives 592991013 mod 90000000 = 52991013, plus 10000000 = 62991013.
    // Partners are not looked up in the table, so one can be a real code.
    for (qsizetype i = 0; i < known; ++i)
        codes << QString::number(10000000 + (codes[i].toInt() * 7 + 13) % 90000000);

    const TariffCheck check(access, year);
    QList<qint64> nanos;
    // Three rounds over every code give one sample per check, so reserving three times the list
    // size avoids regrowth while timing.
    nanos.reserve(codes.size() * 3);
    int valid = 0;
    QElapsedTimer timer;
    const qint64 cpuStart = threadCpuNanos();
    for (int round = 0; round < 3; ++round) {
        for (qsizetype i = 0; i < codes.size(); ++i) {
            timer.start();
            // The month cycles 1 to 12 with the index, so index 13 checks month 2; valid is summed
            // and printed, so every result is used.
            valid += check.isValid(codes[i], int(i % 12) + 1) ? 1 : 0;
            nanos << timer.nsecsElapsed();
        }
    }
    std::printf("table %s: %lld codes, %lld checks, %d valid\n", qPrintable(table), static_cast<long long>(known),
                static_cast<long long>(nanos.size()), valid);
    // The thread CPU time of all three rounds is divided by the number of checks, an average
    // printed beside the wall-clock median.
    const double cpuMicros = (threadCpuNanos() - cpuStart) / 1000.0 / double(nanos.size());
    std::printf("TariffCheck::isValid: median %.2f us (target <= 20 us), CPU %.2f us per check\n", medianMicros(nanos),
                cpuMicros);

    // the first checks of a TariffCheck, which go to the kept statement
    QList<qint64> statement;
    for (qsizetype i = 0; i < std::min<qsizetype>(codes.size(), 6000); i += 60) {
        // A new TariffCheck every 60 codes means the samples are the first 60 checks of each
        // object, with at most 100 objects over the first 6000 codes.
        const TariffCheck fresh(access, year);
        for (qsizetype j = i; j < i + 60; ++j) {
            timer.start();
            valid += fresh.isValid(codes[j], int(j % 12) + 1) ? 1 : 0;
            statement << timer.nsecsElapsed();
        }
    }
    std::printf("TariffCheck::isValid, first checks (kept statement): median %.2f us\n", medianMicros(statement));

    // the one-off form, which resolves the year's table at every call
    QList<qint64> oneOff;
    for (qsizetype i = 0; i < std::min<qsizetype>(codes.size(), 2000); ++i) {
        timer.start();
        valid += access.IsTariffCodeValid(year, codes[i], int(i % 12) + 1) ? 1 : 0;
        oneOff << timer.nsecsElapsed();
    }
    std::printf("CodeListAccess::IsTariffCodeValid (one-off): median %.2f us\n", medianMicros(oneOff));
    return 0;
}
