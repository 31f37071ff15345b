#pragma once

#include "app/job.h"

#include <functional>
#include <memory>

class QThread;
class Tdm;

// Work on a worker thread that needs no database connection (files, for example). The work reports through
// its JobControl and stops at control.checkpoint(); JobCancelled ends the job cancelled, an SqlError or any
// other exception ends it failed with its text.
class ThreadJob : public Job
{
    Q_OBJECT
public:
    using Work = std::function<Result(const JobControl &control)>;
    explicit ThreadJob(Work work, QObject *parent = nullptr);
    ~ThreadJob() override;

protected:
    void run() override;

private:
    Work m_work;
    std::unique_ptr<QThread> m_thread;
};

// Database work on a worker thread. The work gets its own data module on the same data root (same
// session, clock and language; the caller's module must not change while the job runs) and must not
// touch the caller's connections. An SqlError thrown by the
// work ends the job failed with the driver's text, JobCancelled ends it cancelled; either way the
// work's transaction has rolled back.
class DatabaseJob : public ThreadJob
{
    Q_OBJECT
public:
    using Work = std::function<Result(Tdm &worker, const JobControl &control)>;
    DatabaseJob(const Tdm &dm, Work work, QObject *parent = nullptr);
};
