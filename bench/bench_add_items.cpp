// `kolvex-cli add-items` entering 1,000, 10,000 and 100,000 items (optional arguments: the counts) into a new
// declaration, run as its own process from a fresh copy of the same data root each time: one login, the checks
// of every item and one transaction. Median of three runs: wall and CPU time, time per item and peak memory;
// every run must store all its items.
#include "app/data_module.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One item a line, as a script or an ERP export would give them.
bool writeItems(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < count; ++i)
        file.write(QStringLiteral("kod=84713000\tsuma=%1\tsturc=DE\thmotnost=4\tmnozstvo=2\tdoprava=3\tstpov=CN\t"
                                  "obchod1=1\tobchod2=1\tdodpodm=EXW\tpartnerid=ATU13585627\tfaktura=F%2\n")
                       .arg(100 + i % 900)
                       .arg(i)
                       .toUtf8());
    return true;
}

int storedItems(const QTemporaryDir &root)
{
    Tdm dm;
    dm.setDataPath(root.path());
    if (dm.connectDatabases())
        return -1;
    QSqlQuery q(dm.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE nrok=2025 AND nmesiac=5"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<int> sizes = itemCounts(argc, argv, {1000, 10000, 100000});
    for (const int items : std::as_const(sizes)) {
        QTemporaryDir prepared, work, input;
        const QString lines = input.filePath(QStringLiteral("items.txt"));
        if (!prepareCommandLineRoot(prepared, 0, 0) || !writeItems(lines, items)) {
            std::fprintf(stderr, "cannot prepare a data root for %d items\n", items);
            return 1;
        }
        QList<double> ms, cpu, mb;
        for (int r = 0; r < 3; ++r) {
            copyDataRoot(prepared, work);
            const Figures f = runProcess(
                {QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"), QStringLiteral("--data-root"), work.path(),
                 QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("add-items"),
                 QStringLiteral("--unit"), QStringLiteral("SK2020123456"), QStringLiteral("--flow"),
                 QStringLiteral("O"), QStringLiteral("--period"), QStringLiteral("2025-05"), QStringLiteral("--yes")},
                lines);
            const int stored = storedItems(work);
            if (f.exit != 0 || stored != items) {
                std::fprintf(stderr, "add-items ended with status %d and stored %d of %d items\n", f.exit, stored,
                             items);
                return 1;
            }
            ms.append(f.ms);
            cpu.append(f.cpuMs);
            mb.append(f.peakMb);
        }
        std::printf("add-items %6d items: wall %7.0f ms (%5.1f us/item), cpu %7.0f ms (%5.1f us/item), peak %6.1f MB\n",
                    items, median(ms), median(ms) * 1000.0 / items, median(cpu), median(cpu) * 1000.0 / items,
                    median(mb));
        std::fflush(stdout);
    }
    return 0;
}
