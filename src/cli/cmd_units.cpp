// kolvex-cli --user NAME unit add|edit|delete: the reporting units of the unit window "Spravodajská jednotka"
// and the code-list window's "Z&mazať", with their checks and messages (superusers only).
#include "cli_admin.h"

#include "app/data_module.h"
#include "users/code_lists.h"
#include "users/record_lookup.h"
#include "users/unit_record.h"

#include <QCoreApplication>

namespace {

// The options of the unit window's fields.
const std::pair<const char *, QString UnitRecord::*> TextFields[] = {
    {"--name", &UnitRecord::nazov},   {"--street", &UnitRecord::ulica},        {"--city", &UnitRecord::obec},
    {"--postcode", &UnitRecord::psc}, {"--portal-user", &UnitRecord::webmeno},
};

// The obligation flags of one flow: full, simplified, none.
struct ObligationFlags
{
    // The option names for the three obligation levels of one flow.
    QString full, simplified, none;
    // The UnitRecord column that the chosen level sets.
    int UnitRecord::*column;
};
// Dispatch options set zjedno and arrival options set zjednp.
const ObligationFlags Obligations[] = {
    {QStringLiteral("--full-dispatch"), QStringLiteral("--simplified-dispatch"), QStringLiteral("--no-dispatch"),
     &UnitRecord::zjedno},
    {QStringLiteral("--full-arrival"), QStringLiteral("--simplified-arrival"), QStringLiteral("--no-arrival"),
     &UnitRecord::zjednp},
};

// Sets the fields the options give; false for a malformed value.
bool applyOptions(const cli::Options &o, UnitRecord &unit, bool adding)
{
    // Each given text option overwrites its field; absent options leave the value as loaded.
    for (const auto &[option, member] : TextFields)
        if (o.has(QLatin1String(option)))
            unit.*member = o.value(QLatin1String(option));
    // When adding, --dic/--oj are the new unit's own values. When editing, they name the unit to
    // find, and --new-dic/--new-oj change it.
    const auto dicOption = adding ? QStringLiteral("--dic") : QStringLiteral("--new-dic");
    const auto ojOption = adding ? QStringLiteral("--oj") : QStringLiteral("--new-oj");
    if (o.has(dicOption))
        unit.dic = o.value(dicOption);
    if (o.has(ojOption))
        unit.oj = o.value(ojOption);
    for (const ObligationFlags &f : Obligations) {
        // Two levels for the same flow, such as --full-dispatch with --no-dispatch, make the
        // options malformed.
        const int given = int(o.has(f.full)) + int(o.has(f.simplified)) + int(o.has(f.none));
        if (given > 1)
            return false;
        // With no flag, an added unit gets full obligation while an edited unit keeps its stored
        // level.
        if (o.has(f.simplified))
            unit.*f.column = ObligationSimplified;
        else if (o.has(f.none))
            unit.*f.column = ObligationNoneRequired;
        else if (o.has(f.full) || adding)
            unit.*f.column = ObligationFull;
    }
    // A --valid-from that cli::readDate cannot read makes the options malformed, and so does a bad
    // --valid-to.
    if (o.has(QStringLiteral("--valid-from")) &&
        !cli::readDate(o.value(QStringLiteral("--valid-from")), unit.platnostod))
        return false;
    if (o.has(QStringLiteral("--valid-to")) && !cli::readDate(o.value(QStringLiteral("--valid-to")), unit.platnostdo))
        return false;
    return true;
}

// The action is the one positional argument. Delete goes straight to the code-list deletion. Add
// and edit start from a new or stored unit, apply the options, check the unit and save it, then
// print id, DIC and trimmed OJ.
int runUnit(cli::Context &ctx)
{
    // --dic is mandatory and exactly one positional argument (the action) is allowed; text options
    // and obligation flags are appended from the tables above.
    cli::OptionSpec accepted{{QStringLiteral("--dic"), QStringLiteral("--oj"), QStringLiteral("--new-dic"),
                              QStringLiteral("--new-oj"), QStringLiteral("--valid-from"), QStringLiteral("--valid-to")},
                             {QStringLiteral("--yes")},
                             {QStringLiteral("--dic")},
                             1,
                             1};
    for (const auto &[option, member] : TextFields)
        accepted.values << QLatin1String(option);
    for (const ObligationFlags &f : Obligations)
        accepted.flags << f.full << f.simplified << f.none;
    const auto o = cli::parseOptions(ctx, accepted);
    if (!o)
        return cli::Usage;
    const QString action = o->args.first();
    const bool adding = action == QLatin1String("add");
    const bool deleting = action == QLatin1String("delete");
    if (!adding && !deleting && action != QLatin1String("edit"))
        return cli::usageError(ctx);
    // The unit as the window shows it before the changes: a new one valid from today, or the stored row.
    const QString named =
        o->value(QStringLiteral("--dic")) +
        (o->has(QStringLiteral("--oj")) ? QLatin1Char('/') + o->value(QStringLiteral("--oj")) : QString());
    // cli::runAdmin supplies the data module and prompter, and the lambda's int becomes the
    // status.
    return cli::runAdmin(ctx, *o, [&](Tdm &dm, Prompter &prompter) -> int {
        UnitRecord unit;
        if (adding) {
            unit.platnostod = dm.today();
        } else {
            // The lookup text is "DIC/OJ", or just the DIC without --oj; 0 means no unit of that
            // name is valid today.
            const int id = UnitByName(dm.db(), named, dm.today());
            if (id == 0) {
                cli::printError(QCoreApplication::translate("Cli", "Spravodajská jednotka %1 neexistuje").arg(named));
                return int(cli::Refused);
            }
            // Deletion applies no options and hands the unit's subjekt row to the code-list
            // deletion with its own checks.
            if (deleting)
                return DeleteCodeListRow(dm, prompter, ListUnits,
                                         cli::rowOf(dm, QStringLiteral("subjekt"), QStringLiteral("idsubjekt"), id))
                           ? cli::Ok
                           : cli::Refused;
            unit = *LoadUnit(dm.db(), id);
        }
        // The DIC and OJ as loaded, captured before the options change them, are passed to
        // SaveUnit.
        const QString openedDic = unit.dic, openedOj = unit.oj;
        if (!applyOptions(*o, unit, adding))
            return cli::usageError(ctx);
        // A problem with an empty message refuses without printing anything.
        if (const auto problem = CheckUnit(dm, prompter, unit)) {
            if (!problem->message.isEmpty())
                cli::printError(problem->message);
            return int(cli::Refused);
        }
        // The !adding argument tells SaveUnit whether this is an existing unit.
        if (!SaveUnit(dm, prompter, unit, !adding, openedDic, openedOj))
            return int(cli::Refused);
        cli::printRecord({{QStringLiteral("id"), QString::number(unit.idsubjekt)},
                          {QStringLiteral("dic"), unit.dic},
                          {QStringLiteral("oj"), unit.oj.trimmed()}});
        return int(cli::Ok);
    });
}

cli::Registrar regUnit("unit",
                       "--user NAME unit add|edit --dic DIC [--oj OJ] [--new-dic DIC] [--new-oj OJ] [--name TEXT] "
                       "[--street TEXT] [--city TEXT] [--postcode TEXT] "
                       "[--full-dispatch|--simplified-dispatch|--no-dispatch] "
                       "[--full-arrival|--simplified-arrival|--no-arrival] [--portal-user NAME] "
                       "[--valid-from YYYY-MM-DD] [--valid-to YYYY-MM-DD] [--yes] | unit delete --dic DIC [--oj OJ] "
                       "[--yes]",
                       runUnit);

} // namespace
