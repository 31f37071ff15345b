/*
 * Maps each menu command to the check made before it runs: none, any logged-in user, any user with
 * a current unit, or users with given priorities. Every enumerator is listed in the switch, and
 * the trailing return only covers a value outside them.
 */
#include "app/main_commands.h"

CommandGate commandGate(MainCommand command)
{
    const CommandGate none;
    const CommandGate anyUser{true, {}, false};
    const CommandGate anyUserWithUnit{true, {}, true};
    // Only priority 1 passes this gate.
    const CommandGate superuser{true, {1}, false};
    switch (command) {
    case MainCommand::Login:
    case MainCommand::Backup:
    case MainCommand::Maintenance:
    case MainCommand::Appearance:
    case MainCommand::Tariff:
    case MainCommand::Help:
    case MainCommand::About:
    case MainCommand::History:
    case MainCommand::Updates:
    case MainCommand::Exit:
        return none;
    case MainCommand::Restore:
    case MainCommand::Users:
    case MainCommand::Units:
        return superuser;
    case MainCommand::Overview:
    case MainCommand::NewDeclaration:
    case MainCommand::Import:
        return anyUserWithUnit;
    case MainCommand::GenerateMessages:
        // Priorities 1 and 2 may generate messages, and a unit is also required.
        return CommandGate{true, {1, 2}, true};
    case MainCommand::ChangePassword:
    case MainCommand::SwitchUnit:
    case MainCommand::Settings:
    case MainCommand::ReadXml:
    case MainCommand::Reports:
    case MainCommand::CurrentRates:
    case MainCommand::MonthlyRatesSkk:
    case MainCommand::MonthlyRatesEur:
    case MainCommand::LocalTariff:
    case MainCommand::ItemTemplates:
    case MainCommand::Threshold99500000:
        return anyUser;
    }
    return none;
}
