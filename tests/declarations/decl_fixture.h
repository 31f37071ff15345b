/*
 * Inline helpers that give declaration tests a tiny, known tariff and set of code lists, plus a
 * reporting unit, on a connected Tdm such as TestDataRoot's. installCodeLists rewrites the year
 * directories of the tariff and code-list databases so that they point at the test tables.
 * installUnit inserts the unit into the working database and fills dm.ident to match. setToday
 * moves the module's clock, and scalar reads one value back for assertions.
 */
#pragma once

// A small tariff and set of code lists that serve every year, and a reporting unit, for the declaration
// tests: the tests decide exactly which codes exist, whatever the shipped databases hold.

#include "app/sql_dialect.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace declfixture {

// Stops at the first failing statement with a warning; an empty list gives true.
inline bool run(const QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery q(db);
    for (const QString &sql : statements)
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
    return true;
}

inline QString listTable(const QString &name)
{
    // The key column takes the table name, e.g. idregiontst for regiontst.
    return QStringLiteral("CREATE TABLE %1 (id%1 INTEGER PRIMARY KEY AUTOINCREMENT, kod TEXT, popis TEXT, "
                          "platnostod TEXT, platnostdo TEXT)")
        .arg(name);
}

// Tariff "cstst" (one year directory row: every year maps to it) and the code lists with suffix "tst".
inline bool installCodeLists(Tdm &dm)
{
    // Dropping first lets the install run again on a root that already has the tables. The index
    // on cpolcsr serves lookups by code.
    const bool cs = run(
        dm.cs(),
        {
            QStringLiteral("DROP TABLE IF EXISTS cs_rok"),
            QStringLiteral("DROP TABLE IF EXISTS cstst"),
            QStringLiteral("CREATE TABLE cs_rok (rok INTEGER, tab TEXT)"),
            QStringLiteral("INSERT INTO cs_rok VALUES (2026, 'cstst')"),
            QStringLiteral("CREATE TABLE cstst (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcsr TEXT, cisrcs INTEGER, "
                           "nazpolcs TEXT, mj TEXT, m_od INTEGER, m_do INTEGER)"),
            QStringLiteral("CREATE INDEX cstst_cpolcsr ON cstst(cpolcsr)"),
            QStringLiteral("INSERT INTO cstst (cpolcsr, cisrcs, nazpolcs, mj, m_od, m_do) VALUES "
                           "('84713000', 1, 'Prenosné počítače', 'p/st', NULL, NULL),"
                           "('39269097', 1, 'Výrobky z plastov', NULL, NULL, NULL),"
                           "('22030001', 1, 'Pivo', 'ZZZ', NULL, NULL),"
                           "('85171300', 1, 'Telefóny', 'UNS', NULL, NULL),"
                           "('27160000', 1, 'Elektrická energia', '1000 kWh', NULL, NULL),"
                           "('09011100', 1, 'Káva', NULL, NULL, NULL),"
                           "('10019900', 1, 'Pšenica', NULL, 7, 12),"
                           "('99500000', 1, 'Malé zásielky', NULL, NULL, NULL),"
                           "('99302400', 1, 'Zásoby', NULL, NULL, NULL),('99302700', 1, 'Zásoby', NULL, NULL, NULL),"
                           "('99309900', 1, 'Zásoby', NULL, NULL, NULL),('99312400', 1, 'Zásoby', NULL, NULL, NULL),"
                           "('99312700', 1, 'Zásoby', NULL, NULL, NULL),('99319900', 1, 'Zásoby', NULL, NULL, NULL)"),
        });
    // The year directory gives the suffix "tst", so each list is found as its base name plus the
    // suffix, e.g. krajina gives krajinatst.
    QStringList cis = {QStringLiteral("DROP TABLE IF EXISTS cis_rok"),
                       QStringLiteral("CREATE TABLE cis_rok (rok INTEGER, tab TEXT)"),
                       QStringLiteral("INSERT INTO cis_rok VALUES (2026, 'tst')")};
    // Every table created below is dropped first for the same rerun reason.
    for (const char *t :
         {"krajinatst", "krajinavtst", "regiontst", "druh_dopravytst", "hmotnosttst", "obchodtst", "dod_podmtst"})
        cis << QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(t);
    // In krajinatst, GB and XX carry an end date, while every other row has a NULL platnostdo.
    // hmotnosttst holds codes only, with no dates. obchodtst keeps two codes per row, kod1 and
    // kod2.
    cis << listTable(QStringLiteral("krajinatst")) << listTable(QStringLiteral("krajinavtst"))
        << listTable(QStringLiteral("regiontst")) << listTable(QStringLiteral("druh_dopravytst"))
        << QStringLiteral("CREATE TABLE hmotnosttst (idhmotnost INTEGER PRIMARY KEY AUTOINCREMENT, kod TEXT)")
        << QStringLiteral("CREATE TABLE obchodtst (idobchod INTEGER PRIMARY KEY AUTOINCREMENT, kod1 TEXT, popis1 TEXT, "
                          "kod2 TEXT, popis2 TEXT, platnostod TEXT, platnostdo TEXT)")
        << QStringLiteral("CREATE TABLE dod_podmtst (iddod_podm INTEGER PRIMARY KEY AUTOINCREMENT, kod TEXT, "
                          "vyznam TEXT, miesto TEXT, platnostod TEXT, platnostdo TEXT)")
        << QStringLiteral("INSERT INTO krajinatst (kod, popis, platnostod, platnostdo) VALUES "
                          "('AT','Rakúsko','2004-05-01',NULL),('DE','Nemecko','2004-05-01',NULL),"
                          "('SK','Slovensko','2004-05-01',NULL),('GB','Spojené kráľovstvo','2004-05-01','2020-12-31'),"
                          "('QR','Zásoby','2004-05-01',NULL),('QV','Zásoby','2004-05-01',NULL),"
                          "('QY','Nešpecifikované','2004-05-01',NULL),('XX','Zrušená','2004-05-01','2010-01-01')")
        << QStringLiteral("INSERT INTO krajinavtst (kod, popis, platnostod, platnostdo) VALUES "
                          "('CN','Čína','2004-05-01',NULL),('DE','Nemecko','2004-05-01',NULL)")
        << QStringLiteral("INSERT INTO regiontst (kod, popis, platnostod, platnostdo) VALUES "
                          "('01','Bratislavský','2004-05-01',NULL),('02','Trnavský','2004-05-01',NULL)")
        << QStringLiteral("INSERT INTO druh_dopravytst (kod, popis, platnostod, platnostdo) VALUES "
                          "('3','Cestná','2004-05-01',NULL)")
        << QStringLiteral("INSERT INTO hmotnosttst (kod) VALUES ('09011100')")
        << QStringLiteral("INSERT INTO obchodtst (kod1, popis1, kod2, popis2, platnostod, platnostdo) VALUES "
                          "('1','Kúpa','1','Priamy predaj','2004-05-01',NULL),"
                          "('6','Spracovanie','2','Po spracovaní','2004-05-01',NULL),"
                          "('9','Iné','0','','2004-05-01',NULL)")
        << QStringLiteral("INSERT INTO dod_podmtst (kod, vyznam, miesto, platnostod, platnostdo) VALUES "
                          "('EXW','Zo závodu','Miesto závodu','2004-05-01',NULL)");
    // The tariff statements have already run. The code lists are installed only if they succeeded,
    // and the result is true only when both parts succeed.
    return cs && run(dm.cis(), cis);
}

