#pragma once

class QWidget;
class Prompter;

// Opens the help page of a topic in the browser, or tells that it is missing.
void OpenHelp(Prompter &prompter, int topic);
// F1 in window opens its help topic; messages go to prompter, or to message boxes over the window.
void InstallHelpKey(QWidget *window, int topic, Prompter *prompter = nullptr);
