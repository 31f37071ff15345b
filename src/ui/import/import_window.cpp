/*
 * Runs an import of declarations in a dialog. A format radio and a file path feed runImport, which
 * calls ReadAndCheckImport, lists every problem and lists and keeps the read sheets in m_sheets
 * only when hasErrors finds no error among the problems. insertIntoDatabase then passes m_sheets
 * to InsertImport, and exportErrors writes the listed problem lines to a file and opens it. Both
 * long calls run on the GUI thread between setBusy(true) and setBusy(false), and their progress
 * callback updates the status line, processes events so that Stop can be clicked, and returns
 * false once m_interrupted is set. Changing the format discards the file name and everything read
 * so far.
 */
#include "import/import_window.h"

#include "app/data_module.h"
#include "app/widget_prompter.h"
#include "import/import_check.h"
#include "import/problem_export.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The filter of a file dialog from "Text (*.x)|*.x|..." pairs.
QString dialogFilter(const QStringList &names)
{
    // Qt separates file dialog filters with ";;", so each name passed in is one whole filter, such
    // as "Súbory XML (*.xml)".
    return names.join(QStringLiteral(";;"));
}

} // namespace

Txlsimport_f::Txlsimport_f(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(tr("Import hlásení"));
    auto *layout = new QVBoxLayout(this);

    auto *formatBox = new QGroupBox(tr("Import údajov z formátu"), this);
    auto *formatLayout = new QHBoxLayout(formatBox);
    m_formats = new QButtonGroup(this);
    m_intrastat = new QRadioButton(tr("XML/INTRASTAT"), formatBox);
    m_instat = new QRadioButton(tr("XML/INSTAT"), formatBox);
    m_sheet = new QRadioButton(tr("XLSX (XLS)"), formatBox);
    m_intrastat->setChecked(true);
    for (QRadioButton *b : {m_intrastat, m_instat, m_sheet}) {
        m_formats->addButton(b);
        formatLayout->addWidget(b);
    }
    formatLayout->addStretch();
    layout->addWidget(formatBox);

    auto *fileLayout = new QHBoxLayout;
    auto *fileLabel = new QLabel(tr("&Názov súboru: *"), this);
    m_file = new QLineEdit(this);
    fileLabel->setBuddy(m_file);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_import = new QPushButton(tr("&Importovať"), this);
    m_insert = new QPushButton(tr("Vložiť do databázy"), this);
    // Import is enabled only while the path is not blank and no job runs (see the textChanged
    // handler); insert is enabled only after a check that kept sheets.
    m_import->setEnabled(false);
    m_insert->setEnabled(false);
    fileLayout->addWidget(fileLabel);
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(m_browse);
    fileLayout->addWidget(m_import);
    fileLayout->addWidget(m_insert);
    layout->addLayout(fileLayout);

    m_declarations = new QListWidget(this);
    layout->addWidget(m_declarations, 1);

    auto *errorHead = new QHBoxLayout;
    errorHead->addWidget(new QLabel(tr("Zoznam chýb:"), this));
    errorHead->addStretch();
    m_export = new QPushButton(tr("Export chýb do Excelu"), this);
    // Shown only when runImport has listed at least one problem.
    m_export->setVisible(false);
    errorHead->addWidget(m_export);
    layout->addLayout(errorHead);
    m_errors = new QListWidget(this);
    layout->addWidget(m_errors, 2);

    auto *statusLayout = new QHBoxLayout;
    m_status = new QLabel(this);
    m_stop = new QPushButton(tr("Stop"), this);
    m_stop->setVisible(false);
    statusLayout->addWidget(m_status, 1);
    statusLayout->addWidget(m_stop);
    layout->addLayout(statusLayout);

    auto *buttons = new QDialogButtonBox(this);
    m_close = buttons->addButton(tr("&Zatvoriť"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // buttonClicked follows user clicks only, and each one empties the lists, the kept sheets and
    // the file name.
    connect(m_formats, &QButtonGroup::buttonClicked, this, [this] { formatChanged(); });
    connect(m_file, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_import->setEnabled(!m_busy && !text.trimmed().isEmpty()); });
    connect(m_browse, &QPushButton::clicked, this, &Txlsimport_f::chooseFile);
    connect(m_import, &QPushButton::clicked, this, &Txlsimport_f::runImport);
    connect(m_insert, &QPushButton::clicked, this, &Txlsimport_f::insertIntoDatabase);
    connect(m_export, &QPushButton::clicked, this, &Txlsimport_f::exportErrors);
    // Only raises the flag; the running job sees it the next time it calls progress.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_interrupted = true; });
    resize(820, 520);
}

void Txlsimport_f::setFile(ImportFormat format, const QString &path)
{
    (format == ImportFormat::Intrastat ? m_intrastat
     : format == ImportFormat::Instat  ? m_instat
                                       : m_sheet)
        ->setChecked(true);
    // formatChanged empties m_file, so the path has to be set after it or it would be lost.
    formatChanged();
    m_file->setText(path);
}

QStringList Txlsimport_f::errorLines() const
{
    QStringList lines;
    for (int i = 0; i < m_errors->count(); ++i)
        lines << m_errors->item(i)->text();
    return lines;
}

QStringList Txlsimport_f::declarationLines() const
{
    QStringList lines;
    for (int i = 0; i < m_declarations->count(); ++i)
        lines << m_declarations->item(i)->text();
    return lines;
}

ImportFormat Txlsimport_f::format() const
{
    if (m_intrastat->isChecked())
        return ImportFormat::Intrastat;
    if (m_instat->isChecked())
        return ImportFormat::Instat;
    // The XLSX (XLS) choice also covers CSV, decided by the extension: " data.CSV" trims to
    // "data.CSV" and, compared without case, gives ImportFormat::Csv.
    return m_file->text().trimmed().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? ImportFormat::Csv
                                                                                         : ImportFormat::Sheet;
}

void Txlsimport_f::formatChanged()
{
    m_declarations->clear();
    m_errors->clear();
    m_export->setVisible(false);
    m_insert->setEnabled(false);
    // Dropping the kept sheets means a later insert can never use sheets that were read with
    // another format.
    m_sheets.clear();
    m_file->clear();
}

void Txlsimport_f::chooseFile()
{
    // Both XML choices share the XML filter; only the spreadsheet choice offers XLSX, XLS and CSV.
    const bool xml = !m_sheet->isChecked();
    const QString filter =
        xml ? dialogFilter({tr("Súbory XML (*.xml)"), tr("Všetky súbory (*)")})
            : dialogFilter({tr("Súbory Microsoft Excel (*.xlsx)"), tr("Súbory Microsoft Excel 97-2003 (*.xls)"),
                            tr("Súbory CSV (*.csv)"), tr("Všetky súbory (*)")});
    QFileDialog dialog(this, tr("Výber súboru na import"), QCoreApplication::applicationDirPath(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(xml ? QStringLiteral("xml") : QStringLiteral("xlsx"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_file->setText(dialog.selectedFiles().first());
}

// Locks every input except Stop while a job runs. Each call with true is followed by one with
// false, which keeps the override cursor pushes and pops paired.
void Txlsimport_f::setBusy(bool busy)
{
    m_busy = busy;
    m_stop->setVisible(busy);
    for (QWidget *w :
         {static_cast<QWidget *>(m_intrastat), static_cast<QWidget *>(m_instat), static_cast<QWidget *>(m_sheet),
          static_cast<QWidget *>(m_file), static_cast<QWidget *>(m_browse), static_cast<QWidget *>(m_export),
          static_cast<QWidget *>(m_close)})
        w->setEnabled(!busy);
    // Worked out again from the path because the textChanged handler refuses to enable import
    // while m_busy is set.
    m_import->setEnabled(!busy && !m_file->text().trimmed().isEmpty());
    if (busy) {
        m_insert->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

bool Txlsimport_f::progress(const QString &status)
{
    m_status->setText(status);
    // Processing events here repaints the status and delivers a Stop click, which is the only way
    // m_interrupted becomes true during a job.
    QCoreApplication::processEvents();
    return !m_interrupted;
}

void Txlsimport_f::runImport()
{
    WidgetPrompter prompter(this);
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        m_file->setFocus();
        return;
    }
    if (!QFileInfo(path).isFile()) {
        prompter.error(tr("Súbor %1 neexistuje").arg(path));
        return;
    }
    // The notice about ignored unit data is shown once per window, whatever happens to the import.
    if (m_instat->isChecked() && !m_warningShown) {
        m_warningShown = true;
        prompter.inform(tr("Pri importe z formátu XML/INSTAT budú údaje o spravodajskej jednotke ignorované.") +
                        QLatin1Char('\n') + tr("Importované budú len položky hlásenia"));
    }
    m_declarations->clear();
    m_errors->clear();
    m_sheets.clear();
    m_interrupted = false;
    m_status->setText(tr("Prebieha import údajov, čakajte..."));
    setBusy(true);
    Outcome<ImportRead> checked =
        ReadAndCheckImport(m_dm, path, format(), [this](const QString &status) { return progress(status); });
    // An interrupted read leaves the lists empty, since they were cleared above, and keeps no
    // sheets.
    if (checked && checked->stopped) {
        setBusy(false);
        m_status->setText(tr("Prerušené"));
        return;
    }
    if (checked) {
        ImportRead &read = checked.value();
        for (const Problem &p : std::as_const(read.problems))
            m_errors->addItem(ImportProblemLine(p));
        // Problems are all listed, but the sheets are listed and kept only when none of the
        // problems counts as an error for hasErrors.
        if (!hasErrors(read.problems)) {
            for (const TSheet &s : std::as_const(read.sheets))
                m_declarations->addItem(ImportedDeclarationTitle(s));
            m_sheets = std::move(read.sheets);
        }
    }
    setBusy(false);
    m_export->setVisible(m_errors->count() > 0);
    // Insert becomes available only when the read kept at least one sheet.
    m_insert->setEnabled(!m_sheets.isEmpty());
    m_status->clear();
    // Reported after setBusy(false), so the message appears with the normal cursor and unlocked
    // inputs.
    ShowFailure(this, tr("Chyba pri kontrole údajov"), checked);
}

void Txlsimport_f::insertIntoDatabase()
{
    // Guards direct calls through the public slot when nothing has been kept.
    if (m_sheets.isEmpty())
        return;
    WidgetPrompter prompter(this);
    m_interrupted = false;
    setBusy(true);
    const Outcome<ImportInsertion> r =
        InsertImport(m_dm, prompter, m_sheets, [this](const QString &status) { return progress(status); });
    setBusy(false);
    m_status->clear();
    // Disabled after every attempt, successful or not, so the same kept sheets are not inserted
    // twice from the button.
    m_insert->setEnabled(false);
    if (!r)
        prompter.error(r.firstError());
}

void Txlsimport_f::exportErrors()
{
    QFileDialog dialog(this, tr("Uložiť ako"), QString(),
                       dialogFilter({tr("Súbory Microsoft Excel (*.xlsx)"),
                                     tr("Súbory Microsoft Excel 97-2003 (*.xls)"), tr("Všetky súbory (*)")}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Exports exactly the lines shown in the error list.
    if (const Result r = ExportImportProblems(path, errorLines()); !r) {
        WidgetPrompter(this).error(r.firstError());
        return;
    }
    // Opening the saved file uses the desktop's handler for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path)); // a failure to open is no error
}
