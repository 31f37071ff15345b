#pragma once

#include <QApplication>

// The application object: an error that no window handles is shown in the general error box with its
// text, and the program keeps running.
class KolvexApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
