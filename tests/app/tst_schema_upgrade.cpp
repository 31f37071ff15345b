/*
 * Runs UpgradeSchema and the first-show steps against databases built in the shape of an old
 * installation, and against a current TestDataRoot whose stored versions have been lowered.
 * OldDataRoot writes three SQLite files (working data, code lists, tariff) into the data
 * subdirectory of a temporary root, then connects its public Tdm to them. Each test upgrades
 * through that Tdm and inspects the result with value() and columns(). The tests cover added
 * columns and tables, password wrapping, repeat runs, rollback on failure, the per-database
 * structure version, unique item numbers, dropped indexes, query plans and the currency refresh.
 */
#include "app/data_module.h"
#include "app/first_show.h"
#include "app/schema_upgrade.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_key.h"
#include "testsupport.h"
#include "users/password.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A data root whose databases have the structure of an old installation (before bcrypt, before the
// invoice columns, the rate tables, the threshold flag and the tariff month window).
class OldDataRoot
{
public:
    // Each file is written through create() on its own named connection, and that connection is
    // removed before dm connects, so no other handle is open on the files when the upgrade runs.
    // Some values carry padding spaces, such as the password digest and the EUR row, so the tests
    // can see whether the upgrade trims them.
    OldDataRoot()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        create(
            QStringLiteral("data.sqlite"),
            {
                "CREATE TABLE verzia (verzia VARCHAR(20))",
                "CREATE TABLE uzivatel (iduzivatel INTEGER PRIMARY KEY AUTOINCREMENT, meno VARCHAR(30), "
                "celemeno VARCHAR(100), heslo VARCHAR(32), admin INTEGER, idsubjekt INTEGER, zastupca INTEGER, "
                "zdic VARCHAR(20), znazov VARCHAR(100), zulica VARCHAR(100), zobec VARCHAR(100), zpsc VARCHAR(6), "
                "umeno VARCHAR(100), uadresa TEXT, utelcislo VARCHAR(50), ufax VARCHAR(50), uemail VARCHAR(100), "
                "platnostod DATE, platnostdo DATE)",
                "CREATE TABLE subjekt (idsubjekt INTEGER PRIMARY KEY AUTOINCREMENT, dic VARCHAR(20), oj VARCHAR(10), "
                "nazov VARCHAR(100), ulica VARCHAR(100), obec VARCHAR(100), psc VARCHAR(6), zjedno INTEGER, "
                "zjednp INTEGER, platnostod DATE, platnostdo DATE)",
                "CREATE TABLE uzivatelvsubjekt (iduzivatelvsubjekt INTEGER PRIMARY KEY AUTOINCREMENT, "
                "iduzivatel INTEGER, idsubjekt INTEGER, platnostod DATE, platnostdo DATE)",
                "CREATE TABLE hlasenie (idhlasenie INTEGER PRIMARY KEY AUTOINCREMENT, typ_hlasenia VARCHAR(1), "
                "subjekt VARCHAR(20), pobocka VARCHAR(10), nrok INTEGER, nmesiac INTEGER, por_cislo INTEGER, "
                "polozka INTEGER, kod VARCHAR(8), suma DOUBLE, stav INTEGER, zjedn INTEGER, oprava INTEGER)",
                "CREATE TABLE kumulacia (idkumulacia INTEGER PRIMARY KEY AUTOINCREMENT, idhlasenie INTEGER, "
                "polozka INTEGER, kod VARCHAR(8), suma DOUBLE)",
                "CREATE TABLE polozkahl (idpolozkahl INTEGER PRIMARY KEY AUTOINCREMENT, typ_polozky VARCHAR(1), "
                "popis VARCHAR(100), iduzivatel INTEGER, kod VARCHAR(8))",
                "CREATE TABLE temphlasenie (idtemphlasenie INTEGER PRIMARY KEY AUTOINCREMENT, polozka INTEGER, "
                "kod VARCHAR(8), iduzivatel INTEGER)",
                "CREATE TABLE cs (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcs VARCHAR(8), popis VARCHAR(255), "
                "iduzivatel INTEGER, platnostod DATE, platnostdo DATE)",
                "CREATE TABLE sprava (idsprava INTEGER PRIMARY KEY AUTOINCREMENT, cislo VARCHAR(50), "
                "nazovxml VARCHAR(100), datum DATETIME)",
                "INSERT INTO uzivatel(meno, celemeno, heslo, admin, zpsc, platnostod) "
                "VALUES('jana', 'Jana Nová', ' 5F4DCC3B5AA765D61D8327DEB882CF99 ', 1, '81101', '2008-01-01')",
                "INSERT INTO subjekt(dic, oj, nazov, psc, zjedno, zjednp, platnostod) "
                "VALUES('SK2020202020', ' ', 'Firma', '04001', 0, 1, '2008-01-01')",
                "INSERT INTO hlasenie(typ_hlasenia, subjekt, pobocka, nrok, nmesiac, por_cislo, polozka, kod, suma, "
                "stav, zjedn, oprava) VALUES('O', 'SK2020202020', ' ', 2008, 5, 1, 1, '84713000', 1234, 1, 0, 0)",
            });
        // The two threshold rows are years 2008 and 2012, so removing rows before 2010 leaves
        // exactly one row, the one with rok 2012.
        create(QStringLiteral("cis.sqlite"),
               {
                   "CREATE TABLE prah (idprah INTEGER PRIMARY KEY AUTOINCREMENT, prah NUMERIC, euro SMALLINT, rok "
                   "INTEGER)",
                   "INSERT INTO prah(prah, euro, rok) VALUES(5000, 0, 2008), (200, 1, 2012)",
                   "CREATE TABLE cube (idcube INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(5), popis VARCHAR(100))",
                   "INSERT INTO cube(kod, popis) VALUES(' EUR ', ' euro '), ('CZK', 'česká koruna')",
               });
        create(QStringLiteral("cs.sqlite"),
               {
                   "CREATE TABLE cs (idcs INTEGER PRIMARY KEY AUTOINCREMENT, cpolcsr VARCHAR(8), cisrcs INTEGER, "
                   "nazpolcs TEXT, mj VARCHAR(15))",
                   "INSERT INTO cs(cpolcsr, cisrcs, nazpolcs, mj) VALUES('84713000', 1, 'Prenosné počítače', 'PST')",
               });
        // The root directory is passed here, not its data subdirectory, so Tdm is expected to find
        // data.sqlite, cis.sqlite and cs.sqlite under data/.
        dm.setDataPath(m_dir.path());
        const auto error = dm.connectDatabases();
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
    }

    // Returns the first column of the first row, or a null QVariant when the query fails or yields
    // no rows, so callers compare against typed values with toInt() or toString().
    QVariant value(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // The WHERE 1=0 filter returns no rows, but the record still carries every column name. If the
    // table does not exist, exec fails and the record is empty, so an empty list means the table
    // is missing.
    QStringList columns(QSqlDatabase db, const QString &table)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        return names;
    }

    // Public so tests can pass it straight to UpgradeSchema and StoredVersion and reach db(),
    // cis() and cs() for checks.
    Tdm dm;

