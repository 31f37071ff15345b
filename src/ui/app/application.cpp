#include "app/application.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <exception>

bool KolvexApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) { // a database error's what() is its text
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QCoreApplication::translate("KolvexApplication", "Neznáma chyba");
    }
    // The last resort, which nothing relies on: every window shows the problems of the core's outcomes
    // itself (see CONTRIBUTING.md). What still gets here is a fault: it is logged and shown, never dropped.
    qCritical("Unhandled error in an event handler (%s): %s", receiver ? receiver->metaObject()->className() : "none",
              qUtf8Printable(text));
    QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
    return false;
}

std::vector<std::unique_ptr<QTranslator>> LoadQtTexts(const QString &languageCode, const QString &programFolder)
{
    std::vector<std::unique_ptr<QTranslator>> loaded;
    if (!languageCode.isEmpty())
        return loaded;
    const std::pair<QString, QString> files[] = {
        {QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
        {QStringLiteral("qt_buttons_sk"), programFolder}};
    for (const auto &[name, folder] : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(name, folder))
            loaded.push_back(std::move(translator));
    }
    return loaded;
}
