#pragma once

class QApplication;
class QString;
class QWidget;
class Prompter;

// Opens the help page of a topic: in the desktop's browser, or, when none can be started, in the program's
// help window over `parent`; tells through prompter when the page is missing.
void OpenHelp(Prompter &prompter, int topic, QWidget *parent);
// Shows an HTML page in the program's help window (one per parent window, reused); returns the window.
QWidget *ShowHelpPage(QWidget *parent, const QString &file);
// F1 in window opens its help topic; messages go to prompter, or to message boxes over the window.
void InstallHelpKey(QWidget *window, int topic, Prompter *prompter = nullptr);
// Every window of the program that opens gets F1 for its help topic (help::topicOfWindow of its class),
// unless it has installed its own.
void InstallHelpKeysEverywhere(QApplication &app);
