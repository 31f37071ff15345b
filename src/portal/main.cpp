// kolvex-portal: a local stand-in of the authority's Intrastat portal and web service, for tests and
// for trying the whole road from entry to delivery.
//   kolvex-portal --listen 127.0.0.1:PORT --state DIR --user NAME:PASSWORD[:expired] ... [--max-seconds N]
#include "portal_service.h"
#include "self_signed.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kolvex-portal --listen HOST:PORT --state DIR --user NAME:PASSWORD[:expired] ... "
                         "[--max-seconds N]\n");
    return 2;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString listen, state;
    int maxSeconds = 0;
    QHash<QString, PortalService::Account> accounts;
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (opt == QLatin1String("--listen")) {
            listen = value;
        } else if (opt == QLatin1String("--state")) {
            state = value;
        } else if (opt == QLatin1String("--max-seconds")) {
            maxSeconds = value.toInt();
        } else if (opt == QLatin1String("--user")) {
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

    if (const QString error = ensureSelfSignedCertificate(state, address.toString()); !error.isEmpty()) {
        std::fprintf(stderr, "kolvex-portal: %s\n", qPrintable(error));
        return 1;
    }
    const QSslCertificate certificate(readAll(state + QStringLiteral("/cert.pem")), QSsl::Pem);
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
    server.route(QStringLiteral("/service/server.php"), QHttpServerRequest::Method::Post,
                 [&service](const QHttpServerRequest &request) { return service.soap(request); });
    server.route(QStringLiteral("/index.php"), QHttpServerRequest::Method::Get,
                 [&service](const QHttpServerRequest &request) { return service.page(request); });
    server.sslSetup(certificate, key, QSsl::TlsV1_2OrLater);
    const quint16 bound = server.listen(address, port);
    if (bound == 0) {
        std::fprintf(stderr, "kolvex-portal: cannot listen on %s\n", qPrintable(listen));
        return 1;
    }
    service.setHost(QStringLiteral("%1:%2").arg(address.toString()).arg(bound));
    if (maxSeconds > 0)
        QTimer::singleShot(maxSeconds * 1000, &app, &QCoreApplication::quit);
    std::printf("listening on https://%s:%u\n", qPrintable(address.toString()), unsigned(bound));
    std::fflush(stdout);
    return app.exec();
}
