#pragma once

#include <QList>
#include <QString>

// The commands of the main window's menu and tool bar.
enum class MainCommand {
    Login,
    ChangePassword,
    SwitchUnit,
    Backup,
    Restore,
    Maintenance,
    Settings,
    Appearance,
    Overview,
    NewDeclaration,
    GenerateMessages,
    ReadXml,
    Import,
    Reports,
    Users,
    Units,
    CurrentRates,
    MonthlyRatesSkk,
    MonthlyRatesEur,
    Tariff,
    LocalTariff,
    ItemTemplates,
    Threshold99500000,
    Help,
    About,
    History,
    Updates,
    Exit,
};

// Who may run a command: needsUser runs CheckRight with priorities (empty = any user); needsUnit adds the
// unit gate.
struct CommandGate
{
    bool needsUser = false;
    QList<int> priorities;
    bool needsUnit = false;
};

CommandGate commandGate(MainCommand command);
