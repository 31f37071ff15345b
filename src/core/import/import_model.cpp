/*
 * Builds the positions attached to import problems and turns a problem into its line of the error
 * list. A worksheet position is chosen over an XML one, and position parts that are zero are left
 * out of the line.
 */
#include "import/import_model.h"

#include <QCoreApplication>

ProblemPosition SheetPosition(int sheet, int row, int column)
{
    ProblemPosition at;
    at.sheet = QString::number(sheet);
    at.row = row;
    at.column = column;
    return at;
}

ProblemPosition XmlPosition(int declaration, int item)
{
    ProblemPosition at;
    at.declaration = declaration;
    at.item = item;
    return at;
}

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

} // namespace

QString ImportProblemLine(const Problem &problem)
{
    const ProblemPosition &at = problem.at;
    QString line = problem.message;
    // SheetPosition always fills the sheet text, so even sheet 0 takes this branch; XmlPosition
    // leaves it empty, so its problems fall to the declaration branch, which is skipped when the
    // declaration is 0.
    if (!at.sheet.isEmpty()) {
        line += QStringLiteral(". ") + Texts::tr(" List č.: %1").arg(at.sheet);
        if (at.row > 0)
            line += Texts::tr(", riadok: %1").arg(at.row);
        if (at.column > 0)
            line += Texts::tr(", stĺpec: %1").arg(at.column);
    } else if (at.declaration > 0) {
        line += QStringLiteral(". ") + Texts::tr(" Hlásenie č.: %1").arg(at.declaration);
        if (at.item > 0)
            line += Texts::tr(", položka č.: %1").arg(at.item);
    }
    return line;
}
