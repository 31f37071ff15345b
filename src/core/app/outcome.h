#pragma once

// The result of a core entry point: a value, or the problems that stopped it, or both (a value with
// warnings). Exceptions stay inside the core; windows and the command line look at the problems.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

enum class ProblemLevel { Error, Warning };

// Where a problem is. Every part is optional: 0 or empty means "not known / not applicable". Rows,
// columns, declarations and items are counted from 1, as a user counts them.
struct ProblemPosition
{
    QString file;
    QString sheet;
    int row = 0;
    int column = 0;
    int declaration = 0;
    int item = 0;
    QString field; // the name of a field or element, when one is meant
};

struct Problem
{
    ProblemLevel level = ProblemLevel::Error;
    QString message; // the full text a user reads
    ProblemPosition at;
    int code = 0; // an error or warning number where the format defines one

    bool isError() const { return level == ProblemLevel::Error; }
    static Problem error(QString message, ProblemPosition at = {}, int code = 0)
    {
        return {ProblemLevel::Error, std::move(message), std::move(at), code};
    }
    static Problem warning(QString message, ProblemPosition at = {}, int code = 0)
    {
        return {ProblemLevel::Warning, std::move(message), std::move(at), code};
    }
};

using Problems = QList<Problem>;

inline bool hasErrors(const Problems &problems)
{
    for (const Problem &p : problems)
        if (p.isError())
            return true;
    return false;
}

template <typename T> class Outcome
{
public:
    Outcome(T value) : m_value(std::move(value)) {} // NOLINT: a value converts to a successful outcome
    Outcome(T value, Problems warnings) : m_value(std::move(value)), m_problems(std::move(warnings)) {}
    static Outcome failure(Problems problems) { return Outcome(std::move(problems)); }
    static Outcome failure(const QString &message) { return failure(Problems{Problem::error(message)}); }

    // A value is present and no problem is an error.
    bool ok() const { return m_value.has_value() && !hasErrors(m_problems); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T *operator->() const { return &*m_value; }
    // The value when the outcome is ok, else the fallback.
    T value_or(T fallback) const { return ok() ? *m_value : std::move(fallback); }
    const Problems &problems() const { return m_problems; }
    void add(Problem p) { m_problems.append(std::move(p)); }
    // The first error's text, for callers that show one line.
    QString firstError() const
    {
        for (const Problem &p : m_problems)
            if (p.isError())
                return p.message;
        return {};
    }

private:
    explicit Outcome(Problems problems) : m_problems(std::move(problems)) {}
    std::optional<T> m_value;
    Problems m_problems;
};

// For entry points that produce nothing but may fail.
struct Done
{
};
using Result = Outcome<Done>;
