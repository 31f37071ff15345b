/*
 * Shows a job's progress. JobProgressBar follows one Job through its started, progress and
 * finished signals, and JobProgressDialog wraps such a bar in a modal window that closes when the
 * job finishes. HeldInformPrompter queues information messages and passes them on before any
 * warning, error or question, or when released.
 */
#include "app/job_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

JobProgressBar::JobProgressBar(QWidget *parent)
    : QWidget(parent), m_text(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_stop(new QPushButton(tr("Zastaviť"), this))
{
    m_text->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    auto *row = new QHBoxLayout;
    row->addWidget(m_bar, 1);
    row->addWidget(m_stop);
    layout->addLayout(row);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_job) {
            // Disabled after one press so cancel is asked once; ended() enables it again.
            m_stop->setEnabled(false);
            m_job->cancel();
        }
    });
    hide();
}

QString JobProgressBar::text() const
{
    return m_text->text();
}

void JobProgressBar::watch(Job &job)
{
    // Drops every connection from the previous job to this bar, so its late signals no longer move
    // it.
    if (m_job)
        m_job->disconnect(this);
    m_job = &job;
    connect(&job, &Job::progress, this, &JobProgressBar::showProgress);
    connect(&job, &Job::finished, this, &JobProgressBar::ended);
    connect(&job, &Job::started, this, [this] { begun(); });
    if (job.isRunning())
        begun();
}

void JobProgressBar::begun()
{
    m_text->setText(m_job->title);
    m_bar->setRange(0, 0); // busy until the first figures come
    m_stop->setEnabled(true);
    show();
}

void JobProgressBar::showProgress(qint64 done, qint64 total, const QString &text)
{
    if (total > 0) {
        // QProgressBar counts in int: large totals are shown in thousandths.
        m_bar->setRange(0, 1000);
        // E.g. done 3 of total 7 gives 3000 / 7 = 428 thousandths; a done beyond total is held at
        // 1000.
        m_bar->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    } else {
        m_bar->setRange(0, 0);
    }
    if (!text.isEmpty())
        m_text->setText(text);
    setVisible(true);
}

void JobProgressBar::ended()
{
    hide();
    m_stop->setEnabled(true);
}

JobProgressDialog::JobProgressDialog(Job &job, QWidget *parent)
    : QDialog(parent), m_job(job), m_progress(new JobProgressBar(this))
{
    setWindowTitle(job.title);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    setMinimumWidth(420);
    m_progress->watch(job);
    connect(&job, &Job::finished, this, &QDialog::accept);
}

void JobProgressDialog::reject()
{
    // Escape or the close button only asks the job to cancel; the finished signal's accept() is
    // what closes the window.
    m_job.cancel(); // the window closes when the job has stopped
}

JobResult JobProgressDialog::run(QWidget *parent, Job &job, const std::function<void()> &begin)
{
    // The window and its bar exist before the job starts, so the bar catches the started signal.
    JobProgressDialog dialog(job, parent);
    if (begin)
        begin();
    else
        job.start();
    // A job that has already ended inside start() never opens the window.
    if (job.isRunning())
        dialog.exec();
    return job.result();
}

void HeldInformPrompter::release()
{
    // The list is emptied before the messages go out, so an inform() made meanwhile is queued
    // afresh rather than lost or repeated.
    const QStringList held = std::exchange(m_held, {});
    for (const QString &text : held)
        m_target.inform(text);
}

void HeldInformPrompter::warn(const QString &text)
{
    release();
    m_target.warn(text);
}

void HeldInformPrompter::error(const QString &text)
{
    release();
    m_target.error(text);
}

bool HeldInformPrompter::ask(const QString &question, const QString &caption)
{
    release();
    return m_target.ask(question, caption);
}

int HeldInformPrompter::askChoice(const QString &question, const QString &caption, const QStringList &buttons)
{
    release();
    return m_target.askChoice(question, caption, buttons);
}
