#pragma once

// Rows of hlasenie and kumulacia written directly, for the tests of whole-declaration commands.

#include "decl_fixture.h"

#include "app/sqlvalue.h"
#include "declarations/declaration_key.h"

namespace itemrows {

// One item of the unit SK2020123456 / " " (or of the unit given).
struct Row
{
    QString flow = QStringLiteral("O");
    int year = 2024;
    int month = 3;
    int number = 1;
    int item = 1;
    double suma = 100;
    double hmotnost = 10;
    double mnozstvo = 2;
    QString faktura;
    int zjedn = 0;
    int oprava = 0;
    int stav = 0;
    QString subjekt = QStringLiteral("SK2020123456");
    QString pobocka = QStringLiteral(" ");
};

inline qint64 add(Tdm &dm, const Row &r)
{
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,kod,suma,hmotnost,mnozstvo,"
        "sturc,stodosl,faktura,poznamka,partnerid,stav,zjedn,oprava,stavpol,stavpolprint,dzmena,uzmena,dodosl,uodosl) "
        "VALUES(:t,:s,:p,:r,:m,:n,:i,'84713000',:suma,:hm,:mn,'DE','AT',:f,'pozn','DE999',:stav,:zjedn,:oprava,:stav,"
        ":stav,'2024-01-01 08:00:00',3,:dodosl,:uodosl)"));
    q.bindValue(QStringLiteral(":t"), r.flow);
    q.bindValue(QStringLiteral(":s"), r.subjekt);
    q.bindValue(QStringLiteral(":p"), r.pobocka);
    q.bindValue(QStringLiteral(":r"), r.year);
    q.bindValue(QStringLiteral(":m"), r.month);
    q.bindValue(QStringLiteral(":n"), r.number);
    q.bindValue(QStringLiteral(":i"), r.item);
    q.bindValue(QStringLiteral(":suma"), r.suma);
    q.bindValue(QStringLiteral(":hm"), r.hmotnost);
    q.bindValue(QStringLiteral(":mn"), r.mnozstvo);
    q.bindValue(QStringLiteral(":f"), r.faktura.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : r.faktura);
    q.bindValue(QStringLiteral(":stav"), r.stav);
    q.bindValue(QStringLiteral(":zjedn"), r.zjedn);
    q.bindValue(QStringLiteral(":oprava"), r.oprava);
    q.bindValue(QStringLiteral(":dodosl"), r.stav ? QVariant(QStringLiteral("2024-02-01 09:00:00")) : QVariant());
    q.bindValue(QStringLiteral(":uodosl"), r.stav ? QVariant(3) : QVariant());
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    return SqlDialect::of(q).insertedKey(q);
}

// Items 1 to count of the row's declaration with the values 10, 20, ... and the invoices F1, F2, ...
inline void addNumbered(Tdm &dm, Row row, int count)
{
    for (int i = 1; i <= count; ++i) {
        row.item = i;
        row.suma = 10 * i;
        row.faktura = QStringLiteral("F%1").arg(i);
        add(dm, row);
    }
}

// A source item of the cumulated item idhlasenie.
inline void addSource(Tdm &dm, qint64 idhlasenie, int polozka, double suma, const QString &faktura = {},
                      double hmotnost = 1, double mnozstvo = 1)
{
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,kod,suma,hmotnost,mnozstvo,faktura) "
                             "VALUES(:id,:p,'39269097',:suma,:hm,:mn,:f)"));
    q.bindValue(QStringLiteral(":id"), idhlasenie);
    q.bindValue(QStringLiteral(":p"), polozka);
    q.bindValue(QStringLiteral(":suma"), suma);
    q.bindValue(QStringLiteral(":hm"), hmotnost);
    q.bindValue(QStringLiteral(":mn"), mnozstvo);
    q.bindValue(QStringLiteral(":f"), faktura.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : faktura);
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
}

// The declaration's rows as "suma" values joined by commas, in item order; with column, that column instead.
// A value as text; a date-time as the program stores it ("YYYY-MM-DD HH:MM:SS"), whichever engine holds it.
inline QString sqlDateTimeText(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? sqlDateTime(value.toDateTime()).toString() : value.toString();
}

inline QString column(Tdm &dm, const DeclarationKey &key, const QString &name = QStringLiteral("suma"))
{
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral("SELECT polozka,%1 FROM hlasenie WHERE").arg(name) + DeclarationKey::where() +
              QStringLiteral("ORDER BY polozka"));
    key.bind(q);
    q.exec();
    QStringList out;
    while (q.next())
        out << (q.value(1).isNull() ? QStringLiteral("NULL") : sqlDateTimeText(q.value(1)));
    return out.join(QLatin1Char(','));
}

inline DeclarationKey key(int year, int month, int number, const QString &flow = QStringLiteral("O"))
{
    return {QStringLiteral("SK2020123456"), flow, year, month, number, QStringLiteral(" ")};
}

} // namespace itemrows
