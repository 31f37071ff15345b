#include "app/schema_upgrade.h"
#include "app/working_database.h"

#include "app/data_module.h"
#include "app/downloaded_files.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "users/password.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>

namespace {

struct SettingColumn
{
    const char *name;
    const char *type;
    QVariant initial; // a null QVariant stores NULL
};

// The settings columns of verzia in the order they are added, with their initial values.
const QList<SettingColumn> &settingColumns()
{
    static const QList<SettingColumn> columns = {
        {"pouz", "SMALLINT", 1},
        {"popis_rovn", "SMALLINT", 1},
        {"popis_rozd", "SMALLINT", 1},
        {"tlac_pruh", "SMALLINT", 1},
        {"enter_as_tab", "SMALLINT", 1},
        {"enter_in_memo", "SMALLINT", 0},
        {"aut_suma", "SMALLINT", 0},
        {"proxyserver", "SMALLINT", 0},
        {"proxyhost", "VARCHAR(20)", QVariant()},
        {"proxyport", "INTEGER", 0},
        {"proxyauth", "SMALLINT", 0},
        {"proxyname", "VARCHAR(30)", QVariant()},
        {"proxypass", "VARCHAR(30)", QVariant()},
        {"aktual", "SMALLINT", 0},
        {"xmlparser", "SMALLINT", 0},
        {"webservice", "SMALLINT", 1},
    };
    return columns;
}

// Runs the statements of one database and records what changed.
class Step
{
public:
    Step(QSqlDatabase db, QStringList &changes) : m_db(std::move(db)), m_changes(changes) {}

