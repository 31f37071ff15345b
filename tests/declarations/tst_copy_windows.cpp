// The copy, invoice and turnover windows over the overview, and the threshold window.
#include "item_rows.h"

#include "declarations/invoice_window.h"
#include "declarations/overview_window.h"
#include "declarations/range_dialogs.h"
#include "declarations/turnover_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using namespace itemrows;

namespace {

// Unsent dispatches of March 2024 (items 1-3 of the values 10-30, invoices F1-F3) and a sent dispatch of May 2024 whose
// cumulated item has a source item with invoice SENT.
class Fixture
{
public:
    Fixture()
    {
        // installUnit must succeed before any dispatch can be added to the data root.
        QVERIFY(declfixture::installUnit(m_root.dm()));
        // Adds the three unsent March dispatch items that every test below starts from.
        addNumbered(m_root.dm(), Row(), 3);
        Row sent;
        sent.month = 5;
        // stav 1 marks this May dispatch as sent, so the overview does not list it at first and
        // the invoice search has to widen the filters to reach it.
        sent.stav = 1;
        const qint64 id = add(m_root.dm(), sent);
        // The first source item carries the invoice SENT and the value 60; the invoice search test
        // expects exactly that value in its totals.
        addSource(m_root.dm(), id, 1, 60, QStringLiteral("SENT"));
        addSource(m_root.dm(), id, 2, 40);
    }
    Tdm &dm() { return m_root.dm(); }

private:
    // Each Fixture owns a fresh data root, so no test sees rows written by another.
    TestDataRoot m_root;
};

} // namespace

class TestCopyWindows : public QObject
{
    Q_OBJECT
private slots:
    // The commands on a declaration are offered only while the overview lists one; New, the invoice search
    // and the turnover always.
    void overviewCommandsNeedADeclaration_data()
    {
        QTest::addColumn<bool>("declarations");
        QTest::newRow("none listed") << false;
        QTest::newRow("one listed") << true;
    }
    void overviewCommandsNeedADeclaration()
    {
        QFETCH(bool, declarations);
        // The fixture is built only in the "one listed" row; in the "none listed" row a bare root
        // with just a unit is used instead.
        std::optional<Fixture> f;
        TestDataRoot empty;
        // The reference binds to whichever root is used; both f and empty live until the end of
        // the function, so the reference stays valid for the overview below.
        Tdm &dm = declarations ? f.emplace().dm() : empty.dm();
        if (!declarations)
            QVERIFY(declfixture::installUnit(dm));
        Tprehlad_f overview(dm);
        // One row is expected because only the unsent March declaration is listed; the sent May
        // one is filtered out.
        QCOMPARE(overview.grid()->model()->rowCount(), declarations ? 1 : 0);
        for (const char *name :
             {"details", "correct", "cancel", "print", "cumulate", "delete", "copy", "pdf", "items", "sent"})
            QVERIFY2(overview.button(QLatin1String(name))->isEnabled() == declarations, name);
        for (const char *name : {"new", "invoice", "turnover"})
            QVERIFY2(overview.button(QLatin1String(name))->isEnabled(), name);
    }

