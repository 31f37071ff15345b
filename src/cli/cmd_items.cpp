// The item commands of the declaration window on a declaration of a unit: edit-item, delete-item, copy-item,
// and the change of its sequence number (renumber) and month (move). A sent declaration is changed only with
// --correct (a corrective declaration) or --reopen (marked unsent again), the choices of "Oprava hlásenia".
#include "cli_declaration.h"

#include "declarations/declaration_records.h"

namespace {

// These option names are shared by every command in this file.
const QString Correct = QStringLiteral("--correct");
const QString Reopen = QStringLiteral("--reopen");
const QString Item = QStringLiteral("--item");

// The choice of the options for a sent declaration; nothing when both are given.
std::optional<SentChange> sentChange(const cli::Options &o)
{
    // Giving both options is a usage error. Giving neither yields Refuse.
    if (o.has(Correct) && o.has(Reopen))
        return std::nullopt;
    return o.has(Correct) ? SentChange::Correct : o.has(Reopen) ? SentChange::Reopen : SentChange::Refuse;
}

QList<std::pair<QString, QString>> itemFields(const DeclarationOutcome &out)
{
    auto fields = cli::declarationFields(out);
    // The item number goes second, right after the first field from declarationFields.
    fields.insert(1, {QStringLiteral("item"), QString::number(out.polozka)});
    return fields;
}

using ItemWork = std::function<DeclarationOutcome(Tdm &, Prompter &, const DeclarationRef &, SentChange, int)>;

// The options of a command on one item, then the command.
int runOnItem(cli::Context &ctx, int maxArgs, const ItemWork &work,
              const std::function<bool(const cli::Options &)> &readArgs = {})
{
    // maxArgs sets how many positional arguments a command takes: edit-item passes -1 for its
    // FIELD=VALUE list, while delete-item and copy-item pass 0.
    const auto o = cli::parseOptions(ctx, cli::declarationOptions({Item}, {Correct, Reopen}, false, maxArgs));
    if (!o)
        return cli::Usage;
    const auto ref = cli::declarationRef(ctx, *o);
    if (!ref)
        return cli::Usage;
    // A missing or non-positive --item, or both --correct and --reopen, is a usage error.
    const auto item = cli::positiveNumber(o->value(Item));
    const auto sent = sentChange(*o);
    if (!item || !sent)
        return cli::usageError(ctx);
    // Extra argument checks run after the common options are checked and before the unit is
    // opened; a failure there returns Usage.
    if (readArgs && !readArgs(*o))
        return cli::Usage;
    // The lambda captures ref, sent and item by reference, which holds because runOnDeclaration is
    // called from within this frame.
    return cli::runOnDeclaration(
        ctx, *o, [&](Tdm &dm, Prompter &p) { return work(dm, p, *ref, *sent, *item); }, itemFields);
}

int runEditItem(cli::Context &ctx)
{
    // The fields and the dispatch flag are filled by readFields and read later by the work lambda.
    // Both live in this frame, which outlives the runOnItem call.
    QList<std::pair<QString, QString>> fields;
    bool dispatch = true;
    const auto readFields = [&](const cli::Options &o) {
        // The flow decides which set of fields SetItemField accepts; dispatch is true only when
        // --flow equals FlowDispatch.
        dispatch = o.value(QStringLiteral("--flow")) == FlowDispatch;
        // Each argument is tried on a throwaway probe only to validate it. The pairs are kept so
        // they can be applied to the real item values once the item is read.
        ItemValues probe;
        for (const QString &a : o.args) {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            if (eq <= 0 || !SetItemField(probe, a.left(eq), a.mid(eq + 1), dispatch)) {
                // usageError prints the message, and false makes runOnItem return Usage.
                cli::usageError(ctx, QStringLiteral("unknown field or value: %1").arg(a));
                return false;
            }
            fields.append({a.left(eq), a.mid(eq + 1)});
        }
        return true;
    };
    return runOnItem(
        ctx, -1,
        [&](Tdm &dm, Prompter &p, const DeclarationRef &ref, SentChange sent, int item) {
            // With no FIELD=VALUE arguments, change stays empty and EditItemCommand receives an
            // empty function.
            std::function<void(ItemValues &)> change;
            if (!fields.isEmpty())
                change = [&](ItemValues &v) {
                    for (const auto &[field, value] : fields)
                        SetItemField(v, field, value, dispatch);
                };
            return EditItemCommand(dm, p, ref, sent, item, change);
        },
        readFields);
}

int runDeleteItem(cli::Context &ctx)
{
    // Delete and copy take no positional arguments; the command function itself is the work.
    return runOnItem(ctx, 0, DeleteItemCommand);
}

int runCopyItem(cli::Context &ctx)
{
    return runOnItem(ctx, 0, CopyItemCommand);
}

// renumber and move: a new sequence number or month for the declaration.
int runChangeHeader(cli::Context &ctx, const QString &option,
                    const std::function<DeclarationOutcome(Tdm &, Prompter &, const DeclarationRef &, SentChange,
                                                           const QString &)> &work,
                    const cli::OutcomeFields &fields)
{
    // This uses the default positional limit of declarationOptions, with the header option as an
    // extra value option.
    const auto o = cli::parseOptions(ctx, cli::declarationOptions({option}, {Correct, Reopen}));
    if (!o)
        return cli::Usage;
    const auto ref = cli::declarationRef(ctx, *o);
    if (!ref)
        return cli::Usage;
    const auto sent = sentChange(*o);
    // The header option must actually be given; parseOptions only accepts it.
    if (!o->has(option) || !sent)
        return cli::usageError(ctx);
    // The new value is passed as raw text, and checking it is left to the work function.
    const QString value = o->value(option);
    return cli::runOnDeclaration(
        ctx, *o, [&](Tdm &dm, Prompter &p) { return work(dm, p, *ref, *sent, value); }, fields);
}

int runRenumber(cli::Context &ctx)
{
    // The number is checked by the rule of "Zmeniť por.číslo" ("Chybné poradové číslo").
    return runChangeHeader(ctx, QStringLiteral("--to-number"), RenumberCommand, cli::declarationFields);
}

int runMove(cli::Context &ctx)
{
    // The period is set inside the work lambda and read by the fields lambda to print the period.
    std::optional<cli::Period> to;
    return runChangeHeader(
        ctx, QStringLiteral("--to-period"),
        [&](Tdm &dm, Prompter &p, const DeclarationRef &ref, SentChange sent, const QString &text) {
            to = cli::parsePeriod(text);
            // Only the month changes, never the year; another form is the month the dialog refuses.
            const QString month = to && to->year == ref.year ? QString::number(to->month) : text;
            return MoveCommand(dm, p, ref, sent, month);
        },
        [&](const DeclarationOutcome &out) {
            auto fields = cli::declarationFields(out);
            // The period field is printed first, with the year from --to-period and the month from
            // the outcome, zero-padded.
            fields.insert(0, {QStringLiteral("period"),
                              QStringLiteral("%1-%2").arg(to->year).arg(out.month, 2, 10, QLatin1Char('0'))});
            return fields;
        });
}

cli::Registrar regEdit("edit-item",
                       "--user NAME edit-item --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --item I "
                       "[--correct|--reopen] [--yes] [FIELD=VALUE...]",
                       runEditItem);
cli::Registrar regDelete("delete-item",
                         "--user NAME delete-item --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --item I "
                         "[--correct|--reopen] [--yes]",
                         runDeleteItem);
cli::Registrar regCopy("copy-item",
                       "--user NAME copy-item --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --item I "
                       "[--correct|--reopen] [--yes]",
                       runCopyItem);
cli::Registrar regRenumber("renumber",
                           "--user NAME renumber --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                           "--to-number M [--correct|--reopen] [--yes]",
                           runRenumber);
cli::Registrar regMove("move",
                       "--user NAME move --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N --to-period YYYY-MM "
                       "[--correct|--reopen] [--yes]",
                       runMove);

} // namespace
