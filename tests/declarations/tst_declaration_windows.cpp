// The declaration windows offscreen: a new declaration with one item, from the overview to the grid.
#include "decl_fixture.h"

#include "app/main_window.h"
#include "declarations/declaration_window.h"
#include "declarations/item_store.h"
#include "declarations/item_window.h"
#include "declarations/overview_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace declfixture;

namespace {

// Saves a picture of the window when KOLVEX_SCREENSHOTS names a folder.
void snapshot(QWidget *w, const char *name)
{
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Runs action on the next modal dialog of type T once it is shown.
template <typename T> void onModal(std::function<void(T *)> action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

// Notes the text of the next message box and closes it, waiting up to two seconds for it to be shown.
void closeNextBox(QStringList &shown, int tries = 200)
{
    QTimer::singleShot(10, [&shown, tries] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            shown << box->text();
            box->close();
        } else if (tries > 0) {
            closeNextBox(shown, tries - 1);
        }
    });
}

void choose(QComboBox *combo, const QString &kod)
{
    const int i = combo->findData(kod);
    QVERIFY2(i > 0, qPrintable(kod));
    combo->setCurrentIndex(i);
}

// Enters a complete dispatch of 84713000.
void fillItem(Tpolozka_f *item)
{
    QTest::keyClicks(item->kodEdit(), QStringLiteral("84713000"));
    QVERIFY(item->mnozstvoEdit()->isEnabled()); // the code has a supplementary unit
    item->sumaEdit()->setValue(12500);
    choose(item->statCombo(), QStringLiteral("DE"));
    item->hmotnostEdit()->setValue(40);
    item->mnozstvoEdit()->setValue(3);
    choose(item->dopravaCombo(), QStringLiteral("3"));
    choose(item->stpovCombo(), QStringLiteral("CN"));
    choose(item->dodpodmCombo(), QStringLiteral("EXW"));
    item->obchodCombo()->setCurrentIndex(1); // 1,1
    item->partnerEdit()->setText(QStringLiteral("atu13585627"));
}

} // namespace

class TestDeclarationWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDataRoot> root;

