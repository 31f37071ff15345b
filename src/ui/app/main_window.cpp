/*
 * Builds the program's main window: menus and a tool bar whose actions each belong to a
 * MainCommand entry in m_commands, a three-panel status bar showing the session, and the
 * background update watch. Actions stay disabled until setCommandHandler gives their command a
 * handler. Triggering one goes through runCommand, which applies the command's gate (a user with
 * rights, a chosen unit) before calling the handler, mostly a modal window over m_dm. A one-second
 * timer ticks the update watch while it runs; closing waits for a running check, and the databases
 * are closed last.
 */
#include "app/main_window.h"

#include "app/data_module.h"
#include "app/help.h"
#include "app/help_key.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/tariff_commands.h"
#include "declarations/overview_window.h"
#include "declarations/turnover_window.h"
#include "import/import_window.h"
#include "maintenance/maintenance_commands.h"
#include "messages/message_send_commands.h"
#include "messages/message_window.h"
#include "messages/xml_read_window.h"
#include "reports/reports_window.h"
#include "updates/update_commands.h"
#include "users/login.h"
#include "users/login_window.h"
#include "users/password_window.h"
#include "users/user_commands.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSqlRecord>
#include <QStatusBar>
#include <QToolBar>
#include <QVariant>

// m_prompter and m_updateWatch are initialized from m_ownPrompter, which therefore has to come
// before them in the member order.
Tmain_f::Tmain_f(Tdm &dm, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_ownPrompter(std::make_unique<WidgetPrompter>(this)),
      m_prompter(m_ownPrompter.get()), m_updateWatch(*m_prompter)
{
    setObjectName(QStringLiteral("Tmain_f"));
    setWindowTitle(QStringLiteral("Kolvex"));
    resize(1024, 700);

    auto *caption = new QLabel(QStringLiteral("Kolvex"), this);
    caption->setAlignment(Qt::AlignCenter);
    QFont big = caption->font();
    big.setPointSize(48);
    big.setBold(true);
    big.setItalic(true);
    caption->setFont(big);
    caption->setStyleSheet(QStringLiteral("color: #4a6a94;"));
    setCentralWidget(caption);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    // Must follow buildMenus and buildToolBar: setCommandHandler enables only actions that already
    // exist, so the other order would leave them disabled.
    connectCommands();
    // The window's own F1 runs the Help command; the helpTopic property set below makes the
    // application-wide F1 installer leave this window alone, so F1 is not bound twice.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { runCommand(MainCommand::Help); });
    setProperty("helpTopic", help::kMainWindow);

    // A close asked for by the watch passes through closeEvent like any other.
    m_updateWatch.closeMainWindow = [this] { close(); };
    // Calls the Updates handler directly, without the gates and the watch check that runCommand
    // applies.
    m_updateWatch.openUpdatesWindow = [this] {
        if (const auto &handler = m_commands[MainCommand::Updates].handler)
            handler();
    };
    // The timer is started by startUpdateCheck and stops itself once the watch no longer runs.
    m_updateTimer.setInterval(1000);
    connect(&m_updateTimer, &QTimer::timeout, this, [this] {
        m_updateWatch.tick();
        if (!m_updateWatch.running())
            m_updateTimer.stop();
    });
    refreshStatusBar();
}

Tmain_f::~Tmain_f() = default;

// ---------------------------------------------------------------------------------------------------------
// Menu and tool bar

QAction *Tmain_f::addCommand(QMenu *menu, MainCommand command, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setEnabled(false); // until the command has a handler
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    // Each command keeps one menu action; adding the same command again replaces the stored one.
    m_commands[command].menu = action;
    return action;
}

void Tmain_f::addToolButton(MainCommand command, const QString &caption)
{
    QAction *action = m_toolBar->addAction(caption);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    m_commands[command].tool = action;
}

void Tmain_f::buildMenus()
{
    QMenu *services = menuBar()->addMenu(tr("&Služby"));
    addCommand(services, MainCommand::Login, tr("Pri&hlásenie..."));
    addCommand(services, MainCommand::ChangePassword, tr("Z&mena hesla..."));
    addCommand(services, MainCommand::SwitchUnit, tr("Pr&epnutie spravodajskej jednotky..."));
    services->addSeparator();
    addCommand(services, MainCommand::Backup, tr("&Zálohovanie"));
    addCommand(services, MainCommand::Restore, tr("&Obnova zo zálohy"));
    addCommand(services, MainCommand::Maintenance, tr("Úd&ržba databáz"));
    services->addSeparator();
    addCommand(services, MainCommand::Settings, tr("&Nastavenia..."));
    addCommand(services, MainCommand::Appearance, tr("&Vzhľad..."));

    QMenu *declarations = menuBar()->addMenu(tr("&Hlásenia"));
    addCommand(declarations, MainCommand::Overview, tr("&Prehľad..."));
    addCommand(declarations, MainCommand::NewDeclaration, tr("&Nové hlásenie..."));
    declarations->addSeparator();
    addCommand(declarations, MainCommand::GenerateMessages, tr("&Generovanie správ..."));
    addCommand(declarations, MainCommand::ReadXml, tr("Načítanie &XML"));
    addCommand(declarations, MainCommand::Import, tr("&Import údajov..."));
    declarations->addSeparator();
    addCommand(declarations, MainCommand::Reports, tr("&Tlačové zostavy..."));

    QMenu *codeLists = menuBar()->addMenu(tr("Čís&elníky"));
    addCommand(codeLists, MainCommand::Users, tr("Po&užívatelia..."));
    addCommand(codeLists, MainCommand::Units, tr("&Spravodajské jednotky..."));
    codeLists->addSeparator();
    addCommand(codeLists, MainCommand::CurrentRates, tr("Aktuálny kurzový lístok..."));
    // Hidden from the menu, though its entry stays in m_commands.
    addCommand(codeLists, MainCommand::MonthlyRatesSkk, tr("Mesačný kurzový lístok (SKK)..."))->setVisible(false);
    addCommand(codeLists, MainCommand::MonthlyRatesEur, tr("Mesačný kurzový lístok (€)..."));
    codeLists->addSeparator();
    addCommand(codeLists, MainCommand::Tariff, tr("&Colný sadzobník..."));
    addCommand(codeLists, MainCommand::LocalTariff, tr("&Lokálny colný sadzobník..."));
    addCommand(codeLists, MainCommand::ItemTemplates, tr("&Vzory položiek hlásenia..."));
    addCommand(codeLists, MainCommand::Threshold99500000, tr("Prah položky 99500000..."))->setVisible(false);

    // The help menu stands at the right edge of the menu bar.
    auto *helpBar = new QMenuBar(menuBar());
    QMenu *helpMenu = helpBar->addMenu(tr("&Nápoveda"));
    addCommand(helpMenu, MainCommand::Help, tr("&Pomocník"));
    helpMenu->addSeparator();
    addCommand(helpMenu, MainCommand::About, tr("&O programe..."));
    addCommand(helpMenu, MainCommand::History, tr("&História zmien"));
    addCommand(helpMenu, MainCommand::Updates, tr("&Aktualizácie..."));
    menuBar()->setCornerWidget(helpBar, Qt::TopRightCorner);
}

void Tmain_f::buildToolBar()
{
    m_toolBar = addToolBar(tr("Nástroje"));
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolButton(MainCommand::Login, tr("Prihlásenie"));
    addToolButton(MainCommand::SwitchUnit, tr("Prepnutie SJ"));
    m_toolBar->addSeparator();
    addToolButton(MainCommand::Overview, tr("Prehľad hlásení"));
    addToolButton(MainCommand::NewDeclaration, tr("Nové hlásenie"));
    m_toolBar->addSeparator();
    addToolButton(MainCommand::Tariff, tr("Colný sadzobník"));
    m_toolBar->addSeparator();
    addToolButton(MainCommand::Exit, tr("Koniec"));
}

void Tmain_f::buildStatusBar()
{
    // A third, a half and a sixth of the width.
    const int stretch[3] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setTextFormat(Qt::PlainText); // "&" in a unit name is shown as it is
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        // A small minimum until refreshStatusBar sets one from the text.
        m_panels[i]->setMinimumWidth(20);
        statusBar()->addWidget(m_panels[i], stretch[i]);
    }
}

