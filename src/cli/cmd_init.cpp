// kolvex-cli init DIR: lays out a new data root with the shipped databases.
#include "cli.h"

#include "app/startup.h"

#include <QDir>

namespace {

int runInit(cli::Context &ctx)
{
    if (ctx.args.size() != 1)
        return cli::usageError(ctx);
    const QDir root(ctx.args.first());
    if (const QString error = startup::createDataRoot(root.path()); !error.isEmpty()) {
        cli::printError(error);
        return cli::Refused;
    }
    cli::printRecord({{QStringLiteral("root"), QDir::toNativeSeparators(root.absolutePath())}});
    return cli::Ok;
}

cli::Registrar reg("init", "init DIR", runInit);

} // namespace
