#include "app/application.h"

#include "app/sqlvalue.h"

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
        text = QStringLiteral("Neznáma chyba");
    }
    QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
    return false;
}
