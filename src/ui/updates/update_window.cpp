/*
 * Runs the update dialog, a 4 by 5 grid with a header row and one row each for the program, the
 * code lists and the tariff. The columns hold the label, the installed version, the newest
 * version, a download button and an install button. Control runs from check to checkDone, which
 * enables downloads; from download to downloadDone, which enables that row's install button; and
 * from install to RefreshInstalledVersions. Each transfer is bracketed by LockTransfer, which
 * saves and disables the buttons and blocks closing until the matching Done slot restores them.
 * The Initializing flag marks the hidden background check, which skips locking and status
 * messages.
 */
#include "updates/update_window.h"

#include "app/data_module.h"
#include "app/prompter.h"
#include "app/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QNetworkInformation>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using updates::Component;

namespace {

// Grid rows 1 to 3 follow this order, and the indexing int(c) - 1 used elsewhere relies on these
// components counting 1, 2 and 3 in the same order.
constexpr Component kRows[3] = {Component::Program, Component::CodeLists, Component::Tariff};

// The hourglass for the time of a call.
struct WaitCursor
{
    // Holds the wait cursor from construction to destruction, so it is restored even on an early
    // return.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Formats with the locale's digit grouping, so in an English locale 1234567 becomes "1,234,567".
QString bytes(qint64 n)
{
    return QLocale().toString(n);
}

} // namespace

Taktual2_f::Taktual2_f(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_client(dm, updates::UpdateConfig::read(startup::iniPath()))
{
    setObjectName(QStringLiteral("Taktual2_f"));
    setWindowTitle(tr("Aktualizácie"));

    // Only columns 0 to 2 get items below; columns 3 and 4 hold the button widgets of rows 1 to 3.
    m_grid = new QTableWidget(4, 5, this);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[5] = {170, 80, 80, 90, 100};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    for (int r = 0; r < 4; ++r) {
        m_grid->setRowHeight(r, 26);
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(c == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                          : Qt::Alignment(Qt::AlignCenter));
            if (r == 0)
                item->setBackground(QColor(0xd8, 0xf0, 0xd0)); // the light green header row
            m_grid->setItem(r, c, item);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const Component c = kRows[i];
        m_download[i] = new QPushButton(tr("Stiahnuť"), m_grid);
        m_install[i] = new QPushButton(tr("Aktualizovať"), m_grid);
        m_grid->setCellWidget(i + 1, 3, m_download[i]);
        m_grid->setCellWidget(i + 1, 4, m_install[i]);
        connect(m_download[i], &QPushButton::clicked, this, [this, c] { download(c); });
        connect(m_install[i], &QPushButton::clicked, this, [this, c] { install(c); });
    }
    // The height of 4 rows of 26 pixels (104) plus the frame shows every row without a scroll bar;
    // the width is the column sum of 520 plus the frame.
    m_grid->setFixedHeight(4 * 26 + 2 * m_grid->frameWidth());
    m_grid->setMinimumWidth(170 + 80 + 80 + 90 + 100 + 2 * m_grid->frameWidth());

    m_check = new QPushButton(tr("Zistiť nové verzie"), this);
    m_stop = new QPushButton(tr("Stop"), this);
    m_stop->setVisible(false);
    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(this);
    m_panel0 = new QLabel(this);
    m_panel1 = new QLabel(this);
    m_panel0->setMinimumWidth(300);
    m_panel1->setMinimumWidth(50);
    m_statusBar->addWidget(m_status, 1);
    m_statusBar->addWidget(m_panel0, 1);
    m_statusBar->addWidget(m_panel1);
    // Starts with the single status label shown and the two download panels hidden.
    showDownloadStatus(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_progress, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_check, &QPushButton::clicked, this, &Taktual2_f::check);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_client.stop(); });
    // QProgressBar takes int, so both values are clamped; a total of 3000000000 bytes becomes
    // 2147483647, while the byte label still shows the full numbers.
    connect(&m_client, &updates::UpdateClient::progress, this, [this](qint64 total, qint64 readed) {
        m_progress->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        m_progress->setValue(int(qMin<qint64>(readed, INT_MAX)));
        m_panel1->setText(bytes(readed) + QStringLiteral(" / ") + bytes(total) + QStringLiteral(" [B]"));
    });
    connect(&m_client, &updates::UpdateClient::checkFinished, this, &Taktual2_f::checkDone);
    connect(&m_client, &updates::UpdateClient::downloadFinished, this, &Taktual2_f::downloadDone);
    resetGrid();
}

QString Taktual2_f::cellText(int row, int column) const
{
    return m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString();
}

