#pragma once

// Shared by the benchmarks: a data root with copies of the shipped databases, and medians.

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

// Copies the shipped databases into dir/data and connects dm to them; false (with the message on
// standard error) when they cannot be opened.
inline bool openShippedDataRoot(const QTemporaryDir &dir, Tdm &dm)
{
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
        const QString target = dir.path() + QStringLiteral("/data/") + QLatin1String(name);
        QFile::copy(QStringLiteral(KOLVEX_SHIPPED_DIR "/") + QLatin1String(name), target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    dm.setDataPath(dir.path());
    if (auto error = dm.connectDatabases()) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return false;
    }
    return true;
}

// One unsent full dispatch declaration of unit SK2020123456 (March 2025, number 1) with `items` items that fall
// into `groups` groups of equal statistical data, changed on different days.
inline void insertDispatchItems(Tdm &dm, int items, int groups)
{
    TransactionGuard tx(dm.db());
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,"
        "regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,faktura,stav,zjedn,oprava,"
        "stavpol,dzmena,uzmena) VALUES('O','SK2020123456',' ',2025,3,1,:p,'Tovar',:k,:s,'DE','2','SK',10,1,'1',"
        "'1','3','FCA','DE123',:f,0,0,0,0,:d,1)"));
    for (int i = 0; i < items; ++i) {
        q.bindValue(0, i + 1);
        q.bindValue(1, QString::number(10000000 + (i % groups) * 37));
        q.bindValue(2, 100 + i % 7);
        q.bindValue(3, QStringLiteral("F%1").arg(i));
        q.bindValue(4, QStringLiteral("2025-03-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        if (!q.exec())
            std::fprintf(stderr, "cannot insert the items\n");
    }
    tx.commit();
}

template <typename T> double median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]);
}

// CPU time of this thread: on a busy machine the wall-clock median also counts the time spent waiting.
inline qint64 threadCpuNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Answers every question Yes; prints errors on standard error unless told not to.
class SilentPrompter : public Prompter
{
public:
    bool printErrors = true;
    void inform(const QString &) override {}
    void warn(const QString &) override {}
    void error(const QString &text) override
    {
        if (printErrors)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ask(const QString &, const QString &) override { return true; }
    int askChoice(const QString &, const QString &, const QStringList &) override { return 0; }
};

struct Figures
{
    double ms = 0;
    double cpuMs = 0; // user and system time of the process
    double peakMb = 0;
    int exit = -1;
};

// Runs a program to its end, its standard output thrown away and its standard input read from the file `input`
// (none when empty): wall time, CPU time, its peak resident memory and its exit status.
inline Figures runProcess(const QStringList &command, const QString &input = {})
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
    const QByteArray inputPath = input.toLocal8Bit();
    if (!input.isEmpty())
        posix_spawn_file_actions_addopen(&actions, 0, inputPath.constData(), O_RDONLY, 0);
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

// Runs a statement of the preparation; a failure is told on standard error.
inline void execReported(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql))
        std::fprintf(stderr, "%s\n", qPrintable(sql));
}

// A data root for kolvex-cli with unit SK2020123456 and the initial user kolvexana assigned to it (its password
// kolvexana set in KOLVEX_PASSWORD for the processes started afterwards) and (items > 0) one unsent dispatch
// declaration of `items` in `groups` groups.
inline bool prepareCommandLineRoot(const QTemporaryDir &dir, int items, int groups)
{
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return false;
    dm.closeDatabases();
    qputenv("KOLVEX_PASSWORD", "kolvexana");
    // The program's settings of its own, not the ones of whoever runs the benchmark (which may name a server).
    qputenv("KOLVEX_INI", QFile::encodeName(dir.filePath(QStringLiteral("kolvexana.ini"))));
    if (runProcess({QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"), QStringLiteral("--data-root"), dir.path(),
                    QStringLiteral("--user"), QStringLiteral("kolvexana"), QStringLiteral("whoami")})
            .exit != 0)
        return false;
    if (dm.connectDatabases())
        return false;
    execReported(dm, QStringLiteral("UPDATE verzia SET popis_rovn=1,popis_rozd=1"));
    execReported(dm,
                 QStringLiteral("UPDATE uzivatel SET umeno='Jana',uadresa='Hlavná 1',utelcislo='041',uemail='j@m.sk'"));
    execReported(dm, QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,zjedno,zjednp,platnostod) VALUES "
                                    "(1,'SK2020123456',' ','Mlyny',0,0,'2004-01-01')"));
    execReported(dm, QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) SELECT iduzivatel,1,"
                                    "'2004-01-01' FROM uzivatel"));
    if (items > 0)
        insertDispatchItems(dm, items, groups);
    return true;
}

// A fresh copy of a prepared data root's databases.
inline void copyDataRoot(const QTemporaryDir &from, const QTemporaryDir &to)
{
    QDir(to.path()).mkpath(QStringLiteral("data"));
    for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
        const QString target = to.path() + QStringLiteral("/data/") + QLatin1String(name);
        QFile::remove(target);
        QFile::copy(from.path() + QStringLiteral("/data/") + QLatin1String(name), target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The item counts given as the program's arguments, or the defaults without any.
inline QList<int> itemCounts(int argc, char **argv, const QList<int> &defaults)
{
    if (argc <= 1)
        return defaults;
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(std::max(1, QByteArray(argv[i]).toInt()));
    return counts;
}
