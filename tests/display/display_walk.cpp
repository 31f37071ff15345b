// The main road through the windows on a real X server with a window manager (run by run-on-display.sh):
// log in, create a unit and assign it, a new declaration with one item, back to the overview. Mouse and
// keys go through the window system as a user's would, so a window that hides itself, a modal state that
// outlives its window or a field that traps Tab stops the walk. Every window must fit the screen.
#define QTEST_QPA_MOUSE_HANDLING
#include "app/application.h"
#include "app/main_window.h"
#include "declarations/cumulation_dialogs.h"
#include "declarations/declaration_window.h"
#include "declarations/item_window.h"
#include "declarations/overview_window.h"
#include "import/import_window.h"
#include "messages/message_window.h"
#include "messages/xml_read_window.h"
#include "testsupport.h"
#include "updates/about_window.h"
#include "updates/update_window.h"
#include "users/assignment_window.h"
#include "users/code_list_window.h"
#include "users/list_widgets.h"
#include "users/login_window.h"
#include "users/password_window.h"
#include "users/selection_window.h"
#include "users/unit_window.h"
#include "users/user_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// The frame of a top-level window as the X server holds it once the window manager has dealt with every
// move and resize the program asked for until then. A frame read from Qt is what the program requested or
// last heard of, with frame margins that may not be known yet; a fixed wait for the window manager is too
// short under load. Instead the program's requests are flushed with a round trip, and the window manager is
// asked for the frame extents of a window of our own (_NET_REQUEST_FRAME_EXTENTS): it answers by setting
// them, and it handles its requests in order, so when the answer comes every earlier placement is done.
class PlacedFrames
{
public:
    PlacedFrames() : m_x(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        m_probe = xcb_generate_id(m_x);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_x, 0, m_probe, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &events);
        m_request = atom("_NET_REQUEST_FRAME_EXTENTS");
        m_extents = atom("_NET_FRAME_EXTENTS");
    }
    ~PlacedFrames() { xcb_disconnect(m_x); }
    PlacedFrames(const PlacedFrames &) = delete;
    PlacedFrames &operator=(const PlacedFrames &) = delete;

    // Null when the window manager did not answer within ten seconds.
    std::optional<QRect> frameOf(const QWidget *window)
    {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *program = x11->connection();
            std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
        }
        if (!windowManagerAnswered())
            return std::nullopt;
        // The window manager's frame is the ancestor that is a child of the root window.
        xcb_window_t frame = xcb_window_t(window->winId());
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_x, xcb_query_tree(m_x, frame), nullptr));
            if (!tree)
                return std::nullopt;
            if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                break;
            frame = tree->parent;
        }
        const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, frame), nullptr));
        if (!g)
            return std::nullopt;
        return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    }

private:
    struct Free
    {
        void operator()(void *p) const { std::free(p); }
    };
    template <class T> using Reply = std::unique_ptr<T, Free>;

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(qstrlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool windowManagerAnswered()
    {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = m_probe;
        request.type = m_request;
        xcb_send_event(m_x, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(m_x);
        QElapsedTimer waiting;
        waiting.start();
        while (waiting.elapsed() < 10000) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_x)) {
                const Reply<xcb_generic_event_t> event(e);
                const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(e);
                if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == m_probe &&
                    change->atom == m_extents)
                    return true;
            }
            QThread::msleep(2);
        }
        return false;
    }

    xcb_connection_t *m_x;
    xcb_window_t m_root = 0;
    xcb_window_t m_probe = 0;
    xcb_atom_t m_request = 0;
    xcb_atom_t m_extents = 0;
};

// The problem with the window's frame on its screen, or an empty text when it lies on the available area.
QString fitProblem(PlacedFrames &frames, const QWidget *w)
{
    const std::optional<QRect> frame = frames.frameOf(w);
    const QString name = QLatin1String(w->metaObject()->className());
    if (!frame)
        return name + u": the window manager did not answer"_s;
    if (w->screen()->availableGeometry().contains(*frame))
        return {};
    return u"%1 does not fit the screen: frame %2,%3 %4x%5"_s.arg(name)
        .arg(frame->x())
        .arg(frame->y())
        .arg(frame->width())
        .arg(frame->height());
}

