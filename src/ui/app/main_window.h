#pragma once

#include "app/main_commands.h"
#include "app/update_watch.h"
#include "users/access.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class Tdm;
class Prompter;

// The main window: menu, tool bar, status bar, the session and the gates in front of every command.
class Tmain_f : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tmain_f(Tdm &dm, QWidget *parent = nullptr);
    ~Tmain_f() override;

    // --- Commands ---------------------------------------------------------------------------------------
    // A command's menu item (its tool bar button, if any, runs the same handler and shares its state).
    QAction *commandAction(MainCommand command) const;
    // Connects a command to its window and enables it. The gate of the command runs before the handler.
    void setCommandHandler(MainCommand command, std::function<void()> handler);
    // Runs a command as its menu item does: gate, then handler.
    void runCommand(MainCommand command);

    // --- Session -----------------------------------------------------------------------------------------
    // Nobody logged in, shown in the status bar.
    void loginstart();
    // The login command: the login window; the session becomes nobody unless it ended with success.
    bool loginCommand();
    // Reloads the session of user iduzivatel after users, units or assignments changed.
    void RefreshLogin(int iduzivatel);
    void refreshStatusBar();
    QLabel *statusPanel(int index) const { return m_panels[index]; }
    // Chooses a unit for the switch: returns its idsubjekt or nothing when cancelled ("Výber spravodajskej
    // jednotky" over the user's units valid today; tests replace it).
    std::function<std::optional<int>()> chooseUnit;

    // --- Portal passwords of the current unit, held in memory for the run -------------------------------
    void SaveWebPass(const QString &password);
    QString GetWebPass() const;
    void ClearWebPass();

    // --- Background update check -------------------------------------------------------------------------
    // Starts the watch over a running check (the updates window); with "aktual" 0 call nothing.
    void startUpdateCheck(std::unique_ptr<BackgroundUpdateCheck> check);
    // Reads "aktual" and starts the check made by create only when it is set.
    void startUpdateCheckIfWanted(const std::function<std::unique_ptr<BackgroundUpdateCheck>()> &create);
    UpdateCheckWatch &updateWatch() { return m_updateWatch; }

    // --- Tariff browser: one non-modal browser, brought to the front when it is open ----------------------
    void showTariffBrowser(const std::function<QWidget *()> &create);
    // Whether the free browser is open (it must be closed before the tariff is replaced).
    bool CSShown() const { return !m_tariffBrowser.isNull(); }
    QWidget *tariffBrowser() const { return m_tariffBrowser; }

    // The prompter of the main window and the windows it opens (tests replace it).
    Prompter &prompter() const { return *m_prompter; }
    void setPrompter(Prompter *prompter);

signals:
    // The first time the window became visible (the start-up steps of the first show hang here).
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct CommandEntry
    {
        QAction *menu = nullptr;
        QAction *tool = nullptr;
        std::function<void()> handler;
    };

    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void connectCommands();
    QAction *addCommand(QMenu *menu, MainCommand command, const QString &caption);
    void addToolButton(MainCommand command, const QString &caption);

    void changePassword();
    void switchUnit();

    Tdm &m_dm;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter *m_prompter;
    std::map<MainCommand, CommandEntry> m_commands;
    QLabel *m_panels[3] = {};
    QToolBar *m_toolBar = nullptr;
    WebPassStore m_webPasses;
    UpdateCheckWatch m_updateWatch;
    QTimer m_updateTimer;
    QPointer<QWidget> m_tariffBrowser;
    bool m_firstShow = true;
};
