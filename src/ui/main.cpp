/*
 * Starts the program. It answers --help and --version without a window, refuses to start when no
 * display is configured and runs the launcher checks of a restart. It then prepares the per-user
 * folders, translations, style, data module and main window. A failed database connection ends the
 * program before the window is shown. The first-show steps, login, update check and smoke-test
 * exit run from a zero-delay timer, so they start only once the event loop runs with the main
 * window shown.
 */
#include "app/appearance.h"
#include "app/application.h"
#include "app/data_module.h"
#include "app/downloaded_files.h"
#include "app/first_show.h"
#include "app/help_key.h"
#include "app/language.h"
#include "app/launcher.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/theme.h"
#include "app/widget_prompter.h"
#include "app/working_database.h"
#include "updates/update_commands.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// Reads the whole running executable for RestartProgram; an unreadable file gives an empty array.
QByteArray ownBytes()
{
    QFile f(QCoreApplication::applicationFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
        // The third character is 'v' only for "--version"; "--help" has 'h' there.
        if (argv[1][2] == 'v')
            std::printf("Kolvex %s\n", qPrintable(GetProgramVersion()));
        else
            std::printf("usage: kolvex\n"
                        "       kolvex --version\n"
                        "Starts the Kolvex windows. KOLVEX_INI names another kolvexana.ini.\n");
        return 0;
    }
    // Only the environment is checked: any of the three variables set, QT_QPA_PLATFORM included,
    // lets the start go on.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Kolvex needs a display; without one start it as: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    KolvexApplication app(argc, argv);
    const QString programFile = QCoreApplication::applicationFilePath();

    // Launcher checks of a restart.
    {
        QString error;
        // The program name is dropped from the arguments given to the checks.
        switch (RunLauncherChecks(programFile, app.arguments().mid(1), DetachedLauncherOps(), &error)) {
        case LauncherResult::Exit:
            return 0;
        case LauncherResult::Failed:
            QMessageBox::warning(nullptr, QStringLiteral("Kolvex"), error);
            // A failed check ends a transient copy, while the installed program warns and starts
            // normally.
            if (IsTransientCopy(programFile))
                return 1;
            break;
        case LauncherResult::Continue:
            break;
        }
    }

    QCoreApplication::setApplicationName(QStringLiteral("KOLVEX"));
    // An installed program keeps kolvexana.ini and the data root per user; the first start lays them out.
    const QString perUserError = startup::preparePerUserFolders();

    // The interface language.
    LanguageChoice language =
        ChooseLanguage(startup::readLanguageSetting(), QLocale(QLocale::system().uiLanguages().value(0)),
                       QLocale::system(), startup::resourceFolder(), GetProgramVersion());
    if (language.translator)
        QCoreApplication::installTranslator(language.translator.get());
    // Qt's own texts follow the interface language only when a translator for it was loaded;
    // otherwise an empty code is passed.
    const auto qtTexts = LoadQtTexts(language.translator ? language.languageCode : QString(), startup::programFolder());
    for (const auto &translator : qtTexts)
        QCoreApplication::installTranslator(translator.get());
    if (!language.warning.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("Kolvex"), language.warning);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kolvex"));

    InstallHelpKeysEverywhere(app);

    Tdm dm;
    dm.languageCode = language.languageCode;
    Tmain_f mainWindow(dm);

    dm.setDataPath(startup::readDataPath());
    dm.setWorkingDatabase(startup::readWorkingDatabase());
    CopyDownloadedSkins(startup::programFolder());
    // Only a non-transient copy writes the appearance manifest, and only when none exists.
    if (!IsTransientCopy(programFile) && !QFile::exists(appearance::ManifestPath()))
        appearance::WriteManifest(true);
    const auto connectError = dm.connectDatabases();

    if (appearance::ThemesEnabled()) {
        // A stored theme that cannot be applied falls back to the default one.
        if (!ApplyTheme(appearance::ReadTheme()))
            ApplyTheme(QLatin1String(appearance::kDefaultTheme));
    }
    // When the per-user folders also failed, their error is shown instead of the connection error.
    if (connectError && !perUserError.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kolvex"), perUserError);
        return 1;
    }
    if (connectError) {
        QMessageBox::critical(nullptr, QStringLiteral("Kolvex"),
                              QCoreApplication::translate("Tdm", "Chyba pri pripájaní k databáze: ") + *connectError);
        return 1;
    }

    mainWindow.show();
    // Captures locals of main by reference, which stay alive because app.exec runs inside main.
    QTimer::singleShot(0, &mainWindow, [&] {
        if (!IsTransientCopy(programFile)) {
            WidgetPrompter prompter(&mainWindow);
            const FirstShowOutcome outcome = RunFirstShowSteps(dm, prompter, GetProgramVersion());
            if (outcome.restart) {
                QString error;
                // On a successful restart this instance closes and quits; on failure the error is
                // shown and the normal start continues.
                if (RestartProgram(programFile, ownBytes(), DetachedLauncherOps(), &error)) {
                    mainWindow.close();
                    QCoreApplication::quit();
                    return;
                }
                prompter.error(error);
            }
        }
        mainWindow.loginstart(); // nobody is logged in until a command asks for the login
        if (!IsTransientCopy(programFile))
            StartBackgroundUpdateCheck(mainWindow, dm);
        // The smoke test prints the main window's object name and title, then quits.
        if (qEnvironmentVariableIsSet("KOLVEX_SMOKE_TEST")) {
            std::printf("shown: %s\t%s\n", qPrintable(mainWindow.objectName()), qPrintable(mainWindow.windowTitle()));
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
