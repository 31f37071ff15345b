#pragma once

#include "app/outcome.h"

#include <QList>
#include <QString>
#include <optional>

class Tdm;

// The yearly threshold of the small-consignment code as stored in table prah of the code lists.
struct ThresholdRow
{
    int rok = 0;
    double prah = 200;
    bool euro = true;
    bool simplified = false; // the simplified reporting obligation is available that year
};

// Every row, in stored order. A database error is the outcome's problem (also below).
Outcome<QList<ThresholdRow>> ThresholdRows(Tdm &dm);

// What the threshold window shows for a year: the year's first row; for no year (an empty table) 200 in
// euro, the default of the item limit. A year without a row gives the same default.
Outcome<ThresholdRow> ShownThreshold(Tdm &dm, std::optional<int> year);

// The amount with thousands separators and three decimals ("0" for zero).
QString formatThreshold(double value);
