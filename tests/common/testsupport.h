#pragma once

#include "app/data_module.h"
#include "app/database_job.h"
#include "app/prompter.h"

#include <QApplication>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

// A fresh data root in a temporary folder with copies of the shipped databases, and a data module
// connected to it. The clock is fixed at 2026-12-13 10:00 unless a test sets another.
class TestDataRoot
{
public:
    TestDataRoot();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString &name) const { return path() + QStringLiteral("data/") + name; }
    Tdm &dm() { return *m_dm; }
    // Runs statements on the working database; fails the test on an error.
    bool exec(const QString &sql);
    // Makes the working database refuse, as a full disk would, each `event` (INSERT, UPDATE or DELETE) of a row
    // of table for which `when` holds (a condition on NEW or OLD; empty: every row), with the message. The
    // refusal named `name` ends with allowWrites.
    bool refuseWrites(const QString &name, const QString &event, const QString &table, const QString &when,
                      const QString &message);
    bool allowWrites(const QString &name, const QString &table);
    static QString shippedFile(const QString &name);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
};

// A Prompter that answers from a script and records everything it was told and asked.
class ScriptedPrompter : public Prompter
{
public:
    // Answers for ask() (true = Yes) and askChoice() (button index); when the script runs out,
    // ask() answers No and askChoice() -1.
    std::deque<bool> answers;
    std::deque<int> choices;
    // Everything said, in order, each prefixed with its kind: "inform: ", "warn: ", "error: ", "ask: ", "choice: ".
    QStringList said;

    void inform(const QString &text) override { said << QStringLiteral("inform: ") + text; }
    void warn(const QString &text) override { said << QStringLiteral("warn: ") + text; }
    void error(const QString &text) override { said << QStringLiteral("error: ") + text; }
    bool ask(const QString &question, const QString &) override
    {
        said << QStringLiteral("ask: ") + question;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    int askChoice(const QString &question, const QString &, const QStringList &) override
    {
        said << QStringLiteral("choice: ") + question;
        if (choices.empty())
            return -1;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }
};

// Acts on the window of type T as soon as it is shown (modal windows block the caller until closed).
template <class T> void whenShown(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<T *>(w); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(window);
                return;
            }
        }
    });
    timer->start();
}

// One run of kolvex-cli over a data root: exit status, standard output and error. The password of --user
// goes through KOLVEX_PASSWORD as the program expects it.
struct CliRun
{
    int exit = -1;
    QString out;
    QString err;
};
// The environment of a kolvex-cli started by a test on root: the password, and the root's kolvexana.ini
// when it has one (a root whose working data are on a server).
QProcessEnvironment CliEnvironment(const QString &root, const QString &password = QStringLiteral("kolvexana"));
CliRun RunCli(const QString &root, const QStringList &args, const QString &password = {}, const QByteArray &input = {});

// Sets up through kolvex-cli, as the initial user kolvexana (password kolvexana, created by the first
// command), the reporting unit DIC[/OJ] with the unit add options given, valid from validFrom, and assigns it
// to kolvexana from the same day. The name, street, city and postcode not given are Alfa, Hlavná 1, Nitra,
// 94901; a VAT number that fails its check digit is kept. Empty on success, else the failing command and
// what it printed.
QString CliAddAssignedUnit(const QString &root, const QString &unit, const QStringList &unitOptions = {},
                           const QString &validFrom = QStringLiteral("2004-01-01"));

// kolvex-cli arguments of add-item: a complete dispatch item of unit SK2020123456 in the period (YYYY-MM)
// with the partner's VAT number, followed by extra arguments.
inline QStringList DispatchItemArgs(const QString &period, const QString &partner, const QStringList &extra = {})
{
    return QStringList{QStringLiteral("add-item"),
                       QStringLiteral("--unit"),
                       QStringLiteral("SK2020123456"),
                       QStringLiteral("--flow"),
                       QStringLiteral("O"),
                       QStringLiteral("--period"),
                       period,
                       QStringLiteral("kod=84713000"),
                       QStringLiteral("suma=1200"),
                       QStringLiteral("sturc=DE"),
                       QStringLiteral("hmotnost=4"),
                       QStringLiteral("mnozstvo=2"),
                       QStringLiteral("doprava=3"),
                       QStringLiteral("stpov=CN"),
                       QStringLiteral("obchod1=1"),
                       QStringLiteral("obchod2=1"),
                       QStringLiteral("dodpodm=EXW"),
                       QStringLiteral("partnerid=") + partner} +
           extra;
}

// Starts the job (through begin, or start() when none) and serves events until it has finished (at most
// a minute); the job's result.
JobResult AwaitJob(Job &job, const std::function<void()> &begin = {});

// What the jobs of a command reported to their owner, job by job.
struct JobReports
{
    QStringList titles;
    QList<QList<qint64>> done;
    QList<QStringList> texts;
    QList<qint64> totals;
};

// Runs each job of a command to its end as the window does, keeping what reached the owner. Job number stopJob
// (from 1) is asked to stop when its report number stopAt has arrived (0: as soon as it has started).
std::function<JobResult(Job &)> FollowJobs(JobReports &r, int stopJob = 0, int stopAt = 0);

// A run of database work as a DatabaseJob on dm, asked to stop at its step stopStep (0: never; a step
// is a progress report after the first).
struct DatabaseJobRun
{
    JobResult result;
    int steps = 0;    // the steps the work made
    int reported = 0; // the progress signals that reached the job's owner
};
DatabaseJobRun RunDatabaseJob(Tdm &dm, const DatabaseJob::Work &work, int stopStep = 0);
