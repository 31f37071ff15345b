// Cumulating a 10,000-item declaration with 2,000 groups and generating its message, each compared with the
// floor of reading the same rows and writing as many rows in one transaction on the same database.
#include "app/data_module.h"
#include "app/prompter.h"
#include "app/transaction.h"
#include "bench_support.h"
#include "declarations/cumulation.h"
#include "messages/message_generation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

// Reads the declaration's rows and writes as many rows into a scratch table in one transaction.
qint64 floorMs(Tdm &dm)
{
    run(dm, QStringLiteral("DELETE FROM temphlasenie"));
    QElapsedTimer t;
    t.start();
    TransactionGuard tx(dm.db());
    QSqlQuery read(dm.db());
    read.setForwardOnly(true);
    read.exec(QStringLiteral("SELECT * FROM hlasenie WHERE subjekt='SK2020123456' ORDER BY polozka"));
    QSqlQuery write(dm.db());
    write.prepare(QStringLiteral("INSERT INTO temphlasenie(polozka,opis,kod,suma,sturc,hmotnost,mnozstvo,obchod1,"
                                 "obchod2,doprava,dodpodm,partnerid,iduzivatel) VALUES(:p,:o,:k,:s,:st,:h,:m,:o1,:o2,"
                                 ":d,:dp,:pa,1)"));
    while (read.next()) {
        write.bindValue(QStringLiteral(":p"), read.value(QStringLiteral("polozka")));
        write.bindValue(QStringLiteral(":o"), read.value(QStringLiteral("opis")));
        write.bindValue(QStringLiteral(":k"), read.value(QStringLiteral("kod")));
        write.bindValue(QStringLiteral(":s"), read.value(QStringLiteral("suma")));
        write.bindValue(QStringLiteral(":st"), read.value(QStringLiteral("sturc")));
        write.bindValue(QStringLiteral(":h"), read.value(QStringLiteral("hmotnost")));
        write.bindValue(QStringLiteral(":m"), read.value(QStringLiteral("mnozstvo")));
        write.bindValue(QStringLiteral(":o1"), read.value(QStringLiteral("obchod1")));
        write.bindValue(QStringLiteral(":o2"), read.value(QStringLiteral("obchod2")));
        write.bindValue(QStringLiteral(":d"), read.value(QStringLiteral("doprava")));
        write.bindValue(QStringLiteral(":dp"), read.value(QStringLiteral("dodpodm")));
        write.bindValue(QStringLiteral(":pa"), read.value(QStringLiteral("partnerid")));
        write.exec();
    }
    tx.commit();
    return t.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Tdm dm;
    if (!openShippedDataRoot(dir, dm))
        return 1;
    run(dm, QStringLiteral("DELETE FROM verzia"));
    run(dm, QStringLiteral("INSERT INTO verzia(verzia,popis_rovn,popis_rozd) VALUES('1.4.0',1,1)"));
    run(dm, QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov) VALUES(1,'SK2020123456',' ','Mlyny')"));
    run(dm, QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,umeno,uadresa,utelcislo,uemail) VALUES(1,'jana',"
                           "'Jana','Hlavná 1','041','j@m.sk')"));
    {
        TransactionGuard tx(dm.db());
        QSqlQuery q(dm.db());
        q.prepare(QStringLiteral(
            "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,"
            "regpov,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,partnerid,faktura,stav,zjedn,oprava,"
            "stavpol,dzmena,uzmena) VALUES('O','SK2020123456',' ',2025,3,1,:p,'Tovar',:k,:s,'DE','2','SK',10,1,'1',"
            "'1','3','FCA','DE123',:f,0,0,0,0,'2025-03-01 10:00:00',1)"));
        for (int i = 0; i < 10000; ++i) {
            q.bindValue(QStringLiteral(":p"), i + 1);
            q.bindValue(QStringLiteral(":k"), QString::number(10000000 + (i % 2000) * 37));
            q.bindValue(QStringLiteral(":s"), 100 + i % 7);
            q.bindValue(QStringLiteral(":f"), QStringLiteral("F%1").arg(i));
            q.exec();
        }
        tx.commit();
    }
    dm.ident.iduzivatel = 1;
    dm.ident.idsubjekt = 1;
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");

    const qint64 floorCumulation = floorMs(dm);
    FixedCumulationAnswers answers(false);
    QElapsedTimer t;
    t.start();
    TKumulacia engine(dm, &answers);
    engine.StartKum(
        identOf({QStringLiteral("SK2020123456"), QStringLiteral("O"), 2025, 3, 1, QStringLiteral(" ")}, KindFull));
    const qint64 cumulation = t.elapsed();

    const qint64 floorGeneration = floorMs(dm);
    SilentPrompter prompter;
    MessageGeneration generation(dm, prompter, answers);
    t.restart();
    const auto outcome = generation.generate(MessagePage::Unsent, {}, std::nullopt);
    const qint64 generating = t.elapsed();
    if (!outcome.generated)
        return 1;
    const auto ratio = [](qint64 a, qint64 b) { return double(a) / double(std::max<qint64>(b, 1)); };
    std::printf("cumulation of 10000 items into 2000: %lld ms, floor %lld ms, ratio %.2f\n",
                static_cast<long long>(cumulation), static_cast<long long>(floorCumulation),
                ratio(cumulation, floorCumulation));
    std::printf("message of 2000 items: %lld ms, floor %lld ms, ratio %.2f\n", static_cast<long long>(generating),
                static_cast<long long>(floorGeneration), ratio(generating, floorGeneration));
    return 0;
}
