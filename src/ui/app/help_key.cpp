#include "app/help_key.h"

#include "app/help.h"
#include "app/widget_prompter.h"

#include <QDesktopServices>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

void OpenHelp(Prompter &prompter, int topic)
{
    if (auto missing = help::missingPageMessage(topic)) {
        prompter.inform(*missing);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help::pageFile(topic)));
}

void InstallHelpKey(QWidget *window, int topic, Prompter *prompter)
{
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    window->setProperty("helpTopic", topic);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, topic, prompter] {
        if (prompter) {
            OpenHelp(*prompter, topic);
            return;
        }
        WidgetPrompter boxes(window);
        OpenHelp(boxes, topic);
    });
}