QString Taktual2_f::statusText() const
{
    // While the download panels are shown, the status is panel0's text; otherwise it is the plain
    // label's.
    return m_status->isVisible() || !m_panel0->isVisible() ? m_status->text() : m_panel0->text();
}

void Taktual2_f::GetVersions()
{
    m_installed = updates::GetVersions(m_dm);
}

void Taktual2_f::resetGrid()
{
    // Reloads the installed versions, clears the newest column and disables all six buttons until
    // a check enables them again.
    GetVersions();
    m_grid->item(0, 1)->setText(tr("Aktuálna"));
    m_grid->item(0, 2)->setText(tr("Najnovšia"));
    m_grid->item(1, 0)->setText(tr("Verzia programu"));
    m_grid->item(2, 0)->setText(tr("Verzia číselníkov"));
    m_grid->item(3, 0)->setText(tr("Verzia colného sadzobníka"));
    for (int i = 0; i < 3; ++i) {
        m_grid->item(i + 1, 1)->setText(m_installed.of(kRows[i]));
        m_grid->item(i + 1, 2)->setText(QString());
        m_download[i]->setEnabled(false);
        m_install[i]->setEnabled(false);
    }
}

void Taktual2_f::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Skips the reset when the window was opened by the start-up check, so the background result
    // stays in the grid, and while a transfer runs.
    if (!FromSettings && !m_locked)
        resetGrid();
    // Centres the dialog on its parent's geometry.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

void Taktual2_f::setStatus(const QString &text)
{
    showDownloadStatus(false);
    m_status->setText(text);
}

void Taktual2_f::showDownloadStatus(bool on)
{
    m_status->setVisible(!on);
    m_panel0->setVisible(on);
    m_panel1->setVisible(on);
}

void Taktual2_f::LockTransfer(bool lock)
{
    // The early return keeps a second lock from overwriting the saved states with the all-disabled
    // ones; m_remembered holds the download buttons at 0 to 2 and the install buttons at 3 to 5.
    if (lock == m_locked)
        return;
    m_locked = lock;
    m_check->setEnabled(!lock);
    for (int i = 0; i < 3; ++i) {
        if (lock) {
            m_remembered[i] = m_download[i]->isEnabled();
            m_remembered[i + 3] = m_install[i]->isEnabled();
            m_download[i]->setEnabled(false);
            m_install[i]->setEnabled(false);
        } else {
            m_download[i]->setEnabled(m_remembered[i]);
            m_install[i]->setEnabled(m_remembered[i + 3]);
        }
    }
}

void Taktual2_f::closeEvent(QCloseEvent *event)
{
    if (m_locked) {
        event->ignore(); // a transfer runs: Stop ends it first
        return;
    }
    QDialog::closeEvent(event);
}

void Taktual2_f::reject()
{
    // Escape calls reject, so it is likewise ignored while a transfer runs.
    if (!m_locked)
        QDialog::reject();
}

