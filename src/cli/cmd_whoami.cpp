// kolvex-cli --user NAME whoami: who is logged in and for which reporting unit.
#include "cli.h"

#include "app/data_module.h"

namespace {

int runWhoami(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const Tident &s = dm->ident;
    cli::printRecord({{QStringLiteral("user"), s.meno},
                      {QStringLiteral("name"), s.celemeno},
                      {QStringLiteral("priority"), QString::number(s.admin)},
                      {QStringLiteral("unit"), s.hasUnit() ? s.dic + QLatin1Char('/') + s.oj : QString()}});
    return cli::Ok;
}

cli::Registrar reg("whoami", "--user NAME whoami", runWhoami);

} // namespace
