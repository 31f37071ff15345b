/*
 * Two rate-list dialogs, plus the two entry points that open them modally and pick the table from
 * a code-list tag. RateEditWindow fills its fields from a record when editing. On OK it hands a
 * RateEntry to RateEdit, which checks it and then saves it; the window accepts only when the save
 * succeeds. RateDownloadWindow owns a RateDownload job: Download starts it, the job's finished
 * signal fills the grid through downloaded(), and only after that can Update store the job's rows
 * through RateStore. setBusy locks the controls while the job runs, and closing the window cancels
 * the job.
 */
#include "rates/rate_windows.h"

#include "app/data_module.h"
#include "app/job_progress.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "app/widget_prompter.h"
#include "rates/rate_edit.h"
#include "users/code_lists.h"
#include "users/date_field.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A typed number: blanks (thousands) dropped, "," or "." as the decimal separator; nothing when empty or
// not a number.
std::optional<double> typedNumber(const QLineEdit *edit)
{
    // Returns nothing for empty or non-numeric text, so RateEdit::check receives a missing value
    // rather than a zero.
    QString text = edit->text();
    // Removes ordinary and non-breaking blanks so that grouped thousands still parse.
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    // A comma becomes a point, so "1 234,5" ends as "1234.5", which gives 1234.5. "1.234,5"
    // becomes "1.234.5", which is not a number.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Any tag other than the two monthly ones maps to the current list.
RateTable tableOfTag(int tag)
{
    return tag == ListMonthlyRatesSkk   ? RateTable::MonthlySkk
           : tag == ListMonthlyRatesEur ? RateTable::MonthlyEur
                                        : RateTable::Current;
}

// Grid cells are read-only because the editable flag is left out. Numeric cells are right-aligned.
QTableWidgetItem *cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

RateEditWindow::RateEditWindow(Tdm &dm, RateTable table, const QSqlRecord &record, bool editing, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_table(table)
{
    // The object name follows the table, so each list's window carries its own name.
    setObjectName(table == RateTable::Current      ? QStringLiteral("Tkurz_f")
                  : table == RateTable::MonthlySkk ? QStringLiteral("Tkurzm_f")
                                                   : QStringLiteral("Tkurzmeur_f"));
    setWindowTitle(tr("Prepočítací kurz"));
    setMinimumWidth(380);
    auto *form = new QFormLayout;
    m_code = new QLineEdit(this);
    m_code->setMaxLength(5);
    m_description = new QLineEdit(this);
    m_description->setMaxLength(25);
    m_quantity = new QLineEdit(this);
    m_rate = new QLineEdit(this);
    m_from = new DateField(this);
    m_to = new DateField(this);
    form->addRow(tr("* &Kód meny:"), m_code);
    form->addRow(tr("&Mena:"), m_description);
    form->addRow(tr("* Množst&vo:"), m_quantity);
    form->addRow(tr("* K&urz:"), m_rate);
    // The Date row exists only for the monthly lists; for the current list m_date stays null.
    if (table != RateTable::Current) {
        m_date = new DateField(this);
        form->addRow(tr("* &Dátum:"), m_date);
    }
    form->addRow(tr("* Pl&atnosť od:"), m_from);
    form->addRow(tr("Plat&nosť do:"), m_to);
    // Only the fields marked "*" get object names. The null m_date of the current list is skipped.
    for (auto [field, name] : {std::pair<QWidget *, const char *>{m_code, "code"},
                               {m_quantity, "quantity"},
                               {m_rate, "rate"},
                               {m_date, "date"},
                               {m_from, "from"}})
        if (field)
            field->setObjectName(QLatin1String(name));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &RateEditWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Only an edit with a non-empty record loads values. Otherwise m_id stays 0 and validity
    // starts today.
    if (editing && !record.isEmpty()) {
        m_id = record.value(QStringLiteral("idkurz")).toInt();
        m_code->setText(record.value(QStringLiteral("znacka")).toString());
        m_description->setText(record.value(QStringLiteral("popis")).toString());
        // Quantity is shown without decimals, so a stored 100.0 appears as "100".
        m_quantity->setText(QString::number(record.value(QStringLiteral("mnozstvo")).toDouble(), 'f', 0));
        m_rate->setText(RateLists::rateText(record.value(QStringLiteral("kurz")).toDouble()));
        if (m_date)
            m_date->setDate(dateFromSql(record.value(QStringLiteral("datum"))));
        m_from->setDate(dateFromSql(record.value(QStringLiteral("platnostod"))));
        m_to->setDate(dateFromSql(record.value(QStringLiteral("platnostdo"))));
    } else {
        m_from->setDate(dm.today());
    }
}

// Reads every field into a RateEntry. Unparseable numbers arrive as empty optionals, and dates not
// shown are left invalid.
void RateEditWindow::save()
{
    RateEntry entry;
    entry.id = m_id;
    entry.code = m_code->text().trimmed();
    entry.description = m_description->text().trimmed();
    entry.quantity = typedNumber(m_quantity);
    entry.rate = typedNumber(m_rate);
    entry.date = m_date ? m_date->date() : QDate();
    entry.validFrom = m_from->date();
    entry.validTo = m_to->date();
    WidgetPrompter prompter(this);
    RateEdit edit(m_dm, prompter, m_table);
    const RateEdit::Check check = edit.check(entry);
    // A non-empty message means the check failed. The window warns, moves focus to the field the
    // check names, and stays open.
    if (!check.message.isEmpty()) {
        QMessageBox::warning(this, tr("Varovanie"), check.message);
        // Code, Rate, Quantity and Date map to their own fields; any other field falls back to the
        // valid-from date.
        QWidget *field = check.field == RateEdit::Field::Code       ? static_cast<QWidget *>(m_code)
                         : check.field == RateEdit::Field::Rate     ? m_rate
                         : check.field == RateEdit::Field::Quantity ? m_quantity
                         : check.field == RateEdit::Field::Date     ? static_cast<QWidget *>(m_date)
                                                                    : m_from;
        field->setFocus();
        return;
    }
    // Before saving, the entry's numbers are written back in normal form, for example "100,0"
    // becomes "100".
    m_quantity->setText(QString::number(entry.quantity.value_or(0), 'f', 0));
    m_rate->setText(RateLists::rateText(entry.rate.value_or(0)));
    // The window closes either way: accepted when saved, rejected on any other outcome.
    if (edit.save(entry) == RateEdit::Outcome::Saved)
        accept();
    else
        reject();
}

RateDownloadWindow::RateDownloadWindow(Tdm &dm, RateTable table, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_table(table)
{
    // Every table except the current one is monthly and gets a period.
    const bool monthly = table != RateTable::Current;
    setObjectName(monthly ? QStringLiteral("Tmeskurz_f") : QStringLiteral("Taktkurz_f"));
    setWindowTitle(tr("Aktualizácia kurzového lístka"));
    resize(720, 560);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    if (monthly) {
        const QDate today = dm.today();
        m_from = new DateField(this);
        m_to = new DateField(this);
        // The period defaults to the whole current month, from day 1 to daysInMonth(). In February
        // of a leap year that is the 1st to the 29th.
        m_from->setDate(QDate(today.year(), today.month(), 1));
        m_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
        auto *fromLabel = new QLabel(tr("O&bdobie od:"), this);
        fromLabel->setBuddy(m_from);
        auto *toLabel = new QLabel(tr("Obdobie &do:"), this);
        toLabel->setBuddy(m_to);
        top->addWidget(fromLabel);
        top->addWidget(m_from);
        top->addWidget(toLabel);
        top->addWidget(m_to);
    }
    top->addStretch();
    m_download = new QPushButton(tr("&Stiahnuť"), this);
    m_store = new QPushButton(tr("&Aktualizovať"), this);
    // Update stays disabled until a download has finished.
    m_store->setEnabled(false);
    top->addWidget(m_download);
    top->addWidget(m_store);
    layout->addLayout(top);
    // The choice of European Central Bank range exists only for the euro monthly list. The last 90
    // days is the default.
    if (table == RateTable::MonthlyEur) {
        auto *source = new QGroupBox(tr("Kurzy Európskej centrálnej banky"), this);
        auto *sourceLayout = new QHBoxLayout(source);
        m_days90 = new QRadioButton(tr("posl. 90 dní"), source);
        m_since1999 = new QRadioButton(tr("od roku 1999 (môže trvať dlho)"), source);
        m_days90->setChecked(true);
        sourceLayout->addWidget(m_days90);
        sourceLayout->addWidget(m_since1999);
        sourceLayout->addStretch();
        layout->addWidget(source);
    }
    // The grid starts with one empty row. The fifth column holds the date for monthly lists and
    // the change against the stored list for the daily one.
    m_grid = new QTableWidget(1, 5, this);
    m_grid->setHorizontalHeaderLabels(
        {tr("Štát"), tr("Kód meny"), tr("Množstvo"), tr("Kurz"), monthly ? tr("Dátum") : tr("Rozdiel")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);
    auto *statusLine = new QHBoxLayout;
    m_status = new QLabel(this);
    m_progress = new JobProgressBar(this);
    statusLine->addWidget(m_status, 1);
    statusLine->addWidget(m_progress, 1);
    layout->addLayout(statusLine);
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // The job reads its hosts from the startup ini file. Its status text feeds the status label,
    // and its finished signal drives downloaded().
    m_job = std::make_unique<RateDownload>(dm, RateHosts::read(startup::iniPath()));
    m_progress->watch(*m_job);
    connect(m_job.get(), &RateDownload::statusChanged, m_status, &QLabel::setText);
    connect(m_job.get(), &RateDownload::finished, this, &RateDownloadWindow::downloaded);
    connect(m_download, &QPushButton::clicked, this, &RateDownloadWindow::download);
    connect(m_store, &QPushButton::clicked, this, &RateDownloadWindow::store);
    connect(close, &QPushButton::clicked, this, &RateDownloadWindow::reject);
}

RateDownloadWindow::~RateDownloadWindow() = default;

// Cancels the running job before closing. The Close button comes here, and so does Esc, because
// QDialog calls the virtual reject().
void RateDownloadWindow::reject()
{
    m_job->cancel();
    QDialog::reject();
}

// busy=true locks Download and the period and source choices. Update is disabled in both
// directions; only downloaded() enables it. Widgets not built for this table are null and are
// skipped.
void RateDownloadWindow::setBusy(bool busy)
{
    m_download->setEnabled(!busy);
    m_store->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to), static_cast<QWidget *>(m_days90),
                       static_cast<QWidget *>(m_since1999)})
        if (w)
            w->setEnabled(!busy);
    // While the download runs its text is in the progress bar; afterwards the status line keeps the last one.
    m_status->setVisible(!busy);
}

// For monthly lists the period is checked before anything starts. A refusal leaves the grid and
// the job untouched.
void RateDownloadWindow::download()
{
    if (m_table != RateTable::Current) {
        if (const QString refusal = RateDownload::checkPeriod(m_from->date(), m_to->date()); !refusal.isEmpty()) {
            QMessageBox::warning(this, tr("Varovanie"), refusal);
            (m_from->date().isValid() && m_from->date() >= QDate(1994, 1, 1) ? m_to : m_from)->setFocus();
            return;
        }
    }
    // Earlier results are cleared down to one empty row before the job starts.
    m_grid->setRowCount(1);
    m_grid->clearContents();
    setBusy(true);
    // The since-1999 flag is false whenever its radio button does not exist, as for the crowns
    // list.
    if (m_table == RateTable::Current)
        m_job->startDaily();
    else
        m_job->startMonthly(m_table == RateTable::MonthlyEur, m_from->date(), m_to->date(),
                            m_since1999 && m_since1999->isChecked());
}

// Runs when the job finishes. setBusy(false) comes first and leaves Update disabled; the end of
// this method decides whether to enable it.
void RateDownloadWindow::downloaded()
{
    setBusy(false);
    const QList<RateRow> &rows = m_job->rows;
    QList<std::optional<double>> changes;
    // Daily rows are compared with the stored list. If that read fails, the status line shows the
    // error and the change column stays blank.
    if (m_table == RateTable::Current && !rows.isEmpty()) {
        const Outcome<QList<std::optional<double>>> read = RateStore(m_dm).dailyChanges(rows, m_job->ecbMode());
        if (read)
            changes = read.value();
        else
            m_status->setText(RateLists::errorText(read.firstError()));
    }
    m_grid->setUpdatesEnabled(false);
    // At least one row, so an empty result still shows an empty line.
    m_grid->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    m_grid->clearContents();
    const QIcon rise = style()->standardIcon(QStyle::SP_ArrowUp);
    const QIcon fall = style()->standardIcon(QStyle::SP_ArrowDown);
    for (int i = 0; i < rows.size(); ++i) {
        const RateRow &r = rows.at(i);
        m_grid->setItem(i, 0, cell(r.country, false));
        m_grid->setItem(i, 1, cell(r.code, false));
        m_grid->setItem(i, 2, cell(QString::number(r.quantity), true));
        m_grid->setItem(i, 3, cell(RateLists::rateText(r.rate), true));
        if (m_table != RateTable::Current) {
            m_grid->setItem(i, 4, cell(r.date.toString(QStringLiteral("dd.MM.yyyy")), false));
        } else if (i < changes.size() && changes.at(i).has_value()) {
            // The change is rounded before its sign is tested. Positive values get "+" and an up
            // arrow, negative values keep their minus sign and get a down arrow, and zero shows
            // "0.000" with no icon.
            const double change = RateLists::roundRate(changes.at(i).value());
            QTableWidgetItem *item = cell(change > 0   ? QStringLiteral("+") + RateLists::rateText(change)
                                          : change < 0 ? RateLists::rateText(change)
                                                       : QStringLiteral("0.000"),
                                          true);
            if (change != 0)
                item->setIcon(change > 0 ? rise : fall);
            m_grid->setItem(i, 4, item);
        }
    }
    m_grid->setUpdatesEnabled(true);
    // Update is enabled only when the job did not fail. A monthly list also needs at least one
    // row; the daily list may be stored even when empty.
    m_store->setEnabled(!m_job->failed && (m_table == RateTable::Current || !rows.isEmpty()));
}

// The wait cursor covers only the store call. On failure the window stays open with the rows still
// loaded, so Update can be tried again.
void RateDownloadWindow::store()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RateStore store(m_dm);
    const Outcome<int> stored = m_table == RateTable::Current ? store.storeDaily(m_job->rows, m_job->ecbMode())
                                                              : store.storeMonthly(m_table, m_job->rows);
    QApplication::restoreOverrideCursor();
    if (stored)
        accept();
    else
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Kurzový lístok sa nepodarilo uložiť:") + QLatin1Char('\n') +
                                  ErrorLines(stored.problems()));
}

// Both entry points run their window modally on the stack and ignore its result.
void OpenRateEditWindow(Tdm &dm, int tag, const QSqlRecord &record, bool editing, QWidget *parent)
{
    RateEditWindow window(dm, tableOfTag(tag), record, editing, parent);
    window.exec();
}

void OpenRateDownloadWindow(Tdm &dm, int tag, QWidget *parent)
{
    RateDownloadWindow window(dm, tableOfTag(tag), parent);
    window.exec();
}
