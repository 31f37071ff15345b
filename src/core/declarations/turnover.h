#pragma once

#include "app/outcome.h"

#include <QString>

class Prompter;
class Tdm;

// Totals of the declared items of a unit over a period: as declared (a cumulated item counted once) and as
// entered (the source items of a cumulated item instead of it). Nil declarations and cancellations are
// left out.

// The field a refusal puts the focus on.
enum class TurnoverField { None, FromMonth, FromYear, ToMonth, ToYear };

struct TurnoverRequest
{
    QString flow;      // "O" or "P"
    int fromMonth = 0; // 1-12, 0 for no lower bound
    QString fromYear;
    int toMonth = 0; // 1-12, 0 for no upper bound
    QString toYear;
    bool byInvoice = false; // "za faktúru"
    QString invoice;        // compared as typed: an empty text matches no row
};

struct TurnoverTotals
{
    qint64 items = 0;
    double value = 0;
    double mass = 0;
    double quantity = 0;
};

struct TurnoverResult
{
    bool ok = false;
    TurnoverField focus = TurnoverField::None;
    QString currency; // "€", "Sk", or empty when no row was found
    TurnoverTotals declared;
    TurnoverTotals entered; // "Nekumulovane:"
};

// "Zobraziť" for the unit (subjekt, pobocka). Bad input and a period mixing crowns and euros are refused
// through the prompter. A database error is the outcome's problem.
Outcome<TurnoverResult> ComputeTurnover(Tdm &dm, Prompter &prompter, const QString &subjekt, const QString &pobocka,
                                        const TurnoverRequest &request);
