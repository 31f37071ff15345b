/*
 * Sets up test data roots and drives kolvex-cli and jobs for tests. TestDataRoot copies the
 * shipped databases into a temporary folder and connects a Tdm. When TestServer() names a
 * PostgreSQL server, it also creates a database of its own there, migrates the working data into
 * it, reconnects, and writes the address into kolvexana.ini, which CliEnvironment hands to each
 * kolvex-cli that RunCli starts. exec, refuseWrites and allowWrites work on whichever backend is
 * connected and pick SQLite or PostgreSQL syntax to match. The job helpers wrap RunToEnd with a
 * one-minute limit and record progress reports.
 */
#include "testsupport.h"
#include "test_server.h"

#include "app/ini_file.h"
#include "app/sqlvalue.h"
#include "app/working_database.h"
#include "maintenance/server_migration.h"

#include <QAtomicInt>
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// The databases this test program made on the test server, dropped when it ends.
void dropAtExit(const QString &name)
{
    // The list lives until the program ends. The post routine is registered only when the first
    // name arrives, so it runs once and drops every name collected.
    static QStringList names;
    if (names.isEmpty()) {
        qAddPostRoutine([] {
            for (const QString &n : std::as_const(names))
                RunOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(n));
        });
    }
    names << name;
}

} // namespace

TestDataRoot::TestDataRoot()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    for (const char *name : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
        const QString n = QLatin1String(name);
        QFile::copy(shippedFile(n), file(n));
        // Owner read and write lets the tests change the working copies, whatever permissions the
        // copy kept from the shipped files.
        QFile(file(n)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    m_dm = std::make_unique<Tdm>();
    m_dm->setDataPath(path());
    m_dm->setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
    if (auto error = m_dm->connectDatabases())
        qWarning("cannot open the test data root: %s", qPrintable(*error));
    // Without a configured server the root stays on the SQLite copies.
    if (TestServer().isEmpty())
        return;
    // The working data moves to a new database of its own on the server.
    static QAtomicInt counter;
    // Process id plus a per-process atomic counter: the third root of process 4321 gives
    // kvxt_4321_2. Parallel test programs and several roots in one program therefore never share a
    // name.
    const QString name =
        QStringLiteral("kvxt_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    if (!RunOnTestServer(QStringLiteral("CREATE DATABASE ") + name))
        qFatal("cannot create the database %s on the test server", qPrintable(name));
    // Registered right after creation, so the database is dropped even if the copy below fails
    // fatally.
    dropAtExit(name);
    QString error;
    // The server address from the environment, with its database name replaced by the new one.
    const QString address = ServerDatabase::parse(TestServer(), &error)->withName(name).address();
    const Outcome<MigrationSummary> copied = MigrateToServer(*m_dm, address);
    if (!copied)
        qFatal("cannot copy the working data to %s: %s", qPrintable(address), qPrintable(copied.firstError()));
    // The module is closed and given the server address before reconnecting, so that from here on
    // db() reaches the server copy.
    m_dm->closeDatabases();
    m_dm->setWorkingDatabase(address);
    if (auto problem = m_dm->connectDatabases())
        qFatal("%s", qPrintable(*problem));
    // Lets kolvex-cli processes started on this root open the same server database.
    IniFile(path() + QStringLiteral("kolvexana.ini"))
        .write(QStringLiteral("DATA"), QStringLiteral("DATABASE"), address);
}

QString TestServer()
{
    // Any other engine value, or none, yields an empty string, which callers treat as "no server".
    if (qEnvironmentVariable("KOLVEX_TEST_ENGINE") != QLatin1String("postgresql"))
        return {};
    return qEnvironmentVariable("KOLVEX_TEST_PG");
}

bool RunOnTestServer(const QString &sql)
{
    QString error;
    const auto admin = ServerDatabase::parse(TestServer(), &error);
    if (!admin) {
        qWarning("KOLVEX_TEST_PG: %s", qPrintable(error));
        return false;
    }
    // A fixed connection name that each call adds and removes, so calls must not overlap.
    const QString connection = QStringLiteral("kvxtest_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        if (auto problem = admin->open(db)) {
            qWarning("%s", qPrintable(*problem));
        } else {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        }
    }
    // Done after the block, once the QSqlDatabase handle no longer exists.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QString TestDataRoot::shippedFile(const QString &name)
{
    // KOLVEX_SHIPPED_DIR is a string literal that the preprocessor joins with "/".
    return QStringLiteral(KOLVEX_SHIPPED_DIR "/") + name;
}

bool TestDataRoot::exec(const QString &sql)
{
    QSqlQuery q(m_dm->db());
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    try {
        // This runs only on the server and after every successful statement. A SqlError it throws
        // becomes false with a warning.
        if (m_dm->workingDataOnServer())
            MoveGeneratedKeysPastStored(m_dm->db()); // rows given their keys by the test
    } catch (const SqlError &e) {
        qWarning("%s", qPrintable(e.text()));
        return false;
    }
    return true;
}

bool TestDataRoot::refuseWrites(const QString &name, const QString &event, const QString &table, const QString &when,
                                const QString &message)
{
    // SQLite form: one trigger that aborts with the message. An empty `when` drops the WHEN
    // clause, so every row is refused.
    if (!m_dm->workingDataOnServer())
        return exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                        .arg(name, event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
    // PostgreSQL needs a trigger function and a trigger, both called `name`. An empty `when`
    // becomes TRUE. Rows that pass return OLD for DELETE and NEW otherwise, so they go ahead
    // unchanged. The trigger is created only if the function was.
    return exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF %2 THEN "
                               "RAISE EXCEPTION '%3'; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; "
                               "END $$")
                    .arg(name, when.isEmpty() ? QStringLiteral("TRUE") : when, message)) &&
           exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                    .arg(name, event, table));
}

