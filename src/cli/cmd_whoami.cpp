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
    // DIC, or DIC/OJ when the unit has an organisational unit (stored as a blank when it has none).
    const QString oj = s.oj.trimmed();
    const QString unit = oj.isEmpty() ? s.dic.trimmed() : s.dic.trimmed() + QLatin1Char('/') + oj;
    cli::printRecord({{QStringLiteral("user"), s.meno},
                      {QStringLiteral("name"), s.celemeno},
                      {QStringLiteral("priority"), QString::number(s.admin)},
                      {QStringLiteral("unit"), s.hasUnit() ? unit : QString()}});
    return cli::Ok;
}

cli::Registrar reg("whoami", "--user NAME whoami", runWhoami);

} // namespace
