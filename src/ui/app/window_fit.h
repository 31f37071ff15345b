#pragma once

#include <QComboBox>
#include <QSize>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QGroupBox;
class QTableView;
class QWidget;

// The size a window may take on the screen it opens on: the wanted size, no larger than the available
// area less room for the window frame.
QSize FitToScreen(const QWidget *window, QSize wanted);

// Moves a shown window that grew so that its frame lies on the available area of its screen.
void KeepOnScreen(QWidget *window);

// A group box no narrower than its title (styles that draw the title bold would otherwise cut it).
void KeepTitleWhole(QGroupBox *box);

// Keeps the buttons that act on the grid's current row enabled only while the grid has one: on an empty
// list they would do nothing. Call after the grid has its model.
void EnableWithCurrentRow(QAbstractItemView *view, const QList<QWidget *> &buttons);

// Widths of a grid's columns from their headers and contents (each at most `maxWidth`).
void SizeColumns(QTableView *view, int maxWidth = 320);

// A drop-down whose width does not follow its longest text: a long choice is shortened with "…" in the
// box and shown whole in the list and in the tool tip.
class ElidedComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ElidedComboBox(QWidget *parent = nullptr);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Grid rows that the model colours (sent, changed) keep a pale yellow when selected; other rows show the
// normal selection colours.
class MarkedRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    static QColor markedSelection() { return QColor(0xFF, 0xFF, 0xC1); }

protected:
    // Paints the cell on the given background in black, whether selected or not.
    void paintOn(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                 const QColor &background) const;
};
