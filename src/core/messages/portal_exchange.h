#pragma once

#include "messages/portal_config.h"
#include "messages/svc_client.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Tdm;
class Prompter;
class WebPassStore;

// The portal user of a reporting unit and the password for this run.
struct WebCredentials
{
    QString name;
    QString password;
    bool remember = false; // "Zapamätať heslo počas spustenia programu"
};

// The portal user name stored for the unit (subjekt.webmeno), empty when none.
QString unitWebName(Tdm &dm, int idsubjekt);
// The stored name and the password remembered in this run (each empty when there is none; with both there,
// checkWebUser needs no login dialog). A database error is the outcome's problem.
Outcome<WebCredentials> storedWebCredentials(Tdm &dm, const WebPassStore &passwords);

// The portal login dialog's "&OK": an error text when the name is missing; otherwise stores the
// name for the current unit when saveName (an empty name as NULL) and returns nothing. A database error
// is the outcome's problem.
Outcome<std::optional<QString>> acceptWebLogin(Tdm &dm, const QString &name, bool saveName);

// The upload text of a message file, read and checked as the file check reads it: see
// InstatReader::serviceText. Nothing, with the reason in problem, when the file cannot be uploaded.
std::optional<QString> uploadText(const QByteArray &message, QString *problem);

// The HTTP connection of the communication window: the portal from kolvexana.ini, the proxy from
// the settings table.
void configureConnection(Tdm &dm, const PortalConfig &portal, SvcConnection &http);

// One row of the delivery report grid.
struct ReportRow
{
    QString file;        // "Súbor"
    QDateTime uploaded;  // "Dátum odoslania", invalid when none
    QDateTime processed; // "Dátum spracovania"
    QString status;      // the service's word
    QString stav;        // "Stav" as shown: the word in English, its Slovak text otherwise
    QString details;     // "Poznámka"
};

enum class RowColour { Default, Error, Warning };
// The colour of a data row, decided on its "Stav" text.
RowColour reportRowColour(const QString &stav);

// The work of the communication window "Komunikácia s portálom Intrastatu": the upload, the delivery
// report of the upload and the complete report. It logs what happens, fills the report rows and
// keeps the outcome (sent, authError) for the sending command. Each operation is a run of the job; it
// ends ok when the service answered its last call, failed (the reason in problem) otherwise.
class PortalExchange : public Job
{
    Q_OBJECT
public:
    PortalExchange(Tdm &dm, Prompter &prompter, WebPassStore &passwords, const PortalConfig &portal,
                   QObject *parent = nullptr);

    Tsvc_request request; // handed in by the caller, completed here
    int uploadId = 0;
    bool sent = false;
    bool statusMode = false;
    bool authError = false;
    // The report grid's data rows (a reset leaves one empty row).
    QList<ReportRow> rows;

    // Called with each log line (an empty text is an empty line).
    std::function<void(const QString &)> onLog;
    QStringList log;
    // The error or refusal of the last call, as logged; empty when it succeeded.
    QString problem;

    SvcConnection &connection() { return m_http; }

    // The work started once the window is shown: the complete report in status mode, else the upload
    // followed by its delivery report.
    void beginWork() { begin(Operation::Work); }
    void beginUpload() { begin(Operation::Upload); }
    // The delivery report of uploadId and the complete report.
    void beginDeliveryReport() { begin(Operation::DeliveryReport); }
    void beginCompleteReport() { begin(Operation::CompleteReport); }

protected:
    void run() override;
    void stop() override;

private:
    enum class Operation { Work, Upload, DeliveryReport, CompleteReport };
    using Answered = void (PortalExchange::*)(const Tsvc_response &);
    void begin(Operation operation);
    void addLog(const QString &line);
    void call(const QString &action, const QString &what, Answered answered);
    void callEnded();
    void end(bool answered);
    void refused(const Tsvc_response &response);
    ReportRow row(const Tsvc_response_data &data) const;
    void upload();
    void uploadAnswered(const Tsvc_response &response);
    void deliveryReport();
    void deliveryReportAnswered(const Tsvc_response &response);
    void completeReport();
    void completeReportAnswered(const Tsvc_response &response);
    bool reportAccepted(const Tsvc_response &response);

    Tdm &m_dm;
    Prompter &m_prompter;
    WebPassStore &m_passwords;
    PortalConfig m_portal;
    SvcConnection m_http;
    SvcCall m_call;
    Operation m_operation = Operation::Work;
    Answered m_answered = nullptr;
};
