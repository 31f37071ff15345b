/*
 * Turns the command line's login into a usable data module. Both functions open the data root and
 * require a logged-in user. openUnit then switches the session to one of the user's assigned
 * units, while openAsSuperuser only checks for admin priority 1. Every failure prints one message
 * and gives nullptr, so callers only test the pointer.
 */
#include "cli_unit.h"

#include "cli.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "users/login.h"

#include <QCoreApplication>

namespace cli {

Tdm *openUnit(Context &ctx, const QString &unit)
{
    Tdm *dm = ctx.openData();
    if (!dm)
        return nullptr;
    if (!dm->ident.loggedIn()) {
        printError(QCoreApplication::translate("Cli", "Príkaz vyžaduje prihlásenie: --user MENO"));
        return nullptr;
    }
    try {
        // An id of 0 means the name matched none of the user's units. That case falls through to
        // the not-assigned message below, and so does a switch that succeeds but leaves no unit
        // set.
        if (const int id = AssignedUnitByName(*dm, dm->ident.iduzivatel, unit)) {
            if (const Result switched = SwitchUnit(*dm, id); !switched) {
                printError(switched.firstError());
                return nullptr;
            }
            if (dm->ident.hasUnit())
                return dm;
        }
    } catch (const SqlError &e) {
        printError(e.text());
        return nullptr;
    }
    printError(QCoreApplication::translate("Cli", "Používateľ %1 nemá priradenú spravodajskú jednotku %2")
                   .arg(dm->ident.celemeno.isEmpty() ? dm->ident.meno : dm->ident.celemeno, unit));
    return nullptr;
}

Tdm *openAsSuperuser(Context &ctx)
{
    Tdm *dm = ctx.openData();
    if (!dm)
        return nullptr;
    if (!dm->ident.loggedIn()) {
        printError(QCoreApplication::translate("Cli", "Príkaz potrebuje prihláseného používateľa (--user)"));
        return nullptr;
    }
    if (dm->ident.admin != 1) {
        printError(QCoreApplication::translate("Cli", "Na túto funkciu nemáte potrebnú prioritu"));
        return nullptr;
    }
    return dm;
}

} // namespace cli
