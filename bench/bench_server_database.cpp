// The working data on PostgreSQL beside the same work on SQLite, in the same run:
// - `kolvex-cli generate` of one declaration of 10,000 items (5 items a group): median wall time of three runs
//   on each engine and their ratio;
// - four `kolvex-cli add-items` processes adding 500 items each to the same declaration at once: wall time,
//   items stored, duplicate item numbers and failed processes.
// The server: KOLVEX_BENCH_PG (else KOLVEX_TEST_PG), postgresql://USER@HOST:PORT/DB of a user who may create
// databases (scripts/with-test-postgres starts a throwaway one). Optional argument: the item count.
#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/working_database.h"
#include "bench_support.h"
#include "maintenance/server_migration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <memory>

namespace {

// The unit and the user match the rows that prepareCommandLineRoot creates.
const QString kUnit = QStringLiteral("SK2020123456");
const QString kUser = QStringLiteral("kolvexana");
const QString kCli = QStringLiteral(KOLVEX_BIN_DIR "/kolvex-cli");

// A server database of its own, dropped at the end.
class ServerCopy
{
public:
    // Any leftover database of the same name is dropped before the create, so a crashed earlier
    // run cannot make CREATE fail; failures are only printed, never thrown.
    ServerCopy(const ServerDatabase &admin, const QString &name) : m_admin(admin), m_name(name)
    {
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        run(QStringLiteral("CREATE DATABASE ") + m_name);
    }
    ~ServerCopy() { run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)); }
    // The address is the admin server address with only the database name swapped.
    QString address() const { return m_admin.withName(m_name).address(); }

private:
    // The connection and query live in an inner block so that no handle to the "bench_admin"
    // connection is still alive when removeDatabase runs, as Qt requires. Each statement gets a
    // new connection.
    void run(const QString &sql) const
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
            if (auto error = m_admin.open(db))
                std::fprintf(stderr, "%s\n", qPrintable(*error));
            QSqlQuery q(db);
            if (!q.exec(sql))
                std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    }
    ServerDatabase m_admin;
    QString m_name;
};

struct Run
{
    // exit stays -1 unless finish fills it from the process.
    double ms = 0;
    int exit = -1;
    QString err;
};

// kolvex-cli as the initial user on a data root (its kolvexana.ini names the working data), to its end.
std::unique_ptr<QProcess> start(const QString &root, const QStringList &args, const QByteArray &input = {})
{
    // The password and the settings-file path go to the child only; the environment of the
    // benchmark itself is left unchanged.
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLVEX_PASSWORD"), kUser);
    env.insert(QStringLiteral("KOLVEX_INI"), root + QStringLiteral("/kolvexana.ini"));
    p->setProcessEnvironment(env);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(kCli, QStringList{QStringLiteral("--data-root"), root, QStringLiteral("--user"), kUser} + args);
    // Closing the write channel after writing the input lets the child read to end of input
    // instead of waiting for more lines. The function returns at once, so several processes can
    // run side by side.
    p->write(input);
    p->closeWriteChannel();
    return p;
}

