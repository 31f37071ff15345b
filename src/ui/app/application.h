#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

// The application object: an error that no window handles is shown in the general error box with its
// text, and the program keeps running.
class KolvexApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Qt's own texts (standard buttons, file dialogs) in the interface language: the Slovak ones from Qt's
// translations folder for the Slovak interface; none for the English one (Qt's texts are English).
std::unique_ptr<QTranslator> LoadQtTexts(const QString &languageCode);
