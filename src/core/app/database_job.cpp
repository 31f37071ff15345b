#include "app/database_job.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"

#include <QThread>

struct DatabaseJob::Worker
{
    std::unique_ptr<QThread> thread;
};

DatabaseJob::DatabaseJob(const Tdm &dm, Work work, QObject *parent)
    : Job(parent), m_dm(dm), m_work(std::move(work)), m_worker(std::make_unique<Worker>())
{
}

DatabaseJob::~DatabaseJob()
{
    cancel();
    if (m_worker->thread)
        m_worker->thread->wait();
}

void DatabaseJob::run()
{
    if (m_worker->thread)
        m_worker->thread->wait(); // the thread of the previous run has ended its work already
    const auto report = [this](qint64 done, qint64 total, QString text) {
        QMetaObject::invokeMethod(
            this, [this, done, total, text] { emit progress(done, total, text); }, Qt::QueuedConnection);
    };
    m_worker->thread.reset(QThread::create([this, report] {
        JobResult result;
        {
            // The caller's module is only read here, for its data root, session, clock and language.
            Tdm worker;
            if (auto error = worker.connectLike(m_dm)) {
                result = JobResult::failed(*error);
            } else {
                const JobControl control(cancelFlag(), report);
                try {
                    control.checkpoint();
                    result = JobResult::of(m_work(worker, control));
                } catch (const JobCancelled &) {
                    result = JobResult::stopped();
                } catch (const SqlError &e) {
                    result = JobResult::failed(e.text());
                } catch (const std::exception &e) {
                    result = JobResult::failed(QString::fromLocal8Bit(e.what()));
                }
            }
        } // the worker's connections close on its own thread
        QMetaObject::invokeMethod(
            this, [this, result] { finish(result); }, Qt::QueuedConnection);
    }));
    m_worker->thread->start();
}
