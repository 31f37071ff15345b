// Any job in a window: the progress bar with its Stop button, and the window of its own.
#include "app/job_progress.h"

#include "testsupport.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A job that runs until it is told to end or asked to stop.
class HeldJob : public Job
{
public:
    HeldJob() { title = QStringLiteral("Práca"); }
    void report(qint64 done, qint64 total, const QString &text) { emit progress(done, total, text); }
    void end() { finish(JobResult::done()); }

protected:
    void run() override {}
    void stop() override { finish(JobResult::done()); } // ends cancelled: it was asked to stop
};

} // namespace

class TestJobProgress : public QObject
{
    Q_OBJECT

private slots:
    // done of total as the bar shows it; total 0 is a busy bar.
    void barFollowsTheJob_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("half") << qint64(5) << qint64(10) << 1000 << 500;
        QTest::newRow("beyond int") << qint64(3000000000) << qint64(6000000000) << 1000 << 500;
        QTest::newRow("total unknown") << qint64(7) << qint64(0) << 0 << -1;
    }
    void barFollowsTheJob()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QWidget window;
        auto *bar = new JobProgressBar(&window);
        window.show();
        HeldJob job;
        bar->watch(job);
        QVERIFY(bar->isHidden());
        job.start();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("Práca"));
        job.report(done, total, QStringLiteral("Riadok 5"));
        QTEST(bar->bar()->maximum(), "maximum");
        if (total > 0)
            QTEST(bar->bar()->value(), "value");
        QCOMPARE(bar->text(), QStringLiteral("Riadok 5"));

        bar->stopButton()->click();
        QVERIFY(job.result().cancelled());
        QVERIFY(bar->isHidden());
        // The next run is followed again, with Stop available.
        job.start();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->stopButton()->isEnabled());
        job.end();
        QVERIFY(job.result().ok());
        QVERIFY(bar->isHidden());
    }

    // The window of its own closes with the job's result; closing it stops the job.
    void dialogRunsTheJob_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("job ends") << false;
        QTest::newRow("window closed") << true;
    }
    void dialogRunsTheJob()
    {
        QFETCH(bool, close);
        HeldJob job;
        bool shown = false;
        QTimer::singleShot(0, &job, [&job, &shown, close] {
            auto *dialog = qobject_cast<JobProgressDialog *>(QApplication::activeModalWidget());
            shown = dialog && dialog->progressBar()->isVisible();
            if (close && dialog)
                dialog->close();
            else
                job.end();
        });
        const JobResult result = JobProgressDialog::run(nullptr, job);
        QVERIFY(shown);
        QCOMPARE(result.cancelled(), close);
        QCOMPARE(result.ok(), !close);
        QVERIFY(!job.isRunning());
    }

    // Information waits until the progress window has closed; a question first shows what was held.
    void informsWaitForTheWindowToClose()
    {
        struct Watching : ScriptedPrompter
        {
            QStringList shownOverProgress;
            void inform(const QString &text) override
            {
                ScriptedPrompter::inform(text);
                if (qobject_cast<JobProgressDialog *>(QApplication::activeModalWidget()))
                    shownOverProgress << text;
            }
        } target;
        HeldJob job;
        HeldInformPrompter held(target);
        QTimer::singleShot(0, &job, [&] {
            held.inform(QStringLiteral("first"));
            held.ask(QStringLiteral("go on?"), QStringLiteral("Otázka"));
            held.inform(QStringLiteral("finished"));
            job.end();
        });
        QVERIFY(JobProgressDialog::run(nullptr, job).ok());
        QCOMPARE(target.said, (QStringList{QStringLiteral("inform: first"), QStringLiteral("ask: go on?")}));
        held.release();
        QCOMPARE(target.said, (QStringList{QStringLiteral("inform: first"), QStringLiteral("ask: go on?"),
                                           QStringLiteral("inform: finished")}));
        QCOMPARE(target.shownOverProgress, QStringList{QStringLiteral("first")});
    }
};

QTEST_MAIN(TestJobProgress)
#include "tst_job_progress.moc"
