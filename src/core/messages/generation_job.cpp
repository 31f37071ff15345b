/*
 * Runs a message generation as database-job work. The work builds a fresh MessageGeneration on the
 * worker's data module, copies in the state of run.result, generates, and copies the end state
 * back into run.result. adoptState copies state fields one by one but not the data module,
 * prompter or asker, so state can move between generations bound to different connections.
 */
#include "messages/generation_job.h"

#include "app/data_module.h"

#include <QCoreApplication>

void MessageGeneration::adoptState(const MessageGeneration &other)
{
    Saved = other.Saved;
    Sent = other.Sent;
    saveEnabled = other.saveEnabled;
    sendEnabled = other.sendEnabled;
    generateEnabled = other.generateEnabled;
    messageShown = other.messageShown;
    tab = other.tab;
    SaveName = other.SaveName;
    savedFileName = other.savedFileName;
    messageName = other.messageName;
    envelopeId = other.envelopeId;
    m_file = other.m_file;
    reportLines = other.reportLines;
    declarationCount = other.declarationCount;
    writtenKeys = other.writtenKeys;
    m_odRok = other.m_odRok;
    m_doRok = other.m_doRok;
    m_writtenRows = other.m_writtenRows;
    m_generatedAt = other.m_generatedAt;
    m_recorded = other.m_recorded;
    m_osVersion = other.m_osVersion;
    m_platformId = other.m_platformId;
}

GenerationRun::GenerationRun(MessageGeneration &target, Prompter &prompter, CumulationAsker &asker)
    : prompter(prompter), asker(asker), result(target)
{
}

DatabaseJob::Work generationWork(GenerationRun &run, MessagePage page, const PeriodSelection &period,
                                 const std::optional<SentDeclaration> &sent)
{
    // run is captured by reference and must outlive the job. page, period and sent are copied, so
    // the caller's values may go away.
    return [&run, page, period, sent](Tdm &worker, const JobControl &control) -> Result {
        const QString text = QCoreApplication::translate("MessageGeneration", "Generovanie správy");
        MessageGeneration generation(worker, run.prompter, run.asker);
        generation.adoptState(run.result);
        qint64 steps = 0;
        // The total stays 0 throughout; only the step count grows, once per processEvents call.
        control.progress(0, 0, text);
        generation.processEvents = [&] {
            control.progress(++steps, 0, text);
            // checkpoint gives the job a point during generate at which it can stop.
            control.checkpoint();
        };
        run.outcome = generation.generate(page, period, sent);
        // Reached only when generate returns. Handing result to target is the caller's step, not
        // done here.
        run.result.adoptState(generation);
        // Done is returned even when generate failed; that failure travels in run.outcome.
        return Done{};
    };
}
