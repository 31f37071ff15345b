#include "app/application.h"

#include "app/sqlvalue.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <exception>

bool KolvexApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const SqlError &e) {
        text = e.text();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QCoreApplication::translate("KolvexApplication", "Neznáma chyba");
    }
    QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
    return false;
}

std::unique_ptr<QTranslator> LoadQtTexts(const QString &languageCode)
{
    if (!languageCode.isEmpty())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}
