// Downloads of the rate lists through local HTTPS servers: the transfer's guards, the daily and monthly
// downloads against kolvex-portal's rate folder, and the rates and convert commands.
#include "testsupport.h"

#include "../messages/portal_fixture.h"
#include "app/sqlvalue.h"
#include "net/my_http.h"
#include "rates/rate_download.h"
#include "rates/rate_store.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// Rate folder the portal serves with --rates; its files give the expected rates and row counts.
const QString kData = QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/rates/data");

// A TLS server (or a plain HTTP one) that misbehaves on purpose: it answers every request the same way.
class MisbehavingServer : public QTcpServer
{
public:
    // Silent answers nothing; Trickle sends a head and then a space every 100 ms; Huge announces
    // 100 MB; Endless sends a body with no length; the Redirect modes answer 302; NotModified
    // answers 304.
    enum Mode { Silent, Trickle, Huge, Endless, RedirectAway, RedirectHome, RedirectTo, RedirectLoop, NotModified };

    // Certificate and EC key are read as PEM, and unreadable files leave them empty. Port 0 lets
    // the system pick a free port, which host() reads back.
    MisbehavingServer(const QString &certFile, const QString &keyFile, Mode mode, bool plain = false,
                      const QByteArray &location = {})
        : m_mode(mode), m_plain(plain), m_location(location)
    {
        QFile cert(certFile), key(keyFile);
        if (cert.open(QIODevice::ReadOnly))
            m_cert = QSslCertificate(cert.readAll(), QSsl::Pem);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
        listen(QHostAddress::LocalHost, 0);
    }
    // Always the numeric address, so a Location naming localhost counts as another host.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    // Counts complete request heads over all connections; tests use it to show whether a request
    // reached this server.
    int requests = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Parented to the server, so it is deleted together with the server.
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->readAll();
            // Waits until the blank line ending the head has arrived; only then is the request
            // counted and answered.
            if (!request.contains("\r\n\r\n"))
                return;
            ++requests;
            answer(socket, request);
        });
        // With plain set, the socket stays unencrypted and serves plain HTTP.
        if (!m_plain)
            socket->startServerEncryption();
    }

private:
    void answer(QSslSocket *socket, const QByteArray &request)
    {
        switch (m_mode) {
        case Silent:
            return;
        case Trickle: {
            // There is no Content-Length, so the body never ends. A byte every 100 ms keeps each
            // read within a 1000 ms read timeout, so only the overall limit can stop the transfer.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml");
            // Parented to the socket, so the timer goes away when the socket is deleted.
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            timer->start(100);
            return;
        }
        case Huge:
            // The announced length alone exceeds the limit; only five body bytes follow.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 104857600\r\n\r\n<?xml");
            return;
        case Endless: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n");
            // 40 blocks of 64 KiB make 2621440 bytes, more than the 1048576-byte limit the tests
            // set; then the connection closes.
            const QByteArray block(64 * 1024, 'x');
            for (int i = 0; i < 40; ++i)
                socket->write(block);
            socket->disconnectFromHost();
            return;
        }
        case RedirectAway:
            socket->write(
                "HTTP/1.1 302 Found\r\nLocation: https://localhost:1/elsewhere.xml\r\nContent-Length: 0\r\n\r\n");
            return;
        case RedirectTo:
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_location + "\r\nContent-Length: 0\r\n\r\n");
            return;
        case RedirectLoop:
            // Every request, including each redirected one, gets the same answer, so the redirects
            // never end.
            socket->write("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
            return;
        case NotModified:
            socket->write("HTTP/1.1 304 Not Modified\r\nContent-Length: 0\r\n\r\n");
            return;
        case RedirectHome:
            if (request.startsWith("GET /first")) { // with a body of its own, which is not the answer
                socket->write("HTTP/1.1 302 Found\r\nLocation: /second\r\nContent-Length: 5\r\n\r\nmoved");
                return;
            }
            // Any path but /first, such as /second or /start, gets the four-byte final body;
            // Connection: close and the disconnect end the exchange.
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4\r\nConnection: close\r\n\r\nhome");
            socket->disconnectFromHost();
            return;
        }
    }

    Mode m_mode;
    bool m_plain;
    QByteArray m_location;
    QSslCertificate m_cert;
    QSslKey m_key;
};

