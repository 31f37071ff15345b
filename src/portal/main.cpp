// kolvex-portal: a local stand-in of the authority's Intrastat portal and web service, for tests and
// for trying the whole road from entry to delivery.
//   kolvex-portal --listen 127.0.0.1:PORT --state DIR --user NAME:PASSWORD[:expired] ... [--max-seconds N]
//                 [--rates DIR] [--updates DIR]
// With --rates it also serves published exchange-rate lists from DIR: DIR/stats/eurofxref/*.xml, DIR/KL/AKTKLSL.XML
// and DIR/_img/Documents/KL/KLSL<YYYY>/KL<YYMMDD>.XML.
// With --updates it also serves published updates: DIR/install/* (the version file, the archives and their
// signatures).
#include "portal_service.h"
#include "self_signed.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>
#include <cstdio>

namespace {

constexpr const char *kUsage = "usage: kolvex-portal --listen HOST:PORT --state DIR --user NAME:PASSWORD[:expired] ... "
                               "[--max-seconds N] [--rates DIR] [--updates DIR]\n";

// Prints the usage text to stderr and returns exit code 2, which main passes straight out for
// every bad, missing or unknown option.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// A missing or unreadable file yields an empty array, which the certificate and key checks below
// then report as unreadable.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file of a served folder; names are plain (no folders, no "..") so nothing outside DIR is reachable.
QHttpServerResponse servedFile(const QString &dir, const QString &folder, const QString &name,
                               const QByteArray &mimeType)
{
    // A slash fails the pattern and a leading dot is refused, and the ".." test also rejects names
    // such as "a..b", so a request can only reach files directly inside the named folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    if (dir.isEmpty() || !plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    QFile f(dir + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    // A name that passes the checks but does not exist in the folder gets the same 404 as a
    // rejected name.
    if (!f.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse(mimeType, f.readAll());
}

QHttpServerResponse rateFile(const QString &ratesDir, const QString &folder, const QString &name)
{
    return servedFile(ratesDir, folder, name, QByteArrayLiteral("text/xml"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program path; only the exact single argument --help prints usage to stdout and
    // exits with 0.
    QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--help")}) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QString listen, state, ratesDir, updatesDir;
    int maxSeconds = 0;
    QHash<QString, PortalService::Account> accounts;
    // Options are consumed in pairs: an option with no value after it, or an unknown option, ends
    // the program with usage.
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (opt == QLatin1String("--listen")) {
            listen = value;
        } else if (opt == QLatin1String("--state")) {
            state = value;
        } else if (opt == QLatin1String("--rates")) {
            ratesDir = value;
        } else if (opt == QLatin1String("--updates")) {
            updatesDir = value;
        } else if (opt == QLatin1String("--max-seconds")) {
            // A value that is not a number gives 0, which leaves the time limit off.
            maxSeconds = value.toInt();
        } else if (opt == QLatin1String("--user")) {
            // "u1:pw:expired" splits into three parts and stores password "pw" with expired set. A
            // password containing a colon produces extra parts and is rejected, and a repeated
            // name replaces the earlier account.
            const QStringList parts = value.split(QLatin1Char(':'));
            if (parts.size() < 2 || parts.size() > 3 || parts.at(0).isEmpty() ||
                (parts.size() == 3 && parts.at(2) != QLatin1String("expired")))
                return usage();
            accounts.insert(parts.at(0), {parts.at(1), parts.size() == 3});
        } else {
            return usage();
        }
    }
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const quint16 port = listen.mid(colon + 1).toUShort(&portOk);
    const QHostAddress address(listen.left(colon));
    if (colon <= 0 || !portOk || address.isNull() || state.isEmpty())
        return usage();

    // A non-empty returned text ends the program with exit code 1; on success cert.pem and key.pem
    // are read from the state folder.
    if (const QString error = ensureSelfSignedCertificate(state, address.toString()); !error.isEmpty()) {
        std::fprintf(stderr, "kolvex-portal: %s\n", qPrintable(error));
        return 1;
    }
    const QSslCertificate certificate(readAll(state + QStringLiteral("/cert.pem")), QSsl::Pem);
    // The key is read as an EC key in PEM form; a key of another type comes out null and stops the
    // program.
    const QSslKey key(readAll(state + QStringLiteral("/key.pem")), QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull()) {
        std::fprintf(stderr, "kolvex-portal: cannot read %s/cert.pem or key.pem\n", qPrintable(state));
        return 1;
    }

    PortalService service(accounts);
    if (const QString error = service.open(state); !error.isEmpty()) {
        std::fprintf(stderr, "kolvex-portal: %s\n", qPrintable(error));
        return 1;
    }

    QHttpServer server;
    // Every handler captures the service, or the folder strings, by reference; they live on main's
    // stack until app.exec() returns.
    server.route(QStringLiteral("/service/server.php"), QHttpServerRequest::Method::Post,
                 [&service](const QHttpServerRequest &request) { return service.soap(request); });
    server.route(QStringLiteral("/index.php"), QHttpServerRequest::Method::Get,
                 [&service](const QHttpServerRequest &request) { return service.page(request); });
    // The rate and update paths are routed only when their folders were given.
    if (!ratesDir.isEmpty()) {
        server.route(
            QStringLiteral("/stats/eurofxref/<arg>"), QHttpServerRequest::Method::Get,
            [&ratesDir](const QString &name) { return rateFile(ratesDir, QStringLiteral("stats/eurofxref"), name); });
        server.route(QStringLiteral("/KL/<arg>"), QHttpServerRequest::Method::Get,
                     [&ratesDir](const QString &name) { return rateFile(ratesDir, QStringLiteral("KL"), name); });
        server.route(QStringLiteral("/_img/Documents/KL/<arg>/<arg>"), QHttpServerRequest::Method::Get,
                     [&ratesDir](const QString &year, const QString &name) {
                         // The year folder must be KLSL followed by four digits; servedFile then
                         // checks the file name.
                         static const QRegularExpression folder(QStringLiteral("^KLSL[0-9]{4}$"));
                         if (!folder.match(year).hasMatch())
                             return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
                         return rateFile(ratesDir, QStringLiteral("_img/Documents/KL/") + year, name);
                     });
    }
    if (!updatesDir.isEmpty()) {
        server.route(QStringLiteral("/install/<arg>"), QHttpServerRequest::Method::Get,
                     [&updatesDir](const QString &name) {
                         return servedFile(updatesDir, QStringLiteral("install"), name,
                                           QByteArrayLiteral("application/octet-stream"));
                     });
    }
    // The server answers only over TLS 1.2 or later with the certificate read above.
    server.sslSetup(certificate, key, QSsl::TlsV1_2OrLater);
    // listen returns the port actually bound, and 0 when binding failed.
    const quint16 bound = server.listen(address, port);
    if (bound == 0) {
        std::fprintf(stderr, "kolvex-portal: cannot listen on %s\n", qPrintable(listen));
        return 1;
    }
    // The service builds the namespace of every SOAP answer from this text, so it gets the bound
    // port, not the requested one.
    service.setHost(QStringLiteral("%1:%2").arg(address.toString()).arg(bound));
    // With --max-seconds the event loop quits after that time, so 30 gives a 30000 ms timer.
    if (maxSeconds > 0)
        QTimer::singleShot(maxSeconds * 1000, &app, &QCoreApplication::quit);
    std::printf("listening on https://%s:%u\n", qPrintable(address.toString()), unsigned(bound));
    // Flushed so that a process reading the pipe sees the line, and with it the bound port, at
    // once.
    std::fflush(stdout);
    return app.exec();
}
