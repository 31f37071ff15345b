#pragma once

// Long work that runs without blocking the caller: a job reports progress, may be asked to stop and
// ends exactly once with a value-type result. Network jobs work through asynchronous replies on the
// caller's thread; database jobs (DatabaseJob, app/database_job.h) run on a worker thread with their own
// connections.
// Windows show any job with JobProgress (src/ui/app); the command line waits for the result.

#include "app/outcome.h"
#include "app/prompter.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

struct JobResult
{
    enum class Status { Done, Failed, Cancelled };
    Status status = Status::Done;
    Problems problems; // the errors of a failed job; warnings of a finished one

    bool ok() const { return status == Status::Done; }
    bool cancelled() const { return status == Status::Cancelled; }
    QString firstError() const;

    static JobResult done(Problems warnings = {}) { return {Status::Done, std::move(warnings)}; }
    static JobResult failed(Problems problems) { return {Status::Failed, std::move(problems)}; }
    static JobResult failed(const QString &message) { return failed(Problems{Problem::error(message)}); }
    static JobResult stopped() { return {Status::Cancelled, {}}; }
    // Done when the outcome is ok (its warnings kept), failed with its problems otherwise.
    template <typename T> static JobResult of(const Outcome<T> &outcome)
    {
        return outcome.ok() ? done(outcome.problems()) : failed(outcome.problems());
    }
};
Q_DECLARE_METATYPE(JobResult)

class Job : public QObject
{
    Q_OBJECT
public:
    explicit Job(QObject *parent = nullptr);
    ~Job() override;

    // Begins the work and returns at once; a job may be started again once it has finished.
    void start();
    // Asks the work to stop; finished() follows with a cancelled result (work already done is undone).
    // A database job may be asked from its worker thread too.
    void cancel();
    bool isRunning() const { return m_running.load(); }
    bool cancelRequested() const { return m_cancel.load(); }
    // The result of the last run (valid after finished()).
    const JobResult &result() const { return m_result; }

    // What the job does, for the caption of a progress window.
    QString title;

signals:
    void started();
    // done of total steps (total 0: unknown), and what is being done.
    void progress(qint64 done, qint64 total, const QString &text);
    void finished(const JobResult &result);

protected:
    // Starts the work; it ends, now or later, with exactly one finish().
    virtual void run() = 0;
    // Called on cancel() while running: abort what is in flight. The job still ends with finish().
    virtual void stop() {}
    void finish(JobResult result);
    const std::atomic_bool &cancelFlag() const { return m_cancel; }

private:
    std::atomic_bool m_running{false};
    std::atomic_bool m_cancel{false};
    JobResult m_result;
};

// Begins the job (begin, or start()) and waits in a local event loop until it has finished, at most limitMs
// (0: no limit); for callers without a window: the command line, tests, benchmarks. The job's result.
JobResult RunToEnd(Job &job, const std::function<void()> &begin = {}, int limitMs = 0);

// Thrown inside database work when the job has been asked to stop; the open transaction rolls back.
struct JobCancelled
{
};

// What database work sees of its job.
class JobControl
{
public:
    explicit JobControl(const std::atomic_bool &cancel, std::function<void(qint64, qint64, QString)> progress)
        : m_cancel(cancel), m_progress(std::move(progress))
    {
    }
    // Reports progress to the job's owner (from the worker thread).
    void progress(qint64 done, qint64 total, const QString &text = {}) const { m_progress(done, total, text); }
    bool cancelRequested() const { return m_cancel.load(); }
    const std::atomic_bool &cancelFlag() const { return m_cancel; }
    // Throws JobCancelled when the job has been asked to stop.
    void checkpoint() const
    {
        if (cancelRequested())
            throw JobCancelled{};
    }

private:
    const std::atomic_bool &m_cancel;
    std::function<void(qint64, qint64, QString)> m_progress;
};

// Runs f on the thread of context and waits for its value: how work on a worker thread asks the user
// through a window. On context's own thread f runs directly.
template <typename F> auto onThreadOf(QObject *context, F f) -> decltype(f())
{
    using R = decltype(f());
    if (QThread::currentThread() == context->thread())
        return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection);
    } else {
        R value{};
        QMetaObject::invokeMethod(
            context, [&value, &f] { value = f(); }, Qt::BlockingQueuedConnection);
        return value;
    }
}

// A prompter for work on a worker thread: every question goes to target on the thread of context.
class ThreadPrompter : public Prompter
{
public:
    ThreadPrompter(Prompter &target, QObject *context) : m_target(target), m_context(context) {}
    void inform(const QString &text) override
    {
        onThreadOf(m_context, [&] { m_target.inform(text); });
    }
    void warn(const QString &text) override
    {
        onThreadOf(m_context, [&] { m_target.warn(text); });
    }
    void error(const QString &text) override
    {
        onThreadOf(m_context, [&] { m_target.error(text); });
    }
    bool ask(const QString &question, const QString &caption) override
    {
        return onThreadOf(m_context, [&] { return m_target.ask(question, caption); });
    }
    int askChoice(const QString &question, const QString &caption, const QStringList &buttons) override
    {
        return onThreadOf(m_context, [&] { return m_target.askChoice(question, caption, buttons); });
    }

private:
    Prompter &m_target;
    QObject *m_context;
};