// The events of one transfer, in order.
struct Events
{
    // One entry per signal, prefixed by its kind: done:, file: with the size, error: or abort:.
    QStringList seen;
    explicit Events(TMyHTTP &http)
    {
        // The transfer is the connection context, so the connections end when the transfer is
        // destroyed.
        QObject::connect(&http, &TMyHTTP::doneString, &http,
                         [this](const QString &t) { seen << QStringLiteral("done: ") + t; });
        QObject::connect(&http, &TMyHTTP::doneFile, &http,
                         [this](const QString &, qint64 size) { seen << QStringLiteral("file: %1").arg(size); });
        QObject::connect(&http, &TMyHTTP::error, &http, [this](bool abort, const QString &t) {
            // The flag tells an abort by the caller apart from other failures.
            seen << (abort ? QStringLiteral("abort: ") : QStringLiteral("error: ")) + t;
        });
    }
};

void waitIdle(TMyHTTP &http)
{
    // Runs the event loop for up to 30 s until the transfer stops; if it is still running after
    // that, the test fails.
    QTRY_VERIFY_WITH_TIMEOUT(!http.running(), 30000);
}

} // namespace

class TestRateDownload : public QObject
{
    Q_OBJECT
    PortalProcess m_portal;
    // One data root shared by all tests, so the rates stored and the clock set by one test remain
    // for the next.
    TestDataRoot m_root;

    QUrl portalUrl(const QString &path) const { return QUrl(QStringLiteral("https://") + m_portal.host() + path); }

    // Both rate sources point at the portal over HTTPS, trusting its certificate through its CA
    // file.
    RateHosts hosts() const
    {
        RateHosts h;
        h.ecbHost = m_portal.host();
        h.nbsHost = m_portal.host();
        h.nbsHttps = true;
        h.caFile = m_portal.caFile();
        return h;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Started once with its rate folder; every download in these tests uses its host.
        QVERIFY2(m_portal.start({}, &error, {QStringLiteral("--rates"), kData}), qPrintable(error));
    }

