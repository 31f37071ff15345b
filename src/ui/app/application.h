#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <vector>

// The application object. Windows show the problems of the core's outcomes themselves and no slot lets an
// exception through; should one still reach the event loop (a fault), it is logged and shown in the general
// error box with its text, and the program keeps running.
class KolvexApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Qt's own texts (standard buttons, file dialogs) in the interface language: for the Slovak interface
// Qt's Slovak translation from its translations folder and the standard button texts it lacks
// (qt_buttons_sk.qm in the program folder); none for the English one (Qt's texts are English).
std::vector<std::unique_ptr<QTranslator>> LoadQtTexts(const QString &languageCode, const QString &programFolder);
