/*
 * Shows the Prompter's messages and questions as Qt message boxes over the stored parent window,
 * and helps windows show a caught error text and collect the error messages of a problem list.
 */
#include "app/widget_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString title()
{
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Kolvex")
                                                            : QApplication::applicationDisplayName();
}
} // namespace

void WidgetPrompter::inform(const QString &text)
{
    QMessageBox::information(m_parent, title(), text);
}

void WidgetPrompter::warn(const QString &text)
{
    QMessageBox::warning(m_parent, QCoreApplication::translate("Prompter", "Varovanie"), text);
}

void WidgetPrompter::error(const QString &text)
{
    QMessageBox::critical(m_parent, title(), text);
}

bool WidgetPrompter::ask(const QString &question, const QString &caption)
{
    // No is the default button, so pressing Enter without choosing answers false.
    return QMessageBox::question(m_parent, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

int WidgetPrompter::askChoice(const QString &question, const QString &caption, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> added;
    for (const QString &b : buttons)
        added << box.addButton(b, QMessageBox::AcceptRole);
    box.exec();
    // Gives the position in buttons of the button that closed the box, or -1 when the clicked
    // button is none of them.
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

void ShowError(QWidget *parent, const QString &text, const QString &error)
{
    QMessageBox::critical(parent, title(), text + QLatin1Char('\n') + error);
}

QString ErrorLines(const Problems &problems)
{
    QStringList lines;
    // Only problems that are errors are kept; a list without errors gives an empty string, which
    // ShowFailure takes as nothing to show.
    for (const Problem &p : problems)
        if (p.isError())
            lines << p.message;
    return lines.join(QLatin1Char('\n'));
}