    void transferFromTheRateFolder()
    {
        TMyHTTP http;
        http.settings.caFile = m_portal.caFile();
        Events events(http);
        QSignalSpy progress(&http, &TMyHTTP::progress);
        http.GetString(portalUrl(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")));
        // A second request made while the first is running is ignored, so no second event comes.
        http.GetString(portalUrl(QStringLiteral("/KL/AKTKLSL.XML"))); // running: ignored
        waitIdle(http);
        QCOMPARE(events.seen.size(), 1);
        QVERIFY(events.seen.first().startsWith(QStringLiteral("done: <?xml")));
        QVERIFY(events.seen.first().contains(QStringLiteral("currency='USD' rate='1.1252'")));
        // Progress was reported at least once during the string transfer.
        QVERIFY(!progress.isEmpty());

        // to a file, reporting the announced size
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("list.xml"));
        http.GetFile(portalUrl(QStringLiteral("/KL/AKTKLSL.XML")), target);
        waitIdle(http);
        // The reported size equals the size of the served file, which is also the size written to
        // disk.
        QCOMPARE(events.seen.last(),
                 QStringLiteral("file: %1").arg(QFileInfo(kData + QStringLiteral("/KL/AKTKLSL.XML")).size()));
        QCOMPARE(QFileInfo(target).size(), QFileInfo(kData + QStringLiteral("/KL/AKTKLSL.XML")).size());

        // a missing list and paths outside the folder are errors
        http.GetString(portalUrl(QStringLiteral("/_img/Documents/KL/KLSL2005/..%2F..%2FKL050315.XML")));
        waitIdle(http);
        QVERIFY(events.seen.last().startsWith(QStringLiteral("error: ")));
        // Three events in all: one string, one file and one error.
        QCOMPARE(events.seen.size(), 3);
    }

    void waitingStartReturnsAfterTheFinalEvent()
    {
        TMyHTTP http;
        http.settings.caFile = m_portal.caFile();
        // With WaitThread set, GetString returns only after the final event, so no waiting
        // follows.
        http.WaitThread = true;
        Events events(http);
        http.GetString(portalUrl(QStringLiteral("/KL/AKTKLSL.XML")));
        QCOMPARE(events.seen.size(), 1);
        QVERIFY(!http.running());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("expected"); // start of the one error event
        // With no CA file, the server's certificate is not trusted; any error text is accepted.
        QTest::newRow("untrusted certificate") << int(MisbehavingServer::RedirectHome) << false << "error: ";
        QTest::newRow("redirect to another host")
            << int(MisbehavingServer::RedirectAway) << true << "error: Presmerovanie na iný server (localhost)";
        QTest::newRow("announced 100 MB")
            << int(MisbehavingServer::Huge) << true << "error: Odpoveď je väčšia ako povolených 1048576 bajtov";
        QTest::newRow("endless body") << int(MisbehavingServer::Endless) << true
                                      << "error: Odpoveď je väčšia ako povolených 1048576 bajtov";
        QTest::newRow("trickling server")
            << int(MisbehavingServer::Trickle) << true << "error: Prenos trval príliš dlho";
        QTest::newRow("silent server") << int(MisbehavingServer::Silent) << true
                                       << "error: Časový limit čítania odpovede uplynul";
        QTest::newRow("endless redirects")
            << int(MisbehavingServer::RedirectLoop) << true << "error: Príliš veľa presmerovaní (viac ako 10)";
        QTest::newRow("no content") << int(MisbehavingServer::NotModified) << true
                                    << "error: Server neposlal obsah: HTTP 304 Not Modified";
    }
    void refusals()
    {
        QFETCH(int, mode);
        QFETCH(bool, trusted);
        QFETCH(QString, expected);
        // The server uses the portal's certificate and key, so setting the CA file makes it
        // trusted.
        MisbehavingServer server(m_portal.caFile(), m_portal.keyFile(), MisbehavingServer::Mode(mode));
        TMyHTTP http;
        if (trusted)
            http.settings.caFile = m_portal.caFile();
        // A 1 MiB limit and short timeouts. Silent hits the 1000 ms read timeout before the 1500
        // ms overall one; Trickle keeps resetting the read timeout every 100 ms and is stopped at
        // 1500 ms.
        http.settings.maxBytes = 1024 * 1024;
        http.settings.readTimeoutMs = 1000;
        http.settings.connectTimeoutMs = 1000;
        http.settings.overallTimeoutMs = 1500;
        Events events(http);
        http.GetString(QUrl(QStringLiteral("https://") + server.host() + QStringLiteral("/first")));
        waitIdle(http);
        // Each refusal ends in exactly one error event.
        QCOMPARE(events.seen.size(), 1);
        QVERIFY2(events.seen.first().startsWith(expected), qPrintable(events.seen.first()));
    }

    void redirectOnTheSameHostIsFollowed()
    {
        MisbehavingServer server(m_portal.caFile(), m_portal.keyFile(), MisbehavingServer::RedirectHome);
        TMyHTTP http;
        http.settings.caFile = m_portal.caFile();
        Events events(http);
        http.GetString(QUrl(QStringLiteral("https://") + server.host() + QStringLiteral("/first")));
        waitIdle(http);
        // The 302's five-byte body does not appear; only the final body is delivered.
        QCOMPARE(events.seen, QStringList{QStringLiteral("done: home")});

        // to a file: only the final answer is written
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("home.txt"));
        http.GetFile(QUrl(QStringLiteral("https://") + server.host() + QStringLiteral("/first")), target);
        waitIdle(http);
        // The file holds only the final four bytes, not the redirect's body.
        QCOMPARE(events.seen.last(), QStringLiteral("file: 4"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("home"));
    }

    // A redirect leaves the server only upwards, from http to https on the same host; the server it would
    // lead elsewhere never hears of the request.
    void redirectsBetweenServers_data()
    {
        QTest::addColumn<bool>("plainFirst");
        QTest::addColumn<QString>("location"); // %1: the second server's port
        QTest::addColumn<bool>("plainSecond");
        QTest::addColumn<QString>("expected"); // start of the one event
        QTest::addColumn<int>("reached");      // requests the second server got
        // Same address but another port is accepted here because the move goes from http to https.
        QTest::newRow("http to https, same host")
            << true << "https://127.0.0.1:%1/second" << false << "done: home" << 1;
        // The second server redirects /first to /second on itself, so it counts two requests.
        QTest::newRow("http to https, then on https")
            << true << "https://127.0.0.1:%1/first" << false << "done: home" << 2;
        QTest::newRow("another host") << false << "https://localhost:%1/first" << false
                                      << "error: Presmerovanie na iný server (localhost)" << 0;
        // Between two https servers, a change of port alone is refused.
        QTest::newRow("another port") << false << "https://127.0.0.1:%1/first" << false
                                      << "error: Presmerovanie na iný server (127.0.0.1:" << 0;
        QTest::newRow("https down to http")
            << false << "http://127.0.0.1:%1/first" << true << "error: Presmerovanie na menej bezpečnú adresu" << 0;
    }
    void redirectsBetweenServers()
    {
        QFETCH(bool, plainFirst);
        QFETCH(QString, location);
        QFETCH(bool, plainSecond);
        QFETCH(QString, expected);
        QFETCH(int, reached);
        // The second server is made first, so its port can go into the first server's Location.
        MisbehavingServer second(m_portal.caFile(), m_portal.keyFile(), MisbehavingServer::RedirectHome, plainSecond);
        MisbehavingServer first(m_portal.caFile(), m_portal.keyFile(), MisbehavingServer::RedirectTo, plainFirst,
                                location.arg(second.serverPort()).toLatin1());
        TMyHTTP http;
        http.settings.caFile = m_portal.caFile();
        Events events(http);
        http.GetString(QUrl((plainFirst ? QStringLiteral("http://") : QStringLiteral("https://")) + first.host() +
                            QStringLiteral("/start")));
        waitIdle(http);
        QCOMPARE(events.seen.size(), 1);
        QVERIFY2(events.seen.first().startsWith(expected), qPrintable(events.seen.first()));
        // The first server is asked once; reached tells whether the second server was asked at
        // all.
        QCOMPARE(first.requests, 1);
        QCOMPARE(second.requests, reached);
    }

    void abortIsToldApart()
    {
        MisbehavingServer server(m_portal.caFile(), m_portal.keyFile(), MisbehavingServer::Silent);
        TMyHTTP http;
        http.settings.caFile = m_portal.caFile();
        Events events(http);
        // Abort while idle emits nothing, so the only event comes from the later abort.
        http.Abort(); // idle: nothing
        http.GetString(QUrl(QStringLiteral("https://") + server.host() + QStringLiteral("/x")));
        // Waits until the silent server holds the request, so the abort hits a running transfer.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests, 1, 10000);
        http.Abort();
        waitIdle(http);
        // An abort is reported with the abort flag set, so it reads differently from an error.
        QCOMPARE(events.seen, QStringList{QStringLiteral("abort: Prenos bol prerušený")});
    }

    void dailyDownloadAndStore()
    {
        RateDownload job(m_root.dm(), hosts());
        QSignalSpy finished(&job, &RateDownload::finished);
        job.startDaily();
        QVERIFY(finished.wait(30000));
        // This run fetches only the ECB daily list.
        QCOMPARE(job.fetched, QList<QUrl>{portalUrl(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml"))});
        QVERIFY2(!job.failed, qPrintable(job.status));
        QCOMPARE(job.status, QString());
        // The served daily list has 30 rates, and storeDaily reports all 30 stored.
        QCOMPARE(job.rows.size(), 30);
        QCOMPARE(RateStore(m_root.dm()).storeDaily(job.rows, job.ecbMode()).value(), 30);

        // before 2009 the national bank's list is read
        m_root.dm().setClock([] { return QDateTime(QDate(2005, 3, 15), QTime(9, 0)); });
        job.startDaily();
        QVERIFY(finished.wait(30000));
        // The clock is set to a later date before the checks, so a failing check cannot leave 2005
        // in place for the tests that share m_root.
        m_root.dm().setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0)); });
        QCOMPARE(job.fetched, QList<QUrl>{portalUrl(QStringLiteral("/KL/AKTKLSL.XML"))});
        // The 2005 list gives five rows and leaves ECB mode off.
        QCOMPARE(job.rows.size(), 5);
        QVERIFY(!job.ecbMode());
    }

