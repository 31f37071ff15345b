#pragma once

#include "app/outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class Prompter;

// The background check for updates as the main window sees it: the hidden updates window that runs the
// check over HTTP. The updates window implements it.
class BackgroundUpdateCheck
{
public:
    virtual ~BackgroundUpdateCheck() = default;
    // The check (its HTTP transfer) is still running.
    virtual bool working() const = 0;
    virtual void abortTransfer() = 0;
    // The check found something to offer.
    virtual bool foundNewVersion() const = 0;
    // The versions offered for download; empty when that download is not offered.
    virtual QString offeredProgramVersion() const = 0;
    virtual QString offeredCodeListVersion() const = 0;
    virtual QString offeredTariffVersion() const = 0;
    // Shows the updates window modally, marked as opened from the start-up check.
    virtual void showFromStartupCheck() = 0;
};

// True when the settings ask for the background check at start ("SELECT aktual FROM verzia" not 0).
// A database error is the outcome's problem.
Outcome<bool> UpdateCheckWanted(QSqlDatabase db);

// The main window's one-second watch over the background check. The window ticks it while running().
class UpdateCheckWatch
{
public:
    // What the watch asks the main window to do once the check has ended.
    std::function<void()> closeMainWindow;
    std::function<void()> openUpdatesWindow;

    explicit UpdateCheckWatch(Prompter &prompter) : m_prompter(&prompter) {}
    void setPrompter(Prompter &prompter) { m_prompter = &prompter; }

    void start(std::unique_ptr<BackgroundUpdateCheck> check);
    bool running() const { return m_check != nullptr; }
    // One timer tick.
    void tick();
    // The updates command: while the check runs, it is aborted and the updates window opens when it has
    // ended (true); otherwise the caller opens the window itself (false).
    bool requestShow();
    // Closing the main window: while the check runs, the close is refused (true), the check aborted and
    // the window closed once it has ended.
    bool requestClose();

    int ticks() const { return m_ticks; }
    bool aborting() const { return m_aborting; }

private:
    void lookAtResult();
    void finished(std::unique_ptr<BackgroundUpdateCheck> check);
    void abort();

    Prompter *m_prompter;
    std::unique_ptr<BackgroundUpdateCheck> m_check;
    int m_ticks = 0;
    bool m_aborting = false;
    bool m_closing = false;
    bool m_showing = false;
};
