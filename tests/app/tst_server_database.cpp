// The working data on a database server: the address in kolvexana.ini, clear refusals, the structure made by
// upgrade, the copy of data.sqlite (db-migrate) and two data roots working on the same server database.
#include "../declarations/decl_fixture.h"
#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/sql_dialect.h"
#include "app/working_database.h"
#include "declarations/declaration_editor.h"
#include "maintenance/backup.h"
#include "maintenance/server_migration.h"
#include "test_server.h"
#include "testsupport.h"
#include "users/login.h"
#include "users/unit_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <memory>

namespace {

const QString password = QStringLiteral("kolvexana");

QStringList asUser(const QStringList &args)
{
    return QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana")} + args;
}

// An empty database of its own on the test server, dropped at the end.
class EmptyServerDatabase
{
public:
    EmptyServerDatabase()
    {
        static int counter = 0;
        m_name = QStringLiteral("kvxe_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
        RunOnTestServer(QStringLiteral("CREATE DATABASE ") + m_name);
    }
    ~EmptyServerDatabase() { RunOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)); }
    QString address() const
    {
        QString error;
        return ServerDatabase::parse(TestServer(), &error)->withName(m_name).address();
    }

private:
    QString m_name;
};

// A second workstation: a data root of its own (code lists and tariff copied) whose kolvexana.ini names the
// given server database.
class Workstation
{
public:
    explicit Workstation(const QString &address)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"})
            QFile::copy(TestDataRoot::shippedFile(QLatin1String(name)),
                        m_dir.filePath(QStringLiteral("data/") + QLatin1String(name)));
        IniFile(m_dir.filePath(QStringLiteral("kolvexana.ini")))
            .write(QStringLiteral("DATA"), QStringLiteral("DATABASE"), address);
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};

