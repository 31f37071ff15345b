// The declaration form of a 5,000-item declaration written as PDF (the rows gathered, then the pages drawn one
// after another), and the gathering alone; medians of the runs, and the process's peak memory.
// Arguments, all optional: the number of items (5,000), of runs (5), and a path that keeps the last PDF.
#include "app/data_module.h"
#include "bench_support.h"
#include "declarations/cumulation.h"
#include "reports/declaration_form.h"
#include "reports/page_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    // Without a platform set, the offscreen one is chosen so the benchmark runs with no display; a
    // QGuiApplication rather than a core one is needed because drawing text onto PDF pages needs
    // the GUI side of Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The item count is taken as given, while the run count on the next line is raised to at least
    // 1 so the median always has a value to pick.
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    const QString keep = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    QSqlQuery q(dm.db());
    // The one unit row is given idsubjekt 1 and the same dic and oj as the declaration rows below,
    // so the form finds its unit's name and address.
    q.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,ulica,obec,psc,platnostod) VALUES "
                          "(1,'SK2020123456',' ','Žltý kôň, s.r.o.','Hlavná 5','Košice','04001','2004-01-01')"));
    // The recursive query counts i from 1 to :items and inserts one item per i: for i = 3 it
    // writes item number 3, a description ending in 3, and suma 3 × 10.5 = 31.5. Every row shares
    // unit, flow 'O', 2025, month 4 and number 1.
    q.prepare(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<:items) INSERT INTO hlasenie("
        "typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,regpov,stpov,hmotnost,"
        "mnozstvo,obchod1,obchod2,doprava,dodpodm,stav,zjedn,oprava,stavpol,stavpolprint,partnerid,uzmena,dzmena) "
        "SELECT 'O','SK2020123456',' ',2025,4,1,i,'Prenosný počítač č. '||i,'84713000',i*10.5,'DE','02','CN',3,2,'1',"
        "'1','3','EXW',0,0,0,0,0,'ATU13585627',1,'2025-04-01 10:00:00' FROM n"));
    q.bindValue(QStringLiteral(":items"), items);
    if (!q.exec()) {
        std::fprintf(stderr, "cannot fill the declaration\n");
        return 1;
    }
    // User 1 and subject 1 match the unit row inserted above.
    dm.ident.iduzivatel = 1;
    dm.ident.idsubjekt = 1;
    // The key names exactly the rows inserted above (unit, flow O, 2025, month 4, number 1, branch
    // ' '), so Prepare gathers all `items` of them.
    const DeclarationKey key{QStringLiteral("SK2020123456"), QStringLiteral("O"), 2025, 4, 1, QStringLiteral(" ")};
    const QString file = dir.path() + QStringLiteral("/form.pdf");

    // Processor time of this process: the machine is shared, so the wall-clock figure varies with the load.
    const auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        // Seconds and nanoseconds are folded into milliseconds: 2 s and 500,000,000 ns give 2,500
        // ms.
        return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
    };
    QList<qint64> prepareMs, totalMs;
    QList<double> cpu;
    int pages = 0;
    // Each run builds its own cumulation and printing objects, so no gathered state carries over
    // between runs; every run overwrites the same form.pdf.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpuStart = cpuMs();
        TKumulacia kumulacia(dm, nullptr);
        TTlac tlac(dm);
        tlac.Kumulacia = &kumulacia;
        tlac.Ident = identOf(key, 0);
        tlac.Whole = true;
        const auto form = tlac.Prepare();
        // Both figures are read from one timer started before the gathering, so the total includes
        // the gathering time.
        prepareMs << t.elapsed();
        const PdfOutcome out =
            writePdf(file, QStringLiteral("bench"), [&](PageSink &sink) { return renderDeclarationForm(*form, sink); });
        totalMs << t.elapsed();
        cpu << cpuMs() - cpuStart;
        // Only the last run's page count is kept; every run prints the same rows.
        pages = out.pages;
    }
    rusage usage{};
    // This is the peak over the whole process, across all runs and the setup; on Linux ru_maxrss
    // is in kilobytes, so dividing by 1024 gives megabytes.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("declaration form, %d items, %d pages, %lld bytes of PDF\n", items, pages,
                static_cast<long long>(QFile(file).size()));
    std::printf("  gather the rows: median %.0f ms\n", median(prepareMs));
    std::printf("  gather and write the PDF: median %.0f ms\n", median(totalMs));
    std::printf("  gather and write the PDF, processor time: median %.0f ms\n", median(cpu));
    std::printf("  peak memory of the process: %ld MB\n", usage.ru_maxrss / 1024);
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so any earlier file at the kept path is
        // removed first.
        QFile::remove(keep);
        if (!QFile::copy(file, keep)) {
            std::fprintf(stderr, "cannot keep the PDF at %s\n", qPrintable(keep));
            return 1;
        }
    }
    return 0;
}
