// The portal login dialog and the communication window.
#include "app/data_module.h"
#include "messages/portal_window.h"
#include "messages/weblogin_window.h"
#include "users/access.h"

#include "portal_fixture.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

// Returns the first push button with exactly this caption, or null.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Reads webmeno of the first subjekt row. The "<no row>" marker makes a missing row fail the
// comparison instead of passing as an empty stored name.
QString webName(TestDataRoot &root)
{
    QSqlQuery q(root.dm().db());
    q.exec(QStringLiteral("SELECT webmeno FROM subjekt"));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

} // namespace

class TestPortalWindows : public QObject
{
    Q_OBJECT

    void unitSession(TestDataRoot &root)
    {
        // Creates the single subject and points the session at it. The login dialog and the
        // credential lookup therefore work on subject 1.
        QVERIFY(root.exec(QStringLiteral("INSERT INTO subjekt(idsubjekt,dic,oj,nazov,platnostod) "
                                         "VALUES(1,'2020123457','000','Jednotka','2020-01-01')")));
        root.dm().ident.iduzivatel = 1;
        root.dm().ident.idsubjekt = 1;
        root.dm().ident.dic = QStringLiteral("2020123457");
    }

private slots:
    void loginDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saveName");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        // A blank-only name is refused, and nothing is stored. A valid name is stored only when
        // the save box is ticked.
        QTest::newRow("blanks only") << "   " << true << false << "";
        QTest::newRow("name saved") << "jan" << true << true << "jan";
        QTest::newRow("name not saved") << "jan" << false << true << "";
    }
    void loginDialog()
    {
        QFETCH(QString, name);
        QFETCH(bool, saveName);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        TestDataRoot root;
        unitSession(root);
        ScriptedPrompter prompter;
        Tweblogin_f dialog(root.dm(), prompter);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Web Kolvex-SK prihlásenie"));
        // The two line edits are taken in order: the first as the name, the second as the
        // password.
        const QList<QLineEdit *> fields = dialog.findChildren<QLineEdit *>();
        QCOMPARE(fields.size(), 2);
        fields.at(0)->setText(name);
        fields.at(1)->setText(QStringLiteral("tajne"));
        // The checkbox is found by its caption and set per data row.
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("Uložiť meno pre aktuálnu sprav. jednotku"))
                box->setChecked(saveName);
        dialog.show();
        if (const QString shots = qEnvironmentVariable("KOLVEX_SHOT_DIR"); !shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/weblogin.png"));
        button(&dialog, QStringLiteral("&OK"))->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // The prompter records each message as "kind: text". The empty-name warning must appear
        // exactly when the dialog is refused.
        QCOMPARE(prompter.said.contains(QStringLiteral("inform: Meno musí byť vyplnené")), !accepted);
        if (accepted) {
            QCOMPARE(dialog.userName(), name);
            QCOMPARE(dialog.password(), QStringLiteral("tajne"));
            // Every accepted row expects rememberPassword to be true, although no row ticks a box
            // for it.
            QVERIFY(dialog.rememberPassword());
        }
        // For the refused row, webmeno stays empty because nothing was saved.
        QCOMPARE(webName(root), stored);
    }

    // A stored name and a password remembered in this run need no dialog.
    void rememberedCredentialsSkipTheDialog()
    {
        TestDataRoot root;
        unitSession(root);
        // A stored name plus a password saved for subject 1 lets checkWebUser return credentials
        // even with a null parent.
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET webmeno='jan'")));
        ScriptedPrompter prompter;
        WebPassStore passwords;
        passwords.save(1, QStringLiteral("tajne"));
        const auto credentials = checkWebUser(nullptr, root.dm(), prompter, passwords);
        QVERIFY(credentials);
        QCOMPARE(credentials->name, QStringLiteral("jan"));
        QCOMPARE(credentials->password, QStringLiteral("tajne"));
    }

    // The window uploads by itself and shows the delivery report of the upload.
    void communicationWindow()
    {
        PortalProcess portal;
        QString error;
        // Starts a local portal that accepts user jan with password tajne. If it fails, its error
        // text becomes the failure message.
        QVERIFY2(portal.start({QStringLiteral("jan:tajne")}, &error), qPrintable(error));
        TestDataRoot root;
        unitSession(root);
        ScriptedPrompter prompter;
        WebPassStore passwords;
        Tsvc_request request;
        request.uName = QStringLiteral("jan");
        request.uPassword = QStringLiteral("tajne");
        request.description = QStringLiteral("20261213001.xml");
        request.genXML = QStringLiteral("<INSTAT>\r\n<Envelope><Declaration><PSIId>2020123456</PSIId><flowCode>D"
                                        "</flowCode></Declaration></Envelope>\r\n</INSTAT>\r\n");
        // Points the window at the local portal's host and its CA file.
        PortalConfig config;
        config.host = portal.host();
        config.caFile = portal.caFile();
        Todoslat_f window(root.dm(), prompter, passwords, config, request, false);
        window.show();
        // started by the window's timer; the delivery report follows the upload
        QTRY_VERIFY_WITH_TIMEOUT(window.sent() && !window.exchange().isRunning(), 20000);
        // The log must begin with the upload line followed by OK.
        QVERIFY(window.logText().startsWith(QStringLiteral("Odosielanie XML správy\nOK\n")));
        QTableWidget *grid = window.grid();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("20261213001.xml"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("Odoslané"));
        QVERIFY(button(&window, QStringLiteral("Výpis o doručení XML správy"))->isEnabled());

        // The second report: the portal refused the PSIId; the row is an error row with its note as hint.
        window.startWork(); // started already: does nothing
        // The name and password are set up as in rememberedCredentialsSkipTheDialog before the
        // report is requested.
        passwords.save(1, QStringLiteral("tajne"));
        QVERIFY(root.exec(QStringLiteral("UPDATE subjekt SET webmeno='jan'")));
        button(&window, QStringLiteral("Výpis o doručení XML správy"))->click();
        // After the second report, the row's status turns to the error value within 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(grid->item(0, 3)->text(), QStringLiteral("Chybné"), 20000);
        // Selecting a cell in row 0 puts that row's note into the grid tooltip, and the note
        // mentions the refused PSIId.
        grid->setCurrentCell(0, 1);
        QVERIFY(grid->toolTip().contains(QLatin1String("PSIId")));
        if (const QString shots = qEnvironmentVariable("KOLVEX_SHOT_DIR"); !shots.isEmpty())
            window.grab().save(shots + QStringLiteral("/portal_window.png"));
    }
};

QTEST_MAIN(TestPortalWindows)
#include "tst_portal_windows.moc"
