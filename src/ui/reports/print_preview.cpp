/*
 * Every printout goes through the replaceable PrintHooks. The default hooks show a Qt print
 * preview, ask for a PDF path, and open a file with the desktop's handler. The declaration form
 * and the item list are read inside sqlBoundary, so a database error becomes the returned failure.
 * When nothing is found, the prompter is told; otherwise the printout is rendered. PrintForm
 * chooses between the preview and a PDF export that is opened once it has been written.
 */
#include "reports/print_preview.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/sql_outcome.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_overview.h"
#include "reports/declaration_form.h"
#include "reports/listings.h"
#include "reports/page_output.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Printing)
};

void previewDialog(QWidget *parent, const QString &title, const PageRenderer &render)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The preview calls this each time it needs pages, for example after a page-setup change. The
    // reference captures hold because exec() blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        DevicePages pages(*target);
        render(pages);
    });
    dialog.resize(900, 700);
    dialog.exec();
}

QString askPdf(QWidget *parent)
{
    // The dialog starts in the application's folder. Cancelling gives an empty string, and only
    // the first selected file is used.
    QFileDialog dialog(parent, Texts::tr("Uložiť hlásenie ako"), QCoreApplication::applicationDirPath(),
                       Texts::tr("PDF súbory (*.pdf);;Všetky súbory (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

PrintHooks &printHooks()
{
    // Built once, on the first call. Tests may overwrite its members, and later calls then see
    // their replacements.
    static PrintHooks hooks{previewDialog, askPdf,
                            [](const QString &file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }};
    return hooks;
}

void ShowPrintPreview(QWidget *parent, const QString &title, const PageRenderer &render)
{
    printHooks().preview(parent, title, render);
}

Result PrintDeclarationForm(QWidget *parent, Tdm &dm, Prompter &prompter, const DeclarationKey &key, bool whole,
                            bool pdf)
{
    const auto form = sqlBoundary([&]() -> Outcome<std::optional<DeclarationForm>> {
        const auto state = ReadDeclarationState(dm, key);
        TKumulacia kumulacia(dm, nullptr);
        TTlac tlac(dm);
        tlac.Kumulacia = &kumulacia;
        // With no stored state, zjedn and stav fall back to 0.
        tlac.Ident = identOf(key, state ? state->zjedn : 0);
        tlac.Ident.stav = state ? state->stav : 0;
        tlac.Whole = whole;
        return tlac.Prepare();
    });
    if (!form)
        return Result::failure(form.problems());
    // An empty optional means the declaration was not found, which is only reported, not treated
    // as a failure.
    if (!form.value())
        prompter.inform(declarationMissingText(key));
    else
        PrintForm(parent, prompter, *form.value(), pdf);
    return Done{};
}

void PrintForm(QWidget *parent, Prompter &prompter, const DeclarationForm &form, bool pdf)
{
    const auto render = [&](PageSink &pages) { return renderDeclarationForm(form, pages); };
    const QString title = Texts::tr("Hlásenie");
    if (!pdf) {
        ShowPrintPreview(parent, title, render);
        return;
    }
    const QString chosen = printHooks().askPdfFile(parent);
    if (chosen.isEmpty())
        return;
    // The file is written with the extension "pdf", whatever the chosen name ends with.
    const QFileInfo info(chosen);
    // Only the last suffix is replaced: "out/a.b.txt" becomes "out/a.b.pdf", and "out/report"
    // becomes "out/report.pdf".
    const QString file = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
    const PdfOutcome outcome = writePdf(file, title, render);
    if (!outcome.ok) {
        prompter.error(outcome.error);
        return;
    }
    // The file is opened only after writePdf has reported success.
    printHooks().open(file);
}

Result PrintDeclarationItems(QWidget *parent, Tdm &dm, Prompter &prompter, const DeclarationKey &key)
{
    const auto read = sqlBoundary([&]() -> Outcome<ListingOutcome> { return itemListReport(dm, key); });
    if (!read)
        return Result::failure(read.problems());
    const ListingOutcome &list = read.value();
    // No report means there is nothing to list, and the listing's message is shown instead.
    if (!list.report)
        prompter.inform(list.message);
    else
        ShowPrintPreview(parent, list.report->title, [&](PageSink &pages) { return renderTable(*list.report, pages); });
    return Done{};
}
