// kolvex-cli [--data-root DIR] update check | update install cis|cs|program
#include "cli.h"

#include "app/data_module.h"
#include "app/safe_file.h"
#include "app/startup.h"
#include "updates/update_client.h"
#include "updates/update_install.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace {

using updates::Component;

// Runs the check and waits for it; prints the refusal when it fails.
bool check(updates::UpdateClient &client)
{
    // The signal is connected before the check starts; the local loop blocks until checkFinished
    // quits it.
    QEventLoop loop;
    QObject::connect(&client, &updates::UpdateClient::checkFinished, &loop, &QEventLoop::quit);
    client.startCheck();
    loop.exec();
    // A non-empty client.error after the check means it failed.
    if (!client.error.isEmpty()) {
        cli::printError(QCoreApplication::translate("Updates", "Chyba pri zisťovaní nových verzií: ") + client.error);
        return false;
    }
    return true;
}

// Takes no further argument after "check". Prints one record per component (program, code lists,
// tariff) with the installed and newest versions and whether the newest is newer.
int runCheck(cli::Context &ctx, const QStringList &args, Tdm &dm, updates::UpdateClient &client)
{
    if (args.size() != 1)
        return cli::usageError(ctx);
    if (!check(client))
        return cli::Refused;
    const updates::InstalledVersions installed = updates::GetVersions(dm);
    for (Component c : {Component::Program, Component::CodeLists, Component::Tariff}) {
        const QString newest = client.versions.of(c);
        cli::printRecord(
            {{QStringLiteral("component"), updates::componentName(c)},
             {QStringLiteral("installed"), installed.of(c)},
             {QStringLiteral("newest"), newest},
             {QStringLiteral("newer"),
              updates::IsNewerVersion(newest, installed.of(c)) ? QStringLiteral("yes") : QStringLiteral("no")}});
    }
    return cli::Ok;
}

// Checks the component name and, for the program, that its folder is writable, all before any
// network use. Then it checks, downloads and installs, and prints the version installed.
int runInstall(cli::Context &ctx, const QStringList &args, Tdm &dm, updates::UpdateClient &client)
{
    Component component;
    if (args.size() != 2 || !updates::componentFromName(args[1], &component))
        return cli::usageError(ctx);
    if (component == Component::Program && !QFileInfo(startup::programFolder()).isWritable()) {
        cli::printError(updates::packageManagerText());
        return cli::Refused;
    }
    if (!check(client))
        return cli::Refused;
    // The version offered by this check is the one reported and passed to the database install.
    const QString offered = client.versions.of(component);
    {
        // Waits on its own loop for downloadFinished; the download's result is judged by
        // client.error.
        QEventLoop loop;
        QObject::connect(&client, &updates::UpdateClient::downloadFinished, &loop, &QEventLoop::quit);
        client.startDownload(component);
        loop.exec();
    }
    if (!client.error.isEmpty()) {
        cli::printError(QCoreApplication::translate("Updates", "Chyba pri sťahovaní súboru: %1").arg(client.error));
        return cli::Refused;
    }
    // The program is prepared with the configured public key and written whole; the code lists and
    // tariff are installed into the database.
    if (component == Component::Program) {
        const auto prepared = updates::PrepareProgramUpdate(dm, client.config().publicKey, startup::programFolder(),
                                                            startup::resourceFolder());
        if (!prepared) {
            cli::printError(prepared.firstError());
            return cli::Refused;
        }
        // The windows' program beside this one is replaced in one step; a running copy keeps its old file.
        const QString programFile = startup::programFolder() + QStringLiteral("/kolvex");
        if (const QString error = WriteFileSafely(programFile, prepared->programBytes); !error.isEmpty()) {
            cli::printError(error);
            return cli::Refused;
        }
        // Execute bits for owner, group and others are added to the file's existing permissions;
        // the result of setPermissions is not checked.
        QFile::setPermissions(programFile, QFile::permissions(programFile) | QFileDevice::ExeOwner |
                                               QFileDevice::ExeGroup | QFileDevice::ExeOther);
        cli::printRecord({{QStringLiteral("installed"), offered}});
        return cli::Ok;
    }
    // The printed version is the one the install reports, not the one offered.
    const auto installed = updates::InstallDatabaseUpdate(dm, component, offered, client.config().publicKey);
    if (!installed) {
        cli::printError(installed.firstError());
        return cli::Refused;
    }
    cli::printRecord({{QStringLiteral("installed"), installed.value()}});
    return cli::Ok;
}

// Accepts one or two positional arguments with no options, and the first must be check or install.
// The data is opened before the update client, which is built from it and from the ini settings.
int runUpdate(cli::Context &ctx)
{
    cli::OptionSpec accepted;
    accepted.minArgs = 1;
    accepted.maxArgs = 2;
    const auto options = cli::parseOptions(ctx, accepted);
    if (!options)
        return cli::Usage;
    const QStringList &args = options->args;
    const QString what = args[0];
    if (what != QLatin1String("check") && what != QLatin1String("install"))
        return cli::usageError(ctx);
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    updates::UpdateClient client(*dm, updates::UpdateConfig::read(startup::iniPath()));
    return what == QLatin1String("check") ? runCheck(ctx, args, *dm, client) : runInstall(ctx, args, *dm, client);
}

cli::Registrar reg("update", "update check | update install cis|cs|program", runUpdate);

} // namespace
