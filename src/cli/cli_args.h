#pragma once

#include "app/prompter.h"
#include "cli.h"
#include "cli_unit.h"

#include <QStringList>
#include <optional>

class Tdm;

namespace cli {

struct Context;

// Messages go to standard error; questions are answered as --yes says, and the answer is shown.
class AnsweringPrompter : public Prompter
{
public:
    explicit AnsweringPrompter(bool yes) : m_yes(yes) {}
    void inform(const QString &text) override;
    void warn(const QString &text) override;
    void error(const QString &text) override;
    bool ask(const QString &question, const QString &caption) override;
    int askChoice(const QString &question, const QString &caption, const QStringList &buttons) override;

private:
    bool m_yes;
};

struct Period
{
    int year = 0;
    int month = 0;
};
// "YYYY-MM" (month with one or two digits); nothing for another form.
std::optional<Period> parsePeriod(const QString &text);

// The declaration an item command writes into: --flow O|P, --period YYYY-MM and --number (0: a new one).
struct ItemTarget
{
    QString flow;
    int year = 0;
    int month = 0;
    int number = 0;
};
// The options of add-item and add-items (--unit, --flow, --period, --number, --yes; up to maxArgs plain
// arguments, -1 any number) and their target; nothing after the usage was printed (the command exits Usage).
std::optional<std::pair<Options, ItemTarget>> parseItemCommand(const Context &ctx, int maxArgs);

} // namespace cli
