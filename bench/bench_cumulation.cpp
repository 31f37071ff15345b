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

// CPU time of this thread since `from` (a busy machine's waiting left out), in milliseconds.
double elapsedMs(qint64 from)
{
    return double(threadCpuNanos() - from) / 1e6;
}

// Reads the declaration's rows and writes as many rows into a scratch table in one transaction, bound by position.
double positionalFloorMs(Tdm &dm)
{
    run(dm, QStringLiteral("DELETE FROM temphlasenie"));
    const qint64 t = threadCpuNanos();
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
    const qint64 t = threadCpuNanos();
    TransactionGuard tx(dm.db());
    run(dm, QStringLiteral("INSERT INTO temphlasenie(%1,iduzivatel) SELECT %1,1 FROM hlasenie WHERE "
                           "subjekt='SK2020123456' ORDER BY polozka")
                .arg(QLatin1String(kColumns)));
    tx.commit();
    return elapsedMs(t);
}

struct Round
{
    double ms, positional, insertSelect;
};

// Medians over the rounds of the time and of the ratios to the floors taken in the same round.
void print(const QString &what, const QList<Round> &rounds)
{
    QList<double> ms, positional, insertSelect, toPositional, toInsertSelect;
    for (const Round &r : rounds) {
        ms << r.ms;
        positional << r.positional;
        insertSelect << r.insertSelect;
        toPositional << r.ms / std::max(r.positional, 0.001);
        toInsertSelect << r.ms / std::max(r.insertSelect, 0.001);
    }
    std::printf("%-40s %8.1f ms | positional floor %7.1f ms, ratio %5.2f | INSERT ... SELECT %6.1f ms, ratio %5.2f\n",
                qPrintable(what), median(ms), median(positional), median(toPositional), median(insertSelect),
                median(toInsertSelect));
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
    dm.ident.iduzivatel = 1;
    dm.ident.idsubjekt = 1;
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");

    // CPU time of this thread, five rounds on fresh rows; each round takes its floors beside its own run.
    QList<Round> cumulations, generations;
    for (int round = 0; round < 5; ++round) {
        run(dm, QStringLiteral("DELETE FROM kumulacia"));
        run(dm, QStringLiteral("DELETE FROM hlasenie"));
        insertDispatchItems(dm, items, groups);
        Round c{0, positionalFloorMs(dm), insertSelectFloorMs(dm)};
        FixedCumulationAnswers answers(false);
        qint64 t = threadCpuNanos();
        TKumulacia engine(dm, &answers);
        engine.StartKum(
            identOf({QStringLiteral("SK2020123456"), QStringLiteral("O"), 2025, 3, 1, QStringLiteral(" ")}, KindFull));
        c.ms = elapsedMs(t);
        cumulations << c;

        Round g{0, positionalFloorMs(dm), insertSelectFloorMs(dm)};
        SilentPrompter prompter;
        MessageGeneration generation(dm, prompter, answers);
        t = threadCpuNanos();
        const auto outcome = generation.generate(MessagePage::Unsent, {}, std::nullopt);
        g.ms = elapsedMs(t);
        if (!outcome.ok())
            return 1;
        generations << g;
    }
    print(QStringLiteral("cumulation of %1 items into %2:").arg(items).arg(groups), cumulations);
    print(QStringLiteral("message of %1 items:").arg(groups), generations);
    return 0;
}
