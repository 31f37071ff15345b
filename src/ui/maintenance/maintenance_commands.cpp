/*
 * Registers the handlers of five commands of the main window: backup, restore, database
 * maintenance, settings and appearance. Backup asks for a ZIP file to write; restore asks for
 * confirmation first and then for the file to read. Their long jobs, and those of maintenance, run
 * through inWindow, which shows each job in a progress dialog over the main window. Restore and
 * maintenance close the tariff browser before they start, and end the program when the database
 * connection is not open afterwards.
 */
#include "maintenance/maintenance_commands.h"

#include "app/data_module.h"
#include "app/job_progress.h"
#include "app/launcher.h"
#include "app/main_window.h"
#include "app/prompter.h"
#include "app/startup.h"
#include "maintenance/backup.h"
#include "maintenance/maintenance.h"
#include "maintenance/settings_window.h"
#include "maintenance/theme_window.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// QT_TRANSLATE_NOOP only marks the text; chooseArchive translates it at use with the same "Backup"
// context.
const char *const kZipFilter = QT_TRANSLATE_NOOP("Backup", "Archívne súbory ZIP (*.zip);;Všetky súbory (*.*)");

// Each job of a command in the progress window over the main window, with its "Zastaviť".
maintenance::JobRunner inWindow(Tmain_f &main)
{
    // The runner holds a reference to the main window and must not be used after it is gone.
    return [&main](Job &job) { return JobProgressDialog::run(&main, job); };
}

QString chooseArchive(QWidget *parent, bool save)
{
    // Backups go to the user's documents (the home folder where there is none), a new one named with today's date.
    QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!documents.exists())
        documents = QDir::home();
    // Saving proposes kolvex-yyyy-MM-dd.zip with today's date in that folder; opening starts in
    // the folder itself.
    const QString start =
        save ? documents.filePath(
                   QStringLiteral("kolvex-%1.zip").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
             : documents.path();
    QFileDialog dialog(parent,
                       save ? QCoreApplication::translate("Backup", "Uložiť zálohu ako")
                            : QCoreApplication::translate("Backup", "Obnoviť zo súboru"),
                       start, QCoreApplication::translate("Backup", kZipFilter));
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An empty string stands for a cancelled dialog, and every caller returns on it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// A connection that cannot be opened again ends the program, as at the start.
void endWhenDisconnected(Tmain_f &main, const Tdm &dm)
{
    // Exit code 1 marks the failed connection.
    if (!dm.connected()) {
        main.close();
        QCoreApplication::exit(1);
    }
}

// The tariff browser reads the tariff database that a restore or the compaction replaces.
void closeTariffBrowser(Tmain_f &main)
{
    if (QWidget *browser = main.tariffBrowser())
        browser->close();
}

void restartProgram(Prompter &prompter)
{
    const QString programFile = QCoreApplication::applicationFilePath();
    QFile f(programFile);
    // An unreadable executable gives RestartProgram an empty array.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QString error;
    // Quits only when the restart was launched; otherwise the error is shown and the program keeps
    // running.
    if (RestartProgram(programFile, bytes, DetachedLauncherOps(), &error))
        QCoreApplication::quit();
    else
        prompter.error(error);
}

} // namespace

void ConnectMaintenanceCommands(Tmain_f &main, Tdm &dm)
{
    main.setCommandHandler(MainCommand::Backup, [&main, &dm] {
        const QString file = chooseArchive(&main, true);
        if (file.isEmpty())
            return;
        backup::BackupCommand(dm, main.prompter(), file, inWindow(main));
    });
    main.setCommandHandler(MainCommand::Restore, [&main, &dm] {
        // Confirmation comes before the file choice, so declining asks for no file.
        if (!backup::ConfirmRestore(main.prompter()))
            return;
        const QString file = chooseArchive(&main, false);
        if (file.isEmpty())
            return;
        closeTariffBrowser(main);
        backup::RestoreCommand(dm, main.prompter(), file, inWindow(main));
        // Checked after the restore, which may leave the databases disconnected.
        endWhenDisconnected(main, dm);
    });
    main.setCommandHandler(MainCommand::Maintenance, [&main, &dm] {
        closeTariffBrowser(main);
        maintenance::MaintainDatabases(dm, main.prompter(), inWindow(main));
        endWhenDisconnected(main, dm);
    });
    main.setCommandHandler(MainCommand::Settings, [&main, &dm] {
        Tnastavenia_f window(dm, main.prompter(), &main);
        window.exec();
    });
    main.setCommandHandler(MainCommand::Appearance, [&main] {
        Ttemy_f window(main.prompter(), &main);
        // The theme window calls this when the user wants the new look applied by a restart.
        window.restart = [&main] { restartProgram(main.prompter()); };
        window.exec();
    });
}