    // The columns of a table, or nothing when the table cannot be opened.
    std::optional<QSqlRecord> probe(const QString &table)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table)))
            return std::nullopt;
        return q.record();
    }
    QSqlRecord mustProbe(const QString &table)
    {
        QSqlQuery q(m_db);
        execOrThrow(q, QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
        return q.record();
    }
    // A structure statement; "{key}" stands for the engine's generated integer key.
    void ddl(const QString &statement)
    {
        const QString sql = SqlDialect::of(m_db).structure(statement);
        QSqlQuery q(m_db);
        execOrThrow(q, sql);
        m_changes << sql;
    }
    void update(const QString &sql, const QVariantMap &values = {}, bool counts = true)
    {
        QSqlQuery q(m_db);
        prepareOrThrow(q, sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        execOrThrow(q);
        if (counts)
            m_changes << sql;
    }
    void note(const QString &change) { m_changes << change; }
    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
    QStringList &m_changes;
};

// An empty working database on a server gets the base structure the shipped data.sqlite is built from;
// returns the structure version that base carries.
int createWorkingData(Step &data)
{
    QFile file(QStringLiteral(":/structure/data_schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(QStringLiteral("the base structure of the working data is missing"));
    QString script;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            script += line + QLatin1Char('\n');
    }
    static const QRegularExpression version(QStringLiteral("^PRAGMA\\s+user_version\\s*=\\s*(\\d+)$"));
    int reached = 0;
    for (const QString &part : script.split(QLatin1Char(';'))) {
        const QString statement = part.simplified();
        if (statement.isEmpty())
            continue;
        if (const auto m = version.match(statement); m.hasMatch())
            reached = m.captured(1).toInt();
        else
            data.ddl(statement);
    }
    return reached;
}

// Version 1 of the working data, reached from files made before versions were stored by looking at
// which columns and tables they have.
void probeWorkingData(Step &data)
{
    // Settings columns.
    const QSqlRecord verzia = data.mustProbe(QStringLiteral("verzia"));
    for (const SettingColumn &c : settingColumns()) {
        const QString name = QLatin1String(c.name);
        if (verzia.contains(name))
            continue;
        data.ddl(QStringLiteral("ALTER TABLE verzia ADD COLUMN %1 %2").arg(name, QLatin1String(c.type)));
        data.update(QStringLiteral("UPDATE verzia SET %1=:%1").arg(name), {{name, c.initial}}, false);
    }

    // Item tables: invoice, note and partner columns.
    for (const char *table : {"hlasenie", "temphlasenie", "kumulacia", "polozkahl"}) {
        const QString t = QLatin1String(table);
        const QSqlRecord rec = data.mustProbe(t);
        const std::pair<const char *, const char *> columns[] = {
            {"faktura", "VARCHAR(25)"}, {"poznamka", "VARCHAR(50)"}, {"partnerid", "VARCHAR(14)"}};
        for (const auto &[name, type] : columns) {
            if (!rec.contains(QLatin1String(name)))
                data.ddl(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t, QLatin1String(name), QLatin1String(type)));
        }
    }

    // Rate and currency tables.
    const QString rateColumns = QStringLiteral("znacka VARCHAR(5),popis VARCHAR(25),mnozstvo NUMERIC,kurz NUMERIC");
    const std::pair<const char *, QString> created[] = {
        {"kurz", QStringLiteral("CREATE TABLE kurz(idkurz {key},%1,platnostod DATE,"
                                "platnostdo DATE)")
                     .arg(rateColumns)},
        {"kurzm", QStringLiteral("CREATE TABLE kurzm(idkurz {key},%1,datum DATE,"
                                 "platnostod DATE,platnostdo DATE)")
                      .arg(rateColumns)},
        {"kurzmeur", QStringLiteral("CREATE TABLE kurzmeur(idkurz {key},%1,datum DATE,"
                                    "platnostod DATE,platnostdo DATE)")
                         .arg(rateColumns)},
        {"cube", QStringLiteral("CREATE TABLE cube(idcube {key},kod VARCHAR(5),"
                                "popis VARCHAR(100))")},
    };
    for (const auto &[table, sql] : created) {
        if (!data.probe(QLatin1String(table)))
            data.ddl(sql);
    }

    // Users from before bcrypt: wrap the stored digests, then widen the postcodes.
    const QSqlRecord users = data.mustProbe(QStringLiteral("uzivatel"));
    if (!users.contains(QStringLiteral("theslo"))) {
        data.ddl(QStringLiteral("ALTER TABLE uzivatel ADD COLUMN theslo SMALLINT"));
        data.ddl(QStringLiteral("ALTER TABLE uzivatel ADD COLUMN heslo1 VARCHAR(64)"));
        MigratePasswords(data.db());
        data.ddl(QStringLiteral("ALTER TABLE uzivatel DROP COLUMN heslo"));
        data.ddl(QStringLiteral("ALTER TABLE uzivatel ADD COLUMN heslo VARCHAR(64)"));
        data.ddl(QStringLiteral("UPDATE uzivatel SET heslo=heslo1"));
        data.ddl(QStringLiteral("ALTER TABLE uzivatel DROP COLUMN heslo1"));
        const std::pair<const char *, const char *> widened[] = {{"uzivatel", "zpsc"}, {"subjekt", "psc"}};
        for (const auto &[table, column] : widened) {
            const QString t = QLatin1String(table);
            const QString c = QLatin1String(column);
            const QString copy = c + QLatin1Char('1');
            data.ddl(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(10)").arg(t, copy));
            data.ddl(QStringLiteral("UPDATE %1 SET %2=%3").arg(t, copy, c));
            data.ddl(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, c));
            data.ddl(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(10)").arg(t, c));
            data.ddl(QStringLiteral("UPDATE %1 SET %2=%3").arg(t, c, copy));
            data.ddl(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, copy));
        }
    }

    // Reporting units: the portal user name.
    if (!data.mustProbe(QStringLiteral("subjekt")).contains(QStringLiteral("webmeno"))) {
        data.ddl(QStringLiteral("ALTER TABLE subjekt ADD COLUMN webmeno VARCHAR(30)"));
        data.update(QStringLiteral("UPDATE subjekt SET webmeno=:webmeno"),
                    {{QStringLiteral("webmeno"), QVariant(QMetaType::fromType<QString>())}}, false);
    }

    // Scratch table of the summary reports.
    if (!data.probe(QStringLiteral("temphlasenie1"))) {
        data.ddl(QStringLiteral(
            "CREATE TABLE temphlasenie1(idtemphlasenie1 {key},nrok INTEGER,"
            "nmesiac INTEGER,por_cislo INTEGER,polozka INTEGER,kpolozka INTEGER,kod VARCHAR(8),suma NUMERIC,"
            "mnozstvo NUMERIC,hmotnost NUMERIC,faktura VARCHAR(25),partnerid VARCHAR(14))"));
    }
}

// Version 2 of the working data. What each saved message file holds: the digest of the file and the rows written into
// it, so that sending marks only those rows' declarations and only while they are unchanged.
void upgradeMessageRecords(Step &data)
{
    // Invoice search: the unit's items by invoice number.
    data.ddl(
        QStringLiteral("CREATE INDEX IF NOT EXISTS hlasenie_subjekt_faktura ON hlasenie(subjekt, pobocka, faktura)"));
    if (!data.mustProbe(QStringLiteral("sprava")).contains(QStringLiteral("otlacok"))) {
        data.ddl(QStringLiteral("ALTER TABLE sprava ADD COLUMN otlacok VARCHAR(64)"));
        data.ddl(QStringLiteral("CREATE INDEX sprava_otlacok ON sprava(otlacok)"));
    }
    if (!data.probe(QStringLiteral("spravahlasenie"))) {
        data.ddl(QStringLiteral("CREATE TABLE spravahlasenie(idsprava INTEGER,idhlasenie INTEGER,typ_hlasenia "
                                "VARCHAR(1),subjekt VARCHAR(20),pobocka VARCHAR(10),nrok INTEGER,nmesiac INTEGER,"
                                "por_cislo INTEGER,otlacok VARCHAR(64))"));
        data.ddl(QStringLiteral("CREATE INDEX spravahlasenie_idsprava ON spravahlasenie(idsprava)"));
    }
}

// Version 3 of the working data. The numbers chosen as the largest + 1 are unique, so that two workstations
// writing at once never keep the same one: an item number within its declaration (the first item of a new
// declaration makes its number unique within the unit and month), a message file's name and number.
void uniqueNumbers(Step &data)
{
    struct Unique
    {
        const char *index;
        const char *table;
        const char *columns;
        const char *rows; // the rows it covers
    };
    static const Unique uniques[] = {
        {"hlasenie_cislo_polozky", "hlasenie", "typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka",
         "polozka>0"}, // the rows of a nil declaration carry 0
        {"sprava_nazov_cislo", "sprava", "nazovxml,cislo", "cislo IS NOT NULL"},
    };
    for (const Unique &u : uniques) {
        const QString table = QLatin1String(u.table);
        const QString columns = QLatin1String(u.columns);
        QSqlQuery twice(data.db());
        const QString rows = QLatin1String(u.rows);
        execOrThrow(
            twice,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*)>1").arg(columns, table, rows));
        if (twice.next()) {
            QStringList values;
            for (int i = 0; i < twice.record().count(); ++i)
                values << twice.value(i).toString();
            throw SqlError(QCoreApplication::translate("SchemaUpgrade",
                                                       "Tabuľka %1 má viac riadkov s rovnakými hodnotami %2 (%3); "
                                                       "opravte ich a spustite program znova")
                               .arg(table, columns, values.join(QLatin1Char('/'))));
        }
        data.ddl(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3) WHERE %4")
                     .arg(QLatin1String(u.index), table, columns, rows));
    }
}