// One step of the walk: it waits until `ready` returns its window, then acts on it.
struct Step
{
    QString name;
    std::function<QWidget *()> ready;
    std::function<void(QWidget *)> act;
    bool expectsMessage = false;
};

// Runs the steps from a timer, so that they go on inside the event loops of the modal windows they open.
class Walk : public QObject
{
public:
    QList<Step> steps;
    QStringList problems;
    bool finished = false;

    void start()
    {
        connect(&m_timer, &QTimer::timeout, this, &Walk::tick);
        m_timer.start(20);
        m_waiting.start();
    }

private:
    void tick()
    {
        if (m_next >= steps.size()) {
            finish();
            return;
        }
        const Step &step = steps[m_next];
        if (!step.expectsMessage)
            closeUnexpectedMessages();
        if (QWidget *w = step.ready()) {
            // The window manager places a window that grew in more than one step: a frame off the screen
            // counts once it has stayed so for three seconds.
            if (const QString problem = fitProblem(m_frames, w); !problem.isEmpty()) {
                if (!m_placing.isValid())
                    m_placing.start();
                if (m_placing.elapsed() < 3000)
                    return;
                problems << problem;
            }
            m_placing.invalidate();
            shootScreen(step.name);
            ++m_next;
            m_waiting.restart();
            // The act may open a modal window: it runs after this tick has returned.
            QTimer::singleShot(0, w, [act = step.act, w] { act(w); });
            return;
        }
        if (m_waiting.elapsed() > 30000) {
            QStringList open;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    open << QLatin1String(w->metaObject()->className()) + u' ' + w->windowTitle() +
                                u" exposed=%1 frame=%2,%3 geometry=%4,%5"_s
                                    .arg(w->windowHandle() && w->windowHandle()->isExposed())
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->geometry().x())
                                    .arg(w->geometry().y()) +
                                (w == QApplication::activeWindow() ? u" (active)"_s : QString());
            problems << u"\"%1\" did not come; open: %2"_s.arg(step.name, open.join(u", "_s));
            abandon();
        }
    }

    void closeUnexpectedMessages()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                problems << u"unexpected message: "_s + box->text();
                box->hide();
            }
    }

    // The whole screen, when KOLVEX_SCREENSHOTS names a folder.
    void shootScreen(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KOLVEX_SCREENSHOTS");
        if (!dir.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                u"%1/%2 %3.png"_s.arg(dir, QString::number(m_next).rightJustified(2, u'0'), name));
    }

    // Hides the windows left open, so that their exec() returns and the test can report.
    void abandon()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                w->hide();
        finish();
    }

    void finish()
    {
        m_timer.stop();
        finished = true;
    }

    QTimer m_timer;
    QElapsedTimer m_waiting;
    QElapsedTimer m_placing;
    PlacedFrames m_frames;
    int m_next = 0;
};

// The shown, exposed window of type T that the user works in; null until then.
template <class T> T *shown(const std::function<bool(T *)> &also = {})
{
    // The active window; when the window manager has not yet given the focus back after a window closed,
    // the top modal window, or with none, the window of that type.
    QWidget *candidate = QApplication::activeWindow();
    if (!candidate)
        candidate = QApplication::activeModalWidget();
    if (!candidate)
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<T *>(top) && top->isVisible())
                candidate = top;
    auto *w = qobject_cast<T *>(candidate);
    if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return nullptr;
    return also && !also(w) ? nullptr : w;
}

QAbstractButton *buttonIn(QWidget *window, const QString &text)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void clickButton(QWidget *window, const QString &text)
{
    QAbstractButton *b = buttonIn(window, text);
    QVERIFY2(b, qPrintable(text));
    click(b);
}

