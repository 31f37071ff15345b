#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class PageSink;

// A column of a listing: its caption, its width in millimetres and whether it holds numbers (right-aligned).
struct TableColumn
{
    QString caption;
    double width = 20;
    bool numeric = false;
};

// A listing on A4 paper with 10 mm margins: header lines, a column header, one line per row, a summary band
// after the last row, and a page footer with the page number and the time of printing on every page.
struct TableReport
{
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<std::pair<QString, bool>> headerLines; // text, bold
    QList<TableColumn> columns;
    QColor columnHeaderColour = QColor(192, 192, 192);
    QList<QStringList> rows;
    QStringList summary; // the summary band's cells; empty: no band
    QColor summaryColour = QColor(255, 255, 204);
    QString printedAt; // the date and time of printing
};

// Draws the listing page after page. Returns the number of pages.
int renderTable(const TableReport &report, PageSink &pages);
