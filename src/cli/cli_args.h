#pragma once

#include "app/prompter.h"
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

} // namespace cli
