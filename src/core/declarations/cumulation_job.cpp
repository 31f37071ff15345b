/*
 * Sends each cumulation question from the worker thread to the target asker on the thread of the
 * context object, and wraps cumulateDeclaration as the work of a DatabaseJob. The work reports
 * progress with a total of 0, so only a running count of steps is shown, and every step is also a
 * checkpoint where a stop request ends the run.
 */
#include "declarations/cumulation_job.h"

#include <QCoreApplication>

AnswerState ThreadCumulationAsker::askGroup(const KumQuestion &question)
{
    return onThreadOf(m_context, [&] { return m_target.askGroup(question); });
}

std::optional<QString> ThreadCumulationAsker::askDescription(const KumQuestion &question,
                                                             const QList<KumPopisRow> &rows, const QString &initial)
{
    return onThreadOf(m_context, [&] { return m_target.askDescription(question, rows, initial); });
}

bool ThreadCumulationAsker::askThreshold(const QString &line1, const QString &line2)
{
    return onThreadOf(m_context, [&] { return m_target.askThreshold(line1, line2); });
}

DatabaseJob::Work cumulationWork(Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key)
{
    // prompter and asker are captured by reference and key by value, so only the key is held by
    // the work itself.
    return [&prompter, &asker, key](Tdm &worker, const JobControl &control) -> Result {
        const QString text = QCoreApplication::translate("TKumulacia", "Kumulácia hlásenia");
        qint64 steps = 0;
        control.progress(0, 0, text);
        const Result cumulated = cumulateDeclaration(worker, prompter, asker, key, [&] {
            // The count grows by one per step callback, for example 1, 2, 3, and the total stays
            // 0.
            control.progress(++steps, 0, text);
            control.checkpoint();
        });
        // A refusal has been told already; only a database error ends the job failed.
        return cumulated.problems().isEmpty() ? Result(Done{}) : cumulated;
    };
}
