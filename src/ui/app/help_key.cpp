/*
 * Gives the program's windows an F1 help key and opens help pages. An application-wide event
 * filter reacts to the Show event of each program dialog or main window and installs the key with
 * the window's topic. Installing stores that topic in the window's "helpTopic" property, which
 * also stops a second installation on later shows. F1 goes through OpenHelp, which tries the
 * desktop first and falls back to one named viewer dialog per top-level window.
 */
#include "app/help_key.h"

#include "app/help.h"
#include "app/widget_prompter.h"
#include "app/window_fit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMainWindow>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const char kViewerName[] = "helpViewer";

class HelpKeyInstaller : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            // The program's own windows; Qt's message boxes and file dialogs keep their keys.
            const QString className = QString::fromLatin1(window->metaObject()->className());
            // Windows whose class name begins with Q, that already carry a help topic, or that are
            // the help viewer itself are left alone.
            if (window->isWindow() && (qobject_cast<QDialog *>(window) || qobject_cast<QMainWindow *>(window)) &&
                !className.startsWith(QLatin1Char('Q')) && !window->property("helpTopic").isValid() &&
                window->objectName() != QLatin1String(kViewerName))
                InstallHelpKey(window, help::topicOfWindow(className));
        }
        // The event is never consumed; the window is shown as usual.
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

QWidget *ShowHelpPage(QWidget *parent, const QString &file)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    auto *viewer =
        owner ? owner->findChild<QDialog *>(QLatin1String(kViewerName), Qt::FindDirectChildrenOnly) : nullptr;
    // With no parent there is no owner to search, so every call makes a new parentless viewer.
    if (!viewer) {
        viewer = new QDialog(owner);
        viewer->setObjectName(QLatin1String(kViewerName));
        // Closing deletes the viewer, so the next call finds none and builds it again.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        viewer->setWindowTitle(QCoreApplication::translate("Help", "Pomocník"));
        auto *layout = new QVBoxLayout(viewer);
        auto *browser = new QTextBrowser(viewer);
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, viewer);
        QObject::connect(buttons, &QDialogButtonBox::rejected, viewer, &QDialog::close);
        layout->addWidget(buttons);
        viewer->resize(FitToScreen(viewer, QSize(760, 600)));
    }
    auto *browser = viewer->findChild<QTextBrowser *>();
    browser->setSource(QUrl::fromLocalFile(file));
    viewer->show(); // not modal: the window it helps with stays usable
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

void OpenHelp(Prompter &prompter, int topic, QWidget *parent)
{
    if (auto missing = help::missingPageMessage(topic)) {
        prompter.inform(*missing);
        return;
    }
    const QString file = help::pageFile(topic);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowHelpPage(parent, file);
}

void InstallHelpKey(QWidget *window, int topic, Prompter *prompter)
{
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, window);
    // Fires only while this window is active, so F1 in a separate child window does not open this
    // window's topic.
    shortcut->setContext(Qt::WindowShortcut);
    window->setProperty("helpTopic", topic);
    // The captured prompter pointer must outlive the window; when none was given, a message-box
    // prompter over the window is made for each press.
    QObject::connect(shortcut, &QShortcut::activated, window, [window, topic, prompter] {
        if (prompter) {
            OpenHelp(*prompter, topic, window);
            return;
        }
        WidgetPrompter boxes(window);
        OpenHelp(boxes, topic, window);
    });
}

void InstallHelpKeysEverywhere(QApplication &app)
{
    app.installEventFilter(new HelpKeyInstaller(&app));
}
