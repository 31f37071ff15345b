/*
 * Connects the tariff command to the main window's single free-mode browser, created only when
 * none is open.
 */
#include "codelists/tariff_commands.h"

#include "app/data_module.h"
#include "app/main_window.h"
#include "codelists/tariff_window.h"
#include "users/access.h"

void ConnectTariffCommands(Tmain_f &main, Tdm &dm)
{
    main.setCommandHandler(MainCommand::Tariff, [&main, &dm] {
        main.showTariffBrowser([&main, &dm]() -> QWidget * {
            auto checkRight = [&main, &dm] {
                // The right check gets the login command as its callback.
                return CheckRight(dm, main.prompter(), [&main] { main.loginCommand(); });
            };
            return new Tcs_f(dm, Tcs_f::ModeFree, dm.today().year(), {}, checkRight, &main);
        });
    });
}
