#pragma once

#include "app/outcome.h"
#include "codelists/code_list_access.h"
#include "users/user_texts.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

class Tdm;

// Translation context of the tariff windows' core texts.
class TariffTexts
{
    Q_DECLARE_TR_FUNCTIONS(Tariff)
};

// One row of the user's local tariff (cs in the working data).
struct LocalTariffRecord
{
    qint64 idcs = 0;
    QString cpolcs;
    QString popis;
    QDate platnostod;
    QDate platnostdo; // invalid = open-ended

    static LocalTariffRecord fromRecord(const QSqlRecord &r);
};

// The checks of the local-tariff item window in their order; the problem names the field (cpolcs, popis,
// platnostod). The code must be a line of some year's tariff, or a constructed 9960/9880 code of the last
// year. A database error is the outcome's problem.
Outcome<std::optional<FieldProblem>> CheckLocalTariff(const CodeListAccess &access, const LocalTariffRecord &record);

// Writes the checked row for the logged-in user: editing updates record.idcs, or inserts it anew when the
// row is gone and the user agrees; otherwise inserts. Returns true when written.
bool SaveLocalTariff(Tdm &dm, Prompter &prompter, LocalTariffRecord &record, bool editing);

// The browser's "Pridať do lokálneho CS": the code (its first 8 characters) with the description, valid
// from today. An empty description gives a problem at "popis" and nothing is written; a database error is
// shown. Returns true when written (the user was told).
bool AddToLocalTariff(Tdm &dm, Prompter &prompter, const QString &code, const QString &description,
                      std::optional<FieldProblem> *problem = nullptr);
