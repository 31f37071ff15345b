#pragma once

#include "app/job.h"
#include "app/prompter.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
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

// A prompter for a job run in a JobProgressDialog: plain information messages wait until the window has
// closed (release()), so that "finished" does not open over the still-open progress window. Questions,
// warnings and errors reach the user at once, after any message held before them.
class HeldInformPrompter : public Prompter
{
public:
    explicit HeldInformPrompter(Prompter &target) : m_target(target) {}
    ~HeldInformPrompter() override { release(); }
    HeldInformPrompter(const HeldInformPrompter &) = delete;
    HeldInformPrompter &operator=(const HeldInformPrompter &) = delete;

    void inform(const QString &text) override { m_held << text; }
    void warn(const QString &text) override;
    void error(const QString &text) override;
    bool ask(const QString &question, const QString &caption) override;
    int askChoice(const QString &question, const QString &caption, const QStringList &buttons) override;
    // Shows the held messages.
    void release();

private:
    Prompter &m_target;
    QStringList m_held;
};
