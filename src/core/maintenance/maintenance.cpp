#include "maintenance/maintenance.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "codelists/code_list_access.h"
#include "maintenance/sqlite_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace maintenance {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Maintenance)
};

struct TableIndexes
{
    const char *table;
    QList<std::pair<const char *, const char *>> indexes; // name, columns
};

// The working database's indexes, table by table.
const QList<TableIndexes> &dataIndexes()
{
    static const QList<TableIndexes> list = {
        {"uzivatel", {{"idsubjekt", "idsubjekt"}, {"meno", "meno"}}},
        {"subjekt", {{"nazov", "nazov"}, {"dic", "dic"}}},
        {"uzivatelvsubjekt", {{"idsubjekt", "idsubjekt"}, {"iduzivatel", "iduzivatel"}}},
        {"cs", {{"cpolcs", "cpolcs"}, {"iduzivatel", "iduzivatel"}}},
        {"polozkahl", {{"iduzivatel", "iduzivatel"}}},
        {"sprava", {{"cislo", "cislo"}}},
        {"hlasenie", {{"komp", "subjekt,nrok,nmesiac,typ_hlasenia,pobocka,por_cislo,polozka"}, {"faktura", "faktura"}}},
        {"temphlasenie", {{"iduzivatel", "iduzivatel"}}},
        {"kumulacia", {{"idhlasenie", "idhlasenie"}, {"faktura", "faktura"}}},
        {"kurz", {{"znacka", "znacka"}}},
        {"kurzm", {{"komp", "znacka,datum"}}},
        {"kurzmeur", {{"komp", "znacka,datum"}}},
        {"temphlasenie1", {{"kod", "kod"}, {"faktura", "faktura"}}},
    };
    return list;
}

const char *const kYearLists[] = {"dod_podm", "druh_dopravy", "krajina", "krajinav", "obchod", "region", "hmotnost"};

QString fileOf(const QString &dataPath, int database)
{
    static const char *const files[] = {"data.sqlite", "cis.sqlite", "cs.sqlite"};
    return dataPath + QStringLiteral("data/") + QLatin1String(files[database]);
}

// F with "0a0" before the extension.
QString compactCopyOf(const QString &file)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("0a0.") + info.suffix();
}

} // namespace

QList<IndexSpec> IndexList(Tdm &dm)
{
    QList<IndexSpec> list;
    const auto add = [&list](Database db, const QString &table, const char *name, const char *columns) {
        if (IsPlainIdentifier(table))
            list.append({db, table, QLatin1String(name), QLatin1String(columns)});
    };
    for (const TableIndexes &t : dataIndexes()) {
        for (const auto &[name, columns] : t.indexes)
            add(Data, QLatin1String(t.table), name, columns);
    }

    const CodeListAccess access(dm);
    const bool cisEnglish = access.Is_CIS_Lang();
    const bool csEnglish = access.Is_CS_Lang();
    const auto withEnglish = [&](Database db, const QString &table, bool english, const char *name,
                                 const char *columns) {
        add(db, table, name, columns);
        if (english)
            add(db, table + QStringLiteral("_enu"), name, columns);
    };
    withEnglish(CodeLists, QStringLiteral("typ_hlasenia"), cisEnglish, "kod", "kod");
    for (const char *table : {"cube", "mj"}) {
        if (access.Is_CisTable(QLatin1String(table)))
            withEnglish(CodeLists, QLatin1String(table), cisEnglish, "kod", "kod");
    }

    Tcis_roky cisYears;
    access.PopCIS(cisYears);
    std::sort(cisYears.begin(), cisYears.end(), [](const Tcis_rok &a, const Tcis_rok &b) { return a.rok < b.rok; });
    for (const Tcis_rok &year : cisYears) {
        for (bool english : {false, true}) {
            if (english && !cisEnglish)
                continue;
            for (const char *base : kYearLists) {
                const QString table =
                    QLatin1String(base) + year.tabShort + (english ? QStringLiteral("_enu") : QString());
                if (QLatin1String(base) == QLatin1String("obchod"))
                    add(CodeLists, table, "kod1kod2", "kod1,kod2");
                else
                    add(CodeLists, table, "kod", "kod");
            }
        }
    }

    Tcs_roky csYears;
    access.PopCS(csYears);
    std::sort(csYears.begin(), csYears.end(), [](const Tcs_rok &a, const Tcs_rok &b) { return a.rok < b.rok; });
    for (const Tcs_rok &year : csYears) {
        const QString table = year.tabShort.isEmpty() ? QStringLiteral("cs") : year.tabShort;
        for (const QString &t : csEnglish ? QStringList{table, table + QStringLiteral("_enu")} : QStringList{table}) {
            add(Tariff, t, "cpolcsrcisrcs", "cpolcsr,cisrcs"); // serves the look-ups by the code alone too
        }
    }
    return list;
}