// The one place where commands get their windows. A command without a handler stays disabled; the Parts'
// windows are connected here as they are built, e.g.
//   setCommandHandler(MainCommand::Overview, [this] { Tprehlad_f w(m_dm, prompter(), this); w.exec(); });
void Tmain_f::connectCommands()
{
    setCommandHandler(MainCommand::Login, [this] { loginCommand(); });
    setCommandHandler(MainCommand::ChangePassword, [this] { changePassword(); });
    setCommandHandler(MainCommand::SwitchUnit, [this] { switchUnit(); });
    setCommandHandler(MainCommand::Help, [this] { OpenHelp(prompter(), help::kMainWindow, this); });
    setCommandHandler(MainCommand::Exit, [this] { close(); });
    setCommandHandler(MainCommand::Overview, [this] {
        // A modal window on the stack; it is destroyed when exec() returns.
        Tprehlad_f overview(m_dm, this);
        overview.exec();
    });
    // The overview stays hidden: only the declaration window of its "&Nové" is shown.
    setCommandHandler(MainCommand::NewDeclaration, [this] {
        Tprehlad_f overview(m_dm, this);
        overview.newDeclaration();
    });
    setCommandHandler(MainCommand::GenerateMessages, [this] {
        Txml_f window(m_dm, this);
        // Sending from this window uses the portal passwords kept for the session in m_webPasses.
        connectSending(window, m_dm, prompter(), m_webPasses);
        window.exec();
    });
    setCommandHandler(MainCommand::Reports, [this] {
        Tzostavy_f window(m_dm, this);
        window.exec();
    });
    setCommandHandler(MainCommand::ReadXml, [this] {
        // chooseFile() returns a callable, which is run here with this window as parent; an empty
        // name means no file was chosen, and nothing opens.
        const QString file = Txmlread_f::chooseFile()(this);
        if (file.isEmpty())
            return;
        Txmlread_f window(m_dm, file, this);
        window.exec();
    });
    setCommandHandler(MainCommand::Import, [this] {
        Txlsimport_f window(m_dm, this);
        window.exec();
    });
    setCommandHandler(MainCommand::Threshold99500000, [this] {
        Tprah9950_f window(m_dm, this);
        window.exec();
    });
    // The remaining commands get their handlers in these functions; any command that none of them
    // connects stays disabled.
    ConnectUserCommands(*this, m_dm); // the code-list windows and the unit switch
    ConnectTariffCommands(*this, m_dm);
    ConnectMaintenanceCommands(*this, m_dm); // backup, restore, maintenance, settings, themes
    ConnectUpdateCommands(*this, m_dm);      // about, change history, updates
}

