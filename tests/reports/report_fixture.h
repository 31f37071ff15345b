#pragma once

// Declarations for the printout tests: rows written straight into hlasenie, and what a PDF shows as text.

#include "app/sql_dialect.h"
#include "testsupport.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTest>

namespace reportfixture {

const QString Unit = QStringLiteral("SK2020123456");

// One item row; fields not given take a complete dispatch item's values.
struct Row
{
    QString flow = QStringLiteral("O");
    int year = 2025, month = 3, number = 1, item = 1;
    QString kod = QStringLiteral("84713000");
    double suma = 1200, hmotnost = 4, mnozstvo = 2;
    QString opis = QStringLiteral("Prenosný počítač");
    int zjedn = 0, stav = 0, stavpol = 0, stavpolprint = 0;
    QString faktura;
    int uzmena = 1;
};

inline qint64 addRow(Tdm &dm, const Row &r)
{
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,"
        "stodosl,regpov,regurc,stpov,hmotnost,mnozstvo,obchod1,obchod2,doprava,dodpodm,stav,zjedn,oprava,stavpol,"
        "stavpolprint,partnerid,faktura,uzmena,dzmena) VALUES (:flow,'SK2020123456',' ',:year,:month,:number,:item,"
        ":opis,:kod,:suma,'DE','AT','02','01','CN',:hm,:mn,'1','0','3','EXW',:stav,:zjedn,0,:stavpol,:stavpolprint,"
        "'ATU13585627',:faktura,:uzmena,'2025-04-01 10:00:00')"));
    q.bindValue(QStringLiteral(":flow"), r.flow);
    q.bindValue(QStringLiteral(":year"), r.year);
    q.bindValue(QStringLiteral(":month"), r.month);
    q.bindValue(QStringLiteral(":number"), r.number);
    q.bindValue(QStringLiteral(":item"), r.item);
    q.bindValue(QStringLiteral(":opis"), r.opis);
    q.bindValue(QStringLiteral(":kod"), r.kod);
    q.bindValue(QStringLiteral(":suma"), r.suma);
    q.bindValue(QStringLiteral(":hm"), r.hmotnost);
    q.bindValue(QStringLiteral(":mn"), r.mnozstvo);
    q.bindValue(QStringLiteral(":stav"), r.stav);
    q.bindValue(QStringLiteral(":zjedn"), r.zjedn);
    q.bindValue(QStringLiteral(":stavpol"), r.stavpol);
    q.bindValue(QStringLiteral(":stavpolprint"), r.stavpolprint);
    q.bindValue(QStringLiteral(":faktura"), r.faktura);
    q.bindValue(QStringLiteral(":uzmena"), r.uzmena);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return 0;
    }
    return SqlDialect::of(q).insertedKey(q);
}

// n rows of one declaration, items 1..n, value 100 * item.
inline void addRows(Tdm &dm, int n, Row r = {})
{
    for (int i = 1; i <= n; ++i) {
        r.item = i;
        r.suma = 100.0 * i;
        addRow(dm, r);
    }
}

// The text of a PDF file as pdftotext gives it (pages separated by form feeds).
inline QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace reportfixture