void type(QWidget *field, const QString &text)
{
    QVERIFY(field);
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void choose(QComboBox *combo, const QString &code)
{
    const int i = combo->findData(code);
    QVERIFY2(i > 0, qPrintable(code));
    combo->setCurrentIndex(i);
}

QToolButton *toolButton(Tmain_f &main, const QString &text)
{
    for (QToolButton *b : main.findChildren<QToolBar *>().value(0)->findChildren<QToolButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestDisplayWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb"_s, "run under X: tests/display/run-on-display.sh");
        m_qtTexts = LoadQtTexts(QString(), QStringLiteral(KOLVEX_BIN_DIR)); // the Slovak interface
        QVERIFY2(m_qtTexts.size() == 2, "Qt's Slovak texts (qt6-translations-l10n) are missing");
        for (const auto &translator : m_qtTexts)
            QCoreApplication::installTranslator(translator.get());
    }

    void mainRoad()
    {
        TestDataRoot root;
        Tdm &dm = root.dm();
        Tmain_f main(dm);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        Walk walk;
        QPointer<Tzapis_f> declaration;
        QStringList tabRoad;
        const auto step = [&walk](const QString &name, std::function<QWidget *()> ready,
                                  std::function<void(QWidget *)> act) {
            walk.steps << Step{name, std::move(ready), std::move(act)};
        };
        const auto command = [&main](MainCommand c) {
            return [&main, c](QWidget *) { main.commandAction(c)->trigger(); };
        };

        // Logging in from the tool bar.
        step(
            u"main window"_s, [&] { return shown<Tmain_f>(); },
            [&](QWidget *) { click(toolButton(main, u"Prihlásenie"_s)); });
        step(
            u"login window"_s, [] { return shown<Tlogin_f>(); },
            [](QWidget *w) {
                auto *login = static_cast<Tlogin_f *>(w);
                type(login->nameEdit(), u"kolvexana"_s);
                QTest::keyClick(login->nameEdit(), Qt::Key_Return);
                QTest::keyClicks(login->passwordEdit(), u"kolvexana"_s);
                QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
            });

        // A new unit.
        step(
            u"logged in"_s, [&]() -> QWidget * { return dm.ident.iduzivatel > 0 ? shown<Tmain_f>() : nullptr; },
            command(MainCommand::Units));
        step(
            u"unit list"_s, [] { return shown<Tciselnik_f>(); }, [](QWidget *w) { clickButton(w, u"P&ridať"_s); });
        step(
            u"unit window"_s, [] { return shown<Tsubjekt_f>(); },
            [](QWidget *w) {
                auto *unit = static_cast<Tsubjekt_f *>(w);
                type(unit->field(u"dic"_s), u"SK2020123457"_s);
                type(unit->field(u"nazov"_s), u"Firma & syn, s.r.o."_s);
                type(unit->field(u"ulica"_s), u"Hlavná 1"_s);
                type(unit->field(u"psc"_s), u"81101"_s);
                type(unit->field(u"obec"_s), u"Bratislava"_s);
                qobject_cast<QComboBox *>(unit->field(u"zjedno"_s))->setCurrentIndex(0);
                qobject_cast<QComboBox *>(unit->field(u"zjednp"_s))->setCurrentIndex(2);
                clickButton(unit, u"&OK"_s);
            });
        step(
            u"unit listed"_s,
            [] { return shown<Tciselnik_f>([](Tciselnik_f *l) { return l->model()->rowCount() == 1; }); },
            [](QWidget *w) { // a double-click on the row opens it for editing
                QTableView *grid = static_cast<Tciselnik_f *>(w)->grid();
                const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            });
        step(
            u"unit opened by a double-click"_s, [] { return shown<Tsubjekt_f>(); },
            [](QWidget *w) { clickButton(w, u"&Storno"_s); });
        step(
            u"unit list again"_s, [] { return shown<Tciselnik_f>(); },
            [](QWidget *w) { clickButton(w, u"&Zatvoriť"_s); });

        // The unit assigned to the user, through the selection window (its F1 tells the page is missing).
        step(
            u"unit list closed"_s, [] { return shown<Tmain_f>(); }, command(MainCommand::Users));
        step(
            u"user list"_s, [] { return shown<Tciselnik_f>(); },
            [](QWidget *w) {
                auto *list = static_cast<Tciselnik_f *>(w);
                const int row = list->model()->findRow(u"meno"_s, u"kolvexana"_s);
                QVERIFY(row >= 0);
                const QAbstractItemModel *m = list->grid()->model();
                QStringList shownValues;
                for (int c = 0; c < m->columnCount(); ++c)
                    shownValues << m->index(row, c).data().toString();
                QVERIFY2(shownValues.contains(u"1 - Superpoužívateľ"_s), qPrintable(shownValues.join(u'|')));
                SelectListRow(list->grid(), row);
                clickButton(list, u"Priradenie spravodajských jednotiek používateľom"_s);
            });
        step(
            u"assignment window"_s, [] { return shown<Tpriradenie_f>(); },
            [](QWidget *w) { clickButton(w, u"P&ridať"_s); });
        step(
            u"unit selection"_s, [] { return shown<Tvyber_f>(); },
            [](QWidget *w) {
                SelectListRow(static_cast<Tvyber_f *>(w)->grid(), 0);
                clickButton(w, u"&OK"_s);
            });
        step(
            u"unit assigned"_s,
            [] { return shown<Tpriradenie_f>([](Tpriradenie_f *a) { return a->model()->rowCount() == 1; }); },
            [](QWidget *w) { clickButton(w, u"&Zatvoriť"_s); });
        step(
            u"user list again"_s, [] { return shown<Tciselnik_f>(); },
            [](QWidget *w) { clickButton(w, u"&Zatvoriť"_s); });

        // The unit switch; its F1 tells that the help page is missing.
        step(
            u"user list closed"_s, [] { return shown<Tmain_f>(); },
            [&](QWidget *) { click(toolButton(main, u"Prepnutie SJ"_s)); });
        step(
            u"unit switch"_s, [] { return shown<Tvyber_f>(); }, [](QWidget *w) { QTest::keyClick(w, Qt::Key_F1); });
        walk.steps << Step{u"missing help page"_s,
                           [] {
                               auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                               return box && box->isVisible() &&
                                              box->text().startsWith(u"Neexistuje súbor s nápovedou"_s)
                                          ? box
                                          : nullptr;
                           },
                           [](QWidget *w) { click(static_cast<QMessageBox *>(w)->buttons().value(0)); }, true};
        step(
            u"unit switch again"_s, [] { return shown<Tvyber_f>(); },
            [](QWidget *w) {
                SelectListRow(static_cast<Tvyber_f *>(w)->grid(), 0);
                clickButton(w, u"&OK"_s);
            });
        step(
            u"unit chosen"_s, [&]() -> QWidget * { return dm.ident.idsubjekt > 0 ? shown<Tmain_f>() : nullptr; },
            [&](QWidget *) { click(toolButton(main, u"Prehľad hlásení"_s)); });

        // The overview's "Nové": the declaration window stays open after the number is assigned.
        step(
            u"overview"_s, [] { return shown<Tprehlad_f>(); },
            [](QWidget *w) { click(static_cast<Tprehlad_f *>(w)->button(u"new"_s)); });
        step(
            u"new declaration"_s, [] { return shown<Tzapis_f>(); },
            [&](QWidget *w) {
                declaration = static_cast<Tzapis_f *>(w);
                declaration->flowCombo()->setCurrentIndex(1);
                type(declaration->yearEdit(), u"2026"_s);
                type(declaration->monthEdit(), u"11"_s);
                click(declaration->assignButton());
            });
        step(
            u"declaration still open"_s,
            [&]() -> QWidget * {
                return declaration && declaration->newItemButton()->isVisible() ? shown<Tzapis_f>() : nullptr;
            },
            [](QWidget *w) { click(static_cast<Tzapis_f *>(w)->newItemButton()); });

        // The item: Tab leads through every field, the multi-line ones included, to OK.
        step(
            u"item window"_s, [] { return shown<Tpolozka_f>(); },
            [&](QWidget *w) {
                auto *item = static_cast<Tpolozka_f *>(w);
                auto *buttons = item->findChild<QDialogButtonBox *>();
                QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"Zrušiť"_s);
                type(item->kodEdit(), u"84713000"_s);
                type(item->sumaEdit(), u"12500"_s);
                choose(item->statCombo(), u"DE"_s);
                type(item->hmotnostEdit(), u"40"_s);
                type(item->mnozstvoEdit(), u"3"_s);
                choose(item->dopravaCombo(), u"3"_s);
                choose(item->stpovCombo(), u"CN"_s);
                choose(item->dodpodmCombo(), u"EXW"_s);
                item->obchodCombo()->setCurrentIndex(1);
                type(item->partnerEdit(), u"ATU13585627"_s);
                item->kodEdit()->setFocus();
                QAbstractButton *ok = buttons->button(QDialogButtonBox::Ok);
                for (int i = 0; i < 40 && QApplication::focusWidget() != ok; ++i) {
                    tabRoad << QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                }
                QCOMPARE(QApplication::focusWidget(), ok);
                QTest::keyClick(ok, Qt::Key_Return);
            });
        step(
            u"item in the grid"_s,
            [&]() -> QWidget * {
                return shown<Tzapis_f>([](Tzapis_f *d) { return d->grid()->model()->rowCount() == 1; });
            },
            [](QWidget *w) { clickButton(w, u"&Zatvoriť"_s); });

        // The overview lists the declaration and answers the mouse.
        step(
            u"overview lists it"_s,
            [] { return shown<Tprehlad_f>([](Tprehlad_f *o) { return o->grid()->model()->rowCount() == 1; }); },
            [](QWidget *w) { click(buttonIn(w, u"odoslané"_s)); });
        step(
            u"overview took the click"_s,
            [] { return shown<Tprehlad_f>([](Tprehlad_f *o) { return o->grid()->model()->rowCount() == 0; }); },
            [](QWidget *w) { clickButton(w, u"&Zatvoriť"_s); });
        step(
            u"back in the main window"_s, [] { return shown<Tmain_f>(); }, [](QWidget *) {});

        walk.start();
        QTRY_VERIFY_WITH_TIMEOUT(walk.finished, 240000);
        QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(u'\n')));
        QVERIFY2(tabRoad.contains(u"QPlainTextEdit"_s), qPrintable(tabRoad.join(u' ')));
        QCOMPARE(declaration.isNull(), true); // the window was closed by its button, not lost on the way
    }

    // The windows off the main road open inside the screen, at the least as small as it, and usable: Tab
    // leads round the window and back without sticking in a field, and Esc closes the window.
    void otherWindowsFit_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"user", "password", "messages", "cumulation question", "cumulation description",
                                 "updates", "about", "history", "import", "xml file"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void otherWindowsFit()
    {
        QFETCH(QString, window);
        TestDataRoot root;
        ScriptedPrompter prompter;
        Tmain_f main(root.dm());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        KumQuestion question;
        question.dispatch = true;
        question.line1 = u"Položky s rovnakými údajmi:"_s;
        question.kod = u"84713000"_s;
        question.obchod = u"11-Transakcie zahŕňajúce skutočný alebo zamýšľaný prevod vlastníctva z rezidentov na "
                          u"nerezidentov za finančnú alebo inú kompenzáciu"_s;
        std::unique_ptr<QDialog> w;
        if (window == u"user"_s) {
            UserRecord kolvexana;
            kolvexana.iduzivatel = 1;
            kolvexana.meno = u"kolvexana"_s;
            kolvexana.admin = 1;
            w = std::make_unique<Tuzivatel_f>(root.dm(), kolvexana, true, &main);
        } else if (window == u"password"_s) {
            w = std::make_unique<Tzmenahesla_f>(root.dm(), prompter, &main);
        } else if (window == u"messages"_s) {
            w = std::make_unique<Txml_f>(root.dm(), &main);
        } else if (window == u"cumulation question"_s) {
            w = std::make_unique<Tmessage_f>(question, &main);
        } else if (window == u"updates"_s) {
            w = std::make_unique<Taktual2_f>(root.dm(), prompter, &main);
        } else if (window == u"about"_s) {
            w = std::make_unique<Tabout_f>(root.dm(), &main);
        } else if (window == u"history"_s) {
            w = std::make_unique<Thistoria_f>(QString(), &main);
        } else if (window == u"import"_s) {
            w = std::make_unique<Txlsimport_f>(root.dm(), &main);
        } else if (window == u"xml file"_s) {
            w = std::make_unique<Txmlread_f>(
                root.dm(), QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/messages/data/unsent_2024.xml"), &main);
        } else {
            w = std::make_unique<Tkumpopis_f>(question, QList<KumPopisRow>{}, QString(), &main);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        if (auto *more = buttonIn(w.get(), u"Viac info"_s)) {
            click(more);
            QLineEdit *obchod = nullptr;
            for (QLineEdit *e : w->findChildren<QLineEdit *>())
                if (e->text() == question.obchod)
                    obchod = e;
            QVERIFY(obchod && obchod->isVisible());
            QVERIFY2(obchod->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < obchod->width() / 2,
                     "the code at the start is out of view");
        }
        PlacedFrames frames;
        const QString fit = fitProblem(frames, w.get());
        QVERIFY2(fit.isEmpty(), qPrintable(fit));
        const QRect area = w->screen()->availableGeometry();
        QVERIFY(w->minimumSizeHint().width() <= area.width() && w->minimumSizeHint().height() <= area.height());
        if (window == u"user"_s) { // the initial user's name is fixed: the window opens on the next field
            QTRY_VERIFY(QApplication::focusWidget());
            QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()) == nullptr ||
                    qobject_cast<QLineEdit *>(QApplication::focusWidget())->echoMode() == QLineEdit::Normal);
        }
        // Tab leaves every multi-line field.
        for (QPlainTextEdit *memo : w->findChildren<QPlainTextEdit *>()) {
            if (memo->isReadOnly() || !memo->isEnabled())
                continue;
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() != memo, qPrintable(memo->objectName()));
        }
        // Tab goes round: from where the window starts it comes back there, moving on at every press (in a
        // grid from cell to cell).
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == w.get());
        QWidget *start = QApplication::focusWidget();
        QStringList road{QLatin1String(start->metaObject()->className())};
        QWidget *at = start;
        for (int i = 0; i < 200; ++i) {
            const auto *grid = qobject_cast<QAbstractItemView *>(at);
            const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
            QTest::keyClick(at, Qt::Key_Tab);
            QWidget *next = QApplication::focusWidget();
            QVERIFY2(next && next->window() == w.get(), qPrintable(road.join(u' ')));
            if (next == start && (!grid || grid->currentIndex() == cell))
                break;
            if (next == at) {
                QVERIFY2(grid && grid->currentIndex() != cell, qPrintable(u"Tab stays in "_s + road.join(u' ')));
                continue;
            }
            road << QLatin1String(next->metaObject()->className());
            at = next;
        }
        QVERIFY2(QApplication::focusWidget() == start, qPrintable(u"Tab does not come back: "_s + road.join(u' ')));
        QTest::keyClick(start, Qt::Key_Escape);
        QTRY_VERIFY2(!w->isVisible(), qPrintable(window));
    }

private:
    std::vector<std::unique_ptr<QTranslator>> m_qtTexts;
};

QTEST_MAIN(TestDisplayWalk)
#include "display_walk.moc"
