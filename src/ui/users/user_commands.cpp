/*
 * Connects the main window's list commands and its unit choice to the list windows. A single
 * TSort, owned by a shared_ptr captured in the host factory, keeps sort choices for every window
 * through the whole run. Each command builds a fresh ListHost whose right check passes the main
 * window's login command to CheckRight as a callback.
 */
#include "users/user_commands.h"

#include "app/data_module.h"
#include "app/main_window.h"
#include "users/access.h"
#include "users/code_list_window.h"
#include "users/selection_window.h"

#include <memory>

void ConnectUserCommands(Tmain_f &main, Tdm &dm)
{
    auto sort = std::make_shared<TSort>();
    auto host = [&main, &dm, sort] {
        ListHost h;
        h.checkRight = [&main, &dm](const QList<int> &priorities) {
            return CheckRight(
                dm, main.prompter(), [&main] { main.loginCommand(); }, priorities);
        };
        h.refreshLogin = [&main](int iduzivatel) { main.RefreshLogin(iduzivatel); };
        h.sort = sort.get();
        return h;
    };
    // Each command opens the code-list window with its own tag, which also keys that window's
    // entry in the sort memory.
    const std::pair<MainCommand, int> lists[] = {
        {MainCommand::Users, ListUsers},
        {MainCommand::Units, ListUnits},
        {MainCommand::LocalTariff, ListLocalTariff},
        {MainCommand::ItemTemplates, ListTemplates},
        {MainCommand::CurrentRates, ListRates},
        {MainCommand::MonthlyRatesSkk, ListMonthlyRatesSkk},
        {MainCommand::MonthlyRatesEur, ListMonthlyRatesEur},
    };
    for (const auto &[command, tag] : lists) {
        main.setCommandHandler(command, [&main, &dm, host, tag] {
            Tciselnik_f window(dm, host(), tag, &main);
            window.exec();
        });
    }
    // Storno or an invalid key gives nullopt; otherwise the chosen unit's key is returned as an
    // int.
    main.chooseUnit = [&main, &dm, host]() -> std::optional<int> {
        Tvyber_f window(dm, host(), SelectOwnUnit, &main);
        if (window.exec() != QDialog::Accepted || !window.resultKey().isValid())
            return std::nullopt;
        return window.resultKey().toInt();
    };
}
