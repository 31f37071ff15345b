// The windows of message generation and cumulation: what they show and how their buttons follow the state.
// Set KOLVEX_SCREENSHOT_DIR to keep pictures of them.
#include "testsupport.h"

#include "declarations/cumulated_items_window.h"
#include "declarations/cumulation_dialogs.h"
#include "messages/message_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Saves a PNG named after the shot into the directory in KOLVEX_SCREENSHOT_DIR. With the variable
// unset or empty nothing is written, so ordinary runs leave no files.
void shoot(QWidget &w, const char *name)
{
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Returns the first push button whose caption matches exactly, including the mnemonic ampersand,
// or null when no button matches.
QPushButton *button(QWidget &w, const QString &text)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Seeds one subject, one user, two message rows and two cumulated items. It then points the
// session identity at that subject and user, so windows built from root.dm() read these rows.
void fill(TestDataRoot &root)
{
    root.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,zjedno,zjednp) VALUES(1,'SK2020123456',' ',"
                             "'Mlyny',0,0)"));
    root.exec(QStringLiteral("INSERT INTO uzivatel(iduzivatel,meno,umeno,uadresa,utelcislo,uemail) VALUES(1,'jana',"
                             "'Jana','Hlavná 1','041','j@m.sk')"));
    // Both rows differ in month, amount and stav. The generation test expects the June row (stav
    // 0, amount 120) to be generated and the May row (stav 1) to appear in the sent list.
    root.exec(QStringLiteral(
        "INSERT INTO hlasenie(typ_hlasenia,subjekt,pobocka,nrok,nmesiac,por_cislo,polozka,opis,kod,suma,sturc,stpov,"
        "hmotnost,obchod1,obchod2,doprava,dodpodm,partnerid,stav,zjedn,oprava,stavpol) VALUES"
        "('O','SK2020123456',' ',2025,6,1,1,'Med','04090000',120,'AT','SK',10,'1','1','3','FCA','ATU1',0,0,0,0),"
        "('O','SK2020123456',' ',2025,5,1,1,'Med','04090000',80,'AT','SK',10,'1','1','3','FCA','ATU1',1,0,0,1)"));
    // Both items belong to message id 1 and carry different amounts, weights and invoices. The
    // invoices F-17 and F-18 let the items test tell which row's values the editors show.
    root.exec(QStringLiteral("INSERT INTO kumulacia(idhlasenie,polozka,opis,kod,suma,sturc,regpov,stpov,hmotnost,"
                             "mnozstvo,obchod1,obchod2,doprava,dodpodm,faktura,poznamka,partnerid) VALUES"
                             "(1,3,'Med','04090000',70,'AT','2','SK',6,0,'1','1','3','FCA','F-17','x','ATU1'),"
                             "(1,5,'Med','04090000',50,'AT','2','SK',4,0,'1','1','3','FCA','F-18',NULL,'ATU1')"));
    // Binds a reference, so the assignments change the data module's own identity rather than a
    // copy.
    Tident &s = root.dm().ident;
    s.iduzivatel = 1;
    s.idsubjekt = 1;
    s.dic = QStringLiteral("SK2020123456");
    s.oj = QStringLiteral(" ");
}

} // namespace

class TestMessageWindow : public QObject
{
    Q_OBJECT

private slots:
    void generationWindowFollowsTheState();
    void cumulatedItemsWindow();
    void questionDialogs();
};

// Builds the generation window on the seeded data and checks its tabs and buttons before
// generating, after generating, after saving, and after switching to sent messages.
void TestMessageWindow::generationWindowFollowsTheState()
{
    TestDataRoot root;
    fill(root);
    Txml_f w(root.dm());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *sentList = w.findChild<QComboBox *>();
    QVERIFY(sentList);
    // Exactly two tab widgets are expected. The lower one is picked by its first tab title, so the
    // test does not rely on the order findChildren returns them in.
    const auto tabs = w.findChildren<QTabWidget *>();
    QCOMPARE(tabs.size(), 2);
    QTabWidget *lower = tabs[0]->tabText(0) == QStringLiteral("Hlásenia") ? tabs[0] : tabs[1];
    QTabWidget *upper = lower == tabs[0] ? tabs[1] : tabs[0];
    // Before generating, the second lower tab is hidden and neither save nor send is enabled.
    QVERIFY(!lower->isTabVisible(1));
    QPushButton *save = button(w, QStringLiteral("&Uložiť správu"));
    QPushButton *send = button(w, QStringLiteral("&Odoslať správu"));
    QVERIFY(save && send && !save->isEnabled() && !send->isEnabled());

    QPushButton *generate = button(w, QStringLiteral("&Generovať"));
    QVERIFY(generate);
    // Generating reveals the second tab, enables save and disables generate. The summary names
    // message 1 of June 2025 with one item, and the XML carries that row's amount 120.
    generate->click();
    QVERIFY(lower->isTabVisible(1));
    QVERIFY(save->isEnabled());
    QVERIFY(!generate->isEnabled());
    QCOMPARE(w.findChild<QTextEdit *>()->toPlainText(),
             QStringLiteral("Hlásenie o vývoze tovaru v rámci EÚ č.: 1/6/2025, počet položiek: 1"));
    QVERIFY(w.findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("<invoicedAmount>120<")));
    // Sending is not wired: the send button stays disabled even for a saved message.
    QVERIFY(w.generation().save(root.path() + QStringLiteral("m.xml")));
    // The save above goes through generation() rather than a window button, so the buttons are
    // re-evaluated explicitly. Afterwards generate is enabled again.
    w.refreshButtons();
    QVERIFY(!send->isEnabled() && generate->isEnabled());
    shoot(w, "Txml_f_unsent");

    // Index 1 of the upper tabs is the sent view. It renames generate and lists the single stav 1
    // row as number/two-digit month/year.
    upper->setCurrentIndex(1);
    QCOMPARE(generate->text(), QStringLiteral("Opäť generovať"));
    QCOMPARE(sentList->count(), 1);
    QCOMPARE(sentList->currentText(), QStringLiteral("1/05/2025"));
    shoot(w, "Txml_f_sent");
}

