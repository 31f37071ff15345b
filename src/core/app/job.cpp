/*
 * Implements the job life cycle. start, cancel and finish keep m_running and m_cancel consistent
 * so that each run ends with one finished() signal, and RunToEnd waits for that signal.
 */
#include "app/job.h"

#include <QEventLoop>
#include <QTimer>

QString JobResult::firstError() const
{
    for (const Problem &p : problems)
        if (p.isError())
            return p.message;
    return {};
}

Job::Job(QObject *parent) : QObject(parent)
{
    // Registered so that JobResult can travel through queued connections.
    qRegisterMetaType<JobResult>();
}

Job::~Job() = default;

void Job::start()
{
    if (m_running)
        return;
    m_running = true;
    m_cancel = false;
    m_result = JobResult();
    // run() may call finish() before returning, so finished() can be emitted inside start().
    emit started();
    run();
}

void Job::cancel()
{
    // The exchange lets only the first cancel of a run reach stop().
    if (!m_running || m_cancel.exchange(true))
        return;
    stop();
}

void Job::finish(JobResult result)
{
    // A finish that comes after the run has ended is dropped.
    if (!m_running)
        return;
    if (m_cancel.load())
        result.status = JobResult::Status::Cancelled; // asked to stop: what it did is not trusted as done
    m_running = false;
    m_result = std::move(result);
    emit finished(m_result);
}

JobResult RunToEnd(Job &job, const std::function<void()> &begin, int limitMs)
{
    QEventLoop loop;
    // Connected before the job begins, so a finish during begin() is not missed. The isRunning
    // check skips the loop when that has already happened.
    QObject::connect(&job, &Job::finished, &loop, &QEventLoop::quit);
    if (limitMs > 0)
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (begin)
        begin();
    else
        job.start();
    if (job.isRunning())
        loop.exec();
    return job.result();
}
