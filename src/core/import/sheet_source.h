#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// One row of a worksheet as text: cells[0] is column A. Numbers are given as written ("1234.5"), dates as
// day.month.year, booleans as TRUE/FALSE, formulas by their last computed value.
struct SheetRow
{
    int number = 0; // from 1
    QStringList cells;
    QString cell(int column) const { return column >= 1 && column <= cells.size() ? cells.at(column - 1) : QString(); }
};

// A workbook read worksheet by worksheet and row by row, never held whole in memory.
class SheetSource
{
public:
    virtual ~SheetSource() = default;
    virtual int sheetCount() const = 0;
    // Starts reading the worksheet (from 0); false with the reason when it cannot be read.
    virtual bool openSheet(int index, QString *problem) = 0;
    // The next row that holds at least one cell, in increasing order. False at the end of the worksheet, with
    // problem set when the worksheet is damaged.
    virtual bool nextRow(SheetRow &row, QString *problem) = 0;
};

// Only the first columns of a row are kept (the widest item layout has 14).
inline constexpr int kSheetColumns = 14;

// A source of type S loaded from the file; nothing and the reason when it cannot be read.
template <class S> std::unique_ptr<SheetSource> LoadSheetSource(const QString &path, QString *problem)
{
    auto source = std::make_unique<S>();
    if (!source->load(path, problem))
        return nullptr;
    return source;
}

// .xlsx (Excel 2007 and later): a streaming reader of the zip package. Nothing and the reason when the file
// is not a readable workbook.
std::unique_ptr<SheetSource> OpenXlsx(const QString &path, QString *problem);
// .xls (Excel 97-2003).
std::unique_ptr<SheetSource> OpenXls(const QString &path, QString *problem);
// Text separated by ";" or "," (whichever the first line uses more), UTF-8 with or without a byte-order mark,
// or windows-1250 when it is not UTF-8: one worksheet, rows numbered as the lines of the file.
std::unique_ptr<SheetSource> OpenCsv(const QString &path, QString *problem);
