#pragma once

#include "app/job.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// A progress bar with a "Zastaviť" button that follows one job at a time: shown while the job runs,
// hidden when it has finished. Any window may hold one.
class JobProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit JobProgressBar(QWidget *parent = nullptr);
    // Follows job from now on (the previous one is let go).
    void watch(Job &job);

    QProgressBar *bar() const { return m_bar; }
    QPushButton *stopButton() const { return m_stop; }
    QString text() const;

private:
    void begun();
    void showProgress(qint64 done, qint64 total, const QString &text);
    void ended();

    QPointer<Job> m_job;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_stop;
};

// A window of its own for a job: it opens over parent, runs the job, closes when the job has finished
// and returns its result. Closing the window asks the job to stop.
class JobProgressDialog : public QDialog
{
    Q_OBJECT
public:
    JobProgressDialog(Job &job, QWidget *parent = nullptr);
    JobProgressBar *progressBar() const { return m_progress; }

    // Runs the job (begin starts it, start() when none) in the window; the job's result.
    static JobResult run(QWidget *parent, Job &job, const std::function<void()> &begin = {});

protected:
    void reject() override;

private:
    Job &m_job;
    JobProgressBar *m_progress;
};
