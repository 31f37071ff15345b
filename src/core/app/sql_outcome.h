#pragma once

#include "app/outcome.h"
#include "app/sqlvalue.h"

#include <type_traits>
#include <utility>

// The boundary of a core entry point: runs work, which returns an Outcome, and turns a database error
// thrown inside it into a failed outcome carrying the driver's text. Nothing else is caught: a job's stop
// request (JobCancelled) still ends the job.
template <typename Work> auto sqlBoundary(Work &&work) -> std::invoke_result_t<Work>
{
    using Out = std::invoke_result_t<Work>;
    try {
        return std::forward<Work>(work)();
    } catch (const SqlError &e) {
        return Out::failure(e.text());
    }
}
