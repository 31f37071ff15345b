#pragma once

#include "app/database_job.h"
#include "messages/message_generation.h"

// One generation as the work of a DatabaseJob. The work generates with a MessageGeneration on the
// worker's connections that starts from the state of target; what it ends with is kept here, and the
// caller gives it to target (target.adoptState(run.result)) once the job has ended ok. A stopped or
// failed run changes neither target nor the data. prompter and asker are called on the worker thread
// (windows pass ThreadPrompter and ThreadCumulationAsker); all references must outlive the job.
struct GenerationRun
{
    GenerationRun(MessageGeneration &target, Prompter &prompter, CumulationAsker &asker);

    Prompter &prompter;
    CumulationAsker &asker;
    MessageGeneration result;                     // the state after the run; its data module is never used
    Result outcome = Result::failure(Problems{}); // what generate returned; a failure until it ran
};

DatabaseJob::Work generationWork(GenerationRun &run, MessagePage page, const PeriodSelection &period,
                                 const std::optional<SentDeclaration> &sent);
