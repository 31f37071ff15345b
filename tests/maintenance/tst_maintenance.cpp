// Database maintenance: every index rebuilt (with the optional tables skipped silently), the files
// compacted in place and left sound, the command line's figures.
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
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name"));
    while (q.next())
        names << q.value(0).toString();
    return names;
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
        // Rows written and deleted leave free pages that the compaction gives back.
        QVERIFY(root.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
                                         "INSERT INTO hlasenie(opis,faktura) SELECT printf('%0200d',i),i FROM n")));
        QVERIFY(root.exec(QStringLiteral("DELETE FROM hlasenie")));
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
        QList<int> percents;
        for (int run = 0; run < 2; ++run) {
            ScriptedPrompter prompter;
            const auto result = maintenance::MaintainDatabases(
                root.dm(), prompter, [&percents](const QString &, const QString &, int p) { percents << p; });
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
            QCOMPARE(result.rebuilt, expected);
            QCOMPARE(result.compacted.size(), 3);
            QVERIFY(root.dm().connected());
        }
        QVERIFY(QFileInfo(root.file(QStringLiteral("data.sqlite"))).size() < grown / 4);
        QCOMPARE(percents.first(), 0);
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.begin() + percents.size() / 2));

        const QSqlDatabase dbs[] = {root.dm().db(), root.dm().cis(), root.dm().cs()};
        for (int d = 0; d < 3; ++d) {
            const QStringList present = indexesOf(dbs[d]);
            for (const QString &name : expectedNames[d])
                QVERIFY2(present.contains(name), qPrintable(name));
        }
        for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
            QCOMPARE(SqliteFile(root.file(QLatin1String(name))).integrityCheck(), QStringLiteral("ok"));
            QVERIFY(!QFileInfo::exists(
                root.file(QLatin1String(name)).replace(QStringLiteral(".sqlite"), QStringLiteral("0a0.sqlite"))));
        }
    }

    void compactionFailureIsReportedAndConnectionsReturn()
    {
        TestDataRoot root;
        // A leftover copy that cannot be removed stops the compaction of the working data.
        const QString stale = root.file(QStringLiteral("data0a0.sqlite"));
        QVERIFY(QDir().mkpath(stale + QStringLiteral("/keep")));
        ScriptedPrompter prompter;
        const auto result = maintenance::MaintainDatabases(root.dm(), prompter);
        QVERIFY(!result.ok);
        QCOMPARE(prompter.said.size(), 1);
        QVERIFY(prompter.said.first().startsWith(
            QStringLiteral("error: Chyba pri údržbe databáz\ncompact of data.sqlite failed")));
        QVERIFY(root.dm().connected());
        QCOMPARE(SqliteFile(root.file(QStringLiteral("data.sqlite"))).integrityCheck(), QStringLiteral("ok"));
    }

    void commandLinePrintsCountsAndSizes()
    {
        TestDataRoot root;
        root.dm().closeDatabases();
        const CliRun run = RunCli(root.path(), {QStringLiteral("maintain")});
        QCOMPARE(run.exit, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        const QStringList files{QStringLiteral("data.sqlite"), QStringLiteral("cis.sqlite"),
                                QStringLiteral("cs.sqlite")};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(lines[i].startsWith(QStringLiteral("index=")) &&
                         lines[i].endsWith(QStringLiteral("\tdatabase=") + files[i]),
                     qPrintable(lines[i]));
            QVERIFY(lines[i].section(QLatin1Char('\t'), 0, 0).mid(6).toInt() > 0);
            QVERIFY2(QRegularExpression(QStringLiteral("^compacted=%1\tbefore=\\d+\tafter=%2$")
                                            .arg(QRegularExpression::escape(files[i]))
                                            .arg(QFileInfo(root.file(files[i])).size()))
                         .match(lines[3 + i])
                         .hasMatch(),
                     qPrintable(lines[3 + i]));
        }
    }
};

QTEST_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
