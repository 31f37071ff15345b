#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"
#include "messages/svc_client.h"

#include <QList>
#include <QString>

class MessageGeneration;
struct TEnvelope;
struct Tident;
struct WebCredentials;

// The declarations a message holds, as keys of the session's reporting unit: declarations of another
// unit's VAT number are left out; a declaration without an organisational unit belongs to the unit's own.
QList<DeclarationKey> declarationKeysOf(const TEnvelope &envelope, const Tident &unit);

// The file a generated message is sent from: the one chosen when it was saved, else the program's
// folder and the message's name.
QString messageFilePath(const MessageGeneration &generation, const QString &programFolder);

// The upload request of the current message.
Tsvc_request uploadRequest(const MessageGeneration &generation, const WebCredentials &credentials,
                           const QString &messageFile, bool msParser);

// After the communication window closed: a successful upload marks the declarations written from the page
// "Neodoslané" without asking; a failed one asks. Ok when the message now counts as sent (the send
// buttons are then disabled); a "No" fails with no problem, a database error with its text (nothing is
// marked then).
Result finishSending(MessageGeneration &generation, bool sent, bool authError);
// After the upload page was opened in the browser.
Result finishBrowserSending(MessageGeneration &generation);

// Whether messages go through the web service (verzia.webservice) and which parser reads the answers.
struct SendingSettings
{
    bool webservice = true;
    bool msParser = false;
};
class Tdm;
// A database error fails with its text.
Outcome<SendingSettings> readSendingSettings(Tdm &dm);
