// Cumulating a declaration (10,000 items in 2,000 groups unless an item count is given: five items a group) and
// generating its message, each beside two floors on the same database in the same run: reading the same rows
// and writing as many rows in one transaction with statements bound by position, and one INSERT ... SELECT.
#include "app/data_module.h"
#include "app/prompter.h"
#include "app/transaction.h"
#include "bench_support.h"
#include "declarations/cumulation.h"
#include "messages/message_generation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void run(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.exec(sql))
        std::fprintf(stderr, "%s\n", qPrintable(sql));
}

const char *const kColumns = "polozka,opis,kod,suma,sturc,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid";

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Reads the declaration's rows and writes as many rows into a scratch table in one transaction, bound by position.
double positionalFloorMs(Tdm &dm)
{
    run(dm, QStringLiteral("DELETE FROM temphlasenie"));
    QElapsedTimer t;
    t.start();
    TransactionGuard tx(dm.db());
    QSqlQuery read(dm.db());
    read.setForwardOnly(true);
    read.exec(QStringLiteral("SELECT %1 FROM hlasenie WHERE subjekt='SK2020123456' ORDER BY polozka")
                  .arg(QLatin1String(kColumns)));
    QSqlQuery write(dm.db());
    write.prepare(QStringLiteral("INSERT INTO temphlasenie(%1,iduzivatel) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,1)")
                      .arg(QLatin1String(kColumns)));
    while (read.next()) {
        for (int i = 0; i < 12; ++i)
            write.bindValue(i, read.value(i));
        write.exec();
    }
    tx.commit();
    return elapsedMs(t);
}

// The same rows copied by the database alone.
double insertSelectFloorMs(Tdm &dm)
{
    run(dm, QStringLiteral("DELETE FROM temphlasenie"));
    QElapsedTimer t;
    t.start();
    TransactionGuard tx(dm.db());
    run(dm, QStringLiteral("INSERT INTO temphlasenie(%1,iduzivatel) SELECT %1,1 FROM hlasenie WHERE "
                           "subjekt='SK2020123456' ORDER BY polozka")
                .arg(QLatin1String(kColumns)));
    tx.commit();
    return elapsedMs(t);
}

void print(const char *what, double ms, double positional, double insertSelect)
{
    std::printf("%-44s %8.1f ms | positional floor %7.1f ms, ratio %5.2f | INSERT ... SELECT %7.1f ms, ratio %5.2f\n",
                what, ms, positional, ms / std::max(positional, 0.001), insertSelect,
                ms / std::max(insertSelect, 0.001));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 10000;
    const int groups = items / 5;
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    run(dm, QStringLiteral("UPDATE verzia SET popis_rovn=1,popis_rozd=1"));
    run(dm, QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov) VALUES(1,'SK2020123456',' ','Mlyny')"));
    run(dm, QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,umeno,uadresa,utelcislo,uemail) VALUES(1,'jana',"
                           "'Jana','Hlavná 1','041','j@m.sk')"));
    insertDispatchItems(dm, items, groups);
    dm.ident.iduzivatel = 1;
    dm.ident.idsubjekt = 1;
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");

    const double positionalCumulation = positionalFloorMs(dm);
    const double insertSelectCumulation = insertSelectFloorMs(dm);
    FixedCumulationAnswers answers(false);
    QElapsedTimer t;
    t.start();
    TKumulacia engine(dm, &answers);
    engine.StartKum(
        identOf({QStringLiteral("SK2020123456"), QStringLiteral("O"), 2025, 3, 1, QStringLiteral(" ")}, KindFull));
    const double cumulation = elapsedMs(t);

    const double positionalGeneration = positionalFloorMs(dm);
    const double insertSelectGeneration = insertSelectFloorMs(dm);
    SilentPrompter prompter;
    MessageGeneration generation(dm, prompter, answers);
    t.restart();
    const auto outcome = generation.generate(MessagePage::Unsent, {}, std::nullopt);
    const double generating = elapsedMs(t);
    if (!outcome.generated)
        return 1;
    print(qPrintable(QStringLiteral("cumulation of %1 items into %2:").arg(items).arg(groups)), cumulation,
          positionalCumulation, insertSelectCumulation);
    print(qPrintable(QStringLiteral("message of %1 items:").arg(groups)), generating, positionalGeneration,
          insertSelectGeneration);
    return 0;
}
