// kolvex-cli init DIR: lays out a new data root with the shipped databases.
#include "cli.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

int runInit(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usageError(ctx);
    const QDir root(ctx.args.first());
    const QDir shipped(startup::shippedFolder());
    const QStringList files = {QStringLiteral("data.sqlite"), QStringLiteral("cis.sqlite"),
                               QStringLiteral("cs.sqlite")};
    for (const QString &f : files) {
        if (!shipped.exists(f)) {
            cli::printError(QCoreApplication::translate("Cli", "Chýba dodaná databáza %1").arg(shipped.filePath(f)));
            return cli::Refused;
        }
        if (root.exists(QStringLiteral("data/") + f)) {
            cli::printError(QCoreApplication::translate("Cli", "Databáza %1 už existuje, nič sa neprepísalo")
                                .arg(QDir::toNativeSeparators(root.filePath(QStringLiteral("data/") + f))));
            return cli::Refused;
        }
    }
    if (!root.mkpath(QStringLiteral("data"))) {
        cli::printError(QCoreApplication::translate("Cli", "Priečinok %1 sa nedá vytvoriť").arg(root.path()));
        return cli::Refused;
    }
    for (const QString &f : files) {
        const QString target = root.filePath(QStringLiteral("data/") + f);
        if (!QFile::copy(shipped.filePath(f), target)) {
            cli::printError(QCoreApplication::translate("Cli", "Súbor %1 sa nedá zapísať").arg(target));
            return cli::Refused;
        }
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
    for (const char *sub : {"download", "zaloha"})
        root.mkpath(QLatin1String(sub));
    cli::printRecord({{QStringLiteral("root"), QDir::toNativeSeparators(root.absolutePath())}});
    return cli::Ok;
}

cli::Registrar reg("init", "init DIR", runInit);

} // namespace
