// The overview's commands on a whole declaration of a unit: nil-declaration, cancel-declaration,
// delete-declaration, mark-sent and cumulate. Their questions are answered No unless --yes is given.
#include "cli_declaration.h"

#include "declarations/cumulation.h"

namespace {

// Shared by the option list and the cumulation answers, so both use the same spelling.
const QString FoldSmall = QStringLiteral("--fold-small");

// Runs a command whose only options name the declaration.
int runSimple(
    cli::Context &ctx, bool numberOptional, const QStringList &flags,
    const std::function<DeclarationOutcome(Tdm &, Prompter &, const cli::Options &, const DeclarationRef &)> &work,
    const cli::OutcomeFields &fields)
{
    // The option list is the declaration's own plus flags; numberOptional lets nil-declaration
    // omit --number.
    const auto o = cli::parseOptions(ctx, cli::declarationOptions({}, flags, numberOptional));
    if (!o)
        return cli::Usage;
    // A declaration that cannot be named from the options is a usage error, like bad option
    // syntax.
    const auto ref = cli::declarationRef(ctx, *o);
    if (!ref)
        return cli::Usage;
    // The lambda binds the parsed options and reference, so work only receives the data module and
    // prompter that runOnDeclaration hands it; fields turns the outcome into the printed pairs.
    return cli::runOnDeclaration(
        ctx, *o, [&](Tdm &dm, Prompter &p) { return work(dm, p, *o, *ref); }, fields);
}

// The command's own function on the declaration.
auto on(DeclarationOutcome (*command)(Tdm &, Prompter &, const DeclarationRef &))
{
    // Adapts a command that takes no options to runSimple's signature by dropping the Options
    // argument.
    return [command](Tdm &dm, Prompter &p, const cli::Options &, const DeclarationRef &ref) {
        return command(dm, p, ref);
    };
}

// delete-declaration prints only the number instead of the full declaration fields.
QList<std::pair<QString, QString>> numberOnly(const DeclarationOutcome &out)
{
    return {{QStringLiteral("number"), QString::number(out.number)}};
}

// Every question of the cumulation answered No (the first one is shown): nothing is merged.
class DecliningAsker : public CumulationAsker
{
public:
    // Returning NoToAll means later groups are not asked, so nothing is merged.
    AnswerState askGroup(const KumQuestion &question) override
    {
        cli::printError(question.line1 + QLatin1Char('\n') + question.line2 + QStringLiteral(" -> Nie"));
        return AnswerState::NoToAll;
    }
    // No description is chosen and no threshold question is accepted.
    std::optional<QString> askDescription(const KumQuestion &, const QList<KumPopisRow> &, const QString &) override
    {
        return std::nullopt;
    }
    bool askThreshold(const QString &, const QString &) override { return false; }
};

int runNil(cli::Context &ctx)
{
    return runSimple(ctx, true, {}, on(NilDeclarationCommand), cli::declarationFields);
}

int runCancel(cli::Context &ctx)
{
    return runSimple(ctx, false, {}, on(CancelDeclarationCommand), cli::declarationFields);
}

int runDelete(cli::Context &ctx)
{
    return runSimple(ctx, false, {}, on(DeleteDeclarationCommand), numberOnly);
}

int runMarkSent(cli::Context &ctx)
{
    return runSimple(ctx, false, {}, on(MarkSentCommand), cli::declarationFields);
}

int runCumulate(cli::Context &ctx)
{
    return runSimple(
        ctx, false, {FoldSmall},
        [](Tdm &dm, Prompter &p, const cli::Options &o, const DeclarationRef &ref) {
            // With --yes the fixed answers merge, folding small items only with --fold-small;
            // without --yes everything is declined, so --fold-small alone changes nothing.
            FixedCumulationAnswers merging(o.has(FoldSmall));
            DecliningAsker declining;
            // The casts give both branches of the conditional the common base type, so asker can
            // bind to either local object.
            CumulationAsker &asker = o.has(QStringLiteral("--yes")) ? static_cast<CumulationAsker &>(merging)
                                                                    : static_cast<CumulationAsker &>(declining);
            return CumulateCommand(dm, p, asker, ref);
        },
        [](const DeclarationOutcome &out) {
            // cumulate prints the declaration's number and the item count of the outcome.
            return QList<std::pair<QString, QString>>{{QStringLiteral("number"), QString::number(out.number)},
                                                      {QStringLiteral("items"), QString::number(out.items)}};
        });
}

// nil-declaration is the only one here whose usage marks --number optional, matching the true
// passed by runNil.
cli::Registrar regNil("nil-declaration",
                      "--user NAME nil-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM [--number N] [--yes]",
                      runNil);
cli::Registrar regCancel("cancel-declaration",
                         "--user NAME cancel-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                         "[--yes]",
                         runCancel);
cli::Registrar regDelete("delete-declaration",
                         "--user NAME delete-declaration --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                         "[--yes]",
                         runDelete);
cli::Registrar regMarkSent("mark-sent",
                           "--user NAME mark-sent --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N [--yes]",
                           runMarkSent);
cli::Registrar regCumulate("cumulate",
                           "--user NAME cumulate --unit DIC[/OJ] --flow O|P --period YYYY-MM --number N "
                           "[--fold-small] [--yes]",
                           runCumulate);

} // namespace
