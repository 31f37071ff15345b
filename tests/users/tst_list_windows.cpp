// The list windows over a small set of units: filter, sort memory, search, row colours, gates.
#include "testsupport.h"
#include "users/code_list_window.h"
#include "users/selection_window.h"
#include "users/user_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Screenshots for looking at the windows: set KOLVEX_SCREENSHOTS to a folder.
void shoot(QWidget *w, const QString &name)
{
    // The grab is saved only when the variable names a folder; otherwise shoot does nothing.
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + u".png"_s);
}

// Collects the display text of column c for every row, in the model's current order.
QStringList column(const QAbstractItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}
} // namespace

class TestListWindows : public QObject
{
    Q_OBJECT
    QList<QList<int>> m_gates;
    // One sort store is shared by every window built through host, so a sort chosen in one window
    // is what the next window reads.
    TSort m_sort;

    // checkRight records each rights set it is asked about in m_gates. It grants the right when
    // the set is empty or contains the given priority. refreshLogin does nothing.
    ListHost host(int priority)
    {
        ListHost h;
        h.checkRight = [this, priority](const QList<int> &set) {
            m_gates << set;
            return set.isEmpty() || set.contains(priority);
        };
        h.refreshLogin = [](int) {};
        h.sort = &m_sort;
        return h;
    }

private slots:
    // Edit, delete and the assignment act on the current row: an empty list does not offer them.
    void rowCommandsNeedARow()
    {
        TestDataRoot root;
        const auto enabled = [](const QWidget &window) {
            QStringList out;
            for (const QPushButton *b : window.findChildren<QPushButton *>())
                if (b->isEnabled())
                    out << b->text();
            return out;
        };
        // With no rows, only Add and Close are enabled.
        Tciselnik_f none(root.dm(), host(1), ListUnits);
        QCOMPARE(enabled(none), (QStringList{u"P&ridať"_s, u"&Zatvoriť"_s}));
        QVERIFY(root.exec(u"INSERT INTO subjekt(dic,oj,nazov,ulica,psc,obec,platnostod) VALUES"
                          "('SK2020123457',' ','Beta','Hlavná 1','81101','Bratislava','2020-01-01')"_s));
        Tciselnik_f one(root.dm(), host(1), ListUnits);
        // With one row, five buttons are enabled.
        QCOMPARE(enabled(one).size(), 5);
    }

    void units()
    {
        TestDataRoot root;
        // Beta is open-ended, Alfa has a platnostdo, and Gama starts on a later platnostod.
        QVERIFY(root.exec(u"INSERT INTO subjekt(dic,oj,nazov,ulica,psc,obec,platnostod,platnostdo) VALUES"
                          "('SK2020123457',' ','Beta','Hlavná 1','81101','Bratislava','2020-01-01',NULL),"
                          "('SK1020304050','002','Alfa & syn','Dlhá 2','04001','Košice','2020-01-01','2025-12-31'),"
                          "('SK3000000002',' ','Gama','Krátka 3','01001','Žilina','2026-01-01',NULL)"_s));
        Tciselnik_f window(root.dm(), host(1), ListUnits);
        window.show();
        QCOMPARE(window.windowTitle(), u"Číselníky: spravodajské jednotky"_s);
        auto *onlyValid = window.findChild<QCheckBox *>();
        QVERIFY(onlyValid->isChecked());
        // With only-valid checked, Alfa is hidden while Beta and Gama stay.
        QCOMPARE(column(window.model(), 1), (QStringList{u"SK2020123457"_s, u"SK3000000002"_s}));

        onlyValid->setChecked(false);
        QCOMPARE(window.model()->rowCount(), 3);
        // The dates column shows the date as day.month.year.
        QCOMPARE(window.model()->index(1, 8).data().toString(), u"31.12.2025"_s);
        // Row 1 is Alfa before any sort, and the role marks it as not valid today, unlike Beta in
        // row 0.
        QVERIFY(window.model()->index(1, 0).data(ListModel::NotValidTodayRole).toBool());
        QVERIFY(!window.model()->index(0, 0).data(ListModel::NotValidTodayRole).toBool());

        auto *sort = window.findChild<QComboBox *>();
        auto *search = window.findChild<QLineEdit *>();
        // Without a sort column the search text moves nothing.
        SelectListRow(window.grid(), 0);
        QTest::keyClicks(search, u"gam"_s);
        // Search moves the current row only within a sort column, so with none chosen the row
        // stays put.
        QCOMPARE(CurrentListRow(window.grid()), 0);
        sort->setCurrentIndex(4); // "Názov"
        // Choosing the name sort reorders the rows alphabetically by nazov.
        QCOMPARE(column(window.model(), 3), (QStringList{u"Alfa & syn"_s, u"Beta"_s, u"Gama"_s}));
        search->clear();
        QTest::keyClicks(search, u"GAM"_s);
        // Searching within the name column ignores case and moves the current row to Gama at index
        // 2.
        QCOMPARE(CurrentListRow(window.grid()), 2);
        shoot(&window, u"units"_s);

        // The sort choice is remembered for the next window of the same list, not for another list.
        QCOMPARE(m_sort.FindSortItemId(TSort::CodeListWindow, ListUnits), 4);
        Tciselnik_f again(root.dm(), host(1), ListUnits);
        QCOMPARE(again.findChild<QComboBox *>()->currentIndex(), 4);
        Tciselnik_f users(root.dm(), host(1), ListUsers);
        // A different list with nothing stored starts at the first sort item.
        QCOMPARE(users.findChild<QComboBox *>()->currentIndex(), 0);
    }

