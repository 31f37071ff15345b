#include "app/working_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Tdm)
};

bool plainName(const QString &text)
{
    // Letters, digits, underscore, dot and hyphen only; for example "my.db-1" passes and "my db"
    // fails.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return name.match(text).hasMatch();
}

} // namespace

QString ServerPassword()
{
    return qEnvironmentVariable("KOLVEX_DB_PASSWORD");
}

std::optional<ServerDatabase> ServerDatabase::parse(const QString &address, QString *error)
{
    const auto refuse = [&](const QString &why) -> std::optional<ServerDatabase> {
        // A password written into the address is never repeated.
        static const QRegularExpression password(QStringLiteral("(//[^/:@]*):[^@/]*@"));
        *error = Texts::tr("Adresa databázy %1 je chybná: %2")
                     .arg(QString(address).replace(password, QStringLiteral("\\1:***@")), why);
        return std::nullopt;
    };
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return refuse(Texts::tr("očakáva sa postgresql://POUŽÍVATEĽ@SERVER:PORT/DATABÁZA"));
    if (!url.password().isEmpty())
        return refuse(Texts::tr("heslo nepatrí do adresy (zadajte ho v KOLVEX_DB_PASSWORD alebo ~/.pgpass)"));
    ServerDatabase d;
    d.user = url.userName();
    d.host = url.host();
    // Without a port in the address, 5432 is used.
    d.port = url.port(5432);
    // The path minus its leading slash: "/db" gives "db", while an empty path or "/a/b" fails the
    // next check.
    d.name = url.path().mid(1);
    if (d.user.isEmpty() || d.host.isEmpty() || d.name.isEmpty() || d.name.contains(QLatin1Char('/')))
        return refuse(Texts::tr("očakáva sa postgresql://POUŽÍVATEĽ@SERVER:PORT/DATABÁZA"));
    if (!plainName(d.user) || !plainName(d.name))
        return refuse(Texts::tr("meno používateľa a databázy smú obsahovať len písmená, číslice a _ . -"));
    const QUrlQuery query(url);
    // Any key other than sslmode refuses the whole address. A repeated sslmode is accepted, and
    // the last value wins.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                       QStringLiteral("prefer"),    QStringLiteral("require"),
                                       QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        if (key != QLatin1String("sslmode") || !modes.contains(value))
            return refuse(Texts::tr("neznámy parameter %1").arg(key + QLatin1Char('=') + value));
        d.sslmode = value;
    }
    return d;
}

QString ServerDatabase::address() const
{
    QString text = QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(name);
    if (!sslmode.isEmpty())
        text += QStringLiteral("?sslmode=") + sslmode;
    return text;
}

ServerDatabase ServerDatabase::withName(const QString &otherName) const
{
    ServerDatabase d = *this;
    d.name = otherName;
    return d;
}

std::optional<QString> ServerDatabase::open(QSqlDatabase &db) const
{
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(user);
    db.setDatabaseName(name);
    // An unset variable gives an empty password.
    db.setPassword(ServerPassword());
    // Connection attempts give up after ten seconds; QPSQL options are joined with ';'.
    QStringList options{QStringLiteral("connect_timeout=10")};
    if (!sslmode.isEmpty())
        options << QStringLiteral("sslmode=") + sslmode;
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open())
        return Texts::tr("Databázový server %1 nie je dostupný: %2").arg(address(), db.lastError().text().trimmed());
    return std::nullopt;
}

std::optional<QString> ServerDatabase::runClient(const QString &program, const QStringList &arguments) const
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return Texts::tr("Program %1 nie je nainštalovaný").arg(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited PGPASSWORD is dropped, so the client sees only this program's password or none.
    env.remove(QStringLiteral("PGPASSWORD"));
    if (const QString password = ServerPassword(); !password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    if (!sslmode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), sslmode);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QProcess process;
    process.setProcessEnvironment(env);
    // --no-password makes the client fail rather than prompt; the caller's arguments follow the
    // server, port and user.
    process.start(path, QStringList{QStringLiteral("--host"), host, QStringLiteral("--port"), QString::number(port),
                                    QStringLiteral("--username"), user, QStringLiteral("--no-password")} +
                            arguments);
    // Blocks without a time limit (-1) until the program ends.
    if (!process.waitForStarted() || !process.waitForFinished(-1))
        return Texts::tr("Program %1 sa nedá spustiť: %2").arg(program, process.errorString());
    // A crash or a nonzero exit returns the trimmed standard error, prefixed with the program
    // name.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return std::nullopt;
}