// Version 4 of the working data. The items lose their single-column indexes: every look-up of items names the
// unit, which hlasenie_komp and hlasenie_subjekt_faktura serve, and each index costs upkeep on every item written or
// removed. hlasenie_komp goes on from the unit and month to the whole declaration and the item number, so that a
// declaration is read in item order without sorting it.
void leanItemIndexes(Step &data)
{
    for (const char *column : {"subjekt", "pobocka", "nrok", "nmesiac", "por_cislo"})
        data.ddl(QStringLiteral("DROP INDEX IF EXISTS hlasenie_%1").arg(QLatin1String(column)));
    data.ddl(QStringLiteral("DROP INDEX IF EXISTS hlasenie_komp"));
    data.ddl(QStringLiteral(
        "CREATE INDEX hlasenie_komp ON hlasenie(subjekt,nrok,nmesiac,typ_hlasenia,pobocka,por_cislo,polozka)"));
}

// Version 1 of the code lists, by probing.
void probeCodeLists(Step &cis)
{
    if (auto prah = cis.probe(QStringLiteral("prah"))) {
        if (!prah->contains(QStringLiteral("zjedn"))) {
            cis.ddl(QStringLiteral("ALTER TABLE prah ADD COLUMN zjedn SMALLINT"));
            cis.ddl(QStringLiteral("UPDATE prah SET zjedn=0"));
            cis.ddl(QStringLiteral("DELETE FROM prah WHERE rok<2010"));
        }
    } else {
        cis.ddl(QStringLiteral("CREATE TABLE prah(idprah {key},prah NUMERIC,"
                               "euro SMALLINT,rok INTEGER,zjedn SMALLINT)"));
    }
    if (!cis.probe(QStringLiteral("mj"))) {
        cis.ddl(QStringLiteral("CREATE TABLE mj(idmj {key},kod VARCHAR(5),"
                               "kod1 VARCHAR(5),popis VARCHAR(100),kodcn VARCHAR(15))"));
    }
}

