// The tariff browser and the local-tariff and template windows offscreen, on the shipped databases.
#include "../declarations/decl_fixture.h"

#include "app/main_window.h"
#include "codelists/local_tariff_window.h"
#include "codelists/tariff_window.h"
#include "codelists/template_save_window.h"
#include "codelists/template_window.h"
#include "declarations/declaration_window.h"
#include "declarations/item_window.h"
#include "users/date_field.h"
#include "users/selection_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace declfixture;

namespace {

// Runs action on the next modal dialog of type T once it is shown.
template <typename T> void onModal(std::function<void(T *)> action)
{
    // The zero-delay timer runs on the next event-loop pass, which happens inside the modal
    // dialog's own loop, so this must be called before the click that opens the dialog; a failed
    // QVERIFY only leaves the lambda, hence the callers' flags.
    QTimer::singleShot(0, [action] {
        // Null if no modal dialog is up or it is of another type.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

// Matches the exact text, & mnemonic included; nullptr when no button has it.
QPushButton *button(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QString currentCode(const Tcs_f &browser)
{
    // An empty code stands for no current line.
    return browser.currentLine() ? browser.currentLine()->cpolcsr : QString();
}

} // namespace

// root and declaration are rebuilt for each test by init and cleanup.
class TestTariffWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;
    // Parent of the items that newItem opens; created on the first call within a test.
    std::unique_ptr<Tzapis_f> declaration;

    // A new item of a new dispatch declaration (the fixture's unit, code lists and small tariff).
    std::unique_ptr<Tpolozka_f> newItem()
    {
        if (!declaration) {
            // Installs the code lists and a unit before the declaration is built; any failure
            // returns null.
            if (!installCodeLists(root->dm()) || !installUnit(root->dm(), 0, 2))
                return nullptr;
            declaration = std::make_unique<Tzapis_f>(root->dm(), DeclarationEditor::ModeNew);
            declaration->assignNumber();
        }
        // Returns null if the declaration's editor did not load; callers QVERIFY the pointer.
        if (!declaration->editor().loaded)
            return nullptr;
        auto item = std::make_unique<Tpolozka_f>(root->dm(), declaration->editor().FHl, declaration->editor().lists,
                                                 Tpolozka_f::ModeNew, 0, declaration.get());
        // Shown so that its buttons can be clicked and its dialogs opened.
        item->show();
        return item;
    }

private slots:
    void cleanup()
    {
        // The declaration goes first because it was built on root's data.
        declaration.reset();
        root.reset();
    }

    void init()
    {
        root = std::make_unique<TestDataRoot>();
        // A fixed today, 2026-12-20, makes the default tab year and the default dates below
        // predictable.
        setToday(root->dm(), QDate(2026, 12, 20));
    }

    // Item window -> "Colný sadzobník" (pick mode at the item's code) -> a code typed and Enter -> the code
    // field holds the picked code. (The declaration fixture's small tariff.)
    void itemWindowPicksACode()
    {
        const auto item = newItem();
        QVERIFY(item);
        // The browser opens at the item's code: 84713000 is the first code starting with "8471".
        QTest::keyClicks(item->kodEdit(), QStringLiteral("8471"));
        bool walked = false;
        // The browser is modal, so these checks run inside the click below, before it returns.
        onModal<Tcs_f>([&walked](Tcs_f *browser) {
            QCOMPARE(browser->mode(), int(Tcs_f::ModePick));
            // The default tab is today's year.
            QCOMPARE(browser->tabs()->tabText(browser->tabs()->currentIndex()), QStringLiteral("2026"));
            QCOMPARE(currentCode(*browser), QStringLiteral("84713000"));
            // Pick mode never offers adding to the local tariff.
            QVERIFY(browser->addButton()->isHidden()); // never in pick mode
            QTest::keyClicks(browser->codeSearch(), QStringLiteral("2203"));
            QCOMPARE(currentCode(*browser), QStringLiteral("22030001"));
            // Return on the grid picks the current code and closes the browser.
            QTest::keyClick(browser->grid(), Qt::Key_Return);
            walked = true;
        });
        QPushButton *tariff = button(item.get(), QStringLiteral("Colný sadzobník"));
        QVERIFY(tariff && tariff->isEnabled());
        QTest::mouseClick(tariff, Qt::LeftButton);
        // Proves the modal lambda ran at all.
        QVERIFY(walked);
        QCOMPARE(item->kodEdit()->text(), QStringLiteral("22030001"));
    }

    // "&Uložiť ako vzor" stores the typed values; "&Vzory položiek" takes them into a new item.
    void itemWindowTemplates()
    {
        {
            // Scoped so this item is destroyed before the second item is opened.
            const auto item = newItem();
            QVERIFY(item);
            QTest::keyClicks(item->kodEdit(), QStringLiteral("84713000"));
            item->sumaEdit()->setValue(1500);
            item->partnerEdit()->setText(QStringLiteral("ATU13585627"));
            onModal<Tlpolozkauloz_f>([](Tlpolozkauloz_f *save) {
                // The template's from-date defaults to today.
                QCOMPARE(save->fromEdit()->date(), QDate(2026, 12, 20));
                save->nameEdit()->setText(QStringLiteral("Notebooky"));
                save->accept();
            });
            QTest::mouseClick(button(item.get(), QStringLiteral("&Uložiť ako vzor")), Qt::LeftButton);
        }
        // The number compared as a number: its text differs between engines.
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT typ_polozky||kod||partnerid||iduzivatel FROM polozkahl "
                                                   "WHERE popis='Notebooky'"))
                     .toString(),
                 QStringLiteral("O84713000ATU135856277"));
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT suma FROM polozkahl WHERE popis='Notebooky'")).toDouble(),
                 1500.0);

