// kolvex-cli --data-root DIR upgrade: brings the databases of a data root to the current structure.
#include "cli.h"

#include "app/data_module.h"
#include "app/schema_upgrade.h"
#include "app/sqlvalue.h"
#include "app/startup.h"

namespace {

int runUpgrade(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    try {
        const QStringList changes = UpgradeSchema(*dm, GetProgramVersion());
        if (changes.isEmpty())
            std::printf("up to date\n");
        for (const QString &change : changes)
            cli::printRecord({{QStringLiteral("change"), change}});
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

cli::Registrar reg("upgrade", "[--data-root DIR] upgrade", runUpgrade);

} // namespace
