// From the main window: a Superpoužívateľ creates a unit and a user, assigns them, and the new user logs
// in with that unit in the status bar.
#include "app/main_window.h"
#include "testsupport.h"
#include "users/assignment_window.h"
#include "users/code_list_window.h"
#include "users/login_window.h"
#include "users/selection_window.h"
#include "users/unit_window.h"
#include "users/user_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Registers a handler that fills the login window with the given name and password when it
// appears, then submits by pressing Return in the password field. It is therefore called before
// the action that opens that window.
void logInAs(const QString &name, const QString &password)
{
    whenShown<Tlogin_f>([=](Tlogin_f *w) {
        w->nameEdit()->setText(name);
        w->passwordEdit()->setText(password);
        QTest::keyClick(w->passwordEdit(), Qt::Key_Return);
    });
}

// Finds a push button among all descendants by its exact text, the mnemonic & included, and
// returns nullptr when none matches.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Fills a single-line or a plain multi-line field; any other widget is left as it was.
void setText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
}

// Saves an image of the widget as name.png in the directory named by KOLVEX_SCREENSHOTS; with the
// variable unset or empty nothing is written.
void shoot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + u".png"_s);
}
} // namespace

class TestUsersEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void createAssignLogIn()
    {
        TestDataRoot root;
        ScriptedPrompter prompter;
        Tmain_f main(root.dm());
        main.setPrompter(&prompter);
        main.show();
        // The Users command is already enabled before anyone has logged in.
        QVERIFY(main.commandAction(MainCommand::Users)->isEnabled());

        // Nobody is logged in: the gate opens the login window first (the initial user).
        logInAs(u"kolvexana"_s, u"kolvexana"_s);
        // The handlers nest in the order the windows open, the code list first and then the unit
        // form from its add button. The flag set inside is read only after the command's trigger
        // returns.
        bool unitSaved = false;
        whenShown<Tciselnik_f>([&](Tciselnik_f *list) {
            whenShown<Tsubjekt_f>([&](Tsubjekt_f *unit) {
                setText(unit->field(u"dic"_s), u"SK2020123457"_s);
                setText(unit->field(u"nazov"_s), u"Firma & syn, s.r.o."_s);
                setText(unit->field(u"ulica"_s), u"Hlavná 1"_s);
                setText(unit->field(u"obec"_s), u"Bratislava"_s);
                setText(unit->field(u"psc"_s), u"81101"_s);
                qobject_cast<QComboBox *>(unit->field(u"zjedno"_s))->setCurrentIndex(0);
                qobject_cast<QComboBox *>(unit->field(u"zjednp"_s))->setCurrentIndex(2);
                shoot(unit, u"unit"_s);
                unit->accept();
            });
            button(list, u"P&ridať"_s)->click();
            // This is read before the list closes: one row means the unit form's accept saved the
            // unit.
            unitSaved = list->model()->rowCount() == 1;
            list->reject();
        });
        main.commandAction(MainCommand::Units)->trigger();
        QVERIFY(unitSaved);
        // No error or question was shown while creating the unit.
        QCOMPARE(prompter.said, QStringList());

        // The new user, then his assignment from the user list.
        int assigned = -1;
        whenShown<Tciselnik_f>([&](Tciselnik_f *list) {
            whenShown<Tuzivatel_f>([&](Tuzivatel_f *user) {
                setText(user->field(u"meno"_s), u"novak"_s);
                setText(user->field(u"celemeno"_s), u"Ján Novák"_s);
                setText(user->field(u"heslo"_s), u"tajne"_s);
                setText(user->field(u"potvrdenie"_s), u"tajne"_s);
                qobject_cast<QComboBox *>(user->field(u"admin"_s))->setCurrentIndex(2);
                setText(user->field(u"umeno"_s), u"Ján Novák"_s);
                setText(user->field(u"uadresa"_s), u"Hlavná 1, Bratislava"_s);
                setText(user->field(u"utelcislo"_s), u"0900 000 000"_s);
                setText(user->field(u"uemail"_s), u"novak@example.sk"_s);
                user->accept();
            });
            button(list, u"P&ridať"_s)->click();
            // The new user is selected so that the assignment window opened by the later button
            // works on him.
            const int row = list->model()->findRow(u"meno"_s, u"novak"_s);
            SelectListRow(list->grid(), row);
            whenShown<Tpriradenie_f>([&](Tpriradenie_f *assignment) {
                whenShown<Tvyber_f>([&](Tvyber_f *selection) {
                    // The selection window offers units to assign, and its first row is the one
                    // unit created above.
                    SelectListRow(selection->grid(), 0);
                    selection->accept();
                });
                button(assignment, u"P&ridať"_s)->click();
                // The window holds exactly one assignment after the add.
                assigned = assignment->model()->rowCount();
                shoot(assignment, u"assignment"_s);
                assignment->reject();
            });
            button(list, u"Priradenie spravodajských jednotiek používateľom"_s)->click();
            list->reject();
        });
        main.commandAction(MainCommand::Users)->trigger();
        QCOMPARE(assigned, 1);
        QCOMPARE(prompter.said, QStringList());

        // The login handler is installed first; the Login command then opens the window it fills.
        logInAs(u"novak"_s, u"tajne"_s);
        main.commandAction(MainCommand::Login)->trigger();
        // The data module's identity now names the new user, and status panel 1 shows his unit as
        // VAT number, a dash and the name.
        QCOMPARE(root.dm().ident.meno, u"novak"_s);
        QVERIFY2(main.statusPanel(1)->text().contains(u"SK2020123457-Firma & syn, s.r.o."_s),
                 qPrintable(main.statusPanel(1)->text()));
        shoot(&main, u"main"_s);
    }
};

QTEST_MAIN(TestUsersEndToEnd)
#include "tst_users_end_to_end.moc"
