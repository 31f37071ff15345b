/*
 * Rebuilds the program's indexes and then compacts the database files. IndexList builds the index
 * list from a fixed table of working-data indexes plus the code-list and tariff tables found
 * through CodeListAccess. ReindexAll works through that list on three connections, placed in the
 * order of the Database enum. CompactFile shrinks each SQLite file, and VacuumServerDatabase
 * shrinks a server database. MaintainDatabases ties these into two jobs: the reindex runs on a
 * worker's own connections, then dm's connections are closed so the compaction can replace the
 * files, and they are reopened whatever the outcome.
 */
#include "maintenance/maintenance.h"

#include "app/data_module.h"
#include "app/database_job.h"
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

// Gives tr() the translation context Maintenance for the messages below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Maintenance)
};

// One table of the working database with its indexes as name and column-list pairs. The columns
// text goes into CREATE INDEX as it stands, so several columns are separated by commas.
struct TableIndexes
{
    const char *table;
    QList<std::pair<const char *, const char *>> indexes; // name, columns
};

// The working database's indexes, table by table.
const QList<TableIndexes> &dataIndexes()
{
    // A function-local static, built on the first call and shared by every later call.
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

// Code-list tables that exist once per code-list year, with the year's tabShort appended.
// IndexList gives each of them a kod index, except obchod, which gets kod1kod2.
const char *const kYearLists[] = {"dod_podm", "druh_dopravy", "krajina", "krajinav", "obchod", "region", "hmotnost"};

// database indexes files in the order of the Database enum (Data 0, CodeLists 1, Tariff 2), so it
// must be 0 to 2. dataPath is joined without a separator, so it is expected to end with one:
// "/root/" with CodeLists gives "/root/data/cis.sqlite".
QString fileOf(const QString &dataPath, int database)
{
    static const char *const files[] = {"data.sqlite", "cis.sqlite", "cs.sqlite"};
    return dataPath + QStringLiteral("data/") + QLatin1String(files[database]);
}

// F with "0a0" before the extension.
QString compactCopyOf(const QString &file)
{
    // For example, "/root/data/data.sqlite" becomes "/root/data/data0a0.sqlite". completeBaseName
    // keeps every dot but the last, so "a.b.sqlite" becomes "a.b0a0.sqlite".
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("0a0.") + info.suffix();
}

} // namespace

QList<IndexSpec> IndexList(Tdm &dm)
{
    QList<IndexSpec> list;
    // A table is kept only when IsPlainIdentifier accepts its name, because ReindexAll splices
    // table and index names straight into SQL text. A table that fails is left out without a
    // report.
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
    // Adds the index to the table and, when the database has English tables, also to the same
    // table with "_enu" appended, under the same index name.
    const auto withEnglish = [&](Database db, const QString &table, bool english, const char *name,
                                 const char *columns) {
        add(db, table, name, columns);
        if (english)
            add(db, table + QStringLiteral("_enu"), name, columns);
    };
    withEnglish(CodeLists, QStringLiteral("typ_hlasenia"), cisEnglish, "kod", "kod");
    // cube and mj get an index only when CodeListAccess reports them as code-list tables.
    for (const char *table : {"cube", "mj"}) {
        if (access.Is_CisTable(QLatin1String(table)))
            withEnglish(CodeLists, QLatin1String(table), cisEnglish, "kod", "kod");
    }

    Tcis_roky cisYears;
    access.PopCIS(cisYears);
    // Sorted by rok so the years are rebuilt from the oldest on, whatever order PopCIS returns
    // them in.
    std::sort(cisYears.begin(), cisYears.end(), [](const Tcis_rok &a, const Tcis_rok &b) { return a.rok < b.rok; });
    for (const Tcis_rok &year : cisYears) {
        // For each year the plain tables come first, then the English ones, but only when the code
        // lists have them. For example, with base krajina and a year whose tabShort is S, krajinaS
        // comes first and then krajinaS_enu.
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
        // A year with an empty tabShort uses the table named cs itself.
        const QString table = year.tabShort.isEmpty() ? QStringLiteral("cs") : year.tabShort;
        for (const QString &t : csEnglish ? QStringList{table, table + QStringLiteral("_enu")} : QStringList{table}) {
            add(Tariff, t, "cpolcsrcisrcs", "cpolcsr,cisrcs"); // serves the look-ups by the code alone too
        }
    }
    return list;
}

