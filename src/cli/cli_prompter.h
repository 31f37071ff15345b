#pragma once

#include "app/prompter.h"

namespace cli {

// The Prompter of the command line: messages go to standard error; questions are answered No, since
// nobody is there to answer them.
class StderrPrompter : public Prompter
{
public:
    void inform(const QString &text) override;
    void warn(const QString &text) override;
    void error(const QString &text) override;
    bool ask(const QString &question, const QString &caption) override;
    int askChoice(const QString &question, const QString &caption, const QStringList &buttons) override;
    // How many messages (not questions) were written.
    int messages = 0;
};

} // namespace cli
