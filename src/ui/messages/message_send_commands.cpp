#include "messages/message_send_commands.h"

#include "app/prompter.h"
#include "app/startup.h"
#include "messages/message_generation.h"
#include "messages/message_sending.h"
#include "messages/message_window.h"
#include "messages/portal_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

MessageSendCommands::MessageSendCommands(QWidget *window, Tdm &dm, Prompter &prompter, WebPassStore &passwords,
                                         MessageGeneration &generation)
    : m_window(window), m_dm(dm), m_prompter(prompter), m_passwords(passwords), m_generation(generation)
{
}

bool MessageSendCommands::portalSet()
{
    if (PortalConfig::read(startup::iniPath()).isSet())
        return true;
    m_prompter.error(PortalConfig::notSetText());
    return false;
}

std::optional<SendingSettings> MessageSendCommands::settings()
{
    const Outcome<SendingSettings> read = readSendingSettings(m_dm);
    // The read problems are wrapped in a Result so that shown reports them; nothing is returned
    // when that result is not ok.
    if (!shown(Result(Done{}, read.problems())))
        return std::nullopt;
    return read.value();
}

bool MessageSendCommands::shown(const Result &done)
{
    // Only error-level problems are shown; done.ok() alone decides the return value.
    if (hasErrors(done.problems()))
        m_prompter.error(done.firstError());
    return done.ok();
}

bool MessageSendCommands::send()
{
    const auto sending = settings();
    if (!sending)
        return false;
    if (!sending->webservice)
        return browserSend();
    if (!portalSet())
        return false;
    auto credentials = checkWebUser(m_window, m_dm, m_prompter, m_passwords);
    if (!credentials)
        return false;
    const QString file = messageFilePath(m_generation, startup::messageFolder());
    // Each round builds a new request and window. The loop ends once the message is sent, the user
    // declines a retry, or new credentials cannot be obtained. finishSending then records the sent
    // and auth-error flags, and its result decides the return.
    for (;;) {
        const Tsvc_request request = uploadRequest(m_generation, *credentials, file, sending->msParser);
        Todoslat_f window(m_dm, m_prompter, m_passwords, PortalConfig::read(startup::iniPath()), request, false,
                          m_window);
        window.exec();
        // A failed upload is offered again before the question whether the declarations went another way.
        const bool retry = !window.sent() &&
                           m_prompter.ask(QCoreApplication::translate(
                                              "MessageSendCommands", "Správu sa nepodarilo odoslať. Odoslať ju znova?"),
                                          QCoreApplication::translate("MessageSendCommands", "Otázka"));
        // Only an authentication error asks for credentials again; other failures retry with the
        // same ones.
        if (retry && window.authError())
            credentials = checkWebUser(m_window, m_dm, m_prompter, m_passwords);
        if (!retry || !credentials)
            return shown(finishSending(m_generation, window.sent(), window.authError()));
    }
}

bool MessageSendCommands::browserSend()
{
    if (!portalSet())
        return false;
    // The path gets native separators before uploadPage builds the page address from it.
    const QString file = QDir::toNativeSeparators(messageFilePath(m_generation, startup::messageFolder()));
    QDesktopServices::openUrl(PortalConfig::read(startup::iniPath()).uploadPage(file));
    // The return comes from finishBrowserSending.
    return shown(finishBrowserSending(m_generation));
}

void MessageSendCommands::uploadPageAgain()
{
    if (portalSet())
        QDesktopServices::openUrl(PortalConfig::read(startup::iniPath()).uploadPageAgain());
}

void MessageSendCommands::deliveryReportPage()
{
    if (portalSet())
        QDesktopServices::openUrl(PortalConfig::read(startup::iniPath()).deliveryReportPage());
}

void MessageSendCommands::completeReport()
{
    const auto sending = settings();
    if (!sending)
        return;
    const auto credentials = checkWebUser(m_window, m_dm, m_prompter, m_passwords);
    if (!credentials)
        return;
    // Unlike send, no message file is involved; only the credentials, the remember flag and the
    // parser choice are filled in.
    Tsvc_request request;
    request.uName = credentials->name;
    request.uPassword = credentials->password;
    request.utoSave = credentials->remember;
    request.MsParser = sending->msParser;
    Todoslat_f window(m_dm, m_prompter, m_passwords, PortalConfig::read(startup::iniPath()), request, true, m_window);
    window.exec();
}

void connectSending(Txml_f &window, Tdm &dm, Prompter &prompter, WebPassStore &passwords)
{
    // Wraps a plain function into a window callback. dm, prompter and passwords are captured by
    // reference, so they must outlive the window's callbacks.
    const auto command = [&dm, &prompter, &passwords](void (*run)(MessageSendCommands &)) {
        return [&dm, &prompter, &passwords, run](Txml_f &w) {
            MessageSendCommands commands(&w, dm, prompter, passwords, w.generation());
            run(commands);
            w.refreshButtons();
        };
    };
    window.onSend = command([](MessageSendCommands &c) { c.send(); });
    window.onBrowserSend = command([](MessageSendCommands &c) { c.browserSend(); });
    window.onPortal[0] = command([](MessageSendCommands &c) { c.uploadPageAgain(); });
    window.onPortal[1] = command([](MessageSendCommands &c) { c.deliveryReportPage(); });
    window.onPortal[2] = command([](MessageSendCommands &c) { c.completeReport(); });
    // Needed now because refreshButtons enables the send and portal buttons only once their
    // callbacks are set.
    window.refreshButtons();
}
