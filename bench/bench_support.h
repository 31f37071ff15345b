#pragma once

// Shared by the benchmarks: a data root with copies of the shipped databases, and medians.

#include "app/data_module.h"
#include "app/prompter.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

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

// Answers Yes and the first choice, keeps quiet but for errors (on standard error).
class SilentPrompter : public Prompter
{
public:
    void inform(const QString &) override {}
    void warn(const QString &) override {}
    void error(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool ask(const QString &, const QString &) override { return true; }
    int askChoice(const QString &, const QString &, const QStringList &) override { return 0; }
};
