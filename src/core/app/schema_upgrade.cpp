#include "app/schema_upgrade.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "users/password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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
    void ddl(const QString &sql)
    {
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
    QSqlDatabase db() const { return m_db; }

private:
    QSqlDatabase m_db;
    QStringList &m_changes;
};

void copyDownloadedFiles(const QString &dataPath)
{
    const QDir root(dataPath);
    const std::pair<const char *, const char *> pairs[] = {
        {"kolvexana_en.qm", "download/app_en.qm"},
        {"license.txt", "download/license.txt"},
    };
    for (const auto &[target, source] : pairs) {
        const QString t = root.filePath(QLatin1String(target));
        const QString s = root.filePath(QLatin1String(source));
        if (!QFile::exists(t) && QFile::exists(s))
            QFile::copy(s, t); // a failure is ignored: the file is copied again at the next start
    }
}

void upgradeWorkingData(Step &data, const QString &targetVersion, bool *hadRow, QString *stored)
{
    // Settings row and its columns.
    const QSqlRecord verzia = data.mustProbe(QStringLiteral("verzia"));
    {
        QSqlQuery q(data.db());
        execOrThrow(q, QStringLiteral("SELECT verzia FROM verzia"));
        *hadRow = q.next();
        if (*hadRow)
            *stored = q.value(0).toString();
    }
    for (const SettingColumn &c : settingColumns()) {
        const QString name = QLatin1String(c.name);
        if (verzia.contains(name))
            continue;
        data.ddl(QStringLiteral("ALTER TABLE verzia ADD COLUMN %1 %2").arg(name, QLatin1String(c.type)));
        data.update(QStringLiteral("UPDATE verzia SET %1=:%1").arg(name), {{name, c.initial}}, false);
    }
    if (!*hadRow) {
        QVariantMap values{{QStringLiteral("verzia"), targetVersion}};
        QStringList names{QStringLiteral("verzia")};
        for (const SettingColumn &c : settingColumns()) {
            values.insert(QLatin1String(c.name), c.initial);
            names << QLatin1String(c.name);
        }
        data.update(QStringLiteral("INSERT INTO verzia(%1) VALUES(:%2)")
                        .arg(names.join(QLatin1Char(',')), names.join(QLatin1String(",:"))),
                    values);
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
        {"kurz", QStringLiteral("CREATE TABLE kurz(idkurz INTEGER PRIMARY KEY AUTOINCREMENT,%1,platnostod DATE,"
                                "platnostdo DATE)")
                     .arg(rateColumns)},
        {"kurzm", QStringLiteral("CREATE TABLE kurzm(idkurz INTEGER PRIMARY KEY AUTOINCREMENT,%1,datum DATE,"
                                 "platnostod DATE,platnostdo DATE)")
                      .arg(rateColumns)},
        {"kurzmeur", QStringLiteral("CREATE TABLE kurzmeur(idkurz INTEGER PRIMARY KEY AUTOINCREMENT,%1,datum DATE,"
                                    "platnostod DATE,platnostdo DATE)")
                         .arg(rateColumns)},
        {"cube", QStringLiteral("CREATE TABLE cube(idcube INTEGER PRIMARY KEY AUTOINCREMENT,kod VARCHAR(5),"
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

    // Invoice search: the unit's items by invoice number.
    {
        QSqlQuery q(data.db());
        execOrThrow(q, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                      "name='hlasenie_subjekt_faktura'"));
        if (q.next() && q.value(0).toInt() == 0)
            data.ddl(QStringLiteral("CREATE INDEX hlasenie_subjekt_faktura ON hlasenie(subjekt, pobocka, faktura)"));
    }

    // Scratch table of the summary reports.
    if (!data.probe(QStringLiteral("temphlasenie1"))) {
        data.ddl(QStringLiteral(
            "CREATE TABLE temphlasenie1(idtemphlasenie1 INTEGER PRIMARY KEY AUTOINCREMENT,nrok INTEGER,"
            "nmesiac INTEGER,por_cislo INTEGER,polozka INTEGER,kpolozka INTEGER,kod VARCHAR(8),suma NUMERIC,"
            "mnozstvo NUMERIC,hmotnost NUMERIC,faktura VARCHAR(25),partnerid VARCHAR(14))"));
    }
}

// What each saved message file holds: the digest of the file and the rows written into it, so that
// sending marks only those rows' declarations and only while they are unchanged.
void upgradeMessageRecords(Step &data)
{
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

void upgradeCodeLists(Step &cis)
{
    if (auto prah = cis.probe(QStringLiteral("prah"))) {
        if (!prah->contains(QStringLiteral("zjedn"))) {
            cis.ddl(QStringLiteral("ALTER TABLE prah ADD COLUMN zjedn SMALLINT"));
            cis.ddl(QStringLiteral("UPDATE prah SET zjedn=0"));
            cis.ddl(QStringLiteral("DELETE FROM prah WHERE rok<2010"));
        }
    } else {
        cis.ddl(QStringLiteral("CREATE TABLE prah(idprah INTEGER PRIMARY KEY AUTOINCREMENT,prah NUMERIC,"
                               "euro SMALLINT,rok INTEGER,zjedn SMALLINT)"));
    }
    if (!cis.probe(QStringLiteral("mj"))) {
        cis.ddl(QStringLiteral("CREATE TABLE mj(idmj INTEGER PRIMARY KEY AUTOINCREMENT,kod VARCHAR(5),"
                               "kod1 VARCHAR(5),popis VARCHAR(100),kodcn VARCHAR(15))"));
    }
}

void upgradeTariff(Step &cs)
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

} // namespace

QString StoredVersion(Tdm &dm)
{
    QSqlQuery q(dm.db());
    if (q.exec(QStringLiteral("SELECT verzia FROM verzia")) && q.next())
        return q.value(0).toString();
    return {};
}

QStringList UpgradeSchema(Tdm &dm, const QString &targetVersion)
{
    // A damaged database is not upgraded (nor reported as up to date).
    for (const QSqlDatabase &db : {dm.db(), dm.cis(), dm.cs()}) {
        QSqlQuery check(db);
        execOrThrow(check, QStringLiteral("PRAGMA quick_check"));
        QStringList problems;
        while (check.next() && problems.size() < 3)
            problems << check.value(0).toString();
        if (problems != QStringList{QStringLiteral("ok")})
            throw SqlError(QCoreApplication::translate("SchemaUpgrade", "Databáza %1 je poškodená: %2")
                               .arg(QFileInfo(db.databaseName()).fileName(), problems.join(QStringLiteral("; "))));
    }
    copyDownloadedFiles(dm.dataPath());

    QStringList changes;
    TransactionGuard dataTx(dm.db());
    TransactionGuard cisTx(dm.cis());
    TransactionGuard csTx(dm.cs());
    Step data(dm.db(), changes);
    Step cis(dm.cis(), changes);
    Step cs(dm.cs(), changes);

    bool hadRow = false;
    QString stored;
    upgradeWorkingData(data, targetVersion, &hadRow, &stored);
    upgradeMessageRecords(data);
    upgradeCodeLists(cis);
    upgradeTariff(cs);

    if (!changes.isEmpty() || stored != targetVersion) {
        if (hadRow && stored != targetVersion)
            changes << QStringLiteral("verzia %1 -> %2").arg(stored, targetVersion);
        data.update(QStringLiteral("UPDATE verzia SET verzia=:verzia"), {{QStringLiteral("verzia"), targetVersion}},
                    false);
    }
    csTx.commit();
    cisTx.commit();
    dataTx.commit();
    return changes;
}