QList<int> ReindexAll(Tdm &dm, const JobControl &control, Problems *indexProblems)
{
    const QList<IndexSpec> list = IndexList(dm);
    // Positions match the Database enum, so index.database picks both the connection and the
    // counter in rebuilt.
    const QSqlDatabase connections[] = {dm.db(), dm.cis(), dm.cs()};
    QList<int> rebuilt(3, 0);
    for (const QSqlDatabase &db : connections) {
        if (&SqlDialect::of(db) == &SqlDialect::sqlite())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-262144")); // sorting for the indexes in memory
    }
    // One transaction per database: a failed CREATE INDEX undoes only itself, the others commit together.
    std::array<std::optional<TransactionGuard>, 3> transactions;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const IndexSpec &index = list[i];
        // The checkpoint comes before this index's work, so a stop throws past every commit below
        // and leaves the outer transactions uncommitted.
        control.checkpoint();
        control.progress(i, list.size(), Texts::tr("Tabuľka: %1, index: %2").arg(index.table, index.name));
        // A database's outer transaction is opened only with its first index, so a database with
        // no listed index gets none.
        if (!transactions[index.database])
            transactions[index.database].emplace(connections[index.database]);
        // Each index in a savepoint of its own: a server ends the whole transaction at the first failed
        // statement, so a failure must be undone alone for the other indexes to go on.
        TransactionGuard one(connections[index.database]);
        QSqlQuery q(connections[index.database]);
        q.exec(QStringLiteral("DROP INDEX IF EXISTS ") + index.sqlName()); // the index may not exist
        if (q.exec(QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(index.sqlName(), index.table, index.columns))) {
            // Only a created index counts towards rebuilt. On failure, one is left uncommitted and
            // the problem is recorded instead of thrown, so the loop goes on.
            one.commit();
            ++rebuilt[index.database];
        } else {
            indexProblems->append(
                Problem::error(Texts::tr("Chyba pri indexovaní") + QLatin1Char('\n') + q.lastError().text()));
        }
    }
    // A last checkpoint before committing: a stop after the final index still rolls every database
    // back.
    control.checkpoint();
    for (auto &transaction : transactions) {
        if (transaction)
            transaction->commit();
    }
    // Reports the full count so the progress ends complete.
    control.progress(list.size(), list.size());
    return rebuilt;
}

std::optional<QString> CompactFile(const QString &file, CompactedFile *done)
{
    // The copy sits next to the original in the same folder, so the rename below replaces the
    // original within one file system.
    const QString copy = compactCopyOf(file);
    const QString name = QFileInfo(file).fileName();
    // Every failure path removes the copy, so a failed run leaves only the original. what names
    // the failed step in the message.
    const auto failed = [&](const char *what, const QString &cause) {
        QFile::remove(copy);
        return QStringLiteral("%1 of %2 failed: %3").arg(QLatin1String(what), name, cause);
    };
    // A copy left over from an earlier run is removed first, because VACUUM INTO writes only to a
    // file that is absent or empty. If the copy cannot be removed, the compaction stops.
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
    // QFileInfo gives 0 for a missing file too, so the else branch covers both an empty copy and
    // an absent one.
    if (QFileInfo(copy).size() > 0) {
        {
            // Scoped so the copy's connection is closed before the copy is synced and renamed.
            SqliteFile compacted(copy);
            const QString check = compacted.integrityCheck();
            if (check != QLatin1String("ok"))
                return failed("compact", check);
        }
        // SyncFile runs on the copy before it takes the original's name, and SyncFolder runs after
        // the rename. errno carries the cause of a failed flush or rename.
        if (!SyncFile(copy))
            return failed("compact", QString::fromLocal8Bit(std::strerror(errno)));
        if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) != 0)
            return failed("compact", QString::fromLocal8Bit(std::strerror(errno)));
        SyncFolder(QFileInfo(file).path());
    } else {
        // The file stays as it was: check it in place (the compacted copy was checked before the rename).
        SqliteFile result(file);
        const QString check = result.integrityCheck();
        if (check != QLatin1String("ok"))
            return failed("repair", check);
    }
    // before is the original's size read at the start, and after is the size now under the
    // original name, so the two compare the old file with the new one.
    entry.after = QFileInfo(file).size();
    *done = entry;
    return std::nullopt;
}