// A logged-in user (id 7) working for the unit SK2020123456 / " " with the given obligations.
inline bool installUnit(Tdm &dm, int zjedno = 0, int zjednp = 0)
{
    // Obligations are bound as parameters; both default to 0.
    QSqlQuery q(dm.db());
    q.prepare(QStringLiteral("INSERT INTO subjekt (dic, oj, nazov, zjedno, zjednp, platnostod) "
                             "VALUES ('SK2020123456', ' ', 'Alfa s.r.o.', :o, :p, '2004-01-01')"));
    q.bindValue(QStringLiteral(":o"), zjedno);
    q.bindValue(QStringLiteral(":p"), zjednp);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    // ident is filled only after the insert succeeded. The id 7 and name are set directly, with no
    // user row checked here.
    dm.ident.iduzivatel = 7;
    dm.ident.meno = QStringLiteral("anna");
    // The key comes through SqlDialect, so the inserted row's id is read correctly on either
    // backend, and idsubjekt points at that row.
    dm.ident.idsubjekt = int(SqlDialect::of(q).insertedKey(q));
    dm.ident.dic = QStringLiteral("SK2020123456");
    dm.ident.oj = QStringLiteral(" ");
    dm.ident.nazov = QStringLiteral("Alfa s.r.o.");
    return true;
}

inline void setToday(Tdm &dm, const QDate &day)
{
    // The day is captured by value, and the time is fixed at 10:00, so code that reads the clock
    // sees that day from then on.
    dm.setClock([day] { return QDateTime(day, QTime(10, 0)); });
}

// Runs one statement on the working database and returns the first column of the first row.
inline QVariant scalar(Tdm &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    // A failed statement and an empty result both warn and return an invalid QVariant. For an
    // empty result the printed error text can be empty.
    if (!q.exec(sql) || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

} // namespace declfixture
