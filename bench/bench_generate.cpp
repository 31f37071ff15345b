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
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

const QString kUnit = QStringLiteral("SK2020123456");
const QString kUser = QStringLiteral("kolvexana");

struct Figures
{
    double ms = 0;
    double cpuMs = 0; // user and system time of the process
    double peakMb = 0;
    int exit = -1;
};

// Runs a program to its end: wall time, its peak resident memory and its exit status.
Figures runProcess(const QStringList &command)
{
    QList<QByteArray> args;
    for (const QString &a : command)
        args.append(a.toLocal8Bit());
    QList<char *> argv;
    for (QByteArray &a : args)
        argv.append(a.data());
    argv.append(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Figures f;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return f;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    f.ms = double(t.nsecsElapsed()) / 1e6;
    f.peakMb = double(usage.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval &tv) { return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3; };
    f.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    f.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return f;
}

void exec(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql))
        std::fprintf(stderr, "%s\n", qPrintable(sql));
}

// A data root with the unit, its user (password "kolvexana") and one unsent dispatch declaration of `items`.
bool prepare(const QTemporaryDir &dir, int items, int groups)
{
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return false;
    dm.closeDatabases();
    qputenv("KOLVEX_PASSWORD", kUser.toUtf8());
    if (runProcess({QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"), QStringLiteral("--data-root"), dir.path(),
                    QStringLiteral("--user"), kUser, QStringLiteral("whoami")})
            .exit != 0)
        return false;
    if (dm.connectDatabases())
        return false;
    exec(dm, QStringLiteral("UPDATE verzia SET popis_rovn=1,popis_rozd=1"));
    exec(dm, QStringLiteral("UPDATE uzivatel SET umeno='Jana',uadresa='Hlavná 1',utelcislo='041',uemail='j@m.sk'"));
    exec(dm, QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,zjedno,zjednp,platnostod) VALUES "
                            "(1,'SK2020123456',' ','Mlyny',0,0,'2004-01-01')"));
    exec(dm, QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) SELECT iduzivatel,1,"
                            "'2004-01-01' FROM uzivatel"));
    insertDispatchItems(dm, items, groups);
    return true;
}

// A fresh copy of the prepared data root's working data.
void refresh(const QTemporaryDir &from, const QTemporaryDir &to)
{
    QDir(to.path()).mkpath(QStringLiteral("data"));
    for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
        const QString target = to.path() + QStringLiteral("/data/") + QLatin1String(name);
        QFile::remove(target);
        QFile::copy(from.path() + QStringLiteral("/data/") + QLatin1String(name), target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes = {1000, 10000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.append(QByteArray(argv[i]).toInt());
    }
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString cli = qEnvironmentVariableIsEmpty("KOLVEX_BENCH_CLI") ? QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli")
                                                                        : qEnvironmentVariable("KOLVEX_BENCH_CLI");
    const int runs = 3;
    const int fixedGroups = qEnvironmentVariableIntValue("KOLVEX_BENCH_GROUPS");
    for (const int items : std::as_const(sizes)) {
        QTemporaryDir prepared, work;
        const int groups = fixedGroups > 0 ? std::min(fixedGroups, items) : std::max(1, items / 5);
        if (!prepare(prepared, items, groups)) {
            std::fprintf(stderr, "cannot prepare a data root of %d items\n", items);
            return 1;
        }
        const QString out = work.path() + QStringLiteral("/message.xml");
        QList<double> ms, cpu, mb, floorMs, floorCpu, floorMb, ratios, cpuRatios;
        for (int r = 0; r < runs; ++r) {
            refresh(prepared, work);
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
            refresh(prepared, work);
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