std::optional<QString> VacuumServerDatabase(const QSqlDatabase &db, QList<CompactedFile> *done)
{
    const QString name = db.databaseName();
    try {
        QSqlQuery q(db);
        // Reuses q, so the table names are read into a list before the VACUUM statements reuse it.
        // A size query that returns no row gives 0.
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
        // The entry is appended only when every table was vacuumed. Any SqlError from execOrThrow
        // ends the run with the first failure.
        done->append(entry);
    } catch (const SqlError &e) {
        return QStringLiteral("vacuum of %1 failed: %2").arg(name, e.text());
    }
    return std::nullopt;
}

MaintenanceResult MaintainDatabases(Tdm &dm, Prompter &prompter, const JobRunner &run)
{
    MaintenanceResult result;
    // Reports the cause under the common heading and returns result as it stands, with ok still
    // false.
    const auto failure = [&](const QString &cause) {
        prompter.error(Texts::tr("Chyba pri údržbe databáz") + QLatin1Char('\n') + cause);
        return result;
    };
    // Read once: on a server, data.sqlite is not compacted and the server database is vacuumed
    // instead.
    const bool onServer = dm.workingDataOnServer();

    // What the workers found, read once their jobs have finished.
    QList<int> rebuilt;
    Problems indexProblems;
    QList<CompactedFile> compacted;
    // The lambda runs with the worker's own Tdm. It writes rebuilt, indexProblems and compacted by
    // reference, and those are read only after run returns.
    DatabaseJob reindex(dm, [&](Tdm &worker, const JobControl &control) -> Result {
        rebuilt = ReindexAll(worker, control, &indexProblems);
        if (onServer) {
            control.progress(0, 0, Texts::tr("Databáza: %1").arg(worker.db().databaseName()));
            if (auto error = VacuumServerDatabase(worker.db(), &compacted))
                return Result::failure(*error);
        }
        return Done{};
    });
    reindex.title = Texts::tr("Prebieha reindexácia, čakajte...");
    const JobResult indexed = run(reindex);
    // A stop leaves result.rebuilt empty and reports neither the index problems nor an error.
    if (indexed.cancelled()) {
        result.cancelled = true; // every rebuild rolled back
        return result;
    }
    // Index problems are reported even when the job itself then failed, and before that failure.
    for (const Problem &p : std::as_const(indexProblems))
        prompter.error(p.message);
    if (!indexed.ok())
        return failure(indexed.firstError());
    result.rebuilt = rebuilt;

    QStringList files;
    // Relies on the enum order: on a server the loop starts at CodeLists and lists cis.sqlite and
    // cs.sqlite, otherwise it lists all three files.
    for (int database = onServer ? CodeLists : Data; database <= Tariff; ++database)
        files << fileOf(dm.dataPath(), database);
    // Stops at the first failed file. Files compacted before it stay compacted and stay in
    // compacted.
    ThreadJob compaction([&](const JobControl &control) -> Result {
        for (qsizetype i = 0; i < files.size(); ++i) {
            control.checkpoint(); // between files only: a file is compacted whole or not at all
            control.progress(i, files.size(), Texts::tr("Súbor: %1").arg(QFileInfo(files[i]).fileName()));
            CompactedFile entry;
            if (auto error = CompactFile(files[i], &entry))
                return Result::failure(*error);
            compacted.append(entry);
        }
        control.progress(files.size(), files.size());
        return Done{};
    });
    compaction.title = Texts::tr("Komprimácia databáz, čakajte...");
    // CompactFile needs no connection open on the file, so dm's connections stay closed for the
    // whole job.
    dm.closeDatabases();
    const JobResult compactedResult = run(compaction);
    // Reconnects before the outcome is examined, so dm is reopened even after a stop or a failure.
    // compacted is kept in result in every case.
    result.connectError = dm.connectDatabases();
    result.compacted = compacted;
    if (compactedResult.cancelled()) {
        result.cancelled = true;
        return result;
    }
    // A compaction failure is reported before a reconnection failure, even when both happened.
    if (!compactedResult.ok())
        return failure(compactedResult.firstError());
    if (result.connectError)
        return failure(*result.connectError);
    result.ok = true;
    prompter.inform(Texts::tr("Údržba databáz prebehla úspešne"));
    return result;
}

} // namespace maintenance
