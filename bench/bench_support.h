#pragma once

// Shared by the benchmarks: a data root with copies of the shipped databases, and medians.

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/transaction.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSqlQuery>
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
