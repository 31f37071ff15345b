// The whole `kolvex-cli generate` command on declarations of 1,000, 10,000 and 100,000 items (5 items a group),
// run as its own process: wall time, time per item and peak memory, beside the floor of a short Python script
// that reads the same rows, writes as many rows in one transaction and one XML line per row (when python3 is
// there). Every run starts from a fresh copy of the same data. Optional arguments: the item counts. The
// environment variable KOLVEX_BENCH_CLI names another kolvex-cli to measure (an earlier build, say), and
// KOLVEX_BENCH_GROUPS a fixed number of groups (the memory of a declaration that grows by its items alone).
#include "app/data_module.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString kUnit = QStringLiteral("SK2020123456");
const QString kUser = QStringLiteral("kolvexana");

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<int> sizes = itemCounts(argc, argv, {1000, 10000, 100000});
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString cli = qEnvironmentVariableIsEmpty("KOLVEX_BENCH_CLI") ? QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli")
                                                                        : qEnvironmentVariable("KOLVEX_BENCH_CLI");
    const int runs = 3;
    const int fixedGroups = qEnvironmentVariableIntValue("KOLVEX_BENCH_GROUPS");
    for (const int items : std::as_const(sizes)) {
        QTemporaryDir prepared, work;
        const int groups = fixedGroups > 0 ? std::min(fixedGroups, items) : std::max(1, items / 5);
        if (!prepareCommandLineRoot(prepared, items, groups)) {
            std::fprintf(stderr, "cannot prepare a data root of %d items\n", items);
            return 1;
        }
        const QString out = work.path() + QStringLiteral("/message.xml");
        QList<double> ms, cpu, mb, floorMs, floorCpu, floorMb, ratios, cpuRatios;
        for (int r = 0; r < runs; ++r) {
            copyDataRoot(prepared, work);
            const Figures g =
                runProcess({cli, QStringLiteral("--data-root"), work.path(), QStringLiteral("--user"), kUser,
                            QStringLiteral("generate"), QStringLiteral("--unit"), kUnit, QStringLiteral("--out"), out});
            if (g.exit != 0) {
                std::fprintf(stderr, "generate failed with status %d\n", g.exit);
                return 1;
            }
            ms.append(g.ms);
            cpu.append(g.cpuMs);
            mb.append(g.peakMb);
            if (python.isEmpty())
                continue;
            copyDataRoot(prepared, work);
            const Figures f = runProcess({python, QStringLiteral(KOLVEX_BENCH_DIR "/generate_floor.py"),
                                          work.path() + QStringLiteral("/data/data.sqlite"), kUnit,
                                          work.path() + QStringLiteral("/floor.xml")});
            floorMs.append(f.ms);
            floorCpu.append(f.cpuMs);
            floorMb.append(f.peakMb);
            ratios.append(g.ms / std::max(f.ms, 1.0));
            cpuRatios.append(g.cpuMs / std::max(f.cpuMs, 1.0));
        }
        std::printf("generate %6d items in %6d groups: wall %7.0f ms (%6.1f us/item), cpu %7.0f ms (%6.1f us/item), "
                    "peak %6.1f MB",
                    items, groups, median(ms), median(ms) * 1000.0 / items, median(cpu), median(cpu) * 1000.0 / items,
                    median(mb));
        if (!ratios.isEmpty())
            std::printf(" | python floor: wall %6.0f ms, cpu %6.0f ms, peak %5.1f MB | ratio wall %.2f, cpu %.2f",
                        median(floorMs), median(floorCpu), median(floorMb), median(ratios), median(cpuRatios));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