QAction *Tmain_f::commandAction(MainCommand command) const
{
    // find, unlike operator[], adds no entry; a command never added gives null, and only the menu
    // action is returned, never the tool button.
    const auto it = m_commands.find(command);
    return it == m_commands.end() ? nullptr : it->second.menu;
}

void Tmain_f::setCommandHandler(MainCommand command, std::function<void()> handler)
{
    // operator[] makes the entry when the command has none yet; an empty handler disables its
    // actions again.
    CommandEntry &entry = m_commands[command];
    entry.handler = std::move(handler);
    for (QAction *action : {entry.menu, entry.tool})
        if (action)
            action->setEnabled(bool(entry.handler));
}

void Tmain_f::runCommand(MainCommand command)
{
    // operator[] adds an empty entry for a command never set up; such a command still passes
    // through the gates but runs no handler.
    const CommandEntry &entry = m_commands[command];
    // The Updates request is offered to the watch before any gate is checked.
    if (command == MainCommand::Updates && m_updateWatch.requestShow())
        return; // the watch opens the window once the background check has ended
    const CommandGate gate = commandGate(command);
    // The callback lets CheckRight start a login; a false result stops the command here.
    if (gate.needsUser && !CheckRight(
                              m_dm, prompter(), [this] { loginCommand(); }, gate.priorities))
        return;
    // The unit check comes after the user check, so a missing login is reported first.
    if (gate.needsUnit && !CheckUnit(m_dm.ident, prompter()))
        return;
    if (entry.handler)
        entry.handler();
}

// ---------------------------------------------------------------------------------------------------------
// Session

void Tmain_f::loginstart()
{
    // Starts from no session: the ident is reset and the status bar shows that.
    ResetSession(m_dm.ident);
    refreshStatusBar();
}

bool Tmain_f::loginCommand()
{
    Tlogin_f window(m_dm, prompter(), this);
    const bool ok = window.exec() == QDialog::Accepted;
    // A cancelled or failed login also ends any earlier session, so nobody stays logged in.
    if (!ok)
        ResetSession(m_dm.ident);
    refreshStatusBar();
    return ok;
}

