#pragma once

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
