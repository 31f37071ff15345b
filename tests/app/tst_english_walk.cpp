// The windows in English (offscreen): login, main window, overview, declaration, item, generation, the
// code-list windows and the other windows of the program show no Slovak caption, have no clashing accelerator keys,
// show the code lists' English descriptions, and F1 leads to an English help page.
#include "../declarations/decl_fixture.h"
#include "../declarations/item_rows.h"

#include "app/help_key.h"
#include "app/main_window.h"
#include "codelists/local_tariff_window.h"
#include "codelists/tariff_window.h"
#include "codelists/template_window.h"
#include "declarations/declaration_window.h"
#include "declarations/invoice_window.h"
#include "declarations/item_window.h"
#include "declarations/overview_window.h"
#include "declarations/range_dialogs.h"
#include "declarations/turnover_window.h"
#include "import/import_window.h"
#include "maintenance/settings_window.h"
#include "maintenance/theme_window.h"
#include "messages/message_window.h"
#include "messages/weblogin_window.h"
#include "messages/xml_read_window.h"
#include "rates/conversion_window.h"
#include "rates/rate_windows.h"
#include "reports/reports_window.h"
#include "updates/about_window.h"
#include "updates/update_window.h"
#include "users/assignment_window.h"
#include "users/code_list_window.h"
#include "users/login_window.h"
#include "users/password_window.h"
#include "users/unit_window.h"
#include "users/user_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// A caption as the user sees it: without accelerator marks, spaces folded.
QString plain(QString text)
{
    // A doubled && is a literal ampersand. It is parked as \x01 so removing the single accelerator
    // marks does not eat it, then restored. For example, "&Save && close" gives "Save & close".
    // simplified folds runs of whitespace.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

// Returns the lower-cased character after the first single &, skipping && pairs, or a null QChar
// if there is none. For "A&&B &Cd", the pair at 1 is skipped, the & at 4 is followed by C, and the
// result is 'c'. A trailing & is ignored because the loop stops one before the end.
QChar mnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// The Slovak source texts whose English differs, as the user would see them.
struct SlovakTexts
{
    // Plain Slovak sources without arguments, matched against the whole caption.
    QSet<QString> whole;
    QStringList prefixes; // the fixed start (two words or more) of texts with arguments

    // Streams a Qt Linguist .ts file. Each source text is remembered until its translation element
    // is read. Sources shorter than two characters are skipped, and so are those whose plain form
    // equals the English, because they cannot tell the languages apart.
    void read(const QString &file)
    {
        QFile f(file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
        QXmlStreamReader xml(&f);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                const QString sk = plain(source);
                if (sk.size() < 2 || sk == plain(english))
                    continue;
                // For a text with a % argument, the part before the first % becomes a prefix only
                // if it is at least 8 characters and, trimmed, holds a space. "Používateľ %1
                // neexistuje" has a one-word start and adds no prefix.
                const qsizetype arg = sk.indexOf(QLatin1Char('%'));
                if (arg < 0)
                    whole << sk;
                else if (arg >= 8 && sk.left(arg).trimmed().contains(QLatin1Char(' ')))
                    prefixes << sk.left(arg); // one word ("Program %1 ...") may start an English text too
            }
        }
    }

    // A caption counts as Slovak if its plain form equals a whole source or starts with one of the
    // prefixes.
    bool isSlovak(const QString &text) const
    {
        const QString t = plain(text);
        if (whole.contains(t))
            return true;
        for (const QString &p : prefixes)
            if (t.startsWith(p))
                return true;
        return false;
    }
};

struct Caption
{
    QString text;
    QString where;
};

// Collects a menu's item captions recursively. The items of each menu (separators skipped) form
// one accelerator group, and each submenu adds its own group before its parent's.
void addMenu(QList<Caption> &out, QMenu *menu, QList<QStringList> &groups)
{
    QStringList group;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        out << Caption{a->text(), QStringLiteral("menu item")};
        group << a->text();
        if (a->menu())
            addMenu(out, a->menu(), groups);
    }
    groups << group;
}