// Version 1 of the tariff, by probing.
void probeTariff(Step &cs)
{
    for (const char *table : {"cs", "cs1", "cs2"}) {
        const QString t = QLatin1String(table);
        const auto rec = cs.probe(t);
        if (!rec)
            break;
        for (const char *column : {"m_od", "m_do"}) {
            if (!rec->contains(QLatin1String(column)))
                cs.ddl(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(t, QLatin1String(column)));
        }
    }
}

// The steps of the working data above version from.
void workingDataLadder(Step &data, int from)
{
    if (from < 1)
        probeWorkingData(data);
    if (from < 2)
        upgradeMessageRecords(data);
    if (from < 3)
        uniqueNumbers(data);
    if (from < 4)
        leanItemIndexes(data);
}

// The settings row exists and carries the program's version; a change of version is reported.
void recordProgramVersion(Step &data, const QString &targetVersion)
{
    QSqlQuery q(data.db());
    execOrThrow(q, QStringLiteral("SELECT verzia FROM verzia"));
    if (!q.next()) {
        QVariantMap values{{QStringLiteral("verzia"), targetVersion}};
        QStringList names{QStringLiteral("verzia")};
        for (const SettingColumn &c : settingColumns()) {
            values.insert(QLatin1String(c.name), c.initial);
            names << QLatin1String(c.name);
        }
        data.update(QStringLiteral("INSERT INTO verzia(%1) VALUES(:%2)")
                        .arg(names.join(QLatin1Char(',')), names.join(QLatin1String(",:"))),
                    values);
        return;
    }
    const QString stored = q.value(0).toString();
    if (stored == targetVersion)
        return;
    data.update(QStringLiteral("UPDATE verzia SET verzia=:verzia"), {{QStringLiteral("verzia"), targetVersion}}, false);
    data.note(QStringLiteral("verzia %1 -> %2").arg(stored, targetVersion));
}

// Runs the steps above the database's stored structure version and stores the new version, all in one
// transaction: a failing step leaves the database as it was.
void upgradeDatabase(const QSqlDatabase &db, int version, QStringList &changes,
                     const std::function<void(Step &, int from)> &ladder,
                     const std::function<void(Step &)> &always = {})
{
    const SqlDialect &dialect = SqlDialect::of(db);
    TransactionGuard tx(db);
    Step step(db, changes);
    const int from = dialect.schemaVersion(db);
    if (from < version) {
        ladder(step, from);
        dialect.setSchemaVersion(db, version);
    }
    if (always)
        always(step);
    tx.commit();
}

} // namespace

QString StoredVersion(Tdm &dm)
{
    try {
        return DatabaseContentVersion(dm.db());
    } catch (const SqlError &) {
        return {}; // a file without the settings table yet
    }
}

void CreateWorkingDataStructure(const QSqlDatabase &db)
{
    QStringList changes;
    Step step(db, changes);
    workingDataLadder(step, createWorkingData(step));
    SqlDialect::of(db).setSchemaVersion(db, WorkingDataSchema);
}

QStringList UpgradeSchema(Tdm &dm, const QString &targetVersion)
{
    // A damaged database is not upgraded (nor reported as up to date).
    for (const QSqlDatabase &db : {dm.db(), dm.cis(), dm.cs()}) {
        if (const QStringList problems = SqlDialect::of(db).integrityProblems(db); !problems.isEmpty())
            throw SqlError(QCoreApplication::translate("SchemaUpgrade", "Databáza %1 je poškodená: %2")
                               .arg(QFileInfo(db.databaseName()).fileName(), problems.join(QStringLiteral("; "))));
    }
    CopyDownloadedDataFiles(dm.dataPath());

    // Each database is brought up in its own transaction, the working data first: a failure there leaves
    // all three as they were; a later failure leaves the earlier ones upgraded and recorded.
    QStringList changes;
    upgradeDatabase(
        dm.db(), WorkingDataSchema, changes,
        [onServer = dm.workingDataOnServer()](Step &data, int from) {
            if (from < 1 && onServer && !SqlDialect::of(data.db()).hasTable(data.db(), QStringLiteral("verzia")))
                from = createWorkingData(data);
            workingDataLadder(data, from);
        },
        [&targetVersion](Step &data) { recordProgramVersion(data, targetVersion); });
    upgradeDatabase(dm.cis(), CodeListSchema, changes, [](Step &cis, int from) {
        if (from < 1)
            probeCodeLists(cis);
    });
    upgradeDatabase(dm.cs(), TariffSchema, changes, [](Step &cs, int from) {
        if (from < 1)
            probeTariff(cs);
    });
    return changes;
}
