// The overview's printing commands and the window "Tlačové zostavy" hand the right printouts to the preview and
// the PDF file.
#include "report_fixture.h"

#include "../declarations/decl_fixture.h"
#include "declarations/overview_window.h"
#include "reports/listings.h"
#include "reports/page_output.h"
#include "reports/print_preview.h"
#include "reports/reports_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace reportfixture;

// The preview hook from printHooks is replaced, so no preview window opens. Each preview is
// rendered to images, and its title and page count are recorded for the checks.
class TestPrintWindows : public QObject
{
    Q_OBJECT

    // Every preview the windows open: its title and its pages drawn as images.
    struct Previews
    {
        // Preview titles, in the order the previews were requested.
        QStringList titles;
        // Page count returned by each render, at the same index as its title.
        QList<int> pages;
    };

private slots:
    void init()
    {
        m_root = std::make_unique<TestDataRoot>();
        QVERIFY(declfixture::installUnit(m_root->dm()));
        // Seven items of the default Row declaration, number 1 of March 2025.
        addRows(m_root->dm(), 7);
        // A new record per test. The hook captures the shared pointer by value, so it keeps its
        // own record alive even after a later init replaces m_previews.
        m_previews = std::make_shared<Previews>();
        // The renderer draws into ImagePages and returns the page count, which is stored next to
        // the title.
        printHooks().preview = [p = m_previews](QWidget *, const QString &title, const PageRenderer &render) {
            ImagePages pages(30);
            p->titles << title;
            p->pages << render(pages);
        };
    }

    void overviewCommands()
    {
        Tprehlad_f overview(m_root->dm());
        // The seven rows form a single declaration. Selecting it must enable all three printing
        // buttons.
        QCOMPARE(overview.overview().rowCount(), 1);
        overview.grid()->selectRow(0);
        for (const char *name : {"print", "pdf", "items"})
            QVERIFY2(overview.button(QLatin1String(name))->isEnabled(), name);

        QTest::mouseClick(overview.button(QStringLiteral("print")), Qt::LeftButton);
        QTest::mouseClick(overview.button(QStringLiteral("items")), Qt::LeftButton);
        // "print" opens the form and "items" opens the item list. Seven blocks padded to ten give
        // 2 form pages, and the list fits on 1.
        QCOMPARE(m_previews->titles, (QStringList{QStringLiteral("Hlásenie"), QStringLiteral("Tlač hlásenia")}));
        QCOMPARE(m_previews->pages, (QList<int>{2, 1}));

        // The PDF gets the extension "pdf" whatever the chosen name ends with, and is opened afterwards.
        QTemporaryDir dir;
        QString opened;
        // The chosen name ends in ".txt". The checks below expect the extension replaced by "pdf",
        // and the "open" hook receives that final path.
        printHooks().askPdfFile = [&](QWidget *) { return dir.path() + QStringLiteral("/hlasenie.txt"); };
        printHooks().open = [&](const QString &file) { opened = file; };
        QTest::mouseClick(overview.button(QStringLiteral("pdf")), Qt::LeftButton);
        QCOMPARE(opened, dir.path() + QStringLiteral("/hlasenie.pdf"));
        // The file must really be a PDF of the declaration form, readable by pdftotext.
        QVERIFY(pdfText(opened).contains(QStringLiteral("ZO 2-12")));
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/hlasenie.txt")));
    }

    void reportsWindow()
    {
        Tzostavy_f window(m_root->dm());
        window.show();
        // Finds a radio button by its visible text, or returns null when none matches.
        const auto radio = [&](const QString &text) {
            for (auto *b : window.findChildren<QRadioButton *>())
                if (b->text() == text)
                    return b;
            return static_cast<QRadioButton *>(nullptr);
        };
        radio(QStringLiteral("sumárne"))->click();
        // Choosing "sumárne" disables the option that merges equal goods.
        QVERIFY(!radio(QStringLiteral("Sčítať rovnaké tovary"))->isEnabled());
        radio(QStringLiteral("Sčítať rovnaké tovary"))->setChecked(true); // ignored while "sumárne" is chosen
        // Even when the disabled option is checked, the request stays in Totals mode.
        QVERIFY(window.request().mode == SummaryMode::Totals);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("print")), Qt::LeftButton);
        QCOMPARE(m_previews->titles, QStringList{QStringLiteral("Tlačová zostava")});
        // The totals report of the seven rows fits one page.
        QCOMPARE(m_previews->pages, QList<int>{1});
        // The options group is still enabled after printing.
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("options"))->isEnabled());
    }

private:
    // Recreated by init for each test.
    std::unique_ptr<TestDataRoot> m_root;
    // Shared with the preview hook so the hook can append to it.
    std::shared_ptr<Previews> m_previews;
};

QTEST_MAIN(TestPrintWindows)
#include "tst_print_windows.moc"