private:
    // The inner block destroys the QSqlDatabase handle before removeDatabase is called, because Qt
    // warns while a connection is still in use. The name "old_" plus the file gives each file its
    // own connection name. A failing QVERIFY returns from this helper early and records the
    // failure.
    void create(const QString &file, std::initializer_list<const char *> statements)
    {
        const QString name = QStringLiteral("old_") + file;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("data/") + file));
            QVERIFY(db.open());
            for (const char *sql : statements) {
                QSqlQuery q(db);
                QVERIFY2(q.exec(QString::fromUtf8(sql)), sql);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Owns the temporary root, so all three files disappear when the object is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    // Every step applies to this old root, so the returned change list has to be non-empty.
    void oldDatabaseIsBroughtUpToDateWithRowsIntact()
    {
        OldDataRoot root;
        const QStringList changes = UpgradeSchema(root.dm, QStringLiteral("1.4.0"));
        QVERIFY(!changes.isEmpty());

        // Settings row inserted with the program version and the initial values.
        QCOMPARE(StoredVersion(root.dm), QStringLiteral("1.4.0"));
        // An old verzia table has no row. The upgrade inserts one with webservice 1, enter_in_memo
        // 0 and proxyhost null.
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT webservice FROM verzia")).toInt(), 1);
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT enter_in_memo FROM verzia")).toInt(), 0);
        QVERIFY(root.value(root.dm.db(), QStringLiteral("SELECT proxyhost FROM verzia")).isNull());

        // Item tables gained the invoice, note and partner columns; the item is intact.
        for (const char *table : {"hlasenie", "kumulacia", "polozkahl", "temphlasenie"}) {
            // Each of the four item tables is checked on its own, and the failure message names
            // the table that lacks a column.
            const QStringList cols = root.columns(root.dm.db(), QLatin1String(table));
            QVERIFY2(cols.contains(QStringLiteral("faktura")) && cols.contains(QStringLiteral("poznamka")) &&
                         cols.contains(QStringLiteral("partnerid")),
                     table);
        }
        // The single item written by OldDataRoot must keep its amount 1234 after the columns are
        // added.
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT suma FROM hlasenie WHERE kod='84713000'")).toDouble(),
                 1234.0);

        // The invoice search has its index.
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                                         "name='hlasenie_subjekt_faktura'"))
                     .toInt(),
                 1);

        // Rate, currency and report tables were created.
        for (const char *table : {"kurz", "kurzm", "kurzmeur", "cube", "temphlasenie1"})
            QVERIFY2(!root.columns(root.dm.db(), QLatin1String(table)).isEmpty(), table);
        // kurzm must be created with its datum column, not only exist.
        QVERIFY(root.columns(root.dm.db(), QStringLiteral("kurzm")).contains(QStringLiteral("datum")));

        // The legacy digest is wrapped in bcrypt; the old password still logs in through form 1.
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT theslo FROM uzivatel")).toInt(), 1);
        // The stored value must now carry the bcrypt prefix with cost 11. theslo is 1, and
        // verifying with form 1 accepts the plain password, so the old digest was wrapped and not
        // replaced.
        const QString hash = root.value(root.dm.db(), QStringLiteral("SELECT heslo FROM uzivatel")).toString();
        QVERIFY(hash.startsWith(QStringLiteral("$2a$11$")));
        QVERIFY(CheckUserPassword(QStringLiteral("password"), hash, 1));
        // No helper column named heslo1 may remain on uzivatel once the password step is done.
        QVERIFY(!root.columns(root.dm.db(), QStringLiteral("uzivatel")).contains(QStringLiteral("heslo1")));

        // Postcodes kept their values through the copy columns.
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT zpsc FROM uzivatel")).toString(),
                 QStringLiteral("81101"));
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT psc FROM subjekt")).toString(),
                 QStringLiteral("04001"));
        // subjekt also gains webmeno. Together with the psc check above, this shows the row
        // survived the column rework.
        QVERIFY(root.columns(root.dm.db(), QStringLiteral("subjekt")).contains(QStringLiteral("webmeno")));

        // Thresholds: the flag added, rows before 2010 removed; units table created; tariff month window.
        QCOMPARE(root.value(root.dm.cis(), QStringLiteral("SELECT COUNT(*) FROM prah")).toInt(), 1);
        QCOMPARE(root.value(root.dm.cis(), QStringLiteral("SELECT zjedn FROM prah")).toInt(), 0);
        // mj is a new code-list table in cis.sqlite and must have kodcn. The tariff table in
        // cs.sqlite gains both month bounds.
        QVERIFY(root.columns(root.dm.cis(), QStringLiteral("mj")).contains(QStringLiteral("kodcn")));
        const QStringList tariff = root.columns(root.dm.cs(), QStringLiteral("cs"));
        QVERIFY(tariff.contains(QStringLiteral("m_od")) && tariff.contains(QStringLiteral("m_do")));
    }

    // A second run must return an empty list and leave the hash unchanged, which shows the
    // password is not wrapped again. It must also keep exactly one verzia row, so the settings row
    // is not inserted twice.
    void secondRunChangesNothing()
    {
        OldDataRoot root;
        UpgradeSchema(root.dm, QStringLiteral("1.4.0"));
        const QString hash = root.value(root.dm.db(), QStringLiteral("SELECT heslo FROM uzivatel")).toString();
        QCOMPARE(UpgradeSchema(root.dm, QStringLiteral("1.4.0")), QStringList());
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT heslo FROM uzivatel")).toString(), hash);
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT COUNT(*) FROM verzia")).toInt(), 1);
    }

    // TestDataRoot already has the current structure, so the only change reported is the version
    // text, in the form "verzia old -> new".
    void newerProgramOnlyRecordsItsVersion()
    {
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET verzia='1.3.5'")));
        QCOMPARE(UpgradeSchema(root.dm(), QStringLiteral("1.4.0")),
                 QStringList{QStringLiteral("verzia 1.3.5 -> 1.4.0")});
        QCOMPARE(StoredVersion(root.dm()), QStringLiteral("1.4.0"));
    }

    // Dropping polozkahl makes a working-data step fail. The expected SqlError must leave
    // everything as it was: version 1.2.0, no pouz or faktura column, and prah in the code-list
    // file also without zjedn.
    void failingStepKeepsTheOldState()
    {
        OldDataRoot root;
        QSqlQuery(root.dm.db()).exec(QStringLiteral("INSERT INTO verzia(verzia) VALUES('1.2.0')"));
        QSqlQuery(root.dm.db()).exec(QStringLiteral("DROP TABLE polozkahl")); // a base table is missing
        QVERIFY_THROWS_EXCEPTION(SqlError, UpgradeSchema(root.dm, QStringLiteral("1.4.0")));
        QCOMPARE(StoredVersion(root.dm), QStringLiteral("1.2.0"));
        QVERIFY(!root.columns(root.dm.db(), QStringLiteral("verzia")).contains(QStringLiteral("pouz")));
        QVERIFY(!root.columns(root.dm.db(), QStringLiteral("hlasenie")).contains(QStringLiteral("faktura")));
        QVERIFY(!root.columns(root.dm.cis(), QStringLiteral("prah")).contains(QStringLiteral("zjedn")));
    }

    // A stored version of 1.3.2 must ask for a restart, and 1.3.3 or 1.4.0 must not. The restart
    // message must be recorded by ScriptedPrompter exactly when restart is true, and every case
    // ends with 1.4.0 stored.
    void firstShowRestartsOnlyForDataBelow133()
    {
        struct Case
        {
            const char *stored;
            bool restart;
        };
        for (const Case c : {Case{"1.3.2", true}, Case{"1.3.3", false}, Case{"1.4.0", false}}) {
            // Each case gets a fresh root, so the version written by one case cannot affect the
            // next.
            TestDataRoot root;
            QVERIFY(root.exec(QStringLiteral("UPDATE verzia SET verzia='%1'").arg(QLatin1String(c.stored))));
            ScriptedPrompter prompter;
            const FirstShowOutcome outcome = RunFirstShowSteps(root.dm(), prompter, QStringLiteral("1.4.0"));
            QCOMPARE(outcome.restart, c.restart);
            QCOMPARE(prompter.said.contains(
                         QStringLiteral("inform: Aplikácia bude reštartovaná na uplatnenie nových štýlov")),
                     c.restart);
            QCOMPARE(StoredVersion(root.dm()), QStringLiteral("1.4.0"));
        }
    }

    // The stored structure version decides which steps run: a database at version 1 is not probed again.
    void storedVersionDecidesTheSteps()
    {
        // The working data file is marked as already at WorkingDataSchema, even though it lacks
        // faktura. The upgrade then must not add faktura, because steps are chosen by the stored
        // number and not by probing columns. The code lists are still at 0, so prah does gain
        // zjedn, and all three files end at their current constants.
        OldDataRoot root;
        const SqlDialect &dialect = SqlDialect::sqlite();
        QSqlQuery(root.dm.db()).exec(QStringLiteral("INSERT INTO verzia(verzia) VALUES('1.2.0')"));
        dialect.setSchemaVersion(root.dm.db(), WorkingDataSchema);
        UpgradeSchema(root.dm, QStringLiteral("1.4.0"));
        QVERIFY(!root.columns(root.dm.db(), QStringLiteral("hlasenie")).contains(QStringLiteral("faktura")));
        QCOMPARE(StoredVersion(root.dm), QStringLiteral("1.4.0"));
        QVERIFY(root.columns(root.dm.cis(), QStringLiteral("prah")).contains(QStringLiteral("zjedn")));
        QCOMPARE(dialect.schemaVersion(root.dm.db()), WorkingDataSchema);
        QCOMPARE(dialect.schemaVersion(root.dm.cis()), CodeListSchema);
        QCOMPARE(dialect.schemaVersion(root.dm.cs()), TariffSchema);
    }

    // Each database commits on its own: a failing code-list step keeps the upgraded working data, and the
    // next run finishes only the code lists.
    void failureInCodeListsKeepsTheWorkingData()
    {
        // prah is replaced by a view, so a code-list step that works on prah fails after the
        // working data upgrade has already committed.
        OldDataRoot root;
        const SqlDialect &dialect = SqlDialect::sqlite();
        QSqlQuery(root.dm.cis()).exec(QStringLiteral("DROP TABLE prah"));
        QSqlQuery(root.dm.cis()).exec(QStringLiteral("CREATE VIEW prah AS SELECT 1 AS idprah, 2012 AS rok"));
        QVERIFY_THROWS_EXCEPTION(SqlError, UpgradeSchema(root.dm, QStringLiteral("1.4.0")));
        // The working data stays upgraded, while the code lists stay at version 0 with no kodcn
        // column in mj, whether mj exists or not.
        QCOMPARE(dialect.schemaVersion(root.dm.db()), WorkingDataSchema);
        QVERIFY(root.columns(root.dm.db(), QStringLiteral("hlasenie")).contains(QStringLiteral("faktura")));
        QCOMPARE(dialect.schemaVersion(root.dm.cis()), 0);
        QVERIFY(!root.columns(root.dm.cis(), QStringLiteral("mj")).contains(QStringLiteral("kodcn")));

        // Once the view is gone, the rerun must list no working-data change, since none of the
        // working-data names appears. The tariff column m_od is added only in this run, so the
        // failing run also stopped before the tariff file.
        QSqlQuery(root.dm.cis()).exec(QStringLiteral("DROP VIEW prah"));
        const QStringList changes = UpgradeSchema(root.dm, QStringLiteral("1.4.0"));
        QVERIFY(!changes.isEmpty());
        for (const QString &change : changes) {
            for (const char *working : {"faktura", "theslo", "kurz", "temphlasenie1", "webmeno"})
                QVERIFY2(!change.contains(QLatin1String(working)), qPrintable(change));
        }
        QVERIFY(changes.contains(QStringLiteral("ALTER TABLE cs ADD COLUMN m_od INTEGER")));
        QCOMPARE(dialect.schemaVersion(root.dm.cis()), CodeListSchema);
    }

    // Version 3 makes item numbers unique within their declaration: a file that already has two items of the same
    // number is named and left as it was; once mended it is upgraded and a second item of a number is refused.
    void itemNumbersBecomeUnique()
    {
        // Both indexes that version 3 creates are dropped, and the version is set back to 2, which
        // simulates a file from before that step.
        TestDataRoot root;
        const SqlDialect &dialect = SqlDialect::sqlite();
        QVERIFY(root.exec(QStringLiteral("DROP INDEX hlasenie_cislo_polozky")));
        QVERIFY(root.exec(QStringLiteral("DROP INDEX sprava_nazov_cislo")));
        dialect.setSchemaVersion(root.dm().db(), 2);
        const QString item = QStringLiteral("INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,"
                                            "polozka,kod) VALUES('O','SK2020123456',' ',2026,11,1,%1,'84713000')");
        // Item numbers 1, 2, 2 in the same declaration give one duplicate key. The error names it
        // as the key values joined by '/', where the pobocka value ' ' shows as a space between
        // two slashes.
        QVERIFY(root.exec(item.arg(1)));
        QVERIFY(root.exec(item.arg(2)));
        QVERIFY(root.exec(item.arg(2)));
        try {
            UpgradeSchema(root.dm(), QStringLiteral("1.4.0"));
            // Reached only if the upgrade returned without throwing.
            QFAIL("the duplicate item numbers were not found");
        } catch (const SqlError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("Tabuľka hlasenie má viac riadkov s rovnakými hodnotami")) &&
                         e.text().contains(QStringLiteral("O/SK2020123456/ /2026/11/1/2")),
                     qPrintable(e.text()));
        }
        // The failed step must leave the structure version at 2.
        QCOMPARE(dialect.schemaVersion(root.dm().db()), 2);

        // Deletes the row with the highest id, which is the second item numbered 2, leaving items
        // 1 and 2.
        QVERIFY(
            root.exec(QStringLiteral("DELETE FROM hlasenie WHERE idhlasenie=(SELECT MAX(idhlasenie) FROM hlasenie)")));
        const QStringList changes = UpgradeSchema(root.dm(), QStringLiteral("1.4.0"));
        // The new index is partial (WHERE polozka>0), so only positive item numbers are held
        // unique within a declaration.
        QVERIFY2(changes.contains(QStringLiteral("CREATE UNIQUE INDEX hlasenie_cislo_polozky ON hlasenie(typ_hlasenia,"
                                                 "subjekt,pobocka,nrok,nmesiac,por_cislo,polozka) WHERE polozka>0")),
                 qPrintable(changes.join(QLatin1Char('\n'))));
        QCOMPARE(dialect.schemaVersion(root.dm().db()), WorkingDataSchema);
        QSqlQuery again(root.dm().db());
        // A second item numbered 2 is now rejected, and duplicateKey recognises the error; the
        // next number, 3, is still accepted.
        QVERIFY(!again.exec(item.arg(2)));
        QVERIFY(dialect.duplicateKey(again));
        QVERIFY(again.exec(item.arg(3)));
    }

    // Version 4 drops the items' single-column indexes; the others stay.
    void singleColumnItemIndexesAreDropped()
    {
        // One index is created per key column, named hlasenie_<column>, and the version is set to
        // 3 so only the version 4 step runs.
        TestDataRoot root;
        const SqlDialect &dialect = SqlDialect::sqlite();
        const QStringList columns = {QStringLiteral("subjekt"), QStringLiteral("pobocka"), QStringLiteral("nrok"),
                                     QStringLiteral("nmesiac"), QStringLiteral("por_cislo")};
        for (const QString &c : columns)
            QVERIFY(root.exec(QStringLiteral("CREATE INDEX hlasenie_%1 ON hlasenie(%1)").arg(c)));
        dialect.setSchemaVersion(root.dm().db(), 3);
        const QStringList changes = UpgradeSchema(root.dm(), QStringLiteral("1.4.0"));
        for (const QString &c : columns)
            QVERIFY2(changes.contains(QStringLiteral("DROP INDEX IF EXISTS hlasenie_") + c),
                     qPrintable(changes.join(QLatin1Char('\n'))));
        QVERIFY(changes.contains(QStringLiteral(
            "CREATE INDEX hlasenie_komp ON hlasenie(subjekt,nrok,nmesiac,typ_hlasenia,pobocka,por_cislo,polozka)")));
        QCOMPARE(dialect.schemaVersion(root.dm().db()), WorkingDataSchema);
        QSqlQuery q(root.dm().db());
        // NOT LIKE 'sqlite_%' leaves out the indexes SQLite creates on its own. The names are
        // sorted so the comparison below does not depend on creation order.
        QVERIFY(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='hlasenie' AND "
                                      "name NOT LIKE 'sqlite_%' ORDER BY name")));
        QStringList left;
        while (q.next())
            left << q.value(0).toString();
        QCOMPARE(left, QStringList({QStringLiteral("hlasenie_cislo_polozky"), QStringLiteral("hlasenie_faktura"),
                                    QStringLiteral("hlasenie_komp"), QStringLiteral("hlasenie_subjekt_faktura")}));
    }

    // The shapes in which the program looks up items: each reaches hlasenie through an index, not a scan, and a
    // declaration read in item order comes in that order from the index, without a sort.
    void itemLookUpsUseAnIndex_data()
    {
        // sql holds a statement with :name placeholders. inIndexOrder marks the rows whose ORDER
        // BY must come straight from the index.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("inIndexOrder");
        // The key fragment is joined directly after "WHERE" and before "AND", with no spaces added
        // here, so it must form valid SQL on its own at both ends.
        const QString declaration = QStringLiteral("SELECT * FROM hlasenie WHERE") + DeclarationKey::where();
        // Only this row and the next expect no sort step. The others are checked only for index
        // access.
        QTest::newRow("declaration in item order")
            << declaration + QStringLiteral("AND stavpol=0 ORDER BY polozka,idhlasenie") << true;
        QTest::newRow("items of a message")
            << declaration + QStringLiteral("AND (stavpol=0 OR stavpol=2) ORDER BY polozka") << true;
        QTest::newRow("declaration's sources")
            << QStringLiteral("DELETE FROM kumulacia WHERE idhlasenie IN (SELECT idhlasenie FROM hlasenie WHERE") +
                   DeclarationKey::where() + QStringLiteral(")")
            << false;
        QTest::newRow("next number")
            << QStringLiteral(
                   "SELECT MAX(polozka)+1 FROM hlasenie WHERE subjekt=:subjekt AND typ_hlasenia=:typ_hlasenia AND "
                   "nrok=:nrok AND nmesiac=:nmesiac AND pobocka=:pobocka AND por_cislo=:por_cislo")
            << false;
        QTest::newRow("month") << QStringLiteral("SELECT COUNT(*) FROM hlasenie WHERE subjekt=:subjekt AND "
                                                 "typ_hlasenia=:typ_hlasenia AND nrok=:nrok AND nmesiac=:nmesiac AND "
                                                 "pobocka=:pobocka")
                               << false;
        QTest::newRow("unit's declarations")
            << QStringLiteral("SELECT typ_hlasenia,nrok,nmesiac,por_cislo,MAX(zjedn),COUNT(polozka) FROM hlasenie "
                              "WHERE subjekt=:subjekt AND pobocka=:pobocka GROUP BY typ_hlasenia,nrok,nmesiac,"
                              "por_cislo ORDER BY nrok,nmesiac,typ_hlasenia,por_cislo")
            << false;
        QTest::newRow("unsent declarations of a period")
            << QStringLiteral("SELECT por_cislo,nrok,nmesiac,pobocka,typ_hlasenia,stav FROM hlasenie WHERE "
                              "subjekt=:subjekt AND pobocka=:pobocka AND stav=0 AND (nrok>:nrokOd OR "
                              "(nmesiac>=:nmesiacOd AND nrok=:nrokOd)) GROUP BY por_cislo,nrok,nmesiac,pobocka,"
                              "typ_hlasenia,stav ORDER BY nrok,nmesiac,por_cislo,typ_hlasenia")
            << false;
        QTest::newRow("period totals")
            << QStringLiteral("SELECT SUM(suma) FROM hlasenie WHERE subjekt=:subjekt AND typ_hlasenia=:typ_hlasenia "
                              "AND pobocka=:pobocka AND zjedn<>2 AND zjedn<>3 AND (nrok<:nrokDo OR "
                              "(nmesiac<=:nmesiacDo AND nrok=:nrokDo))")
            << false;
        QTest::newRow("invoice")
            << QStringLiteral(
                   "SELECT h.polozka FROM hlasenie h LEFT JOIN kumulacia k ON h.idhlasenie=k.idhlasenie WHERE "
                   "h.subjekt=:subjekt AND h.pobocka=:pobocka AND h.faktura=:faktura UNION ALL SELECT h.polozka FROM "
                   "kumulacia k INNER JOIN hlasenie h ON h.idhlasenie=k.idhlasenie WHERE k.faktura=:faktura2 AND "
                   "h.subjekt=:subjekt2 AND h.pobocka=:pobocka2")
            << false;
        QTest::newRow("unit renamed")
            << QStringLiteral("UPDATE hlasenie SET subjekt=:n WHERE subjekt=:subjekt AND pobocka=:pobocka") << false;
        QTest::newRow("unit removed") << QStringLiteral(
                                             "DELETE FROM hlasenie WHERE subjekt=:subjekt AND pobocka=:pobocka")
                                      << false;
        QTest::newRow("one item") << QStringLiteral("UPDATE hlasenie SET stavpol=1 WHERE idhlasenie=:idhlasenie")
                                  << false;
    }

    // The plan is read with EXPLAIN QUERY PLAN, taking the detail text from column 3 of each row.
    // No step may start with "SCAN ", and some step must be a SEARCH of hlasenie or its alias h.
    // For rows in index order, a TEMP B-TREE would mean SQLite sorts the result.
    void itemLookUpsUseAnIndex()
    {
        QFETCH(QString, sql);
        QFETCH(bool, inIndexOrder);
        TestDataRoot root;
        // The statement is run with exec and no bound values, so each placeholder becomes the
        // literal 1. For example, "nrok=:nrokOd" becomes "nrok=1", because the pattern takes the
        // whole name.
        static const QRegularExpression placeholder(QStringLiteral(":[A-Za-z_0-9]+"));
        QSqlQuery q(root.dm().db());
        QVERIFY2(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + QString(sql).replace(placeholder, QStringLiteral("1"))),
                 qPrintable(q.lastError().text()));
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        QVERIFY(!plan.isEmpty());
        for (const QString &step : std::as_const(plan))
            QVERIFY2(!step.startsWith(QLatin1String("SCAN ")), qPrintable(plan.join(QStringLiteral(" | "))));
        QVERIFY2(plan.join(QLatin1Char(' ')).contains(QRegularExpression(QStringLiteral("SEARCH (hlasenie|h) USING"))),
                 qPrintable(plan.join(QStringLiteral(" | "))));
        if (inIndexOrder)
            QVERIFY2(!plan.join(QLatin1Char(' ')).contains(QStringLiteral("TEMP B-TREE")),
                     qPrintable(plan.join(QStringLiteral(" | "))));
    }

    // The databases a TestDataRoot supplies already carry the current structure versions, so a
    // fresh installation needs no upgrade step.
    void shippedDatabasesAreAtTheCurrentVersion()
    {
        TestDataRoot root;
        const SqlDialect &dialect = SqlDialect::sqlite();
        QCOMPARE(dialect.schemaVersion(root.dm().db()), WorkingDataSchema);
        QCOMPARE(dialect.schemaVersion(root.dm().cis()), CodeListSchema);
        QCOMPARE(dialect.schemaVersion(root.dm().cs()), TariffSchema);
    }

    // A stale OLD row is added after the upgrade. The refresh must replace the list, not extend
    // it, leaving a count of 2 to match the two cube rows in the old code-list file, with ' EUR '
    // and ' euro ' stored trimmed.
    void currencyListIsRefreshedTrimmed()
    {
        OldDataRoot root;
        UpgradeSchema(root.dm, QStringLiteral("1.4.0"));
        QSqlQuery(root.dm.db()).exec(QStringLiteral("INSERT INTO cube(kod, popis) VALUES('OLD', 'stale')"));
        RefreshCurrencyList(root.dm);
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT COUNT(*) FROM cube")).toInt(), 2);
        QCOMPARE(root.value(root.dm.db(), QStringLiteral("SELECT popis FROM cube WHERE kod='EUR'")).toString(),
                 QStringLiteral("euro"));
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schema_upgrade.moc"