void TestMessageWindow::cumulatedItemsWindow()
{
    TestDataRoot root;
    fill(root);
    // Reads the cumulated items of message 1. The Outcome must hold a value before value() is
    // used.
    const Outcome<CumulatedSources> sources = ReadCumulatedSources(root.dm(), 1);
    QVERIFY(sources);
    // "O" matches the typ_hlasenia of the seeded rows.
    Tkumpol_f w(sources.value(), QStringLiteral("O"), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *grid = w.findChild<QTableWidget *>();
    QVERIFY(grid);
    // One grid row per seeded kumulacia row, with the destination state and origin region as
    // columns 2 and 3.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Štát určenia"));
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Región pôvodu"));
    QStringList fields;
    // The line edits show the current grid row, so row 0's invoice F-17 must be among them.
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        fields << e->text();
    QVERIFY(fields.contains(QStringLiteral("F-17")));
    // Moving to row 1 must replace every editor value, so F-17 disappears and F-18 appears.
    grid->setCurrentCell(1, 0);
    fields.clear();
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        fields << e->text();
    QVERIFY(fields.contains(QStringLiteral("F-18")) && !fields.contains(QStringLiteral("F-17")));
    bool euroLabel = false;
    // The flag is OR-ed over all labels, so it ends true if any one label has the euro caption.
    for (QLabel *l : w.findChildren<QLabel *>())
        euroLabel |= l->text() == QStringLiteral("Hodnota tovaru (€)");
    QVERIFY(euroLabel);
    shoot(w, "Tkumpol_f");
}

void TestMessageWindow::questionDialogs()
{
    // The question carries the item code, the destination state with its label and the origin
    // region label. Its dispatch flag is set.
    KumQuestion q;
    q.dispatch = true;
    q.line1 = QStringLiteral("Chcete kumulovať položky 04090000");
    q.line2 = QStringLiteral("hlásenia o vývoze tovaru v rámci EÚ č. 1 - 6/2025 ?");
    q.kod = QStringLiteral("04090000");
    q.memberStateLabel = QStringLiteral("Členský štát určenia");
    q.memberState = QStringLiteral("AT-Rakúsko");
    q.regionLabel = QStringLiteral("Región pôvodu");
    Tmessage_f question(q);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QCOMPARE(question.answer(), AnswerState::No); // closing answers No
    // The button is clicked before the shot, so the picture shows the dialog after that button's
    // effect.
    button(question, QStringLiteral("Viac info"))->click();
    shoot(question, "Tmessage_f");
    button(question, QStringLiteral("Áno &všetkým"))->click();
    QCOMPARE(question.answer(), AnswerState::YesToAll);

    // The two candidates repeat the seeded items' amount, quantity and weight (70, 0, 6 and 50, 0,
    // 4). The last argument is an empty string.
    Tkumpopis_f popis(q, {{QStringLiteral("Med lesný"), 70, 0, 6}, {QStringLiteral("Med"), 50, 0, 4}}, QString());
    popis.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popis));
    auto *grid = popis.findChild<QTableWidget *>();
    // Emitting the signal stands in for a real double-click on the first cell. The memo then takes
    // that row's description.
    emit grid->cellDoubleClicked(0, 0);
    QCOMPARE(popis.memo(), QStringLiteral("Med lesný"));
    shoot(popis, "Tkumpopis_f");
}

QTEST_MAIN(TestMessageWindow)
#include "tst_message_window.moc"
