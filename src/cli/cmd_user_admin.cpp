// kolvex-cli --user NAME user add|edit|delete LOGIN, assign and unassign: the user window "Používateľ", the
// code-list window's "Z&mazať" and the assignment window "Priradenie", with their checks and messages
// (superusers only). The new user's password comes from KOLVEX_NEW_PASSWORD, never from an argument.
#include "cli_admin.h"

#include "app/data_module.h"
#include "users/code_lists.h"
#include "users/record_lookup.h"
#include "users/user_record.h"

#include <QCoreApplication>

namespace {

// UserOption and UnitOption name the user and the unit that assign, reassign and unassign work on.
// The user running the command is the global --user before the command name, which main consumes,
// so "--user NAME assign --user LOGIN" leaves only the second pair in ctx.args.
const QString UserOption = QStringLiteral("--user");
const QString UnitOption = QStringLiteral("--unit");
// ValidFrom and ValidTo serve two purposes: they set the user record's platnostod and platnostdo,
// and they set an assignment's period.
const QString ValidFrom = QStringLiteral("--valid-from");
const QString ValidTo = QStringLiteral("--valid-to");

// The options of the user window's text fields.
const std::pair<const char *, QString UserRecord::*> TextFields[] = {
    {"--new-name", &UserRecord::meno},
    {"--full-name", &UserRecord::celemeno},
    {"--compiler", &UserRecord::umeno},
    {"--address", &UserRecord::uadresa},
    {"--phone", &UserRecord::utelcislo},
    {"--fax", &UserRecord::ufax},
    {"--email", &UserRecord::uemail},
    {"--representative-dic", &UserRecord::zdic},
    {"--representative-name", &UserRecord::znazov},
    {"--representative-street", &UserRecord::zulica},
    {"--representative-postcode", &UserRecord::zpsc},
    {"--representative-city", &UserRecord::zobec},
};

// Prints the message to stderr and returns Refused, so an int-returning caller can write "return
// refuse(...)". Callers that return 0 or false call it and discard the result.
int refuse(const QString &message)
{
    cli::printError(message);
    return cli::Refused;
}

// The login is substituted into the translated "Cli" message as given, including when it is empty.
QString noUser(const QString &name)
{
    return QCoreApplication::translate("Cli", "Používateľ %1 neexistuje").arg(name);
}

QString noUnit(const QString &name)
{
    return QCoreApplication::translate("Cli", "Spravodajská jednotka %1 neexistuje").arg(name);
}

// The source user of a copy: valid today and not the user himself; 0 after a printed refusal.
int copySource(Tdm &dm, const QString &name, int self)
{
    // The name is resolved against users valid today. The id is accepted only if it is also among
    // the choices the window offers, which leave out `self`.
    const int id = UserByName(dm.db(), name, dm.today());
    const auto users = ValidUserChoices(dm.db(), self, dm.today());
    // If the choice list itself fails, its first error is printed instead of the name message.
    if (!users) {
        refuse(users.firstError());
        return 0;
    }
    // The id != 0 guard keeps an unknown login, which resolves to 0, from matching any choice.
    for (const auto &[choice, text] : users.value())
        if (choice == id && id != 0)
            return id;
    // An unknown login, a user not valid today and the user himself all give the same "neexistuje"
    // refusal.
    refuse(noUser(name));
    return 0;
}

// Fills the form from the options; a printed refusal (Refused) or usage error (Usage), else Ok.
int readForm(cli::Context &ctx, const cli::Options &o, Tdm &dm, UserForm &form, bool adding)
{
    // Options change form.rec in place. A field whose option is absent keeps the stored value when
    // editing, or the default when adding.
    UserRecord &u = form.rec;
    // Each text option that is given overwrites its member through the pointer to member. An empty
    // value clears the field.
    for (const auto &[option, member] : TextFields)
        if (o.has(QLatin1String(option)))
            u.*member = o.value(QLatin1String(option));
    // The priority must parse as an integer from 1 to 3. For example, "4", "0" or "x" is a usage
    // error, not a refusal.
    if (o.has(QStringLiteral("--priority"))) {
        bool ok = false;
        u.admin = o.value(QStringLiteral("--priority")).toInt(&ok);
        if (!ok || u.admin < 1 || u.admin > 3)
            return cli::usageError(ctx);
    }
    // A malformed date is a usage error. An absent date option leaves the record's validity
    // untouched.
    if ((o.has(ValidFrom) && !cli::readDate(o.value(ValidFrom), u.platnostod)) ||
        (o.has(ValidTo) && !cli::readDate(o.value(ValidTo), u.platnostdo)))
        return cli::usageError(ctx);
    // Any --representative-* text option turns the representative on by itself. For example,
    // "--representative-city X" alone sets zastupca to true.
    bool representative = o.has(QStringLiteral("--representative"));
    for (const auto &[option, member] : TextFields)
        representative |=
            QLatin1String(option).startsWith(QLatin1String("--representative-")) && o.has(QLatin1String(option));
    // Turning the representative on and off in the same command is contradictory, so it is a usage
    // error.
    if (representative && o.has(QStringLiteral("--no-representative")))
        return cli::usageError(ctx);
    // With neither form given, zastupca keeps its loaded or default value.
    if (representative)
        u.zastupca = true;
    else if (o.has(QStringLiteral("--no-representative")))
        u.zastupca = false;
    if (o.has(QStringLiteral("--default-unit"))) {
        // Only a unit assigned to the user and valid today, as the window's list offers.
        const QString name = o.value(QStringLiteral("--default-unit"));
        // The unit is cleared first, so "--default-unit ''" removes the default unit, and a failed
        // match leaves 0 for the check below.
        u.idsubjekt = 0;
        if (!name.isEmpty()) {
            // The unit must be valid today and among the units assigned to the record's user.
            const int id = UnitByName(dm.db(), name, dm.today());
            const auto units = AssignedUnitChoices(dm.db(), u.iduzivatel, dm.today());
            if (!units)
                return refuse(units.firstError());
            // Only a non-zero id that appears in the choice list is stored.
            for (const auto &[choice, text] : units.value())
                if (choice == id && id != 0)
                    u.idsubjekt = id;
            // A unit that is unknown, not valid today or not assigned is refused with the same
            // message.
            if (u.idsubjekt == 0)
                return refuse(QCoreApplication::translate("Cli", "Spravodajská jednotka %1 nie je používateľovi "
                                                                 "priradená")
                                  .arg(name));
        }
    }
    // Adding always takes the password from the environment. Editing changes it only when the
    // variable is set, and a variable set to empty counts as set.
    if (adding || qEnvironmentVariableIsSet("KOLVEX_NEW_PASSWORD")) {
        // Password and confirmation get the same value, so the window's confirmation match always
        // holds here.
        form.password = form.confirmation = qEnvironmentVariable("KOLVEX_NEW_PASSWORD");
        form.passwordChanged = true;
    }
    // Each copy option pairs with its replace flag. Index 0 selects the tariff members of the form
    // and index 1 the template members.
    const std::pair<QString, QString> copies[] = {
        {QStringLiteral("--copy-tariff-from"), QStringLiteral("--replace-tariff")},
        {QStringLiteral("--copy-templates-from"), QStringLiteral("--replace-templates")}};
    for (int i = 0; i < 2; ++i) {
        const auto &[from, replace] = copies[i];
        // A replace flag without its copy option is a usage error.
        if (!o.has(from)) {
            if (o.has(replace))
                return cli::usageError(ctx);
            continue;
        }
        // The source must pass copySource, so copying from the edited user himself is refused.
        const int source = copySource(dm, o.value(from), u.iduzivatel);
        if (source == 0)
            return cli::Refused;
        // The window offers to delete the own rows only when editing.
        (i == 0 ? form.copyTariff : form.copyTemplates) = true;
        (i == 0 ? form.copyTariffFrom : form.copyTemplatesFrom) = source;
        (i == 0 ? form.deleteOwnTariff : form.deleteOwnTemplates) = !adding && o.has(replace);
    }
    return cli::Ok;
}

int runUser(cli::Context &ctx)
{
    // The spec lists value options, flags, required options, and the minimum and maximum
    // positional count. Exactly two positionals are allowed: the action and the login.
    cli::OptionSpec accepted{{QStringLiteral("--priority"), ValidFrom, ValidTo, QStringLiteral("--default-unit"),
                              QStringLiteral("--copy-tariff-from"), QStringLiteral("--copy-templates-from")},
                             {QStringLiteral("--yes"), QStringLiteral("--representative"),
                              QStringLiteral("--no-representative"), QStringLiteral("--replace-tariff"),
                              QStringLiteral("--replace-templates")},
                             {},
                             2,
                             2};
    // The text fields are accepted as value options, so the usage table and the parser share one
    // list.
    for (const auto &[option, member] : TextFields)
        accepted.values << QLatin1String(option);
    const auto o = cli::parseOptions(ctx, accepted);
    if (!o)
        return cli::Usage;
    // parseOptions guarantees exactly two positionals, so both at() calls are in range.
    const QString action = o->args.at(0);
    const QString login = o->args.at(1);
    const bool adding = action == QLatin1String("add");
    const bool deleting = action == QLatin1String("delete");
    // The action is checked before runAdmin, so a misspelt action is a usage error without opening
    // any data.
    if (!adding && !deleting && action != QLatin1String("edit"))
        return cli::usageError(ctx);
    return cli::runAdmin(ctx, *o, [&](Tdm &dm, Prompter &prompter) -> int {
        UserForm form;
        // A new user starts with the login as name and is valid from today. A --new-name applied
        // later in readForm overrides the name.
        if (adding) {
            form.rec.meno = login;
            form.rec.platnostod = dm.today();
        } else {
            // Edit and delete resolve the login among users valid today.
            const int id = UserByName(dm.db(), login, dm.today());
            if (id == 0)
                return refuse(noUser(login));
            // Delete goes through the code list's own deletion with its checks and prompts. Any
            // form options given with it are ignored.
            if (deleting)
                return DeleteCodeListRow(dm, prompter, ListUsers,
                                         cli::rowOf(dm, QStringLiteral("uzivatel"), QStringLiteral("iduzivatel"), id))
                           ? int(cli::Ok)
                           : int(cli::Refused);
            // The stored record is loaded before readForm, so the form changes only the fields
            // that options name.
            form.rec = *LoadUser(dm.db(), id);
        }
        // readForm has already printed its refusal or usage error, so its status is passed on
        // unchanged.
        if (const int status = readForm(ctx, *o, dm, form, adding); status != cli::Ok)
            return status;
        // The form is checked against the running user's priority, and the first problem's message
        // is the refusal.
        if (const auto problem = CheckUser(form, dm.ident.admin))
            return refuse(problem->message);
        // The last argument tells SaveUser whether this is an edit.
        if (!SaveUser(dm, prompter, form, !adding))
            return int(cli::Refused);
        // The printed name is the final one, after any --new-name.
        cli::printRecord(
            {{QStringLiteral("id"), QString::number(form.rec.iduzivatel)}, {QStringLiteral("user"), form.rec.meno}});
        return int(cli::Ok);
    });
}

// The message quotes the raw option values, not the resolved names.
QString notAssigned(const cli::Options &o)
{
    return QCoreApplication::translate("Cli", "Používateľ %1 nemá priradenú spravodajskú jednotku %2")
        .arg(o.value(UserOption), o.value(UnitOption));
}

// The user and unit an assignment command names; false after a printed refusal.
bool assignmentParties(Tdm &dm, const cli::Options &o, int &user, int &unit)
{
    // Both names are resolved against today. An unknown user is reported before an unknown unit,
    // and only one message is printed.
    user = UserByName(dm.db(), o.value(UserOption), dm.today());
    unit = UnitByName(dm.db(), o.value(UnitOption), dm.today());
    if (user == 0)
        refuse(noUser(o.value(UserOption)));
    else if (unit == 0)
        refuse(noUnit(o.value(UnitOption)));
    return user != 0 && unit != 0;
}

int runAssign(cli::Context &ctx)
{
    // User and unit are required. There are no flags, so --yes is an unknown option here.
    const auto o = cli::parseOptions(ctx, {{UserOption, UnitOption, ValidFrom, ValidTo}, {}, {UserOption, UnitOption}});
    if (!o)
        return cli::Usage;
    QDate from, to;
    // Dates are read before runAdmin, so a malformed date is a usage error without logging in.
    if (!cli::readDate(o->value(ValidFrom), from) || !cli::readDate(o->value(ValidTo), to))
        return cli::usageError(ctx);
    return cli::runAdmin(ctx, *o, [&](Tdm &dm, Prompter &prompter) -> int {
        int user = 0, unit = 0;
        if (!assignmentParties(dm, *o, user, unit))
            return int(cli::Refused);
        // The selection window starts at today and refuses an empty start.
        const QDate start = o->has(ValidFrom) ? from : dm.today();
        if (!start.isValid())
            return refuse(QCoreApplication::translate("Users", "Dátum začiatku platnosti musí byť vyplnený"));
        if (!AddAssignment(dm, prompter, AssignmentDefinition(AssignUnitsToUser), user, unit, start, to))
            return int(cli::Refused);
        // The assignment is looked up again by user, unit, today and the start, to print its id.
        cli::printRecord(
            {{QStringLiteral("id"), QString::number(AssignmentOf(dm.db(), user, unit, dm.today(), start))}});
        return int(cli::Ok);
    });
}

// Runs a change of the existing assignment the options name (the one valid today, or the one starting on the
// day `start`), then prints its id.
int onAssignment(cli::Context &ctx, const cli::Options &o, const QDate &start,
                 const std::function<bool(Tdm &, Prompter &, int link, int user, int unit)> &change)
{
    // The assignment is found by user and unit and by `start`, together with today, so the same
    // code serves reassign's --of and unassign's --valid-from.
    return cli::runAdmin(ctx, o, [&](Tdm &dm, Prompter &prompter) -> int {
        int user = 0, unit = 0;
        if (!assignmentParties(dm, o, user, unit))
            return int(cli::Refused);
        const int link = AssignmentOf(dm.db(), user, unit, dm.today(), start);
        // If no assignment matches, notAssigned is printed as the refusal.
        if (link == 0)
            return refuse(notAssigned(o));
        // `change` prints its own refusal when it fails.
        if (!change(dm, prompter, link, user, unit))
            return int(cli::Refused);
        cli::printRecord({{QStringLiteral("id"), QString::number(link)}});
        return int(cli::Ok);
    });
}

int runReassign(cli::Context &ctx)
{
    // --of picks which existing assignment to change, by its start. --valid-from, which is
    // required, is the new start.
    const QString of = QStringLiteral("--of");
    const auto o = cli::parseOptions(ctx, {{UserOption, UnitOption, of, ValidFrom, ValidTo},
                                           {QStringLiteral("--yes")},
                                           {UserOption, UnitOption, ValidFrom}});
    if (!o)
        return cli::Usage;
    QDate start, from, to;
    if (!cli::readDate(o->value(of), start) || !cli::readDate(o->value(ValidFrom), from) ||
        !cli::readDate(o->value(ValidTo), to))
        return cli::usageError(ctx);
    return onAssignment(ctx, *o, start, [&](Tdm &dm, Prompter &prompter, int link, int user, int unit) {
        // "Obdobie platnosti" refuses an empty start.
        if (!from.isValid()) {
            refuse(QCoreApplication::translate("Users", "Dátum začiatku platnosti musí byť vyplnený"));
            return false;
        }
        return ChangeAssignment(dm, prompter, AssignmentDefinition(AssignUnitsToUser), link, user, unit, from, to);
    });
}

int runUnassign(cli::Context &ctx)
{
    const auto o = cli::parseOptions(
        ctx, {{UserOption, UnitOption, ValidFrom}, {QStringLiteral("--yes")}, {UserOption, UnitOption}});
    if (!o)
        return cli::Usage;
    QDate from;
    if (!cli::readDate(o->value(ValidFrom), from))
        return cli::usageError(ctx);
    // Here --valid-from only selects the assignment to delete. The user and unit ids are not
    // needed.
    return onAssignment(ctx, *o, from, [](Tdm &dm, Prompter &prompter, int link, int, int) {
        return DeleteAssignment(dm, prompter, link);
    });
}

// The registrations run at static initialisation. The usage text is what --help and usage errors
// print.
cli::Registrar
    regUser("user",
            "--user NAME user add|edit LOGIN [--new-name LOGIN] [--full-name TEXT] [--priority 1|2|3] "
            "[--default-unit DIC[/OJ]] [--compiler TEXT] [--address TEXT] [--phone TEXT] [--fax TEXT] "
            "[--email TEXT] [--representative|--no-representative] [--representative-dic DIC] "
            "[--representative-name TEXT] [--representative-street TEXT] [--representative-postcode TEXT] "
            "[--representative-city TEXT] [--copy-tariff-from LOGIN [--replace-tariff]] "
            "[--copy-templates-from LOGIN [--replace-templates]] [--valid-from YYYY-MM-DD] "
            "[--valid-to YYYY-MM-DD] [--yes] | user delete LOGIN [--yes]  (password from KOLVEX_NEW_PASSWORD)",
            runUser);
cli::Registrar regAssign("assign",
                         "--user NAME assign --user LOGIN --unit DIC[/OJ] [--valid-from YYYY-MM-DD] "
                         "[--valid-to YYYY-MM-DD]",
                         runAssign);
cli::Registrar
    regReassign("reassign",
                "--user NAME reassign --user LOGIN --unit DIC[/OJ] [--of YYYY-MM-DD] --valid-from YYYY-MM-DD "
                "[--valid-to YYYY-MM-DD] [--yes]",
                runReassign);
cli::Registrar regUnassign("unassign",
                           "--user NAME unassign --user LOGIN --unit DIC[/OJ] [--valid-from YYYY-MM-DD] [--yes]",
                           runUnassign);

} // namespace
