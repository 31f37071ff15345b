// kolvex-cli --data-root DIR db-migrate --to postgresql://USER@HOST:PORT/DBNAME: copies data.sqlite to a server.
#include "cli.h"

#include "app/data_module.h"
#include "maintenance/server_migration.h"

namespace {

int runDbMigrate(cli::Context &ctx)
{
    // Only --to is accepted, and it is required.
    const auto options = cli::parseOptions(ctx, {{QStringLiteral("--to")}, {}, {QStringLiteral("--to")}});
    if (!options)
        return cli::Usage;
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    // The server address is passed on as given. On success the counts of tables and rows copied
    // are printed; a failure prints its first error and refuses.
    const Outcome<MigrationSummary> result = MigrateToServer(*dm, options->value(QStringLiteral("--to")));
    if (!result) {
        cli::printError(result.firstError());
        return cli::Refused;
    }
    cli::printRecord({{QStringLiteral("tables"), QString::number(result->tables)},
                      {QStringLiteral("rows"), QString::number(result->rows)}});
    return cli::Ok;
}

cli::Registrar reg("db-migrate", "[--data-root DIR] db-migrate --to postgresql://USER@HOST:PORT/DBNAME", runDbMigrate);

} // namespace