    void monthlyDownloads()
    {
        RateDownload job(m_root.dm(), hosts());
        QSignalSpy finished(&job, &RateDownload::finished);
        // crown mode: one file per weekday; a missing day shows its error and the loop goes on
        job.startMonthly(false, QDate(2005, 3, 12), QDate(2005, 3, 16), false);
        QVERIFY(finished.wait(30000));
        QCOMPARE(job.fetched.size(), 3); // 14, 15, 16 March
        // 12 and 13 March are a weekend and 14 March has no list, as the next run shows. So 15 and
        // 16 March give 5 rows each, 10 in all, and the last row is dated 16 March.
        QCOMPARE(job.rows.size(), 10);
        QCOMPARE(job.rows.last().date, QDate(2005, 3, 16));

        job.startMonthly(false, QDate(2005, 3, 14), QDate(2005, 3, 14), false);
        QVERIFY(finished.wait(30000));
        // A range holding only the missing day ends with an error status and no rows.
        QVERIFY(job.status.startsWith(QStringLiteral("Chyba: ")));
        QVERIFY(job.rows.isEmpty());
        QVERIFY(!job.result().ok() && !job.result().cancelled()); // the job failed with the status line
        QCOMPARE(job.result().firstError(), job.status);

        // euro mode: the ECB's last 90 days, only the period
        job.startMonthly(true, QDate(2019, 11, 28), QDate(2019, 12, 31), false);
        QVERIFY(finished.wait(30000));
        QCOMPARE(job.fetched, QList<QUrl>{portalUrl(QStringLiteral("/stats/eurofxref/eurofxref-hist-90d.xml"))});
        // 64 rows of the 90-day file fall within 28 November to 31 December 2019.
        QCOMPARE(job.rows.size(), 64);
        QVERIFY(job.result().ok());

        // Stop ends the loop over days
        job.startMonthly(false, QDate(2005, 3, 1), QDate(2005, 3, 31), false);
        // Cancelled right after the start, so at most the first day's file is fetched, and the
        // result is marked cancelled, not failed.
        job.cancel();
        QVERIFY(finished.wait(30000));
        QVERIFY(job.fetched.size() <= 1);
        QVERIFY(job.result().cancelled());
    }

