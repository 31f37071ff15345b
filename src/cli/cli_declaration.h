#pragma once

// Shared by the commands on one declaration: the options that name it and how an outcome is printed.
#include "cli.h"
#include "cli_args.h"

#include "declarations/declaration_commands.h"

#include <functional>

namespace cli {

// The options --unit, --flow, --period and --number (required unless numberOptional), --yes, and the further
// ones given.
OptionSpec declarationOptions(const QStringList &values, const QStringList &flags, bool numberOptional = false,
                              int maxArgs = 0);

// The declaration the options name; nothing when a value is malformed (the usage is then printed).
std::optional<DeclarationRef> declarationRef(const Context &ctx, const Options &o);

// A positive whole number; nothing for anything else.
std::optional<int> positiveNumber(const QString &text);

using OutcomeFields = std::function<QList<std::pair<QString, QString>>(const DeclarationOutcome &)>;

// Opens the unit, runs the command with a prompter answering as --yes says, and prints the outcome's fields
// (or the refusal on standard error). The exit status.
int runOnDeclaration(Context &ctx, const Options &o, const std::function<DeclarationOutcome(Tdm &, Prompter &)> &work,
                     const OutcomeFields &fields);

// The common fields: number=, correction=, state=.
QList<std::pair<QString, QString>> declarationFields(const DeclarationOutcome &out);

} // namespace cli
