/*
 * Sizes and places windows against the available area of their screen, and gives small widgets and
 * grids behaviour that keeps their text whole or readable and their buttons in step with the
 * current row.
 */
#include "app/window_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableView>
#include <QWidget>

QSize FitToScreen(const QWidget *window, QSize wanted)
{
    // A child window opens over its parent, so the parent's top-level window picks the screen; a
    // window without a parent uses its own.
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = anchor->screen();
    if (!screen)
        return wanted;
    // Room for the title bar and borders that the window manager adds.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    // Bounded first, then expanded, so the minimum size wins over the screen: wanted 2000x1200 on
    // a 1920x1080 area gives 1904x1032 unless the minimum is larger.
    return wanted.boundedTo(room).expandedTo(window->minimumSize());
}

void KeepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Right after a resize the frame may not be known yet: then the parent's frame stands in for it.
    const auto margins = [](const QWidget *w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins frameMargins = margins(window);
    if (frameMargins.isNull() && window->parentWidget())
        frameMargins = margins(window->parentWidget()->window());
    const QRect frame = window->geometry().marginsAdded(frameMargins);
    // The top-left is held between the area's edge and the last position where the frame still
    // fits; qMax keeps the range valid for a frame larger than the area, which then sticks to the
    // left or top edge.
    const QPoint inside(qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - frame.width())),
                        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft())
        window->move(inside); // the position of a window is that of its frame
}

void KeepTitleWhole(QGroupBox *box)
{
    QFont bold = box->font();
    bold.setBold(true);
    // The title's width in bold plus four average characters of the box's own font as a margin.
    box->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(box->title()) +
                         4 * box->fontMetrics().averageCharWidth());
}

void EnableWithCurrentRow(QAbstractItemView *view, const QList<QWidget *> &buttons)
{
    const auto update = [view, buttons] {
        const bool row = view->selectionModel() && view->selectionModel()->currentIndex().isValid();
        for (QWidget *b : buttons)
            b->setEnabled(row);
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view, update);
    QAbstractItemModel *model = view->model();
    // Reset, removal and layout changes can leave the current index invalid without a
    // currentChanged, so they re-run the update as well.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, update);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, update);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, update);
    update();
}

void SizeColumns(QTableView *view, int maxWidth)
{
    // Contents first; then only sections wider than maxWidth are cut down to it, narrower ones
    // keep their content width.
    view->resizeColumnsToContents();
    QHeaderView *header = view->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > maxWidth)
            header->resizeSection(c, maxWidth);
}

ElidedComboBox::ElidedComboBox(QWidget *parent) : QComboBox(parent)
{
    // The size hint comes from at least 16 characters instead of the longest item, so long items
    // do not widen the layout.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &text) { setToolTip(text); });
}

void ElidedComboBox::showPopup()
{
    // The list shows every text whole, within the screen.
    const int wanted = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 24;
    const int screenWidth = screen() ? screen()->availableGeometry().width() : wanted;
    // At least as wide as the box and the wanted width, never wider than the screen's available
    // width; without a screen wanted itself is the cap.
    view()->setMinimumWidth(qMin(qMax(width(), wanted), screenWidth));
    QComboBox::showPopup();
}

void ElidedComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The control is drawn first, then the label with its text elided to two pixels short of the
    // edit field's width.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void MarkedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A cell counts as marked when the model gives it any background.
    const bool marked = index.data(Qt::BackgroundRole).isValid();
    if (!marked || !(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    paintOn(painter, option, index, markedSelection());
}

void MarkedRowDelegate::paintOn(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                const QColor &background) const
{
    // Drawn by the style directly: QStyledItemDelegate::paint would put the model's background back.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Clearing the selected and hover states stops the style drawing its highlight over the given
    // background.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    opt.backgroundBrush = background;
    opt.palette.setColor(QPalette::Text, Qt::black);
    const QWidget *widget = opt.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}
