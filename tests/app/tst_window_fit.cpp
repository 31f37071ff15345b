// Grids, drop-downs and window sizes that the windows share: selection colours, long texts, screen room.
#include "app/window_fit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowFit : public QObject
{
    Q_OBJECT
private slots:
    // A row the model colours keeps pale yellow when selected; an ordinary row shows the selection colour.
    void selectionColours_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("paleYellow");
        QTest::newRow("sent or changed row") << true << true;
        QTest::newRow("ordinary row") << false << false;
    }

    void selectionColours()
    {
        QFETCH(bool, marked);
        QFETCH(bool, paleYellow);
        QStandardItemModel model(2, 1);
        model.setItem(0, 0, new QStandardItem(u"1"_s));
        model.setItem(1, 0, new QStandardItem(u"2"_s));
        if (marked)
            model.item(0)->setBackground(QColor(0x6F, 0xFF, 0xBA));
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(new MarkedRowDelegate(&view));
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(200, 120);
        view.selectRow(0);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.viewport()->grab().toImage();
        const QRect cell = view.visualRect(model.index(0, 0));
        const QColor pixel = image.pixelColor(cell.right() - 2, cell.center().y());
        const auto distance = [&pixel](const QColor &c) {
            return qAbs(pixel.red() - c.red()) + qAbs(pixel.green() - c.green()) + qAbs(pixel.blue() - c.blue());
        };
        // The style may lay a faint tint over the cell: the colour nearer to the pixel tells which was painted.
        const QColor yellow = MarkedRowDelegate::markedSelection();
        const QColor highlight = view.palette().color(QPalette::Highlight);
        QVERIFY2((distance(yellow) < distance(highlight)) == paleYellow, qPrintable(pixel.name()));
    }

    // A long choice does not widen the drop-down; the tool tip carries the whole text.
    void longChoiceElided()
    {
        const QString longText = u"1,1-Transakcie zahŕňajúce skutočný alebo zamýšľaný prevod vlastníctva z rezidentov "
                                 u"na nerezidentov za finančnú alebo inú kompenzáciu"_s;
        ElidedComboBox combo;
        combo.addItems({QString(), longText});
        combo.setCurrentIndex(1);
        QVERIFY(combo.sizeHint().width() < combo.fontMetrics().horizontalAdvance(longText) / 2);
        QCOMPARE(combo.toolTip(), longText);
    }

    // A window asks no more than the screen's available room, and no less than its minimum size.
    void sizeWithinScreen()
    {
        QWidget w;
        w.setMinimumSize(300, 200);
        const QSize room = w.screen()->availableGeometry().size();
        const QSize fitted = FitToScreen(&w, QSize(room.width() + 500, room.height() + 500));
        QVERIFY(fitted.width() < room.width() && fitted.height() < room.height());
        QCOMPARE(FitToScreen(&w, QSize(640, 480)), QSize(640, 480));
        QCOMPARE(FitToScreen(&w, QSize(100, 100)), QSize(300, 200));
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
