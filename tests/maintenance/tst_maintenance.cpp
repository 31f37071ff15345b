// Database maintenance: every index rebuilt (with the optional tables skipped silently), the files
// compacted in place and left sound, the progress of both jobs, a stopped or failed run, the command line's
// figures.
#include "testsupport.h"

#include "maintenance/maintenance.h"
#include "maintenance/sqlite_file.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

QStringList indexesOf(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(db.driverName() == QLatin1String("QPSQL")
               ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname=current_schema() ORDER BY 1")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Rows written and deleted leave free pages that the compaction gives back.
bool leaveFreePages(TestDataRoot &root)
{
    return root.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
                                    "INSERT INTO hlasenie(opis,faktura) SELECT '%1'||i,i FROM n")
                         .arg(QString(195, QLatin1Char('0')))) &&
           root.exec(QStringLiteral("DELETE FROM hlasenie"));
}

const char *const kFiles[] = {"data.sqlite", "cis.sqlite", "cs.sqlite"};

// Every file is a sound database with no compaction copy beside it, and the reopened connections read it.
void verifyWholeAndUsable(TestDataRoot &root)
{
    for (const char *name : kFiles) {
        QCOMPARE(SqliteFile(root.file(QLatin1String(name))).integrityCheck(), QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(
            root.file(QLatin1String(name)).replace(QStringLiteral(".sqlite"), QStringLiteral("0a0.sqlite"))));
    }
    QVERIFY(root.dm().connected());
    for (const auto &[db, table] : {std::pair(root.dm().db(), "hlasenie"), std::pair(root.dm().cis(), "krajina"),
                                    std::pair(root.dm().cs(), "cs2026")}) {
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), table);
    }
}

} // namespace

class TstMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void maintenanceRebuildsEveryIndexAndCompacts_data()
    {
        QTest::addColumn<QStringList>("cisSql");
        QTest::addColumn<QStringList>("csSql");
        QTest::addColumn<QStringList>("dataSql");
        QTest::addColumn<QStringList>("said");
        const QString success = QStringLiteral("inform: Údržba databáz prebehla úspešne");
        QTest::newRow("shipped databases") << QStringList() << QStringList() << QStringList() << QStringList{success};
        QTest::newRow("no cube and mj, English code lists but no English tariff")
            << QStringList{QStringLiteral("DROP TABLE cube"), QStringLiteral("DROP TABLE cube_enu"),
                           QStringLiteral("DROP TABLE mj"), QStringLiteral("DROP TABLE mj_enu")}
            << QStringList{QStringLiteral("DROP TABLE cs_enu")} << QStringList() << QStringList{success};
        QTest::newRow("a table of the working data missing")
            << QStringList() << QStringList() << QStringList{QStringLiteral("DROP TABLE kurz")}
            << QStringList{QStringLiteral("error: Chyba pri indexovaní kurz"), success};
    }

    void maintenanceRebuildsEveryIndexAndCompacts()
    {
        QFETCH(QStringList, cisSql);
        QFETCH(QStringList, csSql);
        QFETCH(QStringList, dataSql);
        QFETCH(QStringList, said);
        TestDataRoot root;
        for (const QString &sql : cisSql)
            QVERIFY(QSqlQuery(root.dm().cis()).exec(sql));
        for (const QString &sql : csSql)
            QVERIFY(QSqlQuery(root.dm().cs()).exec(sql));
        for (const QString &sql : dataSql)
            QVERIFY(root.exec(sql));
        QVERIFY(leaveFreePages(root));
        // A broken index definition of the tariff is replaced.
        QVERIFY(QSqlQuery(root.dm().cs()).exec(QStringLiteral("DROP INDEX cs2026_cpolcsrcisrcs")));

        const QList<maintenance::IndexSpec> list = maintenance::IndexList(root.dm());
        QList<int> expected(3, 0);
        QStringList expectedNames[3];
        for (const maintenance::IndexSpec &index : list) {
            if (dataSql.isEmpty() || index.table != QLatin1String("kurz")) {
                ++expected[index.database];
                expectedNames[index.database] << index.sqlName();
            }
        }
        QVERIFY(!cisSql.isEmpty() || expectedNames[1].contains(QStringLiteral("cube_enu_kod")));
        QVERIFY(cisSql.isEmpty() || !expectedNames[1].join(QLatin1Char(' ')).contains(QStringLiteral("cube")));
        QCOMPARE(expectedNames[2].join(QLatin1Char(' ')).contains(QStringLiteral("_enu")), csSql.isEmpty());
        QVERIFY(expectedNames[1].contains(QStringLiteral("obchod2026_enu_kod1kod2")));

        const qint64 grown = QFileInfo(root.file(QStringLiteral("data.sqlite"))).size();
        for (int run = 0; run < 2; ++run) {
            ScriptedPrompter prompter;
            JobReports reports;
            const auto result = maintenance::MaintainDatabases(root.dm(), prompter, FollowJobs(reports));
            // Each message by its first line and, for an index error, the table its cause names.
            QStringList heard;
            for (const QString &text : prompter.said) {
                const QString first = text.section(QLatin1Char('\n'), 0, 0);
                heard << (text.contains(QLatin1Char('\n')) && text.contains(QStringLiteral("kurz"))
                              ? first + QStringLiteral(" kurz")
                              : first);
            }
            QCOMPARE(heard, said);
            QVERIFY(result.ok);
            QVERIFY(!result.cancelled);
            QCOMPARE(result.rebuilt, expected);
            QCOMPARE(result.compacted.size(), 3);
            QVERIFY(root.dm().connected());
            // The progress of both jobs reached their owner: every index in order, then file by file.
            QCOMPARE(reports.titles, (QStringList{QStringLiteral("Prebieha reindexácia, čakajte..."),
                                                  QStringLiteral("Komprimácia databáz, čakajte...")}));
            QList<qint64> indexes = reports.done.at(0);
            // On a server the working data are vacuumed as the reindex job's last step; their file is not
            // compacted.
            const bool server = root.dm().workingDataOnServer();
            if (server) {
                QCOMPARE(reports.texts.at(0).last(), QStringLiteral("Databáza: ") + root.dm().db().databaseName());
                indexes.removeLast();
            }
            QCOMPARE(indexes.size(), list.size() + 1);
            QVERIFY(std::is_sorted(indexes.begin(), indexes.end()));
            QCOMPARE(indexes.last(), qint64(list.size()));
            QCOMPARE(reports.texts.at(0).first(),
                     QStringLiteral("Tabuľka: %1, index: %2").arg(list.first().table, list.first().name));
            const QStringList compactedFiles{QStringLiteral("Súbor: data.sqlite"), QStringLiteral("Súbor: cis.sqlite"),
                                             QStringLiteral("Súbor: cs.sqlite")};
            QCOMPARE(reports.done.at(1), server ? (QList<qint64>{0, 1, 2}) : (QList<qint64>{0, 1, 2, 3}));
            QCOMPARE(reports.texts.at(1).mid(0, server ? 2 : 3), compactedFiles.mid(server ? 1 : 0));
        }
        if (root.dm().workingDataOnServer()) {
            // The working data are vacuumed on the server; the data root's own file is not the working data.
            QCOMPARE(QFileInfo(root.file(QStringLiteral("data.sqlite"))).size(), grown);
            QSqlQuery vacuumed(root.dm().db());
            QVERIFY(vacuumed.exec(QStringLiteral("SELECT last_vacuum IS NOT NULL FROM pg_stat_user_tables "
                                                 "WHERE relname='hlasenie'")));
            QVERIFY(vacuumed.next() && vacuumed.value(0).toBool());
        } else {
            QVERIFY(QFileInfo(root.file(QStringLiteral("data.sqlite"))).size() < grown / 4);
        }

        const QSqlDatabase dbs[] = {root.dm().db(), root.dm().cis(), root.dm().cs()};
        for (int d = 0; d < 3; ++d) {
            const QStringList present = indexesOf(dbs[d]);
            for (const QString &name : expectedNames[d])
                QVERIFY2(present.contains(name), qPrintable(name));
        }
        verifyWholeAndUsable(root);
    }

    void compactionFailureIsReportedAndConnectionsReturn()
    {
        TestDataRoot root;
        // A leftover copy that cannot be removed stops the compaction of a file (on a server, the working data
        // are not a file: the code lists' file then).
        const QString file = root.dm().workingDataOnServer() ? QStringLiteral("cis") : QStringLiteral("data");
        const QString stale = root.file(file + QStringLiteral("0a0.sqlite"));
        QVERIFY(QDir().mkpath(stale + QStringLiteral("/keep")));
        ScriptedPrompter prompter;
        JobReports reports;
        const auto result = maintenance::MaintainDatabases(root.dm(), prompter, FollowJobs(reports));
        QVERIFY(!result.ok);
        QCOMPARE(prompter.said.size(), 1);
        QVERIFY(prompter.said.first().startsWith(
            QStringLiteral("error: Chyba pri údržbe databáz\ncompact of %1.sqlite failed").arg(file)));
        QVERIFY(root.dm().connected());
        QCOMPARE(SqliteFile(root.file(file + QStringLiteral(".sqlite"))).integrityCheck(), QStringLiteral("ok"));
    }

    // Stop asked during the reindex undoes every rebuild and compacts nothing; asked during the compaction it
    // takes effect between files. Either way nothing is told, each file is whole and the data can be used.
    void stoppedRunLeavesEveryFileWhole_data()
    {
        QTest::addColumn<int>("stopJob");
        QTest::addColumn<int>("stopAt");
        QTest::newRow("during the reindex") << 1 << 0;
        QTest::newRow("between files") << 2 << 2;
    }
    void stoppedRunLeavesEveryFileWhole()
    {
        QFETCH(int, stopJob);
        QFETCH(int, stopAt);
        TestDataRoot root;
        QVERIFY(leaveFreePages(root));
        QVERIFY(QSqlQuery(root.dm().cs()).exec(QStringLiteral("DROP INDEX cs2026_cpolcsrcisrcs")));
        qint64 before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = QFileInfo(root.file(QLatin1String(kFiles[i]))).size();
        ScriptedPrompter prompter;
        JobReports reports;
        const auto result = maintenance::MaintainDatabases(root.dm(), prompter, FollowJobs(reports, stopJob, stopAt));
        QVERIFY(result.cancelled);
        QVERIFY(!result.ok);
        QCOMPARE(prompter.said, QStringList());
        QCOMPARE(reports.titles.size(), stopJob);
        verifyWholeAndUsable(root);
        // The files compacted are the first ones in order; the others are exactly as they were. On a server the
        // working data (vacuumed there, first in the list) are not the data root's file.
        const bool server = root.dm().workingDataOnServer();
        for (int i = 0; i < 3; ++i) {
            const qint64 size = QFileInfo(root.file(QLatin1String(kFiles[i]))).size();
            if (server && i == 0) {
                QCOMPARE(size, before[0]);
                if (!result.compacted.isEmpty())
                    QCOMPARE(result.compacted.at(0).file, root.dm().db().databaseName());
            } else if (i < result.compacted.size()) {
                QCOMPARE(result.compacted.at(i).file, QLatin1String(kFiles[i]));
                QCOMPARE(size, result.compacted.at(i).after);
            } else {
                QCOMPARE(size, before[i]);
            }
        }
        QSqlQuery q(root.dm().cs());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='cs2026_cpolcsrcisrcs'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), stopJob == 1 ? 0 : 1); // a stopped reindex rolled back
        if (stopJob == 1)
            QVERIFY(result.compacted.isEmpty());
    }

    // A reindex that cannot run is a failure: told as one, nothing compacted, the connections still open.
    void failedReindexIsReportedAsFailure()
    {
        TestDataRoot root;
        QVERIFY(leaveFreePages(root));
        const qint64 before = QFileInfo(root.file(QStringLiteral("data.sqlite"))).size();
        // The open connections keep the removed tariff file; a new connection cannot open it.
        QVERIFY(QFile::remove(root.file(QStringLiteral("cs.sqlite"))));
        ScriptedPrompter prompter;
        JobReports reports;
        const auto result = maintenance::MaintainDatabases(root.dm(), prompter, FollowJobs(reports));
        QVERIFY(!result.ok);
        QVERIFY(!result.cancelled);
        QCOMPARE(prompter.said.size(), 1);
        QVERIFY2(prompter.said.first().startsWith(QStringLiteral("error: Chyba pri údržbe databáz\n")),
                 qPrintable(prompter.said.first()));
        QVERIFY(prompter.said.first().section(QLatin1Char('\n'), 1).size() > 0);
        QCOMPARE(reports.titles.size(), 1);
        QCOMPARE(QFileInfo(root.file(QStringLiteral("data.sqlite"))).size(), before);
        QVERIFY(root.dm().connected());
        QVERIFY(root.exec(QStringLiteral("SELECT COUNT(*) FROM hlasenie")));
    }

    void commandLinePrintsCountsAndSizes()
    {
        TestDataRoot root;
        // On a server the working data are named by their database, and their size is the server's.
        const bool server = root.dm().workingDataOnServer();
        const QString working = server ? root.dm().db().databaseName() : QStringLiteral("data.sqlite");
        root.dm().closeDatabases();
        const CliRun run = RunCli(root.path(), {QStringLiteral("maintain")});
        QCOMPARE(run.exit, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        const QStringList files{working, QStringLiteral("cis.sqlite"), QStringLiteral("cs.sqlite")};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(lines[i].startsWith(QStringLiteral("index=")) &&
                         lines[i].endsWith(QStringLiteral("\tdatabase=") + files[i]),
                     qPrintable(lines[i]));
            QVERIFY(lines[i].section(QLatin1Char('\t'), 0, 0).mid(6).toInt() > 0);
            QVERIFY2(
                QRegularExpression(QStringLiteral("^compacted=%1\tbefore=\\d+\tafter=%2$")
                                       .arg(QRegularExpression::escape(files[i]))
                                       .arg(server && i == 0 ? QStringLiteral("\\d+")
                                                             : QString::number(QFileInfo(root.file(files[i])).size())))
                    .match(lines[3 + i])
                    .hasMatch(),
                qPrintable(lines[3 + i]));
        }
    }
};

QTEST_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