// The captions of a window: title, labels, buttons, group boxes, tabs, column headers, menus, combo box
// entries; and the groups of captions whose accelerator keys must differ.
QList<Caption> captions(QWidget *window, QList<QStringList> &acceleratorGroups)
{
    // The title comes first. Only widgets visible to the window are read. A label joins the
    // window's accelerator group only when it has a buddy; buttons, tabs and menu-bar titles
    // always join. Group boxes, columns, list entries, placeholders and tool tips are checked only
    // for language. Empty placeholders never match, since texts under two characters are not
    // collected.
    QList<Caption> out{{window->windowTitle(), QStringLiteral("title")}};
    QStringList windowKeys;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            out << Caption{label->text(), QStringLiteral("label")};
            if (label->buddy())
                windowKeys << label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            out << Caption{button->text(), QStringLiteral("button")};
            windowKeys << button->text();
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            out << Caption{box->title(), QStringLiteral("group")};
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                out << Caption{tabs->tabText(i), QStringLiteral("tab")};
                windowKeys << tabs->tabText(i);
            }
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            if (auto *model = table->model())
                for (int c = 0; c < model->columnCount(); ++c)
                    out << Caption{model->headerData(c, Qt::Horizontal).toString(), QStringLiteral("column")};
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                out << Caption{combo->itemText(i), QStringLiteral("list entry")};
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            out << Caption{edit->placeholderText(), QStringLiteral("placeholder")};
        }
        if (!w->toolTip().isEmpty())
            out << Caption{w->toolTip(), QStringLiteral("tool tip")};
    }
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        for (QAction *a : bar->actions()) {
            out << Caption{a->text(), QStringLiteral("menu")};
            windowKeys << a->text();
            if (a->menu())
                addMenu(out, a->menu(), acceleratorGroups);
        }
    }
    acceleratorGroups << windowKeys;
    return out;
}

} // namespace

class TestEnglishWalk : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    // Filled once in initTestCase from the English translation files.
    SlovakTexts m_slovak;
    // A fresh data root per test function, made in init.
    std::unique_ptr<TestDataRoot> m_root;
    // Closes message boxes that come up while windows are shown.
    QTimer m_closer;
    QStringList m_messages; // texts of message boxes that came up

    // Shows the window and reports every Slovak caption, every clash of accelerator keys, and a missing
    // English help page.
    QStringList problems(QWidget *window)
    {
        // Showing the window and processing events lets its show handling run before its captions
        // are read.
        window->show();
        QCoreApplication::processEvents();
        const QString name = QString::fromLatin1(window->metaObject()->className());
        QStringList found;
        QList<QStringList> groups;
        for (const Caption &c : captions(window, groups))
            if (m_slovak.isSlovak(c.text))
                found << QStringLiteral("%1: Slovak %2 \"%3\"").arg(name, c.where, plain(c.text));
        // Within each group a key seen twice is reported with both texts. seen keeps the latest
        // text, so three captions on one key give two reports.
        for (const QStringList &group : groups) {
            QHash<QChar, QString> seen;
            for (const QString &text : group) {
                const QChar key = mnemonic(text);
                if (key.isNull())
                    continue;
                if (seen.contains(key))
                    found << QStringLiteral("%1: \"%2\" and \"%3\" share the key %4")
                                 .arg(name, plain(seen[key]), plain(text), QString(key));
                seen.insert(key, text);
            }
        }
        // The page path joins the build folder, the translated name of the help folder and the
        // window's helpTopic number. A missing property or a missing file is reported.
        const QVariant topic = window->property("helpTopic");
        const QString page = QStringLiteral(KOLVEX_BIN_DIR "/%1/%2.html")
                                 .arg(QCoreApplication::translate("Help", "help"))
                                 .arg(topic.toInt());
        if (!topic.isValid() || !QFile::exists(page))
            found << QStringLiteral("%1: F1 has no English page (%2)").arg(name, page);
        window->close();
        return found;
    }