private slots:
    void init()
    {
        root = std::make_unique<TestDataRoot>();
        QVERIFY(installCodeLists(root->dm()));
        QVERIFY(installUnit(root->dm(), 0, 2)); // dispatches only: the flow is preset
        setToday(root->dm(), QDate(2026, 12, 20));
    }

    // "&Nové hlásenie..." -> "Priradiť por.číslo" -> "&Nová položka": the item is in the grid with the totals.
    void newDeclarationWithOneItem()
    {
        Tmain_f main(root->dm());
        QAction *command = main.commandAction(MainCommand::NewDeclaration);
        QVERIFY(command->isEnabled());
        bool walked = false;
        onModal<Tzapis_f>([&walked](Tzapis_f *w) {
            QVERIFY(!w->parentWidget()->isVisible()); // the overview stays hidden
            QCOMPARE(w->flowCombo()->currentIndex(), 1);
            QCOMPARE(w->yearEdit()->text(), QStringLiteral("2026"));
            QCOMPARE(w->monthEdit()->text(), QStringLiteral("12"));
            snapshot(w, "declaration_header");
            QTest::mouseClick(w->assignButton(), Qt::LeftButton);
            QVERIFY(!w->assignButton()->isEnabled());
            QCOMPARE(w->editor().FHl.por_cislo, 1);
            QVERIFY(w->newItemButton()->isEnabled());

            onModal<Tpolozka_f>([](Tpolozka_f *item) {
                QVERIFY(item->windowTitle().startsWith(QStringLiteral("Nová položka hlásenia o vývoze")));
                fillItem(item);
                snapshot(item, "item");
                item->accept();
            });
            QTest::mouseClick(w->newItemButton(), Qt::LeftButton);
            QCOMPARE(w->grid()->model()->rowCount(), 1);
            QCOMPARE(w->grid()->model()->index(0, 1).data().toString(), QStringLiteral("84713000"));
            QCOMPARE(w->totalValueLabel()->text(), formatWhole(12500));
            snapshot(w, "declaration");
            QVERIFY(w->close());
            walked = true;
        });
        command->trigger();
        QVERIFY(walked);
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT partnerid FROM hlasenie")).toString(),
                 QStringLiteral("ATU13585627"));

        Tprehlad_f overview(root->dm());
        QCOMPARE(overview.overview().rowCount(), 1);
        snapshot(&overview, "overview");
    }

    // A failed check keeps the item window open with the focus on the field concerned.
    void failedCheckKeepsTheItemOpen()
    {
        Tzapis_f w(root->dm(), DeclarationEditor::ModeNew);
        w.assignNumber();
        QVERIFY(w.editor().loaded);
        Tpolozka_f item(root->dm(), w.editor().FHl, w.editor().lists, Tpolozka_f::ModeNew, 0, &w);
        item.show();
        QTest::keyClicks(item.kodEdit(), QStringLiteral("84713000"));
        item.sumaEdit()->setValue(100);
        onModal<QWidget>([](QWidget *box) { box->close(); }); // the message box
        item.accept();
        QVERIFY(item.isVisible());
        QCOMPARE(item.savedId(), qint64(0));
        QCOMPARE(item.focusWidget(), item.statCombo());
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT COUNT(*) FROM hlasenie")).toInt(), 0);
    }

    // A write that fails says why and keeps the item window open with everything entered; once the
    // database works again, OK stores the same item.
    void failedWriteKeepsTheItemOpen()
    {
        Tzapis_f w(root->dm(), DeclarationEditor::ModeNew);
        w.assignNumber();
        QVERIFY(w.editor().loaded);
        Tpolozka_f item(root->dm(), w.editor().FHl, w.editor().lists, Tpolozka_f::ModeNew, 0, &w);
        item.show();
        fillItem(&item);
        QVERIFY(root->exec(QStringLiteral("ALTER TABLE hlasenie RENAME TO hlasenie_away")));
        QString shown;
        onModal<QMessageBox>([&shown, &item](QMessageBox *box) {
            shown = box->text();
            snapshot(&item, "item_write_failed");
            snapshot(box, "item_write_failed_message");
            box->close();
        });
        item.accept();
        QVERIFY2(shown.startsWith(QStringLiteral("Chyba pri zápise hlásenia\n")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("hlasenie")));
        QVERIFY(item.isVisible());
        QCOMPARE(item.savedId(), qint64(0));
        QCOMPARE(item.kodEdit()->text(), QStringLiteral("84713000"));
        QCOMPARE(item.partnerEdit()->text(), QStringLiteral("atu13585627"));

        QVERIFY(root->exec(QStringLiteral("ALTER TABLE hlasenie_away RENAME TO hlasenie")));
        item.accept();
        QVERIFY(!item.isVisible());
        QVERIFY(item.savedId() > 0);
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT partnerid FROM hlasenie")).toString(),
                 QStringLiteral("ATU13585627"));
    }

    // Writes the declaration window and the overview cannot make say why and lose nothing: the number typed
    // into "Zmena por.čísla" stays for another try, and a declaration that could not be marked stays unsent.
    void failedWritesLoseNothing()
    {
        DeclarationKey key;
        {
            Tzapis_f w(root->dm(), DeclarationEditor::ModeNew);
            w.assignNumber();
            Tpolozka_f item(root->dm(), w.editor().FHl, w.editor().lists, Tpolozka_f::ModeNew, 0, &w);
            item.show();
            fillItem(&item);
            item.accept();
            QVERIFY(item.savedId() > 0);
            key = w.editor().FHl.key();
        }
        const QString away = QStringLiteral("ALTER TABLE hlasenie RENAME TO hlasenie_away");
        const QString back = QStringLiteral("ALTER TABLE hlasenie_away RENAME TO hlasenie");
        QStringList shown;

        Tzapis_f w(root->dm(), DeclarationEditor::ModeCorrection, key);
        bool kept = false;
        onModal<TzmenaDialog>([&](TzmenaDialog *dialog) {
            QTest::keyClicks(dialog->newEdit(), QStringLiteral("5"));
            QVERIFY(root->exec(away));
            closeNextBox(shown);
            dialog->accept();
            kept = dialog->isVisible() && dialog->newEdit()->text() == QStringLiteral("5");
            QVERIFY(root->exec(back));
            dialog->accept();
        });
        w.changeNumber();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Chyba pri zápise hlásenia\n")) && shown[0].contains(u"hlasenie"),
                 qPrintable(shown[0]));
        QVERIFY(kept);
        QCOMPARE(w.editor().FHl.por_cislo, 5);
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT MIN(por_cislo) FROM hlasenie")).toInt(), 5);

        Tprehlad_f overview(root->dm());
        overview.grid()->selectRow(0);
        QVERIFY(root->exec(away));
        shown.clear();
        onModal<QMessageBox>([&shown](QMessageBox *question) {
            closeNextBox(shown);
            question->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(overview.button(QStringLiteral("sent")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Chyba pri práci s hlásením\n")) && shown[0].contains(u"hlasenie"),
                 qPrintable(shown[0]));
        QVERIFY(root->exec(back));
        QCOMPARE(scalar(root->dm(), QStringLiteral("SELECT MAX(stav) FROM hlasenie")).toInt(), 0);
        QCOMPARE(overview.overview().rowCount(), 1);
    }

    // Two workstations (two data modules on the same working data) each have a new item of the same
    // declaration open: the items saved get numbers of their own, whoever opened first.
    void itemNumbersFromTwoWorkstations()
    {
        Tdm other;
        QVERIFY(!other.connectLike(root->dm()));
        Tzapis_f first(root->dm(), DeclarationEditor::ModeNew);
        first.assignNumber();
        QVERIFY(first.editor().loaded);
        Tzapis_f second(other, DeclarationEditor::ModeCorrection, first.editor().FHl.key());
        QVERIFY(second.editor().loaded);
        Tpolozka_f mine(root->dm(), first.editor().FHl, first.editor().lists, Tpolozka_f::ModeNew, 0, &first);
        Tpolozka_f theirs(other, second.editor().FHl, second.editor().lists, Tpolozka_f::ModeNew, 0, &second);
        for (Tpolozka_f *item : {&mine, &theirs}) {
            item->show();
            fillItem(item);
        }
        theirs.accept();
        mine.accept();
        QVERIFY(!mine.isVisible() && !theirs.isVisible());
        QVERIFY(mine.savedId() > 0 && theirs.savedId() > 0 && mine.savedId() != theirs.savedId());
        QCOMPARE(
            scalar(root->dm(), QStringLiteral("SELECT polozka FROM hlasenie WHERE idhlasenie=%1").arg(theirs.savedId()))
                .toInt(),
            1);
        QCOMPARE(
            scalar(root->dm(), QStringLiteral("SELECT polozka FROM hlasenie WHERE idhlasenie=%1").arg(mine.savedId()))
                .toInt(),
            2);
    }

    // An item open in the item window is deleted on another workstation, alone or with its whole declaration:
    // OK asks whether to save it; Yes writes it anew as an item of the declaration, No writes nothing.
    void itemDeletedOnAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("wholeDeclaration");
        QTest::addColumn<bool>("answer");
        QTest::newRow("item, written anew") << false << true;
        QTest::newRow("item, left deleted") << false << false;
        QTest::newRow("declaration, written anew") << true << true;
        QTest::newRow("declaration, left deleted") << true << false;
    }
    void itemDeletedOnAnotherWorkstation()
    {
        QFETCH(bool, wholeDeclaration);
        QFETCH(bool, answer);
        Tzapis_f w(root->dm(), DeclarationEditor::ModeNew);
        w.assignNumber();
        Tpolozka_f added(root->dm(), w.editor().FHl, w.editor().lists, Tpolozka_f::ModeNew, 0, &w);
        fillItem(&added);
        added.accept();
        QVERIFY(added.savedId() > 0);

        Tpolozka_f item(root->dm(), w.editor().FHl, w.editor().lists, Tpolozka_f::ModeChange, added.savedId(), &w);
        item.show();
        QCOMPARE(item.kodEdit()->text(), QStringLiteral("84713000"));
        Tdm other;
        QVERIFY(!other.connectLike(root->dm()));
        if (wholeDeclaration)
            DeleteDeclarationRows(other, w.editor().FHl.key());
        else
            QVERIFY(!RemoveItem(other, added.savedId())); // an unsent item: the row is deleted
        QCOMPARE(scalar(other, QStringLiteral("SELECT COUNT(*) FROM hlasenie")).toInt(), 0);

        item.sumaEdit()->setValue(777);
        QString asked;
        onModal<QMessageBox>([&asked, answer](QMessageBox *box) {
            asked = box->text();
            box->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        item.accept();
        QCOMPARE(asked, QStringLiteral("Záznam bol zrušený iným používateľom, uložiť ?"));
        QVERIFY(!item.isVisible());
        QCOMPARE(item.result(), int(answer ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(scalar(other, QStringLiteral("SELECT COUNT(*) FROM hlasenie")).toInt(), answer ? 1 : 0);
        if (!answer) {
            QCOMPARE(item.savedId(), qint64(0));
            return;
        }
        QVERIFY(item.savedId() > 0 && item.savedId() != added.savedId());
        QCOMPARE(scalar(other, QStringLiteral("SELECT suma FROM hlasenie")).toDouble(), 777.0);
        QCOMPARE(scalar(other, QStringLiteral("SELECT polozka FROM hlasenie")).toInt(), 1);
    }
};

QTEST_MAIN(TestDeclarationWindows)
#include "tst_declaration_windows.moc"