void Tmain_f::RefreshLogin(int iduzivatel)
{
    ::RefreshLogin(m_dm, prompter(), iduzivatel);
    refreshStatusBar();
}

void Tmain_f::refreshStatusBar()
{
    const StatusTexts texts = SessionStatusTexts(m_dm.ident);
    const QString shown[3] = {texts.user, texts.unit, texts.orgUnit};
    for (int i = 0; i < 3; ++i) {
        m_panels[i]->setText(shown[i]);
        m_panels[i]->setToolTip(shown[i]);
        // A panel keeps room for its whole text (a very long unit name is cut, the tool tip shows it).
        m_panels[i]->setMinimumWidth(qMin(m_panels[i]->fontMetrics().horizontalAdvance(shown[i]) + 8, 360));
    }
}

void Tmain_f::changePassword()
{
    Tzmenahesla_f window(m_dm, prompter(), this);
    window.exec();
}

void Tmain_f::switchUnit()
{
    // With no chooseUnit set, or when the choice is cancelled, nothing changes.
    const std::optional<int> chosen = chooseUnit ? chooseUnit() : std::nullopt;
    if (!chosen)
        return;
    if (const Result switched = SwitchUnit(m_dm, *chosen); !switched)
        prompter().error(switched.firstError());
    // Refreshed whether or not the switch succeeded.
    refreshStatusBar();
}

// ---------------------------------------------------------------------------------------------------------
// Portal passwords

void Tmain_f::SaveWebPass(const QString &password)
{
    // Portal passwords are kept per unit (idsubjekt), so after a unit switch GetWebPass answers
    // for the new unit.
    m_webPasses.save(m_dm.ident.idsubjekt, password);
}

QString Tmain_f::GetWebPass() const
{
    return m_webPasses.get(m_dm.ident.idsubjekt);
}

void Tmain_f::ClearWebPass()
{
    m_webPasses.clear(m_dm.ident.idsubjekt);
}

// ---------------------------------------------------------------------------------------------------------
// Update check, tariff browser, prompter, show and close

void Tmain_f::startUpdateCheck(std::unique_ptr<BackgroundUpdateCheck> check)
{
    m_updateWatch.start(std::move(check));
    m_updateTimer.start();
}

void Tmain_f::startUpdateCheckIfWanted(const std::function<std::unique_ptr<BackgroundUpdateCheck>()> &create)
{
    // A failed read of the setting is shown as an error and starts no check; create may also
    // return null, which likewise starts none.
    const Outcome<bool> wanted = UpdateCheckWanted(m_dm.db());
    if (!wanted)
        prompter().error(wanted.firstError());
    else if (wanted.value() && create)
        if (auto check = create())
            startUpdateCheck(std::move(check));
}

void Tmain_f::showTariffBrowser(const std::function<QWidget *()> &create)
{
    // An open browser is brought to the front, restored if minimized, instead of a second one
    // being made.
    if (m_tariffBrowser) {
        if (m_tariffBrowser->isMinimized())
            m_tariffBrowser->showNormal();
        m_tariffBrowser->raise();
        m_tariffBrowser->activateWindow();
        return;
    }
    m_tariffBrowser = create();
    // A null result from create shows nothing.
    if (!m_tariffBrowser)
        return;
    m_tariffBrowser->setAttribute(Qt::WA_DeleteOnClose);
    m_tariffBrowser->show();
}

void Tmain_f::setPrompter(Prompter *prompter)
{
    // Null restores the window's own message-box prompter; the update watch is switched along so
    // its messages go to the same place.
    m_prompter = prompter ? prompter : m_ownPrompter.get();
    m_updateWatch.setPrompter(*m_prompter);
}

void Tmain_f::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // firstShown fires on the first show only, after the base class has handled the event.
    if (m_firstShow) {
        m_firstShow = false;
        emit firstShown();
    }
}

void Tmain_f::closeEvent(QCloseEvent *event)
{
    if (m_updateWatch.requestClose()) {
        event->ignore(); // the watch closes the window once the background check has ended
        return;
    }
    // Once closing goes ahead, the timer stops and the tariff browser closes; the databases are
    // closed last, after everything that might still use them.
    m_updateTimer.stop();
    if (m_tariffBrowser)
        m_tariffBrowser->close();
    m_dm.closeDatabases();
    event->accept();
}