Run finish(QProcess &p, const QElapsedTimer &t)
{
    // Waits with no time limit. The elapsed time comes from the caller's timer, so for the
    // concurrent writers each figure runs from their common start.
    p.waitForFinished(-1);
    return {double(t.nsecsElapsed()) / 1e6, p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A copy of the prepared data root in work/; with a server, its working data copied into a new database.
std::unique_ptr<ServerCopy> refresh(const QTemporaryDir &from, const QTemporaryDir &to, const ServerDatabase *server,
                                    const QString &name)
{
    // The three database files are replaced by fresh copies each time, so each timed run starts
    // from the same prepared state.
    QDir(to.path()).mkpath(QStringLiteral("data"));
    for (const char *file : {"data.sqlite", "cis.sqlite", "cs.sqlite"}) {
        const QString target = to.path() + QStringLiteral("/data/") + QLatin1String(file);
        QFile::remove(target);
        QFile::copy(from.path() + QStringLiteral("/data/") + QLatin1String(file), target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString ini = to.path() + QStringLiteral("/kolvexana.ini");
    // The settings file is removed so that only a server run writes one, naming the new database;
    // a run without a server leaves none.
    QFile::remove(ini);
    if (!server)
        return nullptr;
    // The returned ServerCopy owns the server database; once the caller drops it, the database is
    // dropped.
    auto copy = std::make_unique<ServerCopy>(*server, name);
    Tdm dm;
    dm.setDataPath(to.path());
    if (auto error = dm.connectDatabases())
        std::fprintf(stderr, "%s\n", qPrintable(*error));
    // MigrateToServer copies the working data from the freshly copied SQLite files into the new
    // database; errors are printed, not fatal.
    const Outcome<MigrationSummary> copied = MigrateToServer(dm, copy->address());
    if (!copied)
        std::fprintf(stderr, "%s\n", qPrintable(copied.firstError()));
    IniFile(ini).write(QStringLiteral("DATA"), QStringLiteral("DATABASE"), copy->address());
    return copy;
}

// Items stored in declaration 1 of May 2025 and how many item numbers occur more than once.
std::pair<int, int> countItems(const QString &root)
{
    // The working database is read from the data root's settings file, so the count uses the same
    // engine the writers used.
    Tdm dm;
    dm.setDataPath(root);
    dm.setWorkingDatabase(
        IniFile(root + QStringLiteral("/kolvexana.ini")).read(QStringLiteral("DATA"), QStringLiteral("DATABASE")));
    if (auto error = dm.connectDatabases())
        std::fprintf(stderr, "%s\n", qPrintable(*error));
    QSqlQuery q(dm.db());
    // The duplicate figure is the row count minus the distinct item numbers: 2,001 rows with 1,995
    // distinct numbers give 6. Year 2025, month 5 and number 1 match dispatchArgs and the --number
    // option.
    q.exec(
        QStringLiteral("SELECT COUNT(*), COUNT(*)-COUNT(DISTINCT polozka) FROM hlasenie WHERE nrok=2025 AND nmesiac=5 "
                       "AND por_cislo=1"));
    return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{0, 0};
}

// Each line holds tab-separated key=value fields, one item per line. Writer 2's eighth item (i =
// 7) gets suma=107 and faktura=W2-7, so invoice numbers never repeat across writers.
QByteArray itemLines(int count, int writer)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        lines += QStringLiteral("kod=84713000\tsuma=%1\tsturc=DE\thmotnost=4\tmnozstvo=2\tdoprava=3\tstpov=CN\t"
                                "obchod1=1\tobchod2=1\tdodpodm=EXW\tpartnerid=ATU13585627\tfaktura=W%2-%3\n")
                     .arg(100 + i)
                     .arg(writer)
                     .arg(i)
                     .toUtf8();
    }
    return lines;
}

QStringList dispatchArgs(const QString &command)
{
    // Flow O and period 2025-05 name the declaration that countItems later counts.
    return {command,
            QStringLiteral("--unit"),
            kUnit,
            QStringLiteral("--flow"),
            QStringLiteral("O"),
            QStringLiteral("--period"),
            QStringLiteral("2025-05")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The default is 10,000 items; argv[1] overrides it.
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QString address = qEnvironmentVariable("KOLVEX_BENCH_PG");
    if (address.isEmpty())
        address = qEnvironmentVariable("KOLVEX_TEST_PG");
    QString error;
    const auto server = ServerDatabase::parse(address, &error);
    if (!server) {
        std::fprintf(stderr, "KOLVEX_BENCH_PG or KOLVEX_TEST_PG must name a PostgreSQL server: %s\n",
                     qPrintable(error));
        return 1;
    }
    // The process id goes into the database names, so two benchmarks on one server do not drop
    // each other's databases.
    const QString prefix = QStringLiteral("kvxb_%1").arg(QCoreApplication::applicationPid());

    // generate on both engines.
    {
        QTemporaryDir prepared, work;
        // Groups are a fifth of the items, and at least 1: 10,000 items give 2,000 groups of 5.
        if (!prepareCommandLineRoot(prepared, items, std::max(1, items / 5))) {
            std::fprintf(stderr, "cannot prepare a data root of %d items\n", items);
            return 1;
        }
        const QString out = work.path() + QStringLiteral("/message.xml");
        QList<double> sqlite, postgres;
        // Within each round SQLite runs before PostgreSQL, and each generate starts from a fresh
        // copy of the prepared root. The server copy returned by refresh lives until the end of
        // its pass, when its database is dropped.
        for (int r = 0; r < 3; ++r) {
            for (const bool onServer : {false, true}) {
                const auto copy = refresh(prepared, work, onServer ? &*server : nullptr, prefix + QStringLiteral("_g"));
                QElapsedTimer t;
                t.start();
                const Run g = finish(*start(work.path(), {QStringLiteral("generate"), QStringLiteral("--unit"), kUnit,
                                                          QStringLiteral("--out"), out}),
                                     t);
                if (g.exit != 0) {
                    std::fprintf(stderr, "generate failed (%d): %s\n", g.exit, qPrintable(g.err));
                    return 1;
                }
                (onServer ? postgres : sqlite).append(g.ms);
            }
        }
        std::printf("generate %d items: SQLite %.0f ms, PostgreSQL %.0f ms, ratio %.2f (median of 3)\n", items,
                    median(sqlite), median(postgres), median(postgres) / std::max(median(sqlite), 1.0));
        // Flushing prints the generate line before the slower concurrent part, so it shows even if
        // that part fails.
        std::fflush(stdout);
    }

    // Four writers into one declaration at once.
    for (const bool onServer : {false, true}) {
        QTemporaryDir prepared, work;
        // The root is prepared with no items, so the single add-items run below creates the
        // declaration before the writers start.
        if (!prepareCommandLineRoot(prepared, 0, 0))
            return 1;
        const auto copy = refresh(prepared, work, onServer ? &*server : nullptr, prefix + QStringLiteral("_w"));
        QElapsedTimer t;
        if (const Run first =
                finish(*start(work.path(), dispatchArgs(QStringLiteral("add-items")), itemLines(1, 0)), t);
            first.exit != 0) {
            std::fprintf(stderr, "cannot open the declaration: %s\n", qPrintable(first.err));
            return 1;
        }
        const int writers = 4, each = 500;
        // The timer starts before the four processes are spawned, so the measured time includes
        // their start-up.
        t.start();
        std::vector<std::unique_ptr<QProcess>> running;
        // All four writers are started before any is waited for, so they write into declaration
        // number 1 at the same time.
        for (int w = 1; w <= writers; ++w)
            running.push_back(start(work.path(),
                                    dispatchArgs(QStringLiteral("add-items")) +
                                        QStringList{QStringLiteral("--number"), QStringLiteral("1")},
                                    itemLines(each, w)));
        int failed = 0;
        for (auto &p : running) {
            const Run r = finish(*p, t);
            if (r.exit != 0) {
                ++failed;
                std::fprintf(stderr, "a writer failed (%d): %s\n", r.exit, qPrintable(r.err));
            }
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // The count is taken only after every writer has ended.
        const auto [stored, duplicates] = countItems(work.path());
        std::printf("%s: %d writers x %d items at once: %.0f ms, %d of %d items stored, %d duplicate numbers, "
                    "%d writers failed\n",
                    onServer ? "PostgreSQL" : "SQLite", writers, each, ms, stored - 1, writers * each, duplicates,
                    failed);
        std::fflush(stdout);
    }
    return 0;
}
