// The rate windows as a user drives them: the conversion window, a rate edit window's checks and the daily
// download through a local HTTPS server.
#include "testsupport.h"

#include "../messages/portal_fixture.h"
#include "rates/conversion_window.h"
#include "rates/rate_windows.h"
#include "users/date_field.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

// Returns the first push button whose text matches exactly, including any ampersand mnemonic, or
// nullptr when none matches; the callers click the result without checking, so the text must match
// exactly.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Returns the number of rows in a table, or -1 when the query yields no row, as it does when the
// exec fails.
int count(TestDataRoot &root, const QString &table)
{
    QSqlQuery q(root.dm().db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestRateWindows : public QObject
{
    Q_OBJECT
private slots:
    void conversionWindow()
    {
        TestDataRoot root;
        QVERIFY(root.exec(
            QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod) VALUES('USD',1,1.25,'2026-12-01')")));
        QVERIFY(root.exec(
            QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod) VALUES('CZK',1,25,'2026-12-01')")));
        // The last argument is the starting result in EUR. The window shows it in the selected
        // currency, here USD, whose list item text ends in a space.
        Tmena_f window(root.dm(), true, 80);
        auto *value = window.findChild<QLineEdit *>(QStringLiteral("value"));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("currentList"));
        QCOMPARE(value->text(), QStringLiteral("100")); // the caller's 80 EUR at 1.25 USD per EUR
        QCOMPARE(window.result(), 80.0);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("USD "));
        value->setText(QStringLiteral("101"));
        // setText does not emit textEdited, so the signal is emitted by hand to make the window
        // recompute as if typed: 101 / 1.25 = 80.8, rounded up to 81.
        emit value->textEdited(value->text());
        QCOMPARE(window.result(), 81.0);
        list->setCurrentRow(0);         // CZK
        QCOMPARE(window.result(), 5.0); // 101 / 25 = 4.04, rounded up
        // Accepting saves the choice. A fresh ConversionChoices for today then reads back CZK on
        // page 0, which shows the choice was persisted.
        window.accept();
        QCOMPARE(ConversionChoices(root.dm().today()).kod1EUR, QStringLiteral("CZK"));
        QCOMPARE(ConversionChoices(root.dm().today()).pageIndexEUR, 0);
    }

    void editWindowChecksInOrder()
    {
        TestDataRoot root;
        RateEditWindow window(root.dm(), RateTable::MonthlySkk, QSqlRecord(), false);
        window.show();
        const auto field = [&window](const char *name) { return window.findChild<QLineEdit *>(QLatin1String(name)); };
        field("code")->setText(QStringLiteral("USD"));
        QString said;
        // The handler catches the next message box, keeps its text and accepts it, so the modal
        // box does not block the click below.
        whenShown<QMessageBox>([&said](QMessageBox *box) {
            said = box->text();
            box->accept();
        });
        button(&window, QStringLiteral("OK"))->click();
        QCOMPARE(said, QStringLiteral("Prepočítací kurz musí byť vyplnený"));
        // After a failed check the window stays open, focus moves to the field at fault, and
        // nothing is written.
        QVERIFY(window.isVisible());
        QCOMPARE(window.focusWidget(), field("rate"));
        QCOMPARE(count(root, QStringLiteral("kurzm")), 0);

        // The fields take decimal commas. The checks below show that the quantity 2,6 is stored as
        // 3 and the rate 25,12345 as 25.123.
        field("quantity")->setText(QStringLiteral("2,6"));
        field("rate")->setText(QStringLiteral("25,12345"));
        qobject_cast<DateField *>(field("date"))->setDate(QDate(2005, 3, 15));
        // Cleared so that any box in the second round would show as a non-empty text.
        said.clear();
        whenShown<QMessageBox>([&said](QMessageBox *box) {
            said = box->text();
            box->accept();
        });
        button(&window, QStringLiteral("OK"))->click();
        QCOMPARE(said, QString());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QSqlQuery q(root.dm().db());
        QVERIFY(q.exec(QStringLiteral("SELECT mnozstvo,kurz,datum FROM kurzm")) && q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(q.value(1).toDouble(), 25.123);
        QCOMPARE(q.value(2).toString(), QStringLiteral("2005-03-15"));
    }

    void dailyDownloadWindow()
    {
        // A local HTTPS portal serves the files under rates/data. This lets the download run
        // without a network.
        PortalProcess portal;
        QString error;
        QVERIFY2(
            portal.start({}, &error, {QStringLiteral("--rates"), QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/rates/data")}),
            qPrintable(error));
        // A temporary ini points the ECB host at the portal and names its CA file, so the HTTPS
        // download reaches the local server and verifies it against that CA.
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("kolvexana.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[RATES]\nECB_HOST=%1\n[PORTAL]\nCAFILE=%2\n").arg(portal.host(), portal.caFile()).toUtf8());
        ini.close();
        // The variable is set only around construction and is unset before the download. The
        // window must therefore read its settings when it is built.
        qputenv("KOLVEX_INI", ini.fileName().toUtf8());
        TestDataRoot root;
        QVERIFY(root.exec(
            QStringLiteral("INSERT INTO kurz(znacka,mnozstvo,kurz,platnostod) VALUES('USD',1,1.2,'2026-12-01')")));
        RateDownloadWindow window(root.dm(), RateTable::Current);
        qunsetenv("KOLVEX_INI");
        window.show();
        QPushButton *store = button(&window, QStringLiteral("&Aktualizovať"));
        // Update stays disabled until a download has filled the grid.
        QVERIFY(!store->isEnabled());
        button(&window, QStringLiteral("&Stiahnuť"))->click();
        auto *grid = window.findChild<QTableWidget *>();
        // The daily file holds 30 currencies. The wait allows up to 30 s for the download and
        // parse.
        QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 30, 30000);
        QVERIFY(store->isEnabled());
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("USD"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("-0.075")); // 1.125 against the stored 1.2
        // Column 4 holds the change against the stored rate and carries an icon. The second row
        // has no stored rate to compare with, so it has no item there.
        QVERIFY(!grid->item(0, 4)->icon().isNull());
        QVERIFY(!grid->item(1, 4));
        store->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // Storing accepts the dialog and leaves one kurz row per downloaded currency, so the old
        // USD row is replaced rather than kept alongside.
        QCOMPARE(count(root, QStringLiteral("kurz")), 30);
    }
};

QTEST_MAIN(TestRateWindows)
#include "tst_rate_windows.moc"
