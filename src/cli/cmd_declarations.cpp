// kolvex-cli --user NAME declarations --unit DIC[/OJ]: the unit's declarations, one line each.
// kolvex-cli --user NAME add-item --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes] FIELD=VALUE...:
// one item through the checks of the item window.
#include "cli.h"
#include "cli_args.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_commands.h"
#include "declarations/declaration_records.h"
#include "declarations/item_entry.h"
#include "users/login.h"

#include <QCoreApplication>
#include <QSqlRecord>

namespace {

// Prints one record for each declaration of the unit; the unit is opened only after the options
// have been parsed.
int runDeclarations(cli::Context &ctx)
{
    // The spec follows the pattern of the other commands: --unit is the only value option and is
    // required, there are no flags, and no positional argument is taken.
    const auto o = cli::parseOptions(ctx, {{QStringLiteral("--unit")}, {}, {QStringLiteral("--unit")}, 0, 0});
    if (!o)
        return cli::Usage;
    try {
        // A null unit means it could not be opened, and the command ends as Refused without
        // printing anything itself.
        Tdm *dm = cli::openUnit(ctx, o->value(QStringLiteral("--unit")));
        if (!dm)
            return cli::Refused;
        // The period is the year and the month, with the month padded to two digits: year 2023 and
        // month 4 give "2023-04". Kind, state and correction are printed as raw numbers.
        for (const DeclarationSummary &d : DeclarationSummaries(*dm))
            cli::printRecord(
                {{QStringLiteral("flow"), d.flow},
                 {QStringLiteral("period"), QStringLiteral("%1-%2").arg(d.year).arg(d.month, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("number"), QString::number(d.number)},
                 {QStringLiteral("kind"), QString::number(d.kind)},
                 {QStringLiteral("state"), QString::number(d.state)},
                 {QStringLiteral("correction"), QString::number(d.correction)},
                 {QStringLiteral("items"), QString::number(d.items)}});
        return cli::Ok;
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
}

// Adds one item to the declaration chosen by flow, period and optional number.
int runAddItem(cli::Context &ctx)
{
    // The -1 is the same value edit-item passes for its open list of FIELD=VALUE arguments.
    const auto parsed = cli::parseItemCommand(ctx, -1);
    if (!parsed)
        return cli::Usage;
    const auto &[o, target] = *parsed;
    NewItemRequest request{target.flow, target.year, target.month, target.number, {}};
    for (const QString &a : o.args) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // An eq of -1 (no '=') or 0 (empty name, as in "=5") is a usage error. Only the first '='
        // splits, so "a=b=c" sets field "a" to "b=c". The fields are checked before the unit is
        // opened, so a bad argument never reaches the data.
        if (eq <= 0 || !SetItemField(request.item, a.left(eq), a.mid(eq + 1), request.flow == FlowDispatch))
            return cli::usageError(ctx, QStringLiteral("unknown field or value: %1").arg(a));
    }
    try {
        Tdm *dm = cli::openUnit(ctx, o.value(QStringLiteral("--unit")));
        if (!dm)
            return cli::Refused;
        // --yes decides how the prompter answers the questions AddItem asks.
        cli::AnsweringPrompter prompter(o.has(QStringLiteral("--yes")));
        const NewItemResult r = AddItem(*dm, prompter, request);
        if (!r.ok) {
            // A refusal with an empty message ends as Refused without printing a line.
            if (!r.message.isEmpty())
                cli::printError(r.message);
            return cli::Refused;
        }
        cli::printRecord({{QStringLiteral("number"), QString::number(r.number)},
                          {QStringLiteral("item"), QString::number(r.polozka)}});
        return cli::Ok;
    } catch (const SqlError &e) {
        // A write failure is printed as the translated heading, a newline, and then the SQL error
        // text.
        cli::printError(QCoreApplication::translate("AddItem", "Chyba pri zápise hlásenia") + QLatin1Char('\n') +
                        e.text());
        return cli::Refused;
    }
}

cli::Registrar regList("declarations", "--user NAME declarations --unit DIC[/OJ]", runDeclarations);
cli::Registrar regAdd("add-item",
                      "--user NAME add-item --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes] "
                      "FIELD=VALUE...",
                      runAddItem);

} // namespace
