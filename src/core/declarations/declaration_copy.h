#pragma once

#include "app/outcome.h"
#include "declarations/declaration_key.h"

#include <QString>
#include <functional>
#include <optional>

class Prompter;
class Tdm;

// Copying a declaration's items into a new declaration, and writing an invoice number into items.
// Both take the rows of the declaration in item order and count them from 1; a range refers to this count.

// The field a refusal puts the focus on.
enum class CopyField { None, Year, Month, Number, From, To };

// "All items", or the rows counted from..to (both inclusive).
struct ItemRange
{
    bool all = true;
    int from = 0;
    int to = 0;
    bool contains(int count) const { return all || (count >= from && count <= to); }
};

// Reads the "od" and "do" fields of a range dialog; on a refusal says why through the prompter and names
// the field in focus.
std::optional<ItemRange> ParseItemRange(Prompter &prompter, bool selected, const QString &from, const QString &to,
                                        CopyField *focus);

// The fields of the copy window as typed.
struct CopyForm
{
    QString year;
    QString month;
    QString number;
    bool selected = false; // "Kopírovať vybrané položky"
    QString from;
    QString to;
};

struct CopyResult
{
    bool ok = false;
    CopyField focus = CopyField::None; // where a refusal puts the focus
    DeclarationKey target;
    int items = 0;
};

// Progress of a long run: the text of the status line.
using StatusFn = std::function<void(const QString &)>;

// Whether the declaration may be copied at all: it exists, is not nil and is not a correction. Refusals are
// said through the prompter (the result fails with no problem); a database error is the outcome's problem.
Result MayCopyDeclaration(Tdm &dm, Prompter &prompter, const DeclarationKey &source);

// "&Kopírovať": checks the form (messages through the prompter, the currency notice as a warning that does
// not stop the copy), then copies the chosen rows into the new declaration in one transaction: a failure
// leaves no part of the new declaration; a database error is the outcome's problem.
Outcome<CopyResult> CopyDeclaration(Tdm &dm, Prompter &prompter, const DeclarationKey &source, const CopyForm &form,
                                    const StatusFn &status = {});

// "&Nastaviť": writes the invoice number (NULL when empty, at most 25 characters) into the chosen rows of the
// declaration, in one transaction; changes neither dzmena nor the states. Returns the number of rows
// written; a database error (nothing written) is the outcome's problem.
Outcome<int> SetInvoiceNumber(Tdm &dm, const DeclarationKey &key, const QString &invoice, const ItemRange &range,
                              const StatusFn &status = {});
