#pragma once

#include "messages/portal_exchange.h"

#include <QDialog>

class JobProgressBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class Tdm;
class Prompter;
class WebPassStore;

// "Komunikácia s portálom Intrastatu": about a second after it opens it uploads the prepared message
// (or, in status mode, fetches the complete delivery report); the user may then ask for either report.
class Todoslat_f : public QDialog
{
    Q_OBJECT
public:
    Todoslat_f(Tdm &dm, Prompter &prompter, WebPassStore &passwords, const PortalConfig &portal,
               const Tsvc_request &request, bool statusMode, QWidget *parent = nullptr);

    bool sent() const { return m_exchange.sent; }
    bool authError() const { return m_exchange.authError; }
    PortalExchange &exchange() { return m_exchange; }
    // The report grid (for checks of what it shows).
    QTableWidget *grid() const { return m_grid; }
    QString logText() const;

    // Runs the work the timer starts; public so that it can be driven without waiting.
    void startWork();

private:
    void run(void (PortalExchange::*begin)());
    void workEnded();
    void deliveryReportClicked();
    void completeReportClicked();
    bool takeCredentials();
    void showRows();

    Tdm &m_dm;
    Prompter &m_prompter;
    WebPassStore &m_passwords;
    PortalExchange m_exchange;
    QPlainTextEdit *m_log;
    QTableWidget *m_grid;
    QPushButton *m_reportButton;
    QPushButton *m_completeButton;
    JobProgressBar *m_progress;
    bool m_started = false;
};

// checkWebUser: the stored name and the password remembered in this run, or the login dialog.
std::optional<WebCredentials> checkWebUser(QWidget *parent, Tdm &dm, Prompter &prompter, const WebPassStore &passwords);
