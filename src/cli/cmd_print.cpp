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

// This usage text is given to the registrar. Inside the file the exit code is always written as
// cli::Usage, so the two names do not clash.
const char *const Usage = "--user NAME print --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --out FILE.pdf "
                          "[--items]";

int runPrint(cli::Context &ctx)
{
    const QStringList values = {QStringLiteral("--unit"), QStringLiteral("--flow"), QStringLiteral("--period"),
                                QStringLiteral("--number"), QStringLiteral("--out")};
    // All five value options are required, and --items is a flag. No positional argument is taken.
    const auto o = cli::parseOptions(ctx, {values, {QStringLiteral("--items")}, values, 0, 0});
    if (!o)
        return cli::Usage;
    const auto period = cli::readPeriod(o->value(QStringLiteral("--period")));
    bool numberOk = false;
    const int number = o->value(QStringLiteral("--number")).toInt(&numberOk);
    const QString flow = o->value(QStringLiteral("--flow"));
    // An empty --out is refused along with a bad period, number or flow.
    if (!period || !numberOk || (flow != QLatin1String("O") && flow != QLatin1String("P")) ||
        o->value(QStringLiteral("--out")).isEmpty())
        return cli::usageError(ctx);
    Tdm *dm = cli::openUnitData(ctx, o->value(QStringLiteral("--unit")));
    if (!dm)
        return cli::Refused;
    // The key combines the unit's identity (dic and oj) with the flow, period and number from the
    // options.
    const DeclarationKey key{dm->ident.dic, flow, period->first, period->second, number, dm->ident.oj};
    const QString out = o->value(QStringLiteral("--out"));
    return cli::guardedSql([&]() -> int {
        // --items prints the plain item list and skips the declaration form entirely.
        if (o->has(QStringLiteral("--items"))) {
            const ListingOutcome list = itemListReport(*dm, key);
            if (!list.report) {
                cli::printError(list.message);
                return cli::Refused;
            }
            return cli::writePrintout(out, list.report->title,
                                      [&](PageSink &pages) { return renderTable(*list.report, pages); });
        }
        // The declaration's state is read first. A missing declaration is reported before the form
        // is prepared.
        const auto state = ReadDeclarationState(*dm, key);
        if (!state) {
            cli::printError(declarationMissingText(key));
            return cli::Refused;
        }
        TKumulacia kumulacia(*dm, nullptr);
        TTlac tlac(*dm);
        tlac.Kumulacia = &kumulacia;
        // Ident is built from the key and the declaration's zjedn, and its stav is then set from
        // the stored state.
        tlac.Ident = identOf(key, state->zjedn);
        tlac.Ident.stav = state->stav;
        tlac.Whole = true;
        const auto form = tlac.Prepare();
        // An empty prepared form is reported with the same text as a missing declaration.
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
