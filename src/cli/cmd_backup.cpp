// kolvex-cli --data-root DIR backup --out FILE.zip | restore FILE.zip [--yes] | maintain
#include "cli.h"
#include "cli_prompter.h"

#include "app/data_module.h"
#include "maintenance/backup.h"
#include "maintenance/maintenance.h"
#include "users/access.h"

namespace {

// Job runner handed to each command below; it runs the job through RunToEnd and returns its
// result.
JobResult runJob(Job &job)
{
    return RunToEnd(job);
}

int runBackup(cli::Context &ctx)
{
    // Exactly two arguments, --out and the file name, are accepted; anything else, an extra flag
    // included, is a usage error.
    if (ctx.args.size() != 2 || ctx.args[0] != QLatin1String("--out")) {
        cli::printError(QStringLiteral("usage: kolvex-cli [--data-root DIR] backup --out FILE.zip"));
        return cli::Usage;
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    cli::StderrPrompter prompter;
    const backup::BackupResult result = backup::BackupCommand(*dm, prompter, ctx.args[1], runJob);
    // A stopped backup is refused like an error, so entries and bytes are printed only for a
    // backup that ran to its end.
    if (result.error || result.stopped)
        return cli::Refused;
    cli::printRecord({{QStringLiteral("entries"), QString::number(result.entries)},
                      {QStringLiteral("bytes"), QString::number(result.bytes)}});
    return cli::Ok;
}

int runRestore(cli::Context &ctx)
{
    QStringList args = ctx.args;
    // --yes may stand anywhere; once it is removed, exactly one argument must remain, and it must
    // not look like an option.
    const bool yes = args.removeAll(QStringLiteral("--yes")) > 0;
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
        cli::printError(QStringLiteral("usage: kolvex-cli [--data-root DIR] [--user NAME] restore FILE.zip [--yes]"));
        return cli::Usage;
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    cli::StderrPrompter prompter;
    // With a login the command is gated like the window's; without one the data root's file permissions are.
    if (!ctx.user.isEmpty() && !CheckRight(*dm, prompter, [] {}, {1}))
        return cli::Refused;
    // --yes skips only this confirmation; the rights check above still applies.
    if (!yes && !backup::ConfirmRestore(prompter))
        return cli::Refused;
    const backup::RestoreResult result = backup::RestoreCommand(*dm, prompter, args[0], runJob);
    // Any status other than Restored gives Refused, whatever the prompter already showed.
    if (result.status != backup::RestoreStatus::Restored)
        return cli::Refused;
    cli::printRecord({{QStringLiteral("restored"), QStringLiteral("yes")}});
    return cli::Ok;
}

int runMaintain(cli::Context &ctx)
{
    if (!ctx.args.isEmpty()) {
        cli::printError(QStringLiteral("usage: kolvex-cli [--data-root DIR] maintain"));
        return cli::Usage;
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    cli::StderrPrompter prompter;
    const maintenance::MaintenanceResult result = maintenance::MaintainDatabases(*dm, prompter, runJob);
    // rebuilt holds the indices of the rebuilt databases. The database column takes the server
    // database's name for i == 0 when working data is on the server; otherwise it takes the entry
    // at position i of DatabaseFiles.
    for (qsizetype i = 0; i < result.rebuilt.size(); ++i) {
        cli::printRecord(
            {{QStringLiteral("index"), QString::number(result.rebuilt[i])},
             {QStringLiteral("database"),
              i == 0 && dm->workingDataOnServer() ? dm->db().databaseName() : backup::DatabaseFiles().at(i)}});
    }
    for (const maintenance::CompactedFile &file : result.compacted) {
        cli::printRecord({{QStringLiteral("compacted"), file.file},
                          {QStringLiteral("before"), QString::number(file.before)},
                          {QStringLiteral("after"), QString::number(file.after)}});
    }
    // Refused when maintenance reports failure or could not connect, even if records were printed
    // above.
    return result.ok && !result.connectError ? cli::Ok : cli::Refused;
}

cli::Registrar backupReg("backup", "backup --out FILE.zip", runBackup);
cli::Registrar restoreReg("restore", "[--user NAME] restore FILE.zip [--yes]", runRestore);
cli::Registrar maintainReg("maintain", "maintain", runMaintain);

} // namespace