private slots:
    void initTestCase()
    {
        // Nothing below means anything without the English translation, so a failed load stops the
        // whole test case.
        QVERIFY(m_english.load(QStringLiteral(KOLVEX_BIN_DIR "/kolvexana_en.qm")));
        QCoreApplication::installTranslator(&m_english);
        // Every English .ts file in the translations folder adds its Slovak sources.
        const QDir translations(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/../resources/translations"));
        for (const QString &file : translations.entryList({QStringLiteral("kolvexana_en*.ts")}, QDir::Files))
            m_slovak.read(translations.filePath(file));
        // Checks that the reading found at least one known source text; an empty set would let
        // every caption pass.
        QVERIFY(m_slovak.whole.contains(QStringLiteral("Prehľad hlásení")));
        InstallHelpKeysEverywhere(*qApp);
    }

    void init()
    {
        m_root = std::make_unique<TestDataRoot>();
        // The data module's language is set to English, which the code-list description checks
        // below rely on.
        m_root->dm().languageCode = QStringLiteral("ENU");
        QVERIFY(declfixture::installUnit(m_root->dm(), 0, 2)); // dispatches: the flow is preset
        // A message box would wait for an answer: it is noted as a problem and closed.
        m_messages.clear();
        // Every 50 ms the active modal widget is checked. A message box has its text recorded and
        // is closed, so the test does not hang waiting for an answer.
        m_closer.setInterval(50);
        connect(&m_closer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_messages << box->text();
                box->close();
            }
        });
        m_closer.start();
    }

    void cleanup()
    {
        // The disconnect matters because init connects the timer again for each test function;
        // without it, handlers would pile up.
        m_closer.stop();
        m_closer.disconnect();
        // Any message box that appeared fails the test function, listing their texts.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    }

    void loginAndMainWindow()
    {
        ScriptedPrompter prompter;
        Tlogin_f login(m_root->dm(), prompter);
        Tmain_f main(m_root->dm());
        const QStringList found = problems(&login) + problems(&main);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void declarationRoad()
    {
        Tdm &dm = m_root->dm();
        Tprehlad_f overview(dm);
        Tzapis_f declaration(dm, DeclarationEditor::ModeNew);
        // The item window below is built on this new declaration, so it must be numbered and
        // loaded first.
        declaration.assignNumber();
        QVERIFY(declaration.editor().loaded);
        Tpolozka_f item(dm, declaration.editor().FHl, declaration.editor().lists, Tpolozka_f::ModeNew, 0, &declaration);
        // The code lists show their English descriptions.
        const int germany = item.statCombo()->findData(QStringLiteral("DE"));
        // The index must be above 0, not merely found.
        QVERIFY(germany > 0);
        QVERIFY2(item.statCombo()->itemText(germany).contains(QLatin1String("Germany")),
                 qPrintable(item.statCombo()->itemText(germany)));
        QVERIFY(item.dopravaCombo()->findText(QStringLiteral("Rail transport"), Qt::MatchContains) > 0);
        Txml_f generation(dm);
        const QStringList found =
            problems(&overview) + problems(&item) + problems(&declaration) + problems(&generation);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void codeListWindows()
    {
        Tdm &dm = m_root->dm();
        TSort sort;
        // The host accepts every selection and ignores the other callback; the sort memory is
        // local to this test.
        const ListHost host{[](const QList<int> &) { return true; }, [](int) {}, &sort};
        QStringList found;
        // Walks every list tag from ListUsers to ListMonthlyRatesEur, which relies on those values
        // being consecutive.
        for (int tag = ListUsers; tag <= ListMonthlyRatesEur; ++tag) {
            Tciselnik_f list(dm, host, tag);
            found += problems(&list);
        }
        Tcs_f tariff(dm, Tcs_f::ModeFree, 2026);
        Tsubjekt_f unit(dm, UnitRecord{}, false);
        Tuzivatel_f user(dm, UserRecord{}, false);
        ScriptedPrompter prompter;
        Tnastavenia_f settings(dm, prompter);
        Tzostavy_f reports(dm);
        found += problems(&tariff) + problems(&unit) + problems(&user) + problems(&settings) + problems(&reports);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void otherWindows()
    {
        Tdm &dm = m_root->dm();
        TSort sort;
        const ListHost host{[](const QList<int> &) { return true; }, [](int) {}, &sort};
        ScriptedPrompter prompter;
        Tzmenahesla_f password(dm, prompter);
        Tpriradenie_f assignment(dm, host, 0, 1, QStringLiteral("kolvexana"));
        Tlcs_f localTariff(dm, LocalTariffRecord{}, false);
        Tlpolozka_f itemTemplate(dm, ItemTemplate{}, false, 2026);
        Tobrat_f turnover(dm);
        Tprah9950_f threshold(dm);
        Tfaktura_f invoices(dm);
        RateDownloadWindow rates(dm, RateTable::Current);
        Tmena_f conversion(dm, true, 0);
        Ttemy_f themes(prompter);
        const QStringList found = problems(&password) + problems(&assignment) + problems(&localTariff) +
                                  problems(&itemTemplate) + problems(&turnover) + problems(&threshold) +
                                  problems(&invoices) + problems(&rates) + problems(&conversion) + problems(&themes);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The import, the reading of an XML file, and the windows of the Help menu.
    void importAndHelpMenuWindows()
    {
        Tdm &dm = m_root->dm();
        ScriptedPrompter prompter;
        Txlsimport_f import(dm);
        Txmlread_f xmlFile(dm, QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/messages/data/unsent_2024.xml"));
        Taktual2_f updates(dm, prompter);
        Tabout_f about(dm);
        Thistoria_f history(dm.languageCode);
        const QStringList found =
            problems(&import) + problems(&xmlFile) + problems(&updates) + problems(&about) + problems(&history);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The windows on a stored declaration of two items.
    void storedDeclarationWindows()
    {
        Tdm &dm = m_root->dm();
        // Stores two items of one declaration. The second differs only in its item number;
        // key(2024, 3, 1) then names the declaration that the windows open.
        itemrows::add(dm, itemrows::Row{});
        itemrows::Row second;
        second.item = 2;
        itemrows::add(dm, second);
        const DeclarationKey key = itemrows::key(2024, 3, 1);
        Tzapis_f declaration(dm, DeclarationEditor::ModeView, key);
        QVERIFY(declaration.editor().loaded);
        Tcopyform_f copy(dm, key);
        Tsetfaktura_f invoice(dm, key);
        Toprava_f correction;
        ScriptedPrompter prompter;
        Tweblogin_f portalLogin(dm, prompter);
        const QStringList found = problems(&declaration) + problems(&copy) + problems(&invoice) +
                                  problems(&correction) + problems(&portalLogin);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

// QTEST_MAIN creates the full application object that the widgets need.
QTEST_MAIN(TestEnglishWalk)
#include "tst_english_walk.moc"
