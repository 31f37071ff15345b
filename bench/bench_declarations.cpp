// Declarations on the shipped databases: the median time to check one full item against the 2026 tariff
// (at most 100 µs), and to open a declaration of 5,000 items in the declaration window's model (at most 300 ms).
#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "bench_support.h"
#include "declarations/declaration_editor.h"
#include "declarations/item_validation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    dm.ident.iduzivatel = 1;
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");

    // 1. One full dispatch item of 2026.
    THl hl;
    hl.subjekt = dm.ident.dic;
    hl.pobocka = dm.ident.oj;
    hl.typ_hlasenia = QStringLiteral("O");
    hl.rok = 2026;
    hl.mesiac = 6;
    hl.por_cislo = 1;
    // The validator is built once for hl's declaration and then reused by every timed check.
    const ItemValidator validator(dm, hl);
    ItemValues item;
    item.kod = QStringLiteral("84713000");
    item.suma = 12500;
    item.stat = QStringLiteral("DE");
    item.region = QStringLiteral("01");
    item.hmotnost = 40;
    item.mnozstvo = 3;
    item.doprava = QStringLiteral("3");
    item.stpov = QStringLiteral("CN");
    item.partnerid = QStringLiteral("ATU13585627");
    item.obchod1 = QStringLiteral("1");
    item.obchod2 = QStringLiteral("1");
    item.dodpodm = QStringLiteral("EXW");
    SilentPrompter prompter;
    prompter.printErrors = false;
    // This first, untimed check makes sure the item passes, so the loop below times only passing
    // checks.
    const ItemCheck first = validator.validate(item, &prompter);
    if (!first.ok()) {
        std::fprintf(stderr, "the item does not pass: %s\n", qPrintable(first.failures.first().message));
        return 1;
    }
    QList<qint64> nanos;
    QElapsedTimer t;
    // The median of 2,000 checks in nanoseconds; dividing by 1,000 gives microseconds.
    for (int i = 0; i < 2000; ++i) {
        t.start();
        const ItemCheck c = validator.validate(item, &prompter);
        nanos << t.nsecsElapsed();
        if (!c.ok())
            return 1;
    }
    std::printf("validate one full item (2026 tariff): median %.1f us (limit 100 us)\n", median(nanos) / 1000.0);

    // 2. A declaration of 5,000 items opened in the declaration window's model.
    {
        QSqlQuery q(dm.db());
        // The 5,000 inserts share one transaction, committed after the last one.
        dm.db().transaction();
        // Every row carries hl's key fields (unit, branch, O, 2026, 6, 1), so opening hl.key()
        // finds all of them. polozka runs from 1 to 5,000 and suma from 101 to 5,100.
        q.prepare(QStringLiteral("INSERT INTO hlasenie (subjekt,pobocka,typ_hlasenia,nrok,nmesiac,por_cislo,polozka,"
                                 "opis,kod,suma,sturc,regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,"
                                 "partnerid,stav,zjedn,oprava,stavpol,dzmena,uzmena) VALUES ('SK2020123456',' ','O',"
                                 "2026,6,1,:pol,'Notebooky','84713000',:suma,'DE','01','CN',40,3,'1','1','3','EXW',"
                                 "'ATU13585627',0,0,0,0,'2026-06-20 10:00:00',1)"));
        for (int i = 1; i <= 5000; ++i) {
            q.bindValue(QStringLiteral(":pol"), i);
            q.bindValue(QStringLiteral(":suma"), 100 + i);
            q.exec();
        }
        dm.db().commit();
    }
    QList<qint64> millis;
    // Nine opens, so the median is the fifth. A new editor each time keeps one open from reusing
    // another's model.
    for (int i = 0; i < 9; ++i) {
        DeclarationEditor editor(dm, prompter, DeclarationEditor::ModeCorrection);
        t.start();
        editor.open(hl.key(), false);
        // The totals are computed inside the timed span as part of opening.
        const DeclarationTotals totals = editor.totals().value();
        millis << t.nsecsElapsed();
        // A wrong row count or a non-positive total means the declaration did not open fully, so
        // the benchmark fails.
        if (editor.items().rowCount() != 5000 || totals.suma <= 0)
            return 1;
    }
    std::printf("open a declaration of 5,000 items: median %.1f ms (limit 300 ms)\n", median(millis) / 1e6);
    return 0;
}
