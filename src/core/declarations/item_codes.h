#pragma once

#include "declarations/declaration_records.h"
#include "declarations/item_validation.h"

#include <QString>

// The refusal of the first coded field whose value is not in the declaration year's code list (as the item
// window's drop-down lists offer them); empty when every filled coded field is listed.
QString CodeListProblem(const DeclarationCodeLists &lists, const ItemValues &item);

// Every coded field whose value is not in the lists, in the order of the fields: the refusal and the field.
struct CodeListFailure
{
    QString message;
    ItemField field;
};
QList<CodeListFailure> CodeListProblems(const DeclarationCodeLists &lists, const ItemValues &item);

// The text without the characters XML 1.0 cannot carry (control characters other than tab, line feed and
// carriage return, unpaired surrogates, U+FFFE and U+FFFF).
QString WithoutXmlIllegal(const QString &text);
