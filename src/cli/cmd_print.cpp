// kolvex-cli --user NAME print --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE.pdf [--items]:
// the declaration form (or the plain item list) as a PDF file.
#include "cli.h"
#include "cli_printing.h"

#include "app/data_module.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_overview.h"
#include "reports/declaration_form.h"
#include "reports/listings.h"

namespace {

const char *const Usage = "--user NAME print --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE.pdf "
                          "[--items]";

int runPrint(cli::Context &ctx)
{
    const auto o = cli::readOptions(ctx.args,
                                    {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                                     QStringLiteral("--number"), QStringLiteral("--out")},
                                    {QStringLiteral("--items")});
    const auto period = o ? cli::readPeriod(o->value(QStringLiteral("--period"))) : std::nullopt;
    bool numberOk = false;
    const int number = o ? o->value(QStringLiteral("--number")).toInt(&numberOk) : 0;
    const QString flow = o ? o->value(QStringLiteral("--flow")) : QString();
    if (!o || !period || !numberOk || (flow != QLatin1String("O") && flow != QLatin1String("P")) ||
        !o->contains(QStringLiteral("--unit")) || o->value(QStringLiteral("--out")).isEmpty()) {
        cli::printError(QStringLiteral("usage: kolvex-cli ") + QLatin1String(Usage));
        return cli::Usage;
    }
    Tdm *dm = cli::openUnitData(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    const DeclarationKey key{dm->ident.dic, flow, period->first, period->second, number, dm->ident.oj};
    const QString out = o->value(QStringLiteral("--out"));
    return cli::guardedSql([&]() -> int {
        if (o->contains(QStringLiteral("--items"))) {
            const ListingOutcome list = itemListReport(*dm, key);
            if (!list.report) {
                cli::printError(list.message);
                return cli::Refused;
            }
            return cli::writePrintout(out, list.report->title,
                                      [&](PageSink &pages) { return renderTable(*list.report, pages); });
        }
        const auto state = ReadDeclarationState(*dm, key);
        if (!state) {
            cli::printError(declarationMissingText(key));
            return cli::Refused;
        }
        TKumulacia kumulacia(*dm, nullptr);
        TTlac tlac(*dm);
        tlac.Kumulacia = &kumulacia;
        tlac.Ident = identOf(key, state->zjedn);
        tlac.Ident.stav = state->stav;
        tlac.Whole = true;
        const auto form = tlac.Prepare();
        if (!form) {
            cli::printError(declarationMissingText(key));
            return cli::Refused;
        }
        return cli::writePrintout(out, QStringLiteral("Hlásenie"),
                                  [&](PageSink &pages) { return renderDeclarationForm(*form, pages); });
    });
}

const cli::Registrar registrar("print", Usage, runPrint);
const cli::NeedsFonts fonts("print");

} // namespace