        const auto item = newItem();
        QVERIFY(item);
        // Accepting the selection takes its current row, the template saved above.
        onModal<Tvyber_f>([](Tvyber_f *choose) { choose->accept(); });
        QTest::mouseClick(button(item.get(), QStringLiteral("&Vzory položiek")), Qt::LeftButton);
        QCOMPARE(item->kodEdit()->text(), QStringLiteral("84713000"));
        QCOMPARE(item->sumaEdit()->value(), 1500.0);
        QCOMPARE(item->partnerEdit()->text(), QStringLiteral("ATU13585627"));

        // the unit beside the quantity opens the measurement units
        QLabel *unit = nullptr;
        // The quantity's unit label is found by its text; if several match, the last one wins.
        for (QLabel *l : item->findChildren<QLabel *>())
            if (l->text() == QLatin1String("p/st"))
                unit = l;
        QVERIFY(unit);
        bool shown = false;
        onModal<Tmj_f>([&shown](Tmj_f *units) {
            // Records whether the units dialog has any rows before closing it.
            shown = units->grid()->model()->rowCount() > 0;
            units->accept();
        });
        QTest::mouseClick(unit, Qt::LeftButton);
        QVERIFY(shown);
    }

    void tabOfTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("tab");
        // The shipped database holds 2024 to 2026: a later year picks the last tab, an earlier one
        // the first.
        QTest::newRow("after the last") << 2030 << QStringLiteral("2026");
        QTest::newRow("before the first") << 1990 << QStringLiteral("2024");
        QTest::newRow("its own") << 2025 << QStringLiteral("2025");
    }
    void tabOfTheYear()
    {
        QFETCH(int, year);
        QFETCH(QString, tab);
        Tcs_f browser(root->dm(), Tcs_f::ModeFree, year);
        // One tab per shipped year.
        QCOMPARE(browser.tabs()->count(), 3);
        QCOMPARE(browser.tabs()->tabText(browser.tabs()->currentIndex()), tab);
    }

    // Code lookup, a code no tab holds, the tab change at the same code, the name search and its steps, the
    // hierarchy and the add button.
    void browsing()
    {
        Tcs_f browser(root->dm(), Tcs_f::ModeFree, 2026);
        browser.show();
        QVERIFY(browser.addButton()->isHidden()); // nobody logged in
        QTest::keyClicks(browser.codeSearch(), QStringLiteral("847130"));
        QCOMPARE(currentCode(browser), QStringLiteral("84713000"));
        browser.codeSearch()->clear();
        browser.codeSearch()->setText(QStringLiteral("1234"));      // a paste: no prefix of it was looked up
        QCOMPARE(currentCode(browser), QStringLiteral("84713000")); // stays where it was
        // Switching tabs keeps the current code.
        browser.tabs()->setCurrentIndex(0);
        QCOMPARE(currentCode(browser), QStringLiteral("84713000"));

        QTest::keyClicks(browser.nameSearch(), QStringLiteral("SOMÁRE"));
        QTest::keyClick(browser.nameSearch(), Qt::Key_Return);
        // A name search shows the previous and next buttons for stepping through its hits.
        QVERIFY(browser.previousButton()->isVisible() && browser.nextButton()->isVisible());
        QCOMPARE(currentCode(browser), QStringLiteral("0101"));
        // On the first hit previous is disabled; next is enabled since there is a second hit.
        QVERIFY(!browser.previousButton()->isEnabled() && browser.nextButton()->isEnabled());
        QTest::mouseClick(browser.nextButton(), Qt::LeftButton);
        QCOMPARE(currentCode(browser), QStringLiteral("01013000"));
        // The second hit is the last, so next is disabled.
        QVERIFY(browser.previousButton()->isEnabled() && !browser.nextButton()->isEnabled());
        // The heading's lines are joined by a blank; the line itself follows on its own row.
        QCOMPARE(browser.hierarchyBox()->toPlainText(), QStringLiteral("Živé kone, somáre, muly a mulice\n- Somáre"));
        browser.tabs()->setCurrentIndex(2);
        // A tab change ends the stepping, but the current code stays.
        QVERIFY(browser.previousButton()->isHidden() && browser.nextButton()->isHidden());
        QCOMPARE(currentCode(browser), QStringLiteral("01013000"));

        // A logged-in user makes the add button possible.
        root->dm().ident.iduzivatel = 1;
        browser.codeSearch()->clear();
        QTest::keyClicks(browser.codeSearch(), QStringLiteral("0101"));
        QVERIFY(browser.addButton()->isHidden()); // a heading
        // The keys extend "0101" to 01012100, a full code, so the button shows.
        QTest::keyClicks(browser.codeSearch(), QStringLiteral("2100"));
        QVERIFY(browser.addButton()->isVisible());
    }

    // One free browser: the command brings the open one back; closing it clears the flag.
    void oneFreeBrowser()
    {
        Tmain_f main(root->dm());
        QAction *command = main.commandAction(MainCommand::Tariff);
        QVERIFY(command->isEnabled());
        QVERIFY(!main.CSShown());
        root->dm().ident.iduzivatel = 1; // the command's gate wants a user
        command->trigger();
        // CSShown turns true once the browser is open.
        QVERIFY(main.CSShown());
        QWidget *first = main.tariffBrowser();
        command->trigger();
        // A second trigger brings back the same browser instead of opening another.
        QCOMPARE(main.tariffBrowser(), first);
        first->close();
        QTest::qWait(0);
        // Processes the browser's deferred deletion, so main sees it gone before the flag is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main.CSShown());
    }

    // The local-tariff window writes the row it checked; the template window switches the value caption only.
    void editWindows()
    {
        root->dm().ident.iduzivatel = 1;
        Tlcs_f local(root->dm(), LocalTariffRecord(), false, nullptr);
        QCOMPARE(local.fromEdit()->date(), QDate(2026, 12, 20));
        local.codeEdit()->setText(QStringLiteral("01013000"));
        local.descriptionEdit()->setText(QStringLiteral("Osly"));
        // Accepting writes the row; result() confirms it was not rejected.
        local.accept();
        QCOMPARE(local.result(), int(QDialog::Accepted));
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT popis FROM cs WHERE cpolcs='01013000'")).toString(),
                 QStringLiteral("Osly"));

        // The template window opens on the tab of the given year, 2026.
        Tlpolozka_f tmpl(root->dm(), ItemTemplate(), false, 2026, nullptr);
        QCOMPARE(tmpl.tabs()->tabText(tmpl.tabs()->currentIndex()), QStringLiteral("2026"));
        QVERIFY(tmpl.dispatchButton()->isChecked());
        // SK is not offered as a state; AT is, at an index above 0.
        QCOMPARE(tmpl.stateCombo()->findData(QStringLiteral("SK")), -1);
        QVERIFY(tmpl.stateCombo()->findData(QStringLiteral("AT")) > 0);
        tmpl.codeEdit()->setText(QStringLiteral("01012100"));
        // The unit label follows the tariff line of the typed code.
        QCOMPARE(tmpl.unitLabel()->text(), QStringLiteral("PST"));
        tmpl.quantityEdit()->setValue(3);
        tmpl.nameEdit()->setText(QStringLiteral("Kone"));
        tmpl.stateCombo()->setCurrentIndex(tmpl.stateCombo()->findData(QStringLiteral("AT")));
        // Changing the year tab keeps the chosen state and the quantity.
        tmpl.tabs()->setCurrentIndex(0);
        QCOMPARE(tmpl.stateCombo()->currentData().toString(), QStringLiteral("AT")); // kept across years
        QCOMPARE(tmpl.quantityEdit()->value(), 3.0);
        tmpl.arrivalButton()->setChecked(true);
        // Choosing arrival hides the partner field.
        QVERIFY(tmpl.partnerEdit()->isHidden());
        tmpl.accept();
        QCOMPARE(tmpl.result(), int(QDialog::Accepted));
        // After the switch to arrival the kind is stored as P, where the dispatch template above
        // stored O; then both states and the code.
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT typ_polozky||stodosl||sturc||kod FROM polozkahl "
                                                   "WHERE popis='Kone'"))
                     .toString(),
                 QStringLiteral("PATAT01012100"));
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT mnozstvo FROM polozkahl WHERE popis='Kone'")).toDouble(),
                 3.0);
    }
};

// The windows need a full application, not the core one the other two tests use.
QTEST_MAIN(TestTariffWindows)
#include "tst_tariff_windows.moc"
