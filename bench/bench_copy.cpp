// Copying a 10,000-item declaration, and searching 100,000 items (a tenth of them cumulated from three source
// items each) by invoice number; the turnover of the same year for comparison.
#include "app/data_module.h"
#include "app/prompter.h"
#include "app/transaction.h"
#include "bench_support.h"
#include "declarations/declaration_copy.h"
#include "declarations/invoice_search.h"
#include "declarations/turnover.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Every filled row, the ident and each copy, search and turnover call use this one unit, so they
// all address the same rows.
const QString kDic = QStringLiteral("SK2020123456");
// A single space, written as pobocka on every filled row and set as ident.oj; the searches pass
// the same value, so it must match the filled rows exactly.
const QString kOj = QStringLiteral(" ");

// Ten dispatch declarations of 2025 (months 1 to 10) of 10,000 items each; every tenth item is cumulated from
// three source items. Invoice F<n mod 5000> on the items, K<n> on the source items.
void fill(Tdm &dm)
{
    // All 100,000 item inserts and 30,000 source inserts go into one transaction, committed only
    // after the last row.
    TransactionGuard tx(dm.db());
    QSqlQuery item(dm.db());
    item.prepare(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,regpov,"
        "stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,faktura,poznamka,stav,zjedn,oprava,stavpol,"
        "dzmena,uzmena) VALUES('O',:s,:oj,2025,:m,1,:p,'Tovar',:k,:suma,'DE','2','SK',10,1,'1','1','3','FCA','DE123',"
        ":f,'pozn',0,0,0,0,'2025-03-01 10:00:00',1)"));
    QSqlQuery source(dm.db());
    source.prepare(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,kod,suma,hmotnost,mnozstvo,faktura) "
                                  "VALUES(:id,:p,'39269097',:suma,3,1,:f)"));
    // n counts items across all ten months, from 0 to 99,999. Invoices are F<n mod 5000>, so each
    // F number is on 20 items. Sources get K<3n+k>: for n=9 (month 1, item 10) they are K28, K29
    // and K30.
    int n = 0;
    for (int month = 1; month <= 10; ++month) {
        for (int i = 1; i <= 10000; ++i, ++n) {
            item.bindValue(QStringLiteral(":s"), kDic);
            item.bindValue(QStringLiteral(":oj"), kOj);
            item.bindValue(QStringLiteral(":m"), month);
            item.bindValue(QStringLiteral(":p"), i);
            // The goods code takes 2,000 values spaced 37 apart; for example, i=3 gives 10000111.
            item.bindValue(QStringLiteral(":k"), QString::number(10000000 + (i % 2000) * 37));
            item.bindValue(QStringLiteral(":suma"), 100 + i % 7);
            item.bindValue(QStringLiteral(":f"), QStringLiteral("F%1").arg(n % 5000));
            item.exec();
            // Only items 10, 20, … of each month get sources: 1,000 a month, so 10,000 items with
            // 30,000 source rows in all.
            if (i % 10 != 0)
                continue;
            // The new item's row id links its three sources through idhlasenie.
            const qint64 id = item.lastInsertId().toLongLong();
            for (int k = 1; k <= 3; ++k) {
                source.bindValue(QStringLiteral(":id"), id);
                source.bindValue(QStringLiteral(":p"), k);
                source.bindValue(QStringLiteral(":suma"), 30 + k);
                source.bindValue(QStringLiteral(":f"), QStringLiteral("K%1").arg(n * 3 + k));
                source.exec();
            }
        }
    }
    tx.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    fill(dm);
    // The user and unit set here are the identity under which the copies, searches and turnover
    // below run.
    dm.ident.iduzivatel = 1;
    dm.ident.dic = kDic;
    dm.ident.oj = kOj;
    SilentPrompter prompter;

    QList<qint64> copies;
    QList<qint64> copyCpu;
    int copied = 0;
    // Each of the five runs copies the same source (month 1, number 1) into 2025/12 under a new
    // number, 1 to 5, so no run writes onto an earlier copy. copied keeps the item count of the
    // last run.
    for (int run = 0; run < 5; ++run) {
        CopyForm form;
        form.year = QStringLiteral("2025");
        form.month = QStringLiteral("12");
        form.number = QString::number(run + 1);
        QString status;
        QElapsedTimer t;
        t.start();
        const qint64 cpuStart = threadCpuNanos();
        const CopyResult r = CopyDeclaration(dm, prompter, {kDic, QStringLiteral("O"), 2025, 1, 1, kOj}, form,
                                             [&status](const QString &s) { status = s; })
                                 .value();
        copies << t.elapsed();
        // Thread CPU nanoseconds, divided by 1,000,000 to give milliseconds.
        copyCpu << (threadCpuNanos() - cpuStart) / 1000000;
        copied = r.items;
    }

    QList<double> searches;
    int hits = 0;
    // With 21 runs, the median is the 11th value. F numbers run from F9 (run 0) to F4609 (run 20);
    // all are below 5000, so each one is on 20 items.
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer t;
        t.start();
        // items with their sources, and source items alone
        hits += int(SearchInvoice(dm, kDic, kOj, QStringLiteral("F%1").arg(run * 230 + 9)).value().hits.size());
        hits += int(SearchInvoice(dm, kDic, kOj, QStringLiteral("K%1").arg(run * 4111 + 2)).value().hits.size());
        // nsecsElapsed keeps fractions of a millisecond, which elapsed() would drop for searches
        // this short.
        searches << double(t.nsecsElapsed()) / 1e6;
    }

    // Dispatch turnover over all of 2025. That covers the filled months 1 to 10 and the month-12
    // copies made above.
    TurnoverRequest request;
    request.flow = QStringLiteral("O");
    request.fromMonth = 1;
    request.fromYear = QStringLiteral("2025");
    request.toMonth = 12;
    request.toYear = QStringLiteral("2025");
    QElapsedTimer t;
    t.start();
    const TurnoverResult turnover = ComputeTurnover(dm, prompter, kDic, kOj, request).value();
    const qint64 turnoverMs = t.elapsed();

    std::printf("copy of a %d-item declaration: median %.0f ms, CPU %.0f ms (5 runs)\n", copied, median(copies),
                median(copyCpu));
    std::printf("invoice search over 100000 items, two searches per run: median %.2f ms per run (21 runs, %d rows "
                "found)\n",
                median(searches), hits);
    std::printf("turnover of %lld items (%lld entered): %lld ms\n", static_cast<long long>(turnover.declared.items),
                static_cast<long long>(turnover.entered.items), static_cast<long long>(turnoverMs));
    return 0;
}
