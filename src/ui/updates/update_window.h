#pragma once

#include "app/update_watch.h"
#include "updates/update_client.h"
#include "updates/update_install.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class Prompter;
class Tdm;

// "Aktualizácie": the installed and the newest versions of the program, the code lists and the tariff,
// their downloads and installation. Created hidden it runs the background check of the start (IsNewVersion).
class Taktual2_f : public QDialog, public BackgroundUpdateCheck
{
    Q_OBJECT
public:
    Taktual2_f(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // Runs before the tariff database is replaced (the main window closes its tariff browser there).
    std::function<void()> closeTariffBrowser;
    // Runs the restart with the new program's bytes; returns the error text, empty when the program ends.
    std::function<QString(const QByteArray &programBytes)> restartWith;

    void GetVersions();
    // The background check: no questions, no status; the result stays in the grid.
    void IsNewVersion();
    bool Initializing = false;
    bool FromSettings = false;

    // BackgroundUpdateCheck
    bool working() const override { return Initializing; }
    void abortTransfer() override { m_client.stop(); }
    bool foundNewVersion() const override;
    QString offeredProgramVersion() const override { return offered(updates::Component::Program); }
    QString offeredCodeListVersion() const override { return offered(updates::Component::CodeLists); }
    QString offeredTariffVersion() const override { return offered(updates::Component::Tariff); }
    void showFromStartupCheck() override;

    // For the tests and the walk through the windows.
    QPushButton *checkButton() const { return m_check; }
    QPushButton *downloadButton(updates::Component c) const { return m_download[int(c) - 1]; }
    QPushButton *installButton(updates::Component c) const { return m_install[int(c) - 1]; }
    QPushButton *stopButton() const { return m_stop; }
    QString statusText() const;
    QString cellText(int row, int column) const;
    updates::UpdateClient &client() { return m_client; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void resetGrid();
    void check();
    void checkDone(bool ok);
    void download(updates::Component component);
    void downloadDone(bool ok);
    void install(updates::Component component);
    void installProgram();
    void applyVersions(const updates::VersionFile &file);
    void RefreshInstalledVersions();
    void LockTransfer(bool lock);
    void setStatus(const QString &text);
    void showDownloadStatus(bool on);
    QString offered(updates::Component c) const;

    Tdm &m_dm;
    Prompter &m_prompter;
    updates::UpdateClient m_client;
    updates::InstalledVersions m_installed;
    QTableWidget *m_grid;
    QPushButton *m_download[3];
    QPushButton *m_install[3];
    QPushButton *m_check;
    QPushButton *m_stop;
    QProgressBar *m_progress;
    QStatusBar *m_statusBar;
    QLabel *m_status;
    QLabel *m_panel0;
    QLabel *m_panel1;
    bool m_locked = false;
    bool m_remembered[6] = {};
};
