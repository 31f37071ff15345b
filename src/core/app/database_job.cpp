#include "app/database_job.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"

#include <QThread>

ThreadJob::ThreadJob(Work work, QObject *parent) : Job(parent), m_work(std::move(work)) {}

ThreadJob::~ThreadJob()
{
    cancel();
    if (m_thread)
        m_thread->wait();
}

void ThreadJob::run()
{
    if (m_thread)
        m_thread->wait(); // the thread of the previous run has ended its work already
    const auto report = [this](qint64 done, qint64 total, QString text) {
        QMetaObject::invokeMethod(
            this, [this, done, total, text] { emit progress(done, total, text); }, Qt::QueuedConnection);
    };
    m_thread.reset(QThread::create([this, report] {
        JobResult result;
        const JobControl control(cancelFlag(), report);
        try {
            control.checkpoint();
            result = JobResult::of(m_work(control));
        } catch (const JobCancelled &) {
            result = JobResult::stopped();
        } catch (const SqlError &e) {
            result = JobResult::failed(e.text());
        } catch (const std::exception &e) {
            result = JobResult::failed(QString::fromLocal8Bit(e.what()));
        }
        QMetaObject::invokeMethod(
            this, [this, result] { finish(result); }, Qt::QueuedConnection);
    }));
    m_thread->start();
}

DatabaseJob::DatabaseJob(const Tdm &dm, Work work, QObject *parent)
    : ThreadJob(
          [&dm, work = std::move(work)](const JobControl &control) -> Result {
              // The caller's module is only read here, for its data root, session, clock and language. The
              // worker's connections close on its own thread, when the work has returned.
              Tdm worker;
              if (auto error = worker.connectLike(dm))
                  return Result::failure(*error);
              return work(worker, control);
          },
          parent)
{
}