    void copyFromTheOverviewKeepsTheSourceSelected()
    {
        Fixture f;
        Tprehlad_f overview(f.dm());
        overview.show();
        QVERIFY(overview.button(QStringLiteral("copy"))->isEnabled());
        overview.grid()->selectRow(0);
        bool ran = false;
        // runCopyWindow replaces the window's normal run, so the lambda drives the window itself;
        // ran shows that the copy button really reached it.
        overview.runCopyWindow = [&](Tcopyform_f &w) {
            w.show();
            w.yearField()->setText(QStringLiteral("2024"));
            w.monthField()->setText(QStringLiteral("4"));
            w.numberField()->setText(QStringLiteral("1"));
            // The second radio button switches from the whole declaration to an item range, which
            // is why the range fields must be enabled right after the click.
            w.findChildren<QRadioButton *>().at(1)->click();
            QVERIFY(w.range()->from()->isEnabled());
            w.range()->from()->setText(QStringLiteral("2"));
            w.range()->to()->setText(QStringLiteral("3"));
            // Copies items 2 and 3 (values 20 and 30) of the selected March declaration into year
            // 2024, month 4, number 1.
            w.copy();
            QCOMPARE(w.statusLine()->text(), QStringLiteral("Kopírovanie položiek ukončené"));
            ran = true;
        };
        QTest::mouseClick(overview.button(QStringLiteral("copy")), Qt::LeftButton);
        QVERIFY(ran);
        // The target holds only the two copied values, 20 and 30, so the range limited the copy.
        QCOMPARE(column(f.dm(), key(2024, 4, 1)), QStringLiteral("20,30"));
        // After the copy, the overview's current row is still the March source declaration, not
        // the new April one.
        QCOMPARE(overview.overview().keyOf(overview.grid()->currentIndex().row()), key(2024, 3, 1));
    }

