/*
 * Connects the help menu's about, history and update commands to their dialogs, and builds the
 * update window for both the menu and the start-up check. makeUpdateWindow fills the window's two
 * hooks with lambdas that hold the main window by reference, so no window it makes may outlive
 * that main window. Each command opens a new modal window and discards it afterwards. The
 * background check instead receives a window whose check is already running, and ownership passes
 * to the main window.
 */
#include "updates/update_commands.h"

#include "app/data_module.h"
#include "app/launcher.h"
#include "app/main_window.h"
#include "updates/about_window.h"
#include "updates/update_window.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<Taktual2_f> makeUpdateWindow(Tmain_f &main, Tdm &dm)
{
    auto window = std::make_unique<Taktual2_f>(dm, main.prompter(), &main);
    window->closeTariffBrowser = [&main] {
        if (QWidget *browser = main.tariffBrowser())
            browser->close();
    };
    // Returns RestartProgram's error text on failure; on success it closes the main window and
    // quits, and the empty string tells Taktual2_f there is nothing to report.
    window->restartWith = [&main](const QByteArray &programBytes) {
        QString error;
        if (!RestartProgram(QCoreApplication::applicationFilePath(), programBytes, DetachedLauncherOps(), &error))
            return error;
        main.close();
        QCoreApplication::quit();
        return QString();
    };
    return window;
}

} // namespace

void ConnectUpdateCommands(Tmain_f &main, Tdm &dm)
{
    main.setCommandHandler(MainCommand::About, [&main, &dm] {
        Tabout_f window(dm, &main);
        window.exec();
    });
    main.setCommandHandler(MainCommand::History, [&main, &dm] {
        Thistoria_f window(dm.languageCode, &main);
        window.exec();
    });
    main.setCommandHandler(MainCommand::Updates, [&main, &dm] { makeUpdateWindow(main, dm)->exec(); });
}

void StartBackgroundUpdateCheck(Tmain_f &main, Tdm &dm)
{
    // The check runs only if the main window decides to call this factory, and the main window
    // keeps the returned window.
    main.startUpdateCheckIfWanted([&main, &dm]() -> std::unique_ptr<BackgroundUpdateCheck> {
        auto window = makeUpdateWindow(main, dm);
        window->IsNewVersion();
        return window;
    });
}
