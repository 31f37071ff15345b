#pragma once

#include "app/outcome.h"
#include "app/prompter.h"

#include <QPointer>
#include <QWidget>

// The Prompter of the windows: message boxes over a parent window.
class WidgetPrompter : public Prompter
{
public:
    explicit WidgetPrompter(QWidget *parent) : m_parent(parent) {}
    void inform(const QString &text) override;
    void warn(const QString &text) override;
    void error(const QString &text) override;
    bool ask(const QString &question, const QString &caption) override;
    int askChoice(const QString &question, const QString &caption, const QStringList &buttons) override;

private:
    QPointer<QWidget> m_parent;
};

// Shows a database error that a window caught: the window's own text, a line break and the error.
void ShowError(QWidget *parent, const QString &text, const QString &error);

// The errors of a problem list, one to a line.
QString ErrorLines(const Problems &problems);

// Shows the errors of a failed outcome as ShowError does (the window's text, a line break, the errors) and
// returns false; true for an outcome that is ok. A failure without errors (a refusal the core has already
// told, a question answered No) shows nothing.
template <typename T> bool ShowFailure(QWidget *parent, const QString &text, const Outcome<T> &outcome)
{
    if (outcome.ok())
        return true;
    if (const QString errors = ErrorLines(outcome.problems()); !errors.isEmpty())
        ShowError(parent, text, errors);
    return false;
}
