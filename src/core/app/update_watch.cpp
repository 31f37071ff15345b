/*
 * Watches a background update check from the main window's timer. start takes ownership of the
 * check. Each tick looks at the result for up to twenty ticks, then aborts a check that is still
 * running and waits for it to stop. A found version leads to a question, unless a close or show is
 * already pending. finished then drops the check and runs the pending callback. UpdateCheckWanted
 * reads the settings flag inside sqlBoundary.
 */
#include "app/update_watch.h"

#include "app/prompter.h"
#include "app/settings_row.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

namespace {
// Number of ticks that only look at the result before a running check is aborted.
constexpr int kMaxTicks = 20;
}

Outcome<bool> UpdateCheckWanted(QSqlDatabase db)
{
    return sqlBoundary([&]() -> Outcome<bool> { return ProgramSettings::read(db).updateCheck; });
}

void UpdateCheckWatch::start(std::unique_ptr<BackgroundUpdateCheck> check)
{
    m_check = std::move(check);
    m_ticks = 0;
    // Pending flags from an earlier check must not carry over to the new one.
    m_aborting = m_closing = m_showing = false;
}

void UpdateCheckWatch::tick()
{
    if (!m_check)
        return;
    if (!m_aborting) {
        ++m_ticks;
        // Ticks 1 to 20 only look at the result. Tick 21 falls through and aborts a check that is
        // still working. After that, m_aborting skips the counting and each tick waits for
        // working() to turn false.
        if (m_ticks <= kMaxTicks) {
            lookAtResult();
            return;
        }
    }
    if (!m_check->working()) {
        finished(std::move(m_check));
        return;
    }
    if (!m_aborting)
        abort();
    // A version found before the transfer stopped is still offered.
    lookAtResult();
}

void UpdateCheckWatch::lookAtResult()
{
    if (!m_check->foundNewVersion())
        return;
    // The watch stops before the question so that ticks during it do nothing.
    std::unique_ptr<BackgroundUpdateCheck> check = std::move(m_check);
    // With a close or show pending, the question is skipped and finished carries out that action
    // instead.
    if (!m_closing && !m_showing) {
        QStringList found;
        if (!check->offeredProgramVersion().isEmpty())
            found << QCoreApplication::translate("Updates", "nová verzia programu ") + check->offeredProgramVersion();
        if (!check->offeredCodeListVersion().isEmpty())
            found << QCoreApplication::translate("Updates", "nová verzia číselníkov ") +
                         check->offeredCodeListVersion();
        if (!check->offeredTariffVersion().isEmpty())
            found << QCoreApplication::translate("Updates", "nová verzia colného sadzobníka ") +
                         check->offeredTariffVersion();
        const QString text = QCoreApplication::translate("Updates", "Zistená ") + found.join(QStringLiteral(", ")) +
                             QLatin1Char('.') + QLatin1Char('\n') +
                             QCoreApplication::translate("Updates", "Zobraziť okno s aktualizáciami ?");
        if (m_prompter->ask(text, QCoreApplication::translate("Updates", "Otázka")))
            check->showFromStartupCheck();
    }
    finished(std::move(check));
}

void UpdateCheckWatch::finished(std::unique_ptr<BackgroundUpdateCheck> check)
{
    check.reset();
    if (m_closing) {
        if (closeMainWindow)
            closeMainWindow();
    } else if (m_showing) {
        if (openUpdatesWindow)
            openUpdatesWindow();
    }
}

void UpdateCheckWatch::abort()
{
    m_aborting = true;
    m_check->abortTransfer();
}

bool UpdateCheckWatch::requestShow()
{
    if (!m_check)
        return false;
    m_showing = true;
    if (!m_aborting)
        abort();
    return true;
}

bool UpdateCheckWatch::requestClose()
{
    if (!m_check)
        return false;
    m_closing = true;
    if (!m_aborting)
        abort();
    return true;
}