// The connection check: only a backend that knows the machine is offline stops the check.
static bool offline()
{
    // Loads the default backend only if none exists yet; with no backend, or any reachability
    // other than Disconnected, the check goes ahead.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *info = QNetworkInformation::instance();
    return info && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

void Taktual2_f::check()
{
    if (offline()) {
        m_prompter.error(tr("Chyba pri pripájaní"));
        return;
    }
    // After the start-up check the grid keeps its background result instead of being cleared.
    if (!FromSettings)
        resetGrid();
    setStatus(tr("Prebieha zisťovanie nových verzií, čakajte..."));
    // Locking before the request keeps the buttons disabled for the whole check; checkDone
    // unlocks.
    LockTransfer(true);
    m_client.startCheck();
}

void Taktual2_f::applyVersions(const updates::VersionFile &file)
{
    for (int i = 0; i < 3; ++i) {
        // lines is the number of lines read from the version file; with lines equal to 2 only the
        // program and code-list rows are updated and the tariff row stays unchanged.
        if (file.lines < i + 1)
            continue; // that line was not reached: the row keeps what it had
        const QString offered = file.of(kRows[i]);
        m_grid->item(i + 1, 2)->setText(offered);
        // The download is enabled only when IsNewerVersion rates the offered version above the
        // installed one.
        m_download[i]->setEnabled(updates::IsNewerVersion(offered, m_installed.of(kRows[i])));
    }
}

void Taktual2_f::checkDone(bool ok)
{
    // The background check never locked, so it neither unlocks nor sets a status; a failure leaves
    // the grid as it was. Clearing the flag ends working() and lets foundNewVersion report.
    if (Initializing) {
        if (ok)
            applyVersions(m_client.versions);
        Initializing = false;
        return;
    }
    LockTransfer(false);
    if (!ok) {
        setStatus(tr("Chyba pri zisťovaní nových verzií: ") + m_client.error);
        return;
    }
    setStatus(QString());
    applyVersions(m_client.versions);
    // The check button can only take focus while it is enabled.
    if (m_check->isEnabled())
        m_check->setFocus();
}

void Taktual2_f::IsNewVersion()
{
    Initializing = true;
    m_client.startCheck();
}

bool Taktual2_f::foundNewVersion() const
{
    // Reports nothing while the background check is still running.
    if (Initializing)
        return false;
    for (QPushButton *b : m_download)
        if (b->isEnabled())
            return true;
    return false;
}

QString Taktual2_f::offered(Component c) const
{
    // The newest version counts as offered only while its download is enabled, meaning it is newer
    // than the installed one; otherwise the result is empty.
    const int i = int(c) - 1;
    return m_download[i]->isEnabled() ? m_grid->item(i + 1, 2)->text() : QString();
}

void Taktual2_f::showFromStartupCheck()
{
    // Set before exec so that showEvent keeps the background result; it stays set, so later checks
    // also keep the grid instead of resetting it.
    FromSettings = true;
    exec();
}

void Taktual2_f::download(Component component)
{
    QDir().mkpath(updates::downloadFolder(m_dm));
    m_stop->setVisible(true);
    showDownloadStatus(true);
    m_panel0->setText(tr("Prebieha sťahovanie súboru, čakajte..."));
    m_panel1->clear();
    m_progress->setValue(0);
    m_progress->setVisible(true);
    // Disabled before the lock saves the states, so the unlock restores it disabled and only a
    // successful downloadDone enables it.
    m_install[int(component) - 1]->setEnabled(false);
    LockTransfer(true);
    m_client.startDownload(component);
}

void Taktual2_f::downloadDone(bool ok)
{
    m_stop->setVisible(false);
    // Unlocking first restores the saved states; only then is the downloaded component's install
    // button enabled, so the restore cannot overwrite it.
    LockTransfer(false);
    m_progress->setVisible(false);
    m_progress->reset();
    if (!ok) {
        // aborted separates a Stop press from a transfer error.
        setStatus(m_client.aborted ? tr("Sťahovanie súboru prerušené")
                                   : tr("Chyba pri sťahovaní súboru: %1").arg(m_client.error));
        return;
    }
    setStatus(QString());
    m_install[int(m_client.current) - 1]->setEnabled(true);
}

void Taktual2_f::RefreshInstalledVersions()
{
    // Only rows whose installed version changed lose their buttons and show the new version; the
    // other rows keep their state.
    GetVersions();
    for (int i = 0; i < 3; ++i) {
        const QString now = m_installed.of(kRows[i]);
        if (m_grid->item(i + 1, 1)->text() != now) {
            m_download[i]->setEnabled(false);
            m_install[i]->setEnabled(false);
            m_grid->item(i + 1, 1)->setText(now);
        }
    }
}

void Taktual2_f::install(Component component)
{
    if (component == Component::Program) {
        installProgram();
        return;
    }
    // Grid row int(component) is the component's row, because row i + 1 belongs to index i.
    const QString offered = m_grid->item(int(component), 2)->text();
    // The lambda, called at once, limits the wait cursor to the install call, so the cursor is
    // back before any message appears.
    const auto installed = [&] {
        WaitCursor wait;
        return updates::InstallDatabaseUpdate(m_dm, component, offered, m_client.config().publicKey,
                                              component == Component::Tariff ? closeTariffBrowser
                                                                             : std::function<void()>());
    }();
    if (installed)
        m_prompter.inform(updates::installedText(component));
    else
        m_prompter.error(installed.firstError());
    // Runs after both success and failure, so the installed column always shows the database's
    // current state.
    RefreshInstalledVersions();
}

void Taktual2_f::installProgram()
{
    const auto prepared = [&] {
        WaitCursor wait;
        return updates::PrepareProgramUpdate(m_dm, m_client.config().publicKey, startup::programFolder(),
                                             startup::resourceFolder());
    }();
    if (!prepared) {
        m_prompter.error(prepared.firstError());
        return;
    }
    m_prompter.inform(tr("Pozor, aplikácia bude teraz ukončená a spustená znovu"));
    // Without a restart hook the prepared program is not started, and an error is shown instead.
    if (!restartWith) {
        m_prompter.error(updates::noUpdateFileText());
        return;
    }
    // An empty result means the program is quitting; a non-empty one is shown as the error.
    if (const QString error = restartWith(prepared->programBytes); !error.isEmpty())
        m_prompter.error(error);
}
