/*
 * Checks an XML file with XmlCheck::checkFile, adding item rules from the data module when the
 * checkbox is on, and keeps the resulting report. The report fills the header labels, the
 * declaration list and the list of findings. load runs from the constructor, when the rules
 * checkbox is toggled, and from newXml, and it always clears the old state first. Printing reads
 * the chosen declaration again from the file at the position stored in the report, so a file
 * changed since load shows an error. The open and export dialogs are reached through static
 * function objects that can be replaced.
 */
#include "messages/xml_read_window.h"

#include "messages/xml_print.h"
#include "reports/print_preview.h"
#include "sheets/sheet_writer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The hourglass while a file is read or written.
class WaitCursor
{
public:
    // Sets the wait cursor when created and restores it when destroyed, also when the scope is
    // left early. Copying is deleted so that one cursor is never restored twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Accepts only existing files. Cancel, or no selection, gives an empty string through value(0).
QString askOpen(QWidget *parent)
{
    QFileDialog dialog(parent, Txmlread_f::tr("Otvoriť súbor"), QString(),
                       Txmlread_f::tr("XML súbory (*.xml);;Všetky súbory (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString askExport(QWidget *parent)
{
    QFileDialog dialog(parent, Txmlread_f::tr("Uložiť ako"), QString(),
                       Txmlread_f::tr("Súbory Microsoft Excel (*.xlsx);;Súbory Microsoft Excel 97-2003 (*.xls);;"
                                      "Všetky súbory (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The suffix follows the chosen filter. "(*.xls)" contains "*.xls)" and gives xls. "(*.xlsx)"
    // does not contain it, because an x follows, so it gives xlsx, as does "(*)".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.xls)")) ? QStringLiteral("xls")
                                                                         : QStringLiteral("xlsx"));
    });
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plain text keeps the file's contents from being read as markup, and selection lets the user
    // copy them.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// A function-local static is created on the first call. Assigning through the returned reference
// replaces the dialog for every later call.
std::function<QString(QWidget *)> &Txmlread_f::chooseFile()
{
    static std::function<QString(QWidget *)> choose = askOpen;
    return choose;
}

std::function<QString(QWidget *)> &Txmlread_f::chooseExportFile()
{
    static std::function<QString(QWidget *)> choose = askExport;
    return choose;
}

Txmlread_f::Txmlread_f(Tdm &dm, const QString &file, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_file(file)
{
    auto *top = new QGridLayout;
    // There are four captions but three value labels; the fourth row holds the layout with the
    // three sender lines. QT_TR_NOOP only marks the strings, and tr translates them where they are
    // used.
    const char *const captions[] = {QT_TR_NOOP("ID správy:"), QT_TR_NOOP("Dátum vytvorenia:"), QT_TR_NOOP("Software:"),
                                    QT_TR_NOOP("Odosielateľ:")};
    m_id = valueLabel(this);
    m_created = valueLabel(this);
    m_software = valueLabel(this);
    QLabel *values[] = {m_id, m_created, m_software};
    for (int row = 0; row < 4; ++row)
        top->addWidget(new QLabel(tr(captions[row]), this), row, 0, Qt::AlignTop);
    for (int row = 0; row < 3; ++row)
        top->addWidget(values[row], row, 1);
    auto *sender = new QVBoxLayout;
    // The loop takes a reference to each pointer, so the assignment fills the m_sender array
    // itself.
    for (QLabel *&line : m_sender) {
        line = valueLabel(this);
        sender->addWidget(line);
    }
    top->addLayout(sender, 3, 1);
    top->setColumnStretch(1, 1);
    m_rules = new QCheckBox(tr("Kontrolovať aj položky podľa číselníkov"), this);
    top->addWidget(m_rules, 4, 0, 1, 2);

    m_declarations = new QListWidget(this);
    m_declarations->setObjectName(QStringLiteral("declarations"));
    auto *errorsPanel = new QWidget(this);
    auto *errorsLayout = new QVBoxLayout(errorsPanel);
    errorsLayout->setContentsMargins(0, 0, 0, 0);
    auto *errorsHead = new QHBoxLayout;
    errorsHead->addWidget(new QLabel(tr("Chyby a varovania:"), errorsPanel));
    errorsHead->addStretch();
    m_export = new QToolButton(errorsPanel);
    m_export->setText(tr("Export chýb do Excelu"));
    m_export->setToolTip(tr("Export chýb do Excelu"));
    m_export->setVisible(false);
    errorsHead->addWidget(m_export);
    errorsHead->addSpacing(3);
    errorsLayout->addLayout(errorsHead);
    m_errors = new QListWidget(errorsPanel);
    m_errors->setObjectName(QStringLiteral("errors"));
    errorsLayout->addWidget(m_errors);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_declarations);
    splitter->addWidget(errorsPanel);
    splitter->setChildrenCollapsible(false);

    auto *buttons = new QHBoxLayout;
    m_print = new QPushButton(tr("&Tlačiť hlásenie"), this);
    m_pdf = new QToolButton(this);
    m_pdf->setText(QStringLiteral("PDF"));
    m_pdf->setToolTip(tr("Exportovať hlásenie do PDF"));
    m_new = new QPushButton(tr("&Nové XML"), this);
    m_close = new QPushButton(tr("&Zatvoriť"), this);
    buttons->addWidget(m_print);
    buttons->addWidget(m_pdf);
    buttons->addStretch();
    buttons->addWidget(m_new);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(m_print, &QPushButton::clicked, this, [this] { print(false); });
    connect(m_pdf, &QToolButton::clicked, this, [this] { print(true); });
    connect(m_declarations, &QListWidget::itemDoubleClicked, this, [this] { print(false); });
    connect(m_new, &QPushButton::clicked, this, &Txmlread_f::newXml);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_export, &QToolButton::clicked, this, &Txmlread_f::exportErrors);
    // Toggling the rules checkbox reads and checks the whole file again.
    connect(m_rules, &QCheckBox::toggled, this, &Txmlread_f::load);
    load();
}

void Txmlread_f::clear()
{
    for (QLabel *label : {m_id, m_created, m_software, m_sender[0], m_sender[1], m_sender[2]})
        label->clear();
    m_declarations->clear();
    m_errors->clear();
    m_export->setVisible(false);
    // Resetting the report makes sure print and export never use the previous file's report.
    m_report = XmlCheckReport();
}

void Txmlread_f::load()
{
    clear();
    setWindowTitle(tr("XML súbor %1").arg(QDir::toNativeSeparators(m_file)));
    {
        // The braces end the wait cursor as soon as the file has been read and checked.
        const WaitCursor wait;
        XmlCheckOptions options;
        if (m_rules->isChecked())
            options.rules = ItemRulesOf(m_dm);
        m_report = XmlCheck::checkFile(m_file, options);
    }
    const TEnvelope &e = m_report.envelope;
    m_id->setText(e.envelopeId);
    m_created->setText(e.DateTime.date + QLatin1Char(' ') + e.DateTime.time);
    m_software->setText(e.softwareUsed);
    // value(i) gives an empty string for missing lines, so a report with fewer than three sender
    // lines leaves the remaining labels empty.
    for (int i = 0; i < 3; ++i)
        m_sender[i]->setText(m_report.senderLines.value(i));
    for (const XmlDeclarationLine &line : m_report.declarations)
        m_declarations->addItem(line.text);
    for (const Problem &p : m_report.problems) {
        auto *item = new QListWidgetItem(p.message, m_errors);
        // Errors are shown in dark red; warnings keep the default colour.
        if (p.isError())
            item->setForeground(QColor(0xB0, 0x00, 0x00));
    }
    // Selecting the first declaration lets the user print at once.
    if (m_declarations->count() > 0)
        m_declarations->setCurrentRow(0);
    updateButtons();
}

void Txmlread_f::updateButtons()
{
    const bool any = m_declarations->count() > 0;
    m_print->setEnabled(any);
    m_pdf->setEnabled(any);
    m_export->setVisible(m_errors->count() > 0);
}

void Txmlread_f::newXml()
{
    // An empty choice means cancel and leaves the current file and report as they are.
    const QString chosen = chooseFile()(this);
    if (chosen.isEmpty())
        return;
    m_file = chosen;
    load();
}

void Txmlread_f::print(bool pdf)
{
    const int row = m_declarations->currentRow();
    // Without a valid current row nothing is printed.
    if (row < 0 || row >= m_report.declarations.size())
        return;
    // Printing and reading are blocked while this runs; the close button stays usable.
    // updateButtons then enables print and PDF again according to the declaration count.
    m_print->setEnabled(false);
    m_pdf->setEnabled(false);
    m_new->setEnabled(false);
    m_declarations->setEnabled(false);
    TEnvelope envelope;
    std::optional<TDeclaration> declaration;
    {
        const WaitCursor wait;
        // Reads only the declaration at the stored position, together with its envelope. Nullopt
        // means it is no longer there.
        declaration = XmlCheck::readDeclaration(m_file, m_report.declarations.at(row).position, &envelope);
    }
    if (!declaration)
        m_prompter.error(tr("Súbor %1 sa zmenil, hlásenie sa v ňom už nedá nájsť").arg(m_file));
    else if (const Outcome<DeclarationForm> form = XmlDeclarationForm(m_dm, envelope, *declaration); !form)
        m_prompter.error(form.firstError());
    else
        PrintForm(this, m_prompter, form.value(), pdf);
    m_new->setEnabled(true);
    m_declarations->setEnabled(true);
    updateButtons();
}

void Txmlread_f::exportErrors()
{
    const QString file = chooseExportFile()(this);
    if (file.isEmpty())
        return;
    // Starts as a success value so that it can be assigned inside the wait-cursor scope.
    Result written = Result(Done{});
    {
        const WaitCursor wait;
        written = WriteSheet(file, XmlErrorSheet(m_report));
    }
    if (!written) {
        m_prompter.error(written.firstError());
        return;
    }
    // After a successful write the spreadsheet is opened through printHooks.
    printHooks().open(file);
}
