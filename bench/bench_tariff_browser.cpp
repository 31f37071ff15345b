// The tariff browser on the shipped 2026 tariff: a name search, the hierarchy of a line, and opening the
// browser on a year (the window built offscreen). Prints medians and the slowest run in milliseconds of this
// thread's CPU time (on a busy machine the wall clock also counts the waiting) and the wall-clock median.
#include "app/data_module.h"
#include "bench_support.h"
#include "codelists/tariff_browser.h"
#include "codelists/tariff_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Timing
{
    QList<qint64> cpu;
    QList<qint64> wall;
    QElapsedTimer timer;
    qint64 cpuStart = 0;
    void start()
    {
        cpuStart = threadCpuNanos();
        timer.start();
    }
    void stop()
    {
        wall << timer.nsecsElapsed();
        cpu << threadCpuNanos() - cpuStart;
    }
    void print(const char *what) const
    {
        std::printf("%-28s CPU median %8.3f ms, slowest %8.3f ms; wall median %8.3f ms (%lld runs)\n", what,
                    median(cpu) / 1e6, double(*std::max_element(cpu.begin(), cpu.end())) / 1e6, median(wall) / 1e6,
                    qlonglong(cpu.size()));
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    dm.setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); });
    const QString table = CodeListAccess(dm).GetCS(2026);

    // name search: common and rare words, capitals, accented capitals
    Timing search;
    qsizetype hits = 0;
    for (int round = 0; round < 5; ++round) {
        for (const char *word : {"ostatné", "KONE", "SOMÁRE", "z nehrdzavejúcej ocele", "50 %", "xyzzy"}) {
            search.start();
            hits += SearchTariffNames(dm.cs(), table, QString::fromUtf8(word)).value().size();
            search.stop();
        }
    }
    search.print("name search over the year");

    // hierarchy: every 7th line of the year
    const QList<TariffRow> rows = LoadTariffTable(dm.cs(), table).value();
    Timing tree;
    qsizetype lines = 0;
    for (qsizetype i = 0; i < rows.size(); i += 7) {
        tree.start();
        lines += TariffHierarchy(dm.cs(), table, rows[i].cpolcsr, rows[i].cisrcs).value().size();
        tree.stop();
    }
    tree.print("hierarchy of a line");

    // opening the browser on a year at a code, as the item window does
    Timing open;
    for (int round = 0; round < 7; ++round) {
        open.start();
        Tcs_f browser(dm, Tcs_f::ModePick, 2026, QStringLiteral("84713000"));
        browser.show();
        app.processEvents();
        open.stop();
    }
    open.print("browser opened on a year");
    std::printf("(%lld lines in the year, %lld hits, %lld hierarchy lines)\n", qlonglong(rows.size()), qlonglong(hits),
                qlonglong(lines));
    return 0;
}
