#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"

#include <QString>
#include <functional>

class PageSink;
struct DeclarationForm;
class Prompter;
class QWidget;
class Tdm;

using PageRenderer = std::function<int(PageSink &)>;

// Shows a printout in the print preview, from which the user prints it.
void ShowPrintPreview(QWidget *parent, const QString &title, const PageRenderer &render);

// How the preview and the opening of an exported file are run; tests replace them.
struct PrintHooks
{
    std::function<void(QWidget *parent, const QString &title, const PageRenderer &render)> preview;
    std::function<QString(QWidget *parent)> askPdfFile; // the chosen path, empty when cancelled
    std::function<void(const QString &file)> open;
};
PrintHooks &printHooks();

// The overview's printouts of one declaration: the form in the preview or as a PDF file (asked for with
// "Uložiť hlásenie ako" and opened afterwards), and the plain item list. Messages go to the prompter; a
// database error while the printout is read is the result's problem.
Result PrintDeclarationForm(QWidget *parent, Tdm &dm, Prompter &prompter, const DeclarationKey &key, bool whole,
                            bool pdf);
// A prepared form in the preview, or as a PDF file asked for and opened afterwards.
void PrintForm(QWidget *parent, Prompter &prompter, const DeclarationForm &form, bool pdf);
Result PrintDeclarationItems(QWidget *parent, Tdm &dm, Prompter &prompter, const DeclarationKey &key);