    void commandLine()
    {
        TestDataRoot root;
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kolvexana.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The settings point both rate hosts at the portal over HTTPS, with its CA file.
        f.write(QStringLiteral("[RATES]\nECB_HOST=%1\nNBS_HOST=%1\nNBS_HTTPS=1\nCAFILE=%2\n")
                    .arg(m_portal.host(), m_portal.caFile())
                    .toUtf8());
        f.close();
        // The command-line child process reads its settings from KOLVEX_INI; the variable is unset
        // at the end.
        qputenv("KOLVEX_INI", ini.toUtf8());
        const auto lines = [](const CliRun &run) { return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); };

        CliRun run = RunCli(root.path(), {QStringLiteral("rates"), QStringLiteral("download"),
                                          QStringLiteral("--daily"), QStringLiteral("--store")});
        QCOMPARE(run.exit, 0);
        QStringList out = lines(run);
        // 30 rate lines followed by the stored= line.
        QCOMPARE(out.size(), 31);
        // The file's 1.1252 is printed as 1.125, and the date field is empty.
        QCOMPARE(out.first(), QStringLiteral("date=\tcode=USD\tquantity=1\trate=1.125\tchange="));
        QCOMPARE(out.last(), QStringLiteral("stored=30"));

        run = RunCli(root.path(), {QStringLiteral("convert"), QStringLiteral("--year"), QStringLiteral("2026"),
                                   QStringLiteral("--value"), QStringLiteral("100"), QStringLiteral("--currency"),
                                   QStringLiteral("USD")});
        QCOMPARE(run.exit, 0);
        // 100 USD at 1.125 per unit gives 100 / 1.125 = 88.89, printed as 89.
        QCOMPARE(lines(run), QStringList{QStringLiteral("rate=1.125\tquantity=1\tresult=89")});

        run = RunCli(root.path(), {QStringLiteral("rates"), QStringLiteral("download"), QStringLiteral("--monthly"),
                                   QStringLiteral("--skk"), QStringLiteral("--from"), QStringLiteral("2005-03-15"),
                                   QStringLiteral("--to"), QStringLiteral("2005-03-15"), QStringLiteral("--store")});
        QCOMPARE(run.exit, 0);
        // The one day's list gives five crown rates, all stored.
        QCOMPARE(lines(run).last(), QStringLiteral("stored=5"));
        run = RunCli(root.path(), {QStringLiteral("convert"), QStringLiteral("--year"), QStringLiteral("2005"),
                                   QStringLiteral("--value"), QStringLiteral("1000"), QStringLiteral("--currency"),
                                   QStringLiteral("JPY"), QStringLiteral("--date"), QStringLiteral("2005-03-15")});
        // 1000 JPY at 28.235 per 100 gives 1000 × 28.235 / 100 = 282.35, printed as 282.
        QCOMPARE(lines(run), QStringList{QStringLiteral("rate=28.235\tquantity=100\tresult=282")});
        run = RunCli(root.path(), {QStringLiteral("rates"), QStringLiteral("list"), QStringLiteral("--monthly-skk")});
        // One line per stored crown rate.
        QCOMPARE(lines(run).size(), 5);

        run = RunCli(root.path(), {QStringLiteral("rates"), QStringLiteral("download"), QStringLiteral("--monthly"),
                                   QStringLiteral("--eur"), QStringLiteral("--from"), QStringLiteral("1993-12-31"),
                                   QStringLiteral("--to"), QStringLiteral("2005-03-15")});
        // A euro range starting before 1.1.1994 is refused with exit code 1 and a message on
        // standard error.
        QCOMPARE(run.exit, 1);
        QVERIFY(run.err.contains(QStringLiteral("Obdobie od musí byť väčšie alebo rovné ako 1.1.1994")));
        qunsetenv("KOLVEX_INI");
    }
};

// No widgets are needed; the core application provides the event loop for the sockets and timers.
QTEST_GUILESS_MAIN(TestRateDownload)
#include "tst_rate_download.moc"
