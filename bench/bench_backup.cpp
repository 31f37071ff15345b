// Backup, restore and maintenance of a data root whose working database holds 1,000,000 items (about
// 300 MB): the time of each, one run each (the runs are long), with the archive's size.
#include "app/data_module.h"
#include "app/prompter.h"
#include "bench_support.h"
#include "maintenance/backup.h"
#include "maintenance/maintenance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

// Each job run to its end, as the command line does.
JobResult runToEnd(Job &job)
{
    return RunToEnd(job);
}

// CPU time of the process so far, in milliseconds (the figures do not depend on other load of the machine).
qint64 cpuMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;

    QElapsedTimer t;
    t.start();
    QSqlQuery q(dm.db());
    // Items of realistic width: 100 units, 12 periods, texts, codes and amounts that vary.
    if (!q.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "INSERT INTO "
                "hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,stodosl,"
                "sturc,regurc,regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,stav,zjedn,oprava,dzmena,"
                "uzmena,stavpol,faktura,poznamka,partnerid) "
                "SELECT CASE i%2 WHEN 0 THEN 'O' ELSE 'P' END, printf('20%08d', i%100), '', 2026, 1+i%12, 1+i%7, i, "
                "printf('Tovar %d, balenie %d ks, dodávka podľa zmluvy %d', i%5000, i%37, i%911), "
                "printf('%08d', 1012100+(i*7919)%9000000), (i%100000)*1.25, 'DE','SK','01','02','AT', (i%3000)*0.5, "
                "i%500, "
                "'1','1','3','FCA', 1, 0, 0, '2026-11-30 10:00:00', 1, 0, printf('FA%08d', i), "
                "printf('pozn. %d', i%97), printf('DE%09d', i%4000) FROM n")
                .arg(items))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    const QString dataFile = dm.dataFile(QStringLiteral("data.sqlite"));
    std::printf("items=%d\tdata_bytes=%lld\tgenerate_ms=%lld\n", items, QFileInfo(dataFile).size(), t.elapsed());

    SilentPrompter prompter;
    const QString archive = dir.path() + QStringLiteral("/backup.zip");
    t.restart();
    qint64 cpu = cpuMs();
    const backup::BackupResult made = backup::BackupCommand(dm, prompter, archive, runToEnd);
    const qint64 backupMs = t.elapsed();
    if (made.error) {
        std::fprintf(stderr, "%s\n", qPrintable(*made.error));
        return 1;
    }
    std::printf("backup_ms=%lld\tcpu_ms=%lld\tarchive_bytes=%lld\n", backupMs, cpuMs() - cpu, made.bytes);

    t.restart();
    cpu = cpuMs();
    const backup::RestoreResult restored = backup::RestoreCommand(dm, prompter, archive, runToEnd);
    const qint64 restoreMs = t.elapsed();
    if (restored.status != backup::RestoreStatus::Restored)
        return 1;
    std::printf("restore_ms=%lld\tcpu_ms=%lld\n", restoreMs, cpuMs() - cpu);

    t.restart();
    cpu = cpuMs();
    const maintenance::MaintenanceResult kept = maintenance::MaintainDatabases(dm, prompter, runToEnd);
    const qint64 maintainMs = t.elapsed();
    if (!kept.ok)
        return 1;
    std::printf("maintain_ms=%lld\tcpu_ms=%lld\tindexes=%lld\tdata_after_bytes=%lld\n", maintainMs, cpuMs() - cpu,
                qint64(kept.rebuilt.value(0) + kept.rebuilt.value(1) + kept.rebuilt.value(2)),
                kept.compacted.value(0).after);
    return 0;
}
