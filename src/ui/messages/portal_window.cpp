/*
 * Runs a PortalExchange job against the Intrastat portal and shows what it does. The job's log
 * lines go into a text pane, its progress into a progress bar, and its finished signal into
 * workEnded, which copies the job's report rows into a five-column grid. A one-second timer calls
 * startWork once. After that, the two report buttons first fill the request's credentials through
 * takeCredentials and then call run, which starts nothing while a job is still running. Both
 * buttons are disabled while a job runs and enabled again in workEnded.
 */
#include "messages/portal_window.h"

#include "app/data_module.h"
#include "app/job_progress.h"
#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "app/window_fit.h"
#include "messages/weblogin_window.h"
#include "users/access.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Paints error and warning rows in their colours, selected or not.
class ReportRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The status text is read from column 3 of the same row, so every cell in the row gets the
    // same colour. Default rows are painted the normal way. Error and warning rows are drawn from
    // a copy of the option, with a fixed background (a different shade when selected) and black
    // text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString stav = index.sibling(index.row(), 3).data().toString();
        const RowColour colour = reportRowColour(stav);
        if (colour == RowColour::Default) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        QColor background;
        if (colour == RowColour::Error)
            background = selected ? QColor(234, 50, 76) : QColor(255, 204, 0);
        else
            background = selected ? QColor(51, 204, 204) : QColor(52, 158, 140);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Clearing the selected state stops the style from painting its own highlight over the
        // chosen background; the other shade already marks the selection.
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = background;
        opt.palette.setColor(QPalette::Text, Qt::black);
        const QWidget *widget = option.widget;
        // Falls back to the application style when the option carries no widget.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
};

// An invalid date-time gives an empty cell; a valid one uses the current locale's short format.
QString shownDate(const QDateTime &dt)
{
    return dt.isValid() ? QLocale().toString(dt, QLocale::ShortFormat) : QString();
}

} // namespace

// A failure to read the stored credentials is reported through the prompter and gives nullopt.
std::optional<WebCredentials> checkWebUser(QWidget *parent, Tdm &dm, Prompter &prompter, const WebPassStore &passwords)
{
    const Outcome<WebCredentials> stored = storedWebCredentials(dm, passwords);
    if (!stored) {
        prompter.error(stored.firstError());
        return std::nullopt;
    }
    // When both the stored name and the password are non-empty, they are used without asking.
    if (!stored->name.isEmpty() && !stored->password.isEmpty())
        return stored.value();
    // Otherwise the login dialog opens with the stored name filled in. Cancelling gives nullopt;
    // OK gives the typed name and password and the remember choice.
    Tweblogin_f dialog(dm, prompter, parent);
    dialog.setUserName(stored->name);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return WebCredentials{dialog.userName(), dialog.password(), dialog.rememberPassword()};
}

Todoslat_f::Todoslat_f(Tdm &dm, Prompter &prompter, WebPassStore &passwords, const PortalConfig &portal,
                       const Tsvc_request &request, bool statusMode, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_passwords(passwords),
      m_exchange(dm, prompter, passwords, portal), m_log(new QPlainTextEdit(this)), m_grid(new QTableWidget(this)),
      m_reportButton(new QPushButton(tr("Výpis o doručení XML správy"), this)),
      m_completeButton(new QPushButton(tr("Kompletný výpis o doručení XML správ"), this)),
      m_progress(new JobProgressBar(this))
{
    setWindowTitle(tr("Komunikácia s portálom Intrastatu"));
    // The request and the mode must be on the exchange before startWork calls beginWork.
    m_exchange.request = request;
    m_exchange.statusMode = statusMode;
    m_exchange.onLog = [this](const QString &line) { m_log->appendPlainText(line); };
    m_progress->watch(m_exchange);
    // workEnded is the only place where the buttons are enabled again after run has disabled them.
    connect(&m_exchange, &Job::finished, this, &Todoslat_f::workEnded);

    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels(
        {tr("Súbor"), tr("Dátum odoslania"), tr("Dátum spracovania"), tr("Stav"), tr("Poznámka")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(true); // "Poznámka" takes the rest, its heading in view
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setItemDelegate(new ReportRowDelegate(m_grid));
    // One empty row is shown until the first report; showRows then sets the row count to the
    // number of report rows.
    m_grid->setRowCount(1);
    // The grid's tooltip shows the full note of the current row, which word wrap being off may cut
    // short in its cell. With no current row (-1) the tooltip is cleared.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem *note = row >= 0 ? m_grid->item(row, 4) : nullptr;
        m_grid->setToolTip(note ? note->text() : QString());
    });

    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(new QLabel(tr("Výpis o doručení XML správy:"), lower));
    lowerLayout->addWidget(m_grid);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_log);
    splitter->addWidget(lower);

    // This button stays off until a job finishes with an upload id and the sent flag set.
    m_reportButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reportButton);
    buttons->addWidget(m_completeButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    layout->addWidget(m_progress);
    SizeColumns(m_grid);
    resize(FitToScreen(this, QSize(900, 560)));

    connect(m_reportButton, &QPushButton::clicked, this, &Todoslat_f::deliveryReportClicked);
    connect(m_completeButton, &QPushButton::clicked, this, &Todoslat_f::completeReportClicked);
    // The work starts once the window is shown.
    QTimer::singleShot(1000, this, &Todoslat_f::startWork);
}

QString Todoslat_f::logText() const
{
    return m_log->toPlainText();
}

// begin is a PortalExchange member function pointer. A click while a job is running does nothing.
// The buttons are disabled before the job starts, so they cannot start a second job.
void Todoslat_f::run(void (PortalExchange::*begin)())
{
    if (m_exchange.isRunning())
        return;
    m_reportButton->setEnabled(false);
    m_completeButton->setEnabled(false);
    (m_exchange.*begin)();
}

void Todoslat_f::workEnded()
{
    showRows();
    // For example, uploadId 0, or sent still false after a failed upload, keeps the delivery
    // report button disabled.
    m_reportButton->setEnabled(m_exchange.uploadId != 0 && m_exchange.sent);
    m_completeButton->setEnabled(true);
}

void Todoslat_f::startWork()
{
    // m_started makes sure the timer and a direct call start beginWork only once between them.
    if (m_started)
        return;
    m_started = true;
    run(&PortalExchange::beginWork);
}

// Writes the name, the password and the remember flag into the request. Returns false on cancel or
// error, and the callers then start nothing.
bool Todoslat_f::takeCredentials()
{
    const auto credentials = checkWebUser(this, m_dm, m_prompter, m_passwords);
    if (!credentials)
        return false;
    m_exchange.request.uName = credentials->name;
    m_exchange.request.uPassword = credentials->password;
    m_exchange.request.utoSave = credentials->remember;
    return true;
}

void Todoslat_f::deliveryReportClicked()
{
    // Without an upload id no dialog is shown, because there is nothing to report on.
    if (m_exchange.uploadId == 0 || !takeCredentials())
        return;
    run(&PortalExchange::beginDeliveryReport);
}

void Todoslat_f::completeReportClicked()
{
    if (!takeCredentials())
        return;
    run(&PortalExchange::beginCompleteReport);
}

void Todoslat_f::showRows()
{
    const QList<ReportRow> &rows = m_exchange.rows;
    // clearContents deletes the old items. An empty row list leaves the grid with no rows, and the
    // texts follow the order of the header labels.
    m_grid->clearContents();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ReportRow &row = rows.at(r);
        const QString texts[] = {row.file, shownDate(row.uploaded), shownDate(row.processed), row.stav, row.details};
        for (int c = 0; c < 5; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    SizeColumns(m_grid);
}
