#pragma once

#include "app/outcome.h"
#include "codelists/code_list_access.h"
#include "declarations/declaration_records.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <memory>

class Prompter;
class Tdm;

// The fields of an item, as entered. The member state and region are those of the flow
// (sturc/regpov for dispatches, stodosl/regurc for arrivals).
struct ItemValues
{
    QString kod;
    double suma = 0;
    QString opis;
    QString stat;
    QString region;
    double hmotnost = 0;
    double mnozstvo = 0;
    QString doprava;
    QString stpov;
    QString partnerid;
    QString obchod1;
    QString obchod2;
    QString dodpodm;
    QString faktura;
    QString poznamka;
};

// The largest value, net mass or quantity an item may carry (in euros, kilograms or units).
inline constexpr double kMaxItemNumber = 1e14;

// The field a check is about; the window moves the focus there.
enum class ItemField {
    None,
    Kod,
    Suma,
    Opis,
    Stat,
    Region,
    Hmotnost,
    Mnozstvo,
    Doprava,
    Stpov,
    PartnerId,
    Obchod,
    Dodpodm
};

// How a commodity code is treated.
enum class CodeClass {
    Ordinary,
    SmallConsignment, // 99500000
    Stores,           // the six ship and aircraft stores codes
    Chapter9880,      // 9880 + chapter + 00
};

struct ItemFailure
{
    enum Kind {
        Error,      // a rule refuses the item
        Declined,   // a question about a doubtful value was answered No
        Unanswered, // a doubtful value that was not asked about (no prompter, or an earlier failure)
    };
    QString message; // the message, or the question
    ItemField field = ItemField::None;
    Kind kind = Error;
    QString doubt; // of a question: the doubt as a statement, for lists that ask nothing
};

struct ItemCheck
{
    QList<ItemFailure> failures; // every failure, in the order of the checks
    CodeClass codeClass = CodeClass::Ordinary;
    bool hasUnit = false; // the code has a supplementary unit: the quantity is stored, else 0
    bool ok() const { return failures.isEmpty(); }
};

// Enabled / required state of one input of the item window.
struct FieldState
{
    bool enabled = true;
    bool required = false;
};

// The state of the item window's inputs for a commodity code.
struct ItemFieldRules
{
    FieldState mnozstvo, hmotnost, opis, region, doprava, obchod, dodpodm, stpov, partnerid;
    QString unit; // the supplementary unit shown by the unit link; empty hides it
};

// The checks of one item of a declaration, in their fixed order. One validator serves any number of items
// of the same declaration: the year's tables are resolved and the statements prepared once.
class ItemValidator
{
public:
    ItemValidator(Tdm &dm, const THl &declaration);
    ~ItemValidator();

    const THl &declaration() const { return m_hl; }
    // "GB" is no longer a valid country for the declaration's year.
    bool brexit() const { return m_brexit; }
    bool shortPanel() const { return m_hl.zjedn != KindFull; }

    // Runs every check and returns every failure in order. Questions go through the prompter as long as
    // nothing has failed yet; later ones, and all of them without a prompter, are listed as Unanswered.
    ItemCheck validate(const ItemValues &item, Prompter *prompter) const;
    // The same for a window: a database error is the outcome's problem.
    Outcome<ItemCheck> tryValidate(const ItemValues &item, Prompter *prompter) const;

    CodeClass classify(const QString &kod) const;
    // The code's supplementary unit in the declaration's month; empty for none, "UNS" or "ZZZ".
    QString supplementaryUnit(const QString &kod) const;
    // The code is in the year's list of codes whose net mass may be left out.
    bool massOptional(const QString &kod) const;
    // The enabled and required inputs of the full panel for a code.
    ItemFieldRules rules(const QString &kod) const;
    Outcome<ItemFieldRules> tryRules(const QString &kod) const;

private:
    Tdm &m_dm;
    THl m_hl;
    CodeListAccess m_access;
    std::unique_ptr<TariffCheck> m_tariff;
    bool m_brexit = false;
    mutable QSqlQuery m_unitQuery;
    mutable QSqlQuery m_massQuery;
    // What the queries said of each code, for the many items of one declaration.
    mutable QHash<QString, QString> m_units;
    mutable QHash<QString, bool> m_massOptional;
};