bool TestDataRoot::allowWrites(const QString &name, const QString &table)
{
    if (!m_dm->workingDataOnServer())
        return exec(QStringLiteral("DROP TRIGGER ") + name);
    // The trigger goes first because it depends on the function.
    return exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)) &&
           exec(QStringLiteral("DROP FUNCTION %1()").arg(name));
}

QProcessEnvironment CliEnvironment(const QString &root, const QString &password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLVEX_PASSWORD"), password);
    // A KOLVEX_INI already set in the test's environment wins. The root's ini is added only when
    // the file exists, which TestDataRoot writes only for a server root.
    if (const QString ini = QDir(root).filePath(QStringLiteral("kolvexana.ini"));
        !env.contains(QStringLiteral("KOLVEX_INI")) && QFile::exists(ini))
        env.insert(QStringLiteral("KOLVEX_INI"), ini);
    return env;
}

CliRun RunCli(const QString &root, const QStringList &args, const QString &password, const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(CliEnvironment(root, password));
    // --data-root always comes before the caller's arguments.
    p.start(QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli"), QStringList{QStringLiteral("--data-root"), root} + args);
    p.write(input);
    // Closing stdin after the input lets a CLI that reads it see end of input instead of waiting.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString CliAddAssignedUnit(const QString &root, const QString &unit, const QStringList &unitOptions,
                           const QString &validFrom)
{
    // "SK2020123456/X" splits into dic SK2020123456 and oj X. Without a slash, section 1 is empty
    // and no --oj is passed.
    const QString dic = unit.section(QLatin1Char('/'), 0, 0);
    const QString oj = unit.section(QLatin1Char('/'), 1);
    QStringList add{QStringLiteral("unit"), QStringLiteral("add"), QStringLiteral("--dic"), dic};
    if (!oj.isEmpty())
        add << QStringLiteral("--oj") << oj;
    const std::pair<const char *, const char *> address[] = {
        {"--name", "Alfa"}, {"--street", "Hlavná 1"}, {"--city", "Nitra"}, {"--postcode", "94901"}};
    // A default is added only when the caller's options do not already name that option.
    for (const auto &[option, value] : address)
        if (!unitOptions.contains(QLatin1String(option)))
            add << QLatin1String(option) << QString::fromUtf8(value);
    add << unitOptions << QStringLiteral("--valid-from") << validFrom << QStringLiteral("--yes");
    const QStringList assign{QStringLiteral("assign"),
                             QStringLiteral("--user"),
                             QStringLiteral("kolvexana"),
                             QStringLiteral("--unit"),
                             unit,
                             QStringLiteral("--valid-from"),
                             validFrom};
    // add runs before assign, each as user kolvexana. The first command with a nonzero exit stops
    // the loop and is returned with its standard error.
    for (const QStringList &command : {add, assign}) {
        const CliRun run = RunCli(root, QStringList{QStringLiteral("--user"), QStringLiteral("kolvexana")} + command,
                                  QStringLiteral("kolvexana"));
        if (run.exit != 0)
            return command.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.err;
    }
    return {};
}

JobResult AwaitJob(Job &job, const std::function<void()> &begin)
{
    return RunToEnd(job, begin, 60000);
}

std::function<JobResult(Job &)> FollowJobs(JobReports &r, int stopJob, int stopAt)
{
    return [&r, stopJob, stopAt](Job &job) {
        // number is this job's zero-based index and stopJob is one-based, so stops compares number
        // + 1.
        const qsizetype number = r.titles.size();
        r.titles << job.title;
        r.done.append(QList<qint64>());
        r.texts.append(QStringList());
        const bool stops = number + 1 == stopJob;
        QObject::connect(&job, &Job::progress, &job,
                         [&r, &job, number, stops, stopAt](qint64 done, qint64 total, const QString &text) {
                             r.done[number] << done;
                             r.texts[number] << text;
                             r.totals << total;
                             // The job is cancelled when its stopAt-th report arrives; stopAt 0
                             // never matches here, since the list already holds one report.
                             if (stops && r.done[number].size() == stopAt)
                                 job.cancel();
                         });
        return AwaitJob(job, [&job, stops, stopAt] {
            job.start();
            // stopAt 0 cancels right after start, before any report.
            if (stops && stopAt == 0)
                job.cancel();
        });
    };
}

DatabaseJobRun RunDatabaseJob(Tdm &dm, const DatabaseJob::Work &work, int stopStep)
{
    DatabaseJobRun run;
    // self is filled in after construction because the work lambda needs the job. The lambda runs
    // only once AwaitJob starts the job.
    DatabaseJob *self = nullptr;
    DatabaseJob job(dm, [&](Tdm &worker, const JobControl &control) {
        const JobControl stopping(control.cancelFlag(), [&](qint64 done, qint64 total, const QString &text) {
            // Reports with done 0 are not counted as steps. With stopStep 2, the second report
            // with done > 0 cancels. With stopStep 0 it never matches, because steps reaches 1
            // before the first comparison.
            if (done > 0 && ++run.steps == stopStep)
                self->cancel();
            control.progress(done, total, text);
        });
        return work(worker, stopping);
    });
    self = &job;
    // Counts each progress signal the job emits to its owner.
    QObject::connect(&job, &Job::progress, &job, [&run] { ++run.reported; });
    run.result = AwaitJob(job);
    return run;
}
