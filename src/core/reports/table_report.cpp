/*
 * Lays a TableReport out on A4 pages: header lines, a rule, a shaded caption row, as many data
 * rows as fit, a bold summary row after the last row, and a footer with the page number and
 * printedAt. The page count is fixed in advance from the row height, and one TextCache serves
 * every page.
 */
#include "reports/table_report.h"

#include "reports/page_output.h"

#include <QCoreApplication>

namespace {
// All sizes are in millimetres.
constexpr double Margin = 10, HeaderLine = 5.5, RowHeight = 4.6, FooterHeight = 7;

// One line of cells; a text that is too wide runs on into the empty cells after it and is cut at their end.
void cells(MmPainter &m, const QList<TableColumn> &columns, double y, double h, const QStringList &values)
{
    const QFontMetricsF metrics = m.metrics();
    double x = Margin;
    for (int c = 0; c < columns.size(); ++c) {
        const TableColumn &col = columns[c];
        const QString value = values.value(c);
        if (!value.isEmpty()) {
            double room = col.width;
            // Only text columns spill over, and only into following cells with empty values;
            // numeric columns stay within their own width.
            for (int n = c + 1; !col.numeric && n < columns.size() && values.value(n).isEmpty(); ++n)
                room += columns[n].width;
            // 0.6 mm padding on each side; the text is shortened in device pixels, the unit the
            // metrics use.
            const QString shown = metrics.elidedText(value, Qt::ElideRight, m.mm(room - 1.2));
            m.text(x + 0.6, y, room - 1.2, h, shown, (col.numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        x += col.width;
    }
}
} // namespace

int renderTable(const TableReport &report, PageSink &pages)
{
    const QPageLayout layout = a4Layout(report.orientation);
    pages.begin(layout);
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const double width = paper.width() - 2 * Margin;
    // Header lines, 1 mm on each side of the rule, the caption row, then 1 mm before the body.
    const double headerHeight = report.headerLines.size() * HeaderLine + 2 + RowHeight + 1;
    const double bodyHeight = paper.height() - 2 * Margin - headerHeight - FooterHeight;
    // Example: landscape (210 mm high) with two header lines gives a header of 18.6 and a body of
    // 210 - 20 - 18.6 - 7 = 164.4, so 35 rows per page.
    const int perPage = std::max(1, static_cast<int>(bodyHeight / RowHeight));
    const int rows = static_cast<int>(report.rows.size());
    const int withSummary = rows + (report.summary.isEmpty() ? 0 : 1);
    // The summary takes a row slot: 70 rows plus a summary make 71, which needs three pages of 35.
    // An empty report still gets one page.
    const int pageCount = std::max(1, (withSummary + perPage - 1) / perPage);
    const QFont normal = reportFont(7), bold = reportFont(7, true), caption = reportFont(6, true),
                header = reportFont(9, true), headerPlain = reportFont(9);

    int row = 0;
    TextCache cache;
    for (int page = 1; page <= pageCount; ++page) {
        QPainter *painter = pages.nextPage();
        if (!painter)
            return page - 1;
        // A fresh MmPainter for each page draws its gathered glyphs when it goes out of scope at
        // the page's end, before the next nextPage.
        MmPainter m(*painter, pages.dotsPerMm(), {}, &cache);
        double y = Margin;
        for (const auto &[text, isBold] : report.headerLines) {
            m.setFont(isBold ? header : headerPlain);
            m.text(Margin, y, width, HeaderLine, text, Qt::AlignLeft | Qt::AlignVCenter);
            y += HeaderLine;
        }
        y += 1;
        m.line(Margin, y, Margin + width, y);
        y += 1;
        m.fill(Margin, y, width, RowHeight, report.columnHeaderColour);
        m.setFont(caption);
        QStringList captions;
        for (const TableColumn &c : report.columns)
            captions << c.caption;
        cells(m, report.columns, y, RowHeight, captions);
        y += RowHeight + 1;
        m.setFont(normal);
        for (int i = 0; i < perPage && row < rows; ++i, ++row) {
            cells(m, report.columns, y, RowHeight, report.rows[row]);
            y += RowHeight;
        }
        // Counting the summary in withSummary guarantees a free slot after the last rows here.
        if (page == pageCount && !report.summary.isEmpty()) {
            m.fill(Margin, y, width, RowHeight, report.summaryColour);
            m.line(Margin, y, Margin + width, y);
            m.setFont(bold);
            cells(m, report.columns, y, RowHeight, report.summary);
        }
        // The footer sits at a fixed distance from the paper's bottom, not after the rows.
        const double fy = paper.height() - Margin - FooterHeight + 2;
        m.line(Margin, fy, Margin + width, fy);
        m.setFont(normal);
        m.text(Margin, fy + 0.5, width / 2, FooterHeight - 2,
               QCoreApplication::translate("Reports", "Strana č. ") + QString::number(page),
               Qt::AlignLeft | Qt::AlignVCenter);
        m.text(Margin + width / 2, fy + 0.5, width / 2, FooterHeight - 2, report.printedAt,
               Qt::AlignRight | Qt::AlignVCenter);
    }
    pages.finish();
    return pageCount;
}
