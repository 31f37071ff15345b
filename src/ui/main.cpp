#include "app/data_module.h"
#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "kolvex needs a display; without one start it as: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KOLVEX"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kolvex"));

    Tdm dm;
    Tmain_f mainWindow(dm);
    dm.setDataPath(startup::readDataPath());
    if (auto error = dm.connectDatabases()) {
        QMessageBox::critical(nullptr, QStringLiteral("Kolvex"),
                              QCoreApplication::translate("Tdm", "Chyba pri pripájaní k databáze: ") + *error);
        return 1;
    }
    mainWindow.show();
    return app.exec();
}
