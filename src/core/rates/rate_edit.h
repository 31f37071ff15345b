#pragma once

#include "rates/rate_store.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <optional>

class Tdm;
class Prompter;

// The fields of the rate edit windows as entered (empty numbers and dates are missing values).
struct RateEntry
{
    int id = 0; // the edited row; 0 for a new row
    QString code;
    QString description;
    std::optional<double> quantity;
    std::optional<double> rate;
    QDate date; // issue day, monthly lists only
    QDate validFrom;
    QDate validTo;
};

class RateEdit
{
    Q_DECLARE_TR_FUNCTIONS(RateEdit)
public:
    enum class Field { None, Code, Rate, Quantity, Date, ValidFrom };
    enum class Outcome { Saved, Overlap, NotSaved, Failed };

    struct Check
    {
        QString message; // empty when the entry passes
        Field field = Field::None;
    };

    RateEdit(Tdm &dm, Prompter &prompter, RateTable table) : m_dm(dm), m_prompter(prompter), m_table(table) {}

    // The checks in the order the window runs them; on success the quantity is rounded to a whole number
    // and the rate to three decimals in entry.
    Check check(RateEntry &entry) const;
    // Writes a checked entry: the overlap test, then INSERT or UPDATE. Messages go to the prompter.
    Outcome save(const RateEntry &entry);
    // Whether another row of the same code (and issue day) overlaps the entry's validity.
    bool overlaps(const RateEntry &entry, bool editing) const;

private:
    Tdm &m_dm;
    Prompter &m_prompter;
    RateTable m_table;
};
