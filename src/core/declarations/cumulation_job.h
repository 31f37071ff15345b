#pragma once

#include "app/database_job.h"
#include "declarations/cumulation.h"

// An asker for cumulation on a worker thread: every question goes to target on the thread of context.
class ThreadCumulationAsker : public CumulationAsker
{
public:
    ThreadCumulationAsker(CumulationAsker &target, QObject *context) : m_target(target), m_context(context) {}
    AnswerState askGroup(const KumQuestion &question) override;
    std::optional<QString> askDescription(const KumQuestion &question, const QList<KumPopisRow> &rows,
                                          const QString &initial) override;
    bool askThreshold(const QString &line1, const QString &line2) override;

private:
    CumulationAsker &m_target;
    QObject *m_context;
};

// The command "Kumulovať" as the work of a DatabaseJob: cumulateDeclaration on the worker's connections;
// it reports its progress and, asked to stop, ends at the next step with the declaration as it was.
// prompter and asker are called on the worker thread (windows pass ThreadPrompter and
// ThreadCumulationAsker). The references must outlive the job.
DatabaseJob::Work cumulationWork(Prompter &prompter, CumulationAsker &asker, const DeclarationKey &key);
