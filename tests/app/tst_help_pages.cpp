// Every help topic that a window carries has its page in Slovak and in English beside the program, and
// the links of every page lead to pages (and anchors) that exist.
#include "app/help.h"
#include "users/code_lists.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The help pages lie in these two folders under the build's binary directory, and each check runs
// once per folder, so every topic needs a Slovak and an English page.
const QStringList kLanguageFolders = {QStringLiteral("help"), QStringLiteral("help/en")};

// Returns the file's text decoded as UTF-8, or an empty string when the file cannot be opened, so
// an unreadable page fails the later content checks instead of stopping the test.
QString read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The topic numbers the windows carry: those of the code-list and selection windows, the main window's
// table, and the numbers written into calls of InstallHelpKey in the sources.
QSet<int> topicsUsed()
{
    QSet<int> used;
    // Covers every integer tag from ListUsers to ListMonthlyRatesEur inclusive; the set keeps a
    // topic shared by several windows only once.
    for (int tag = ListUsers; tag <= ListMonthlyRatesEur; ++tag)
        used << CodeListDefinition(tag).helpTopic;
    for (int tag = SelectUnit; tag <= SelectTemplateArrival; ++tag)
        used << SelectionDefinition(tag).helpTopic;
    for (int topic : help::topics())
        used << topic;
    // Matches only a decimal literal as the second argument: "InstallHelpKey(this, 420)" yields
    // 420, while a call that passes a named constant does not match at all.
    const QRegularExpression literal(QStringLiteral("InstallHelpKey\\([^,;]+,\\s*(\\d+)"));
    // KOLVEX_TEST_SOURCE_DIR is a string literal joined at compile time with "/../src"; every .cpp
    // file in all subdirectories is scanned.
    QDirIterator it(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/../src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = read(it.next());
        for (const auto &m : literal.globalMatch(text))
            used << m.captured(1).toInt();
    }
    return used;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT
private slots:
    void topicHasBothPages_data()
    {
        QTest::addColumn<int>("topic");
        // A QSet has no order, so the topics are sorted to give rows in ascending number, each row
        // named by its number.
        QList<int> topics = topicsUsed().values();
        std::sort(topics.begin(), topics.end());
        for (int topic : topics)
            QTest::newRow(qPrintable(QString::number(topic))) << topic;
    }
    void topicHasBothPages()
    {
        QFETCH(int, topic);
        // A definition whose helpTopic was left at 0 shows up here as a failing row.
        QVERIFY2(topic > 0, "a window carries no help topic");
        QVERIFY2(help::topics().contains(topic), "the topic is missing from the table of contents");
        for (const QString &folder : kLanguageFolders) {
            // For example, topic 420 in the English folder becomes
            // KOLVEX_BIN_DIR/help/en/420.html.
            const QString page = QStringLiteral(KOLVEX_BIN_DIR "/%1/%2.html").arg(folder).arg(topic);
            QVERIFY2(QFile::exists(page), qPrintable(page));
            const QString text = read(page);
            QVERIFY2(text.contains(QLatin1String("<h1>")) && text.contains(QLatin1String("<dl>")),
                     qPrintable(page + QStringLiteral(" has no title or no field descriptions")));
        }
    }

    // Each window class the help names opens its own topic; an unknown window opens the table of contents.
    void windowTopics_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("topic");
        QTest::newRow("main window") << "Tmain_f" << help::kMainWindow;
        QTest::newRow("login") << "Tlogin_f" << help::kLogin;
        QTest::newRow("item") << "Tpolozka_f" << 420;
        QTest::newRow("assignment validity") << "Tobdobie_f" << help::kAssignments;
        // A window class the help does not know falls back to help::kMainWindow.
        QTest::newRow("unknown window") << "Tnew_f" << help::kMainWindow;
    }
    void windowTopics()
    {
        QFETCH(QString, window);
        QFETCH(int, topic);
        QCOMPARE(help::topicOfWindow(window), topic);
    }

    void linksResolve_data()
    {
        QTest::addColumn<QString>("page");
        // One row per .html file in each folder, in name order, named like "help/en/420.html".
        for (const QString &folder : kLanguageFolders)
            for (const QString &file : QDir(QStringLiteral(KOLVEX_BIN_DIR "/") + folder)
                                           .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(folder + QLatin1Char('/') + file))
                    << QStringLiteral(KOLVEX_BIN_DIR "/%1/%2").arg(folder, file);
    }
    void linksResolve()
    {
        QFETCH(QString, page);
        const QString text = read(page);
        const QDir here = QFileInfo(page).dir();
        // Captures the value of each double-quoted href or src attribute; single-quoted or
        // unquoted attributes are not checked.
        const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        for (const auto &m : link.globalMatch(text)) {
            const QString target = m.captured(1);
            // Only relative targets are checked; anything with a scheme, and mailto links, is
            // skipped.
            if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")))
                continue;
            // "200.html#fields" splits into file "200.html" and anchor "fields"; for "#fields" the
            // file part is empty and the page itself is searched.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            // Relative targets resolve against the page's own folder, so links in help/en lead to
            // pages in help/en.
            const QString path = file.isEmpty() ? page : here.filePath(file);
            QVERIFY2(QFile::exists(path), qPrintable(target + QStringLiteral(" does not exist")));
            // The anchor counts as present when the target's text contains id="anchor" with
            // exactly that spelling and quoting.
            if (!anchor.isEmpty())
                QVERIFY2(read(path).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                         qPrintable(target + QStringLiteral(": no such anchor")));
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_help_pages.moc"