int addedNumber(const CliRun &run)
{
    static const QRegularExpression number(QStringLiteral("^number=(\\d+)\titem=(\\d+)\n$"));
    const auto m = number.match(run.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestServerDatabase : public QObject
{
    Q_OBJECT

private slots:
    void addressIsChecked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // the address as kept, or a part of the refusal
        QTest::newRow("plain") << "postgresql://jana@db.firma.sk:5433/intrastat"
                               << "postgresql://jana@db.firma.sk:5433/intrastat";
        QTest::newRow("default port") << "postgresql://jana@db/kolvex"
                                      << "postgresql://jana@db:5432/kolvex";
        QTest::newRow("ssl") << "postgresql://jana@db:5432/kolvex?sslmode=verify-full"
                             << "postgresql://jana@db:5432/kolvex?sslmode=verify-full";
        QTest::newRow("password") << "postgresql://jana:tajne@db/kolvex"
                                  << "heslo nepatrí do adresy";
        QTest::newRow("other engine") << "mysql://jana@db/kolvex"
                                      << "očakáva sa postgresql://";
        QTest::newRow("no user") << "postgresql://db/kolvex"
                                 << "očakáva sa postgresql://";
        QTest::newRow("no database") << "postgresql://jana@db:5432/"
                                     << "očakáva sa postgresql://";
        QTest::newRow("odd name") << "postgresql://jana@db/kol'vex"
                                  << "smú obsahovať len";
        QTest::newRow("unknown parameter") << "postgresql://jana@db/kolvex?host=elsewhere"
                                           << "neznámy parameter";
        QTest::newRow("unknown ssl mode") << "postgresql://jana@db/kolvex?sslmode=maybe"
                                          << "neznámy parameter";
    }
    void addressIsChecked()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QString error;
        const auto parsed = ServerDatabase::parse(address, &error);
        if (expected.startsWith(QLatin1String("postgresql://"))) {
            QVERIFY2(parsed, qPrintable(error));
            QCOMPARE(parsed->address(), expected);
        } else {
            QVERIFY(!parsed);
            QVERIFY2(error.contains(expected), qPrintable(error));
            QVERIFY2(!error.contains(QLatin1String("tajne")), qPrintable(error));
        }
    }

    // A server nobody answers on, or a malformed address, is refused with the reason; the command line
    // says it and the password given in the environment appears nowhere.
    void unreachableServerIsReported()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        Workstation station(QStringLiteral("postgresql://jana@127.0.0.1:%1/kolvex").arg(port));
        qputenv("KOLVEX_DB_PASSWORD", "Velmi-tajne-123");
        const CliRun run = RunCli(station.path(), asUser({QStringLiteral("whoami")}), password);
        qunsetenv("KOLVEX_DB_PASSWORD");
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Databázový server postgresql://jana@127.0.0.1:%1/kolvex nie je "
                                                 "dostupný")
                                      .arg(port)),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains(QLatin1String("Velmi-tajne")));

        Tdm dm;
        dm.setDataPath(station.path());
        dm.setWorkingDatabase(QStringLiteral("postgresql://jana:tajne@127.0.0.1/kolvex"));
        const auto error = dm.connectDatabases();
        QVERIFY(error);
        QVERIFY2(error->contains(QStringLiteral("heslo nepatrí do adresy")), qPrintable(*error));
    }

    // upgrade makes the structure in an empty server database; a second run finds it up to date.
    void upgradeCreatesTheStructure()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        EmptyServerDatabase empty;
        Workstation station(empty.address());
        const CliRun first = RunCli(station.path(), {QStringLiteral("upgrade")});
        QCOMPARE(first.err, QString());
        QCOMPARE(first.exit, 0);
        QVERIFY2(first.out.contains(QStringLiteral("CREATE TABLE hlasenie")), qPrintable(first.out));
        QVERIFY(first.out.contains(QStringLiteral("GENERATED BY DEFAULT AS IDENTITY")));
        const CliRun second = RunCli(station.path(), {QStringLiteral("upgrade")});
        QCOMPARE(second.out, QStringLiteral("up to date\n"));
        // The initial user logs in on the new structure.
        QCOMPARE(RunCli(station.path(), asUser({QStringLiteral("whoami")}), password).exit, 0);
    }

    // db-migrate copies a data root's data.sqlite with its declarations; a target that holds tables is refused.
    void migrationCopiesTheWorkingData()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        QTemporaryDir dir;
        QVERIFY(RunCli(QString(), {QStringLiteral("init"), dir.path()}).exit == 0);
        const QString root = dir.path() + QLatin1Char('/');
        QCOMPARE(RunCli(root,
                        asUser({QStringLiteral("unit"), QStringLiteral("add"), QStringLiteral("--dic"),
                                QStringLiteral("SK2020123456"), QStringLiteral("--name"), QStringLiteral("Alfa"),
                                QStringLiteral("--street"), QStringLiteral("Dlhá 2"), QStringLiteral("--city"),
                                QStringLiteral("Nitra"), QStringLiteral("--postcode"), QStringLiteral("94901"),
                                QStringLiteral("--yes")}),
                        password)
                     .exit,
                 0);
        QCOMPARE(RunCli(root,
                        asUser({QStringLiteral("assign"), QStringLiteral("--user"), QStringLiteral("kolvexana"),
                                QStringLiteral("--unit"), QStringLiteral("SK2020123456")}),
                        password)
                     .exit,
                 0);
        QCOMPARE(
            RunCli(root, asUser(DispatchItemArgs(QStringLiteral("2026-11"), QStringLiteral("ATU13585627"))), password)
                .exit,
            0);
        const CliRun before = RunCli(
            root, asUser({QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK2020123456")}),
            password);
        QVERIFY(before.out.contains(QStringLiteral("items=1")));

        EmptyServerDatabase target;
        const CliRun copied = RunCli(root, {QStringLiteral("db-migrate"), QStringLiteral("--to"), target.address()});
        QCOMPARE(copied.err, QString());
        QCOMPARE(copied.exit, 0);
        QVERIFY2(copied.out.startsWith(QStringLiteral("tables=")), qPrintable(copied.out));

        const CliRun again = RunCli(root, {QStringLiteral("db-migrate"), QStringLiteral("--to"), target.address()});
        QCOMPARE(again.exit, 1);
        QVERIFY2(again.err.contains(QStringLiteral("nie je prázdna")), qPrintable(again.err));

        Workstation station(target.address());
        const CliRun after =
            RunCli(station.path(),
                   asUser({QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK2020123456")}),
                   password);
        QCOMPARE(after.out, before.out);
        // New rows continue after the copied keys.
        QCOMPARE(RunCli(station.path(),
                        asUser(DispatchItemArgs(QStringLiteral("2026-11"), QStringLiteral("ATU13585627"))), password)
                     .exit,
                 0);
    }

    // A backup holds the server's dump (data.pgdump) beside the code lists and the tariff; restoring it brings
    // the working data back in one transaction; an archive of a data.sqlite is refused on a server root.
    void backupAndRestoreOnTheServer()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        TestDataRoot root;
        const QString unit = QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,platnostod) VALUES('%1',' ','%1',"
                                            "'2004-01-01')");
        QVERIFY(root.exec(unit.arg(QStringLiteral("SK2020123456"))));
        const QString archive = root.path() + QStringLiteral("zaloha.zip");
        ScriptedPrompter prompter;
        const auto awaitEach = [](Job &job) { return AwaitJob(job); };
        const backup::BackupResult made = backup::BackupCommand(root.dm(), prompter, archive, awaitEach);
        QVERIFY2(!made.error, qPrintable(made.error.value_or(QString())));
        QCOMPARE(made.entries, 3);
        QTemporaryDir staging;
        const auto asDump = backup::ExtractAndCheck(archive, staging.path() + QLatin1Char('/'), true);
        QVERIFY2(!asDump, qPrintable(asDump.value_or(QString())));
        const auto asFile = backup::ExtractAndCheck(archive, staging.path() + QLatin1Char('/'), false);
        QVERIFY(asFile && asFile->contains(QStringLiteral("iného druhu (data.pgdump namiesto data.sqlite)")));

        QVERIFY(root.exec(unit.arg(QStringLiteral("SK2020999999"))));
        const backup::RestoreResult restored = backup::RestoreCommand(root.dm(), prompter, archive, awaitEach);
        QCOMPARE(restored.message, QStringLiteral("Obnova zo zálohy prebehla úspešne"));
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT dic FROM subjekt")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("SK2020123456"));
        QVERIFY(!q.next());

        // The data root's own data.sqlite, backed up as a file, does not fit the server.
        Tdm local;
        local.setDataPath(root.path());
        QVERIFY(!local.connectDatabases());
        const QString fileArchive = root.path() + QStringLiteral("soubor.zip");
        QVERIFY(!backup::MakeBackup(local, fileArchive).error);
        const backup::RestoreResult refused = backup::RestoreCommand(root.dm(), prompter, fileArchive, awaitEach);
        QCOMPARE(refused.status, backup::RestoreStatus::Refused);
        QVERIFY2(refused.message.contains(QStringLiteral("iného druhu (data.sqlite namiesto data.pgdump)")),
                 qPrintable(refused.message));
    }

    // Two workstations (two data roots, one server database) add to the same unit and month at once: each
    // sees the other's declarations and no number is given twice.
    void twoWorkstationsShareTheData()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        TestDataRoot first;
        QVERIFY(first.exec(QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,zjedno,zjednp,platnostod) VALUES "
                                          "('SK2020123456',' ','Alfa',0,1,'2004-01-01')")));
        QCOMPARE(RunCli(first.path(), asUser({QStringLiteral("whoami")}), password).exit, 0);
        QVERIFY(first.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) "
                                          "SELECT u.iduzivatel,s.idsubjekt,'2004-01-01' FROM uzivatel u, subjekt s")));
        Workstation second(first.dm().workingDatabase());
        QList<int> numbers;
        for (int round = 0; round < 3; ++round) {
            QList<std::shared_ptr<QProcess>> running;
            for (const QString &root : {first.path(), second.path()}) {
                auto p = std::make_shared<QProcess>();
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("KOLVEX_PASSWORD"), password);
                env.insert(QStringLiteral("KOLVEX_INI"), root + QStringLiteral("kolvexana.ini"));
                p->setProcessEnvironment(env);
                p->start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"),
                         QStringList{QStringLiteral("--data-root"), root} +
                             asUser(DispatchItemArgs(QStringLiteral("2026-10"), QStringLiteral("ATU13585627"))));
                running << p;
            }
            for (const auto &p : running) {
                QVERIFY(p->waitForFinished(60000));
                const CliRun run{p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
                                 QString::fromUtf8(p->readAllStandardError())};
                QCOMPARE(run.err, QString());
                numbers << addedNumber(run);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6}));
        const QStringList args =
            asUser({QStringLiteral("declarations"), QStringLiteral("--unit"), QStringLiteral("SK2020123456")});
        const CliRun seenFirst = RunCli(first.path(), args, password);
        QCOMPARE(seenFirst.out.count(QStringLiteral("period=2026-10")), 6);
        QCOMPARE(RunCli(second.path(), args, password).out, seenFirst.out);
    }

    // A unit one workstation has open is deleted on another: saving it asks, and on Yes writes it anew.
    void unitDeletedOnAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("written anew") << true;
        QTest::newRow("left deleted") << false;
    }
    void unitDeletedOnAnotherWorkstation()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        QFETCH(bool, answer);
        TestDataRoot root;
        Tdm other;
        QVERIFY(!other.connectLike(root.dm()));
        QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,zjedno,zjednp,platnostod) VALUES "
                                         "('SK2020123456',' ','Alfa',0,0,'2004-01-01')")));
        QSqlQuery q(other.db());
        QVERIFY(q.exec(QStringLiteral("SELECT idsubjekt FROM subjekt")) && q.next());
        std::optional<UnitRecord> opened = LoadUnit(root.dm().db(), q.value(0).toInt());
        QVERIFY(opened);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM subjekt")));

        opened->nazov = QStringLiteral("Alfa nová");
        ScriptedPrompter prompter;
        prompter.answers = {answer};
        QCOMPARE(SaveUnit(root.dm(), prompter, *opened, true, opened->dic, opened->oj), answer);
        QCOMPARE(prompter.said, QStringList{QStringLiteral("ask: Záznam bol zrušený iným používateľom, uložiť ?")});
        QVERIFY(q.exec(QStringLiteral("SELECT nazov FROM subjekt")));
        QCOMPARE(q.next(), answer);
        if (answer)
            QCOMPARE(q.value(0).toString(), QStringLiteral("Alfa nová"));
    }

    // Two clerks open new declarations of the same unit, flow and month: each is shown a number of his own
    // before anything is written; a number let go unsaved is given again.
    void newDeclarationNumbersAreReserved()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        using namespace declfixture;
        TestDataRoot root;
        QVERIFY(installCodeLists(root.dm()));
        QVERIFY(installUnit(root.dm()));
        Tdm other;
        QVERIFY(!other.connectLike(root.dm()));
        setToday(root.dm(), QDate(2026, 3, 20));
        setToday(other, QDate(2026, 3, 20));
        ScriptedPrompter prompter;
        const auto open = [&prompter](Tdm &dm) {
            auto editor = std::make_unique<DeclarationEditor>(dm, prompter, DeclarationEditor::ModeNew);
            const bool ok = editor->assignNumber(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok;
            return ok ? editor->FHl.por_cislo : -1;
        };
        auto first = std::make_unique<DeclarationEditor>(root.dm(), prompter, DeclarationEditor::ModeNew);
        QVERIFY(first->assignNumber(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(first->FHl.por_cislo, 1);
        // The server holds number 1 for the first connection: no other connection (workstation) gets it.
        const QString scope = QStringLiteral("O/SK2020123456/ /2026/2");
        QVERIFY(!SqlDialect::of(other.db()).reserveNumber(other.db(), scope, 1));
        QVERIFY(SqlDialect::of(other.db()).reserveNumber(other.db(), scope, 7));
        SqlDialect::of(other.db()).releaseNumber(other.db(), scope, 7);

        DeclarationEditor second(other, prompter, DeclarationEditor::ModeNew);
        QVERIFY(second.assignNumber(FlowDispatch, QStringLiteral("2026"), QStringLiteral("2"))->ok);
        QCOMPARE(second.FHl.por_cislo, 2);
        first.reset();
        QCOMPARE(open(other), 1);
        QCOMPARE(open(root.dm()), 1);
        QCOMPARE(prompter.said, QStringList());
    }

    // The session of a workstation follows what another one changed in the users and their units.
    void sessionFollowsAnotherWorkstation()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        TestDataRoot root;
        Tdm other;
        QVERIFY(!other.connectLike(root.dm()));
        ScriptedPrompter prompter;
        QCOMPARE(LoginRules(root.dm(), prompter, password).login(QStringLiteral("kolvexana"), password),
                 LoginStatus::Succeeded);
        QCOMPARE(root.dm().ident.nazov, QStringLiteral("žiadna"));
        QSqlQuery q(other.db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,platnostod) VALUES "
                                      "('SK2020123456',' ','Alfa','2004-01-01')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO uzivatelvsubjekt(iduzivatel,idsubjekt,platnostod) "
                                      "SELECT u.iduzivatel,s.idsubjekt,'2004-01-01' FROM uzivatel u, subjekt s")));
        QVERIFY(q.exec(QStringLiteral("UPDATE uzivatel SET celemeno='Jana'")));
        RefreshLogin(root.dm(), prompter, root.dm().ident.iduzivatel);
        QCOMPARE(root.dm().ident.celemeno, QStringLiteral("Jana"));
        QCOMPARE(root.dm().ident.nazov, QStringLiteral("Alfa"));
        QVERIFY(q.exec(QStringLiteral("UPDATE uzivatel SET platnostdo='2026-12-01'")));
        RefreshLogin(root.dm(), prompter, root.dm().ident.iduzivatel);
        QVERIFY(!root.dm().ident.loggedIn());
        QCOMPARE(prompter.said, QStringList());
    }

    // Maintenance on a server: the working database is vacuumed there, the local code lists and tariff
    // compacted; the data root's own data.sqlite is left alone.
    void maintenanceVacuumsTheServerDatabase()
    {
        if (TestServer().isEmpty())
            QSKIP("no test server (KOLVEX_TEST_PG)");
        TestDataRoot root;
        QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(dic,oj,nazov,platnostod) VALUES "
                                         "('SK2020123456',' ','Alfa','2004-01-01')")));
        const QString database = root.dm().db().databaseName();
        const QDateTime fileChanged = QFileInfo(root.file(QStringLiteral("data.sqlite"))).lastModified();
        const CliRun run = RunCli(root.path(), {QStringLiteral("maintain")});
        QCOMPARE(run.exit, 0);
        QVERIFY2(run.out.contains(QStringLiteral("compacted=") + database + QLatin1Char('\t')), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("compacted=cis.sqlite")), qPrintable(run.out));
        QVERIFY2(!run.out.contains(QStringLiteral("data.sqlite")), qPrintable(run.out));
        QCOMPARE(QFileInfo(root.file(QStringLiteral("data.sqlite"))).lastModified(), fileChanged);
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT last_vacuum IS NOT NULL FROM pg_stat_user_tables "
                                      "WHERE relname='subjekt'")));
        QVERIFY(q.next() && q.value(0).toBool());
        QVERIFY(q.exec(QStringLiteral("SELECT nazov FROM subjekt")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Alfa"));
    }
};

QTEST_GUILESS_MAIN(TestServerDatabase)
#include "tst_server_database.moc"
