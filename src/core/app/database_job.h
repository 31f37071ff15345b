#pragma once

#include "app/job.h"

#include <functional>
#include <memory>

class Tdm;

// Database work on a worker thread. The work gets its own data module on the same data root (same
// session, clock and language; the caller's module must not change while the job runs) and must not
// touch the caller's connections. An SqlError thrown by the
// work ends the job failed with the driver's text, JobCancelled ends it cancelled; either way the
// work's transaction has rolled back.
class DatabaseJob : public Job
{
    Q_OBJECT
public:
    using Work = std::function<Result(Tdm &worker, const JobControl &control)>;
    DatabaseJob(const Tdm &dm, Work work, QObject *parent = nullptr);
    ~DatabaseJob() override;

protected:
    void run() override;

private:
    struct Worker;
    const Tdm &m_dm;
    Work m_work;
    std::unique_ptr<Worker> m_worker;
};