QList<int> ReindexAll(Tdm &dm, Prompter &prompter, const ReindexProgress &progress)
{
    const QList<IndexSpec> list = IndexList(dm);
    const QSqlDatabase connections[] = {dm.db(), dm.cis(), dm.cs()};
    QList<int> rebuilt(3, 0);
    for (const QSqlDatabase &db : connections) {
        if (&SqlDialect::of(db) == &SqlDialect::sqlite())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-262144")); // sorting for the indexes in memory
    }
    // One transaction per database: a failed CREATE INDEX undoes only itself, the others commit together.
    std::array<std::optional<TransactionGuard>, 3> transactions;
    if (progress)
        progress(QString(), QString(), 0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const IndexSpec &index = list[i];
        if (progress)
            progress(index.table, index.name, int(qRound(100.0 * double(i) / double(list.size()))));
        if (!transactions[index.database])
            transactions[index.database].emplace(connections[index.database]);
        QSqlQuery q(connections[index.database]);
        q.exec(QStringLiteral("DROP INDEX IF EXISTS ") + index.sqlName()); // the index may not exist
        if (q.exec(QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(index.sqlName(), index.table, index.columns)))
            ++rebuilt[index.database];
        else
            prompter.error(Texts::tr("Chyba pri indexovaní") + QLatin1Char('\n') + q.lastError().text());
    }
    for (auto &transaction : transactions) {
        if (transaction)
            transaction->commit();
    }
    if (progress)
        progress(QString(), QString(), 100);
    return rebuilt;
}

std::optional<QString> CompactAndRepair(const QString &dataPath, QList<CompactedFile> *done, Database from)
{
    for (int database = from; database < 3; ++database) {
        const QString file = fileOf(dataPath, database);
        const QString copy = compactCopyOf(file);
        const QString name = QFileInfo(file).fileName();
        const auto failed = [&](const char *what, const QString &cause) {
            QFile::remove(copy);
            return QStringLiteral("%1 of %2 failed: %3").arg(QLatin1String(what), name, cause);
        };
        if (QFileInfo::exists(copy) && !QFile::remove(copy))
            return failed("compact", Texts::tr("súbor %1 sa nedá zmazať").arg(copy));
        CompactedFile entry{name, QFileInfo(file).size(), 0};
        {
            SqliteFile source(file, false);
            if (auto error = source.openError())
                return failed("compact", *error);
            QSqlQuery q(source.db());
            q.prepare(QStringLiteral("VACUUM INTO :file"));
            q.bindValue(QStringLiteral(":file"), copy);
            if (!q.exec())
                return failed("compact", q.lastError().text());
        }
        const bool replaced = QFileInfo(copy).size() > 0;
        if (replaced) {
            {
                SqliteFile compacted(copy);
                const QString check = compacted.integrityCheck();
                if (check != QLatin1String("ok"))
                    return failed("compact", check);
            }
            if (!SyncFile(copy))
                return failed("compact", QString::fromLocal8Bit(std::strerror(errno)));
            if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0)
                return failed("compact", QString::fromLocal8Bit(std::strerror(errno)));
            SyncFolder(QFileInfo(file).path());
        }
        if (!replaced) {
            // The file stays as it was: check it in place (the compacted copy was checked before the rename).
            SqliteFile result(file);
            const QString check = result.integrityCheck();
            if (check != QLatin1String("ok"))
                return failed("repair", check);
        }
        entry.after = QFileInfo(file).size();
        done->append(entry);
    }
    return std::nullopt;
}

std::optional<QString> VacuumServerDatabase(const QSqlDatabase &db, QList<CompactedFile> *done)
{
    const QString name = db.databaseName();
    try {
        QSqlQuery q(db);
        const auto size = [&q] {
            execOrThrow(q, QStringLiteral("SELECT pg_database_size(current_database())"));
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        CompactedFile entry{name, size(), 0};
        execOrThrow(q, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                      "table_schema=current_schema() AND table_type='BASE TABLE' ORDER BY 1"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        // Each table in a statement of its own: VACUUM runs outside a transaction.
        for (const QString &table : tables)
            execOrThrow(q, QStringLiteral("VACUUM ANALYZE ") +
                               db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
        entry.after = size();
        done->append(entry);
    } catch (const SqlError &e) {
        return QStringLiteral("vacuum of %1 failed: %2").arg(name, e.text());
    }
    return std::nullopt;
}

MaintenanceResult MaintainDatabases(Tdm &dm, Prompter &prompter, const ReindexProgress &progress)
{
    MaintenanceResult result;
    try {
        result.rebuilt = ReindexAll(dm, prompter, progress);
    } catch (const SqlError &e) {
        prompter.error(Texts::tr("Chyba pri údržbe databáz") + QLatin1Char('\n') + e.text());
    }
    const bool onServer = dm.workingDataOnServer();
    std::optional<QString> error;
    if (onServer)
        error = VacuumServerDatabase(dm.db(), &result.compacted);
    dm.closeDatabases();
    if (!error)
        error = CompactAndRepair(dm.dataPath(), &result.compacted, onServer ? CodeLists : Data);
    result.connectError = dm.connectDatabases();
    if (error) {
        prompter.error(Texts::tr("Chyba pri údržbe databáz") + QLatin1Char('\n') + *error);
    } else {
        result.ok = true;
        prompter.inform(Texts::tr("Údržba databáz prebehla úspešne"));
    }
    return result;
}

} // namespace maintenance
