#pragma once

#include "messages/message_sending.h"

#include <QCoreApplication>
#include <optional>

class QWidget;
class Tdm;
class Prompter;
class WebPassStore;
class MessageGeneration;
class Txml_f;

// The sending commands of the message generation window: "&Odoslať správu", the browser send, the two
// portal pages and the complete delivery report. Send and browser send return true when the message
// now counts as sent (the window then disables both send buttons).
class MessageSendCommands
{
    Q_DECLARE_TR_FUNCTIONS(Txml_f)
public:
    MessageSendCommands(QWidget *window, Tdm &dm, Prompter &prompter, WebPassStore &passwords,
                        MessageGeneration &generation);

    bool send();
    bool browserSend();
    void uploadPageAgain();
    void deliveryReportPage();
    void completeReport();

private:
    bool portalSet();
    // The sending settings; nothing (and the error shown) when they cannot be read.
    std::optional<SendingSettings> settings();
    // Whether done is ok; a problem it carries is shown.
    bool shown(const Result &done);

    QWidget *m_window;
    Tdm &m_dm;
    Prompter &m_prompter;
    WebPassStore &m_passwords;
    MessageGeneration &m_generation;
};

// Gives the message generation window its sending commands (and enables their buttons).
void connectSending(Txml_f &window, Tdm &dm, Prompter &prompter, WebPassStore &passwords);