    void invoiceSearchSelectsTheDeclarationOfTheChosenRow()
    {
        Fixture f;
        Tprehlad_f overview(f.dm());
        overview.show();
        // Only the unsent March declaration is listed; the sent May one must be reached through
        // the search.
        QCOMPARE(overview.overview().rowCount(), 1); // unsent only
        overview.runInvoiceWindow = [](Tfaktura_f &w) {
            w.show();
            // Go is disabled until a result row has been chosen.
            QVERIFY(!w.goButton()->isEnabled());
            QTest::keyClicks(w.invoiceField(), QStringLiteral("SENT"));
            QTest::keyClick(w.invoiceField(), Qt::Key_Return);
            // Searching for SENT finds one declaration, one cumulated item and the source worth
            // 60, which the totals show as "60 €".
            QCOMPARE(w.totals(), QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("60 €"),
                                              QStringLiteral("1"), QStringLiteral("1")}));
            QTreeWidgetItem *declaration = w.tree()->topLevelItem(0);
            QCOMPARE(declaration->text(0), QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č. 1 - 5/2024"));
            QTreeWidgetItem *cumulated = declaration->child(0);
            QCOMPARE(cumulated->text(0), QStringLiteral("Kumulovaná položka č. 1"));
            // Selects the source item under the cumulated item, the level Go uses to pick the
            // declaration.
            w.tree()->setCurrentItem(cumulated->child(0));
            QTest::mouseClick(w.goButton(), Qt::LeftButton);
        };
        QTest::mouseClick(overview.button(QStringLiteral("invoice")), Qt::LeftButton);
        // After Go, the overview shows every flow and every state, so the sent May declaration can
        // be listed and made current.
        QCOMPARE(overview.overview().flowFilter(), int(DeclarationOverview::FlowAll));
        QCOMPARE(overview.overview().stateFilter(), int(DeclarationOverview::StateAll));
        QCOMPARE(overview.overview().keyOf(overview.grid()->currentIndex().row()), key(2024, 5, 1));
    }

    void invoiceSearchClosedWithoutChoiceChangesNothing()
    {
        Fixture f;
        Tfaktura_f w(f.dm());
        w.show();
        // Text that is only spaces finds nothing, so the tree stays empty.
        w.invoiceField()->setText(QStringLiteral("   "));
        w.search();
        QCOMPARE(w.tree()->topLevelItemCount(), 0);
        w.reject();
        // Closing without a choice leaves both picked ids at 0, so the caller has nothing to
        // select.
        QCOMPARE(w.pIdhlasenie, qint64(0));
        QCOMPARE(w.pIdkumulacia, qint64(0));
    }

    void turnoverShowsBothTotalsAndClearsOnChange()
    {
        Fixture f;
        Tobrat_f w(f.dm());
        w.show();
        // The month combos start with no month chosen.
        QCOMPARE(w.fromMonth()->currentText(), QString());
        w.fromMonth()->setCurrentIndex(3);
        w.fromYear()->setText(QStringLiteral("2024"));
        w.toMonth()->setCurrentIndex(5);
        w.toYear()->setText(QStringLiteral("2024"));
        w.compute();
        // The range takes in the three March values (10, 20, 30) and the May cumulated item of
        // 100: counted as one item that gives 4 items, 160 and an average of 40; counted by its
        // two sources (60 and 40) it gives 5 items, 160 and an average of 32.
        QCOMPARE(w.results(),
                 QStringList({QStringLiteral("4"), QStringLiteral("160"), QStringLiteral("40"), QStringLiteral("8"),
                              QStringLiteral("5"), QStringLiteral("160"), QStringLiteral("32"), QStringLiteral("8"),
                              QStringLiteral("€"), QStringLiteral("€")}));
        // Switching to the search by invoice enables the invoice field and clears every result
        // field at once.
        w.byInvoice()->setChecked(true);
        QVERIFY(w.invoice()->isEnabled());
        QCOMPARE(w.results().join(QString()), QString());
    }

    void thresholdWindowShowsTheCurrentYear()
    {
        TestDataRoot root;
        QSqlQuery q(root.dm().cis());
        // Empties the prah table to show what the window does with no thresholds.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM prah")));
        {
            Tprah9950_f empty(root.dm());
            // With no rows there are no tabs, the euro button is checked and the default amount
            // 200.000 is shown.
            QCOMPARE(empty.tabs()->count(), 0);
            QVERIFY(empty.euroButton()->isChecked());
            QCOMPARE(empty.amount()->text(), QStringLiteral("200.000"));
        }
        // Adds two threshold rows, one with euro 0 for 2008 and one with euro 1 for 2026, so the
        // window gets two tabs.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO prah(prah,euro,rok,zjedn) VALUES(5000,0,2008,0),(300,1,2026,1)")));
        Tprah9950_f w(root.dm());
        QCOMPARE(w.tabs()->count(), 2);
        // The 2026 tab is current when the window opens, and its euro amount is shown with the €
        // mark.
        QCOMPARE(w.tabs()->tabText(w.tabs()->currentIndex()), QStringLiteral("2026"));
        QCOMPARE(w.amount()->text(), QStringLiteral("300.000"));
        QCOMPARE(w.mark()->text(), QStringLiteral("€"));
        // The euro button is disabled here, so it only shows the currency of the selected year.
        QVERIFY(!w.euroButton()->isEnabled());
        // Switching to the first tab, 2008, shows that row's SKK amount with a thousands separator
        // and unchecks euro.
        w.tabs()->setCurrentIndex(0);
        QVERIFY(!w.euroButton()->isChecked());
        QCOMPARE(w.amount()->text(), QStringLiteral("5,000.000"));
        QCOMPARE(w.mark()->text(), QStringLiteral("SKK"));
    }

    void invoiceDialogWritesTheRange()
    {
        Fixture f;
        // The dialog is opened on the March declaration, year 2024, month 3, number 1.
        Tsetfaktura_f w(f.dm(), key(2024, 3, 1));
        w.show();
        w.invoiceField()->setText(QStringLiteral("FA-9"));
        // Range mode: only items 1 and 2 get FA-9, and item 3 keeps its own invoice F3.
        w.findChildren<QRadioButton *>().at(1)->click();
        w.range()->from()->setText(QStringLiteral("1"));
        w.range()->to()->setText(QStringLiteral("2"));
        w.apply();
        QCOMPARE(w.statusLine()->text(), QStringLiteral("Nastavenie ukončené"));
        QCOMPARE(column(f.dm(), key(2024, 3, 1), QStringLiteral("faktura")), QStringLiteral("FA-9,FA-9,F3"));
    }
};

QTEST_MAIN(TestCopyWindows)
#include "tst_copy_windows.moc"