    // A Zapisovateľ sees the rates but the delete needs priority 1; the rate lists have their edit and
    // download windows.
    void rateListGate()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO kurzmeur(znacka,popis,mnozstvo,kurz,datum,platnostod) VALUES"
                          "('USD','dolár',1,1.1,'2026-12-01','2026-12-01'),('CZK','koruna',1,25.3,'2026-12-01',"
                          "'2026-12-01'),('USD','dolár',1,1.2,'2026-11-01','2026-11-01')"_s));
        // Only the rights checks made by this window are counted.
        m_gates.clear();
        Tciselnik_f window(root.dm(), host(3), ListMonthlyRatesEur);
        auto *onlyValid = window.findChild<QCheckBox *>();
        onlyValid->setChecked(false);
        // The period bar starts on the current month.
        QCOMPARE(window.model()->rowCount(), 2);
        // The rate is shown with three decimals and right-aligned.
        QCOMPARE(window.model()->index(0, 3).data().toString(), u"1.100"_s);
        QCOMPARE(window.model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        window.findChild<QComboBox *>()->setCurrentIndex(2); // "Kód meny", then the date
        // Sorting by currency code puts CZK before USD.
        QCOMPARE(column(window.model(), 1), (QStringList{u"CZK"_s, u"USD"_s}));
        for (QPushButton *b : window.findChildren<QPushButton *>()) {
            if (b->text() == u"P&ridať"_s || b->text() == u"&Opraviť"_s ||
                b->text() == u"Aktualizovať kurzový lístok"_s)
                QVERIFY2(b->isEnabled(), qPrintable(b->text())); // their windows are in the program
            if (b->text() == u"Z&mazať"_s) {
                QVERIFY(b->isEnabled());
                b->click();
            }
        }
        // Of the buttons, only the delete asked for a right, and it asked for priority 1. Priority
        // 3 is not in that set, so the delete is refused and both rows stay.
        QCOMPARE(m_gates, (QList<QList<int>>{{1}}));
        QCOMPARE(window.model()->rowCount(), 2);
        shoot(&window, u"rates"_s);
    }

    void userWindowLooks()
    {
        TestDataRoot root;
        QVERIFY(root.exec(u"INSERT INTO uzivatel(meno,celemeno,heslo,theslo,admin,platnostod) VALUES('kolvexana',"
                          "'Kolvexana','x',2,1,'2026-01-01')"_s));
        UserRecord kolvexana;
        kolvexana.iduzivatel = 1;
        kolvexana.meno = u"kolvexana"_s;
        kolvexana.admin = 1;
        kolvexana.platnostod = QDate(2026, 1, 1);
        Tuzivatel_f window(root.dm(), kolvexana, true);
        window.show();
        // meno and admin are locked in this window, while heslo and umeno can be edited.
        QVERIFY(!window.field(u"meno"_s)->isEnabled());
        QVERIFY(!window.field(u"admin"_s)->isEnabled());
        QVERIFY(window.field(u"heslo"_s)->isEnabled());
        QVERIFY(window.field(u"umeno"_s)->isEnabled());
        shoot(&window, u"user"_s);
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_list_windows.moc"
