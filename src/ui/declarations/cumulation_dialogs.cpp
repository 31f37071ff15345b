/*
 * Asks the user the questions of a cumulation run through modal Qt dialogs. WidgetCumulationAsker
 * implements the three asks and parents every dialog to the widget it was given. askGroup() uses
 * Tmessagez_f for a simplified question and Tmessage_f otherwise. Both go through
 * Tmessage_f::build(), which offers four answer buttons and a hidden details widget that "Viac
 * info" reveals. askDescription() opens Tkumpopis_f, whose accept() checks the text with
 * checkKumPopis before closing. askThreshold() asks a plain yes/no with Tmessage9950_f. Each ask
 * holds a NormalCursor for as long as its dialog runs.
 */
#include "declarations/cumulation_dialogs.h"

#include "app/window_fit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The questions show the normal cursor even while the caller shows the hourglass.
class NormalCursor
{
public:
    // The override cursor works as a stack. Pushing the arrow here and popping it in the
    // destructor brings back whatever cursor the caller had when the ask returns.
    NormalCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// The grid starts with no rows; callers set the row count and then fill the cells with setCell().
// It is read-only and selects whole single rows.
QTableWidget *makeGrid(const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void setCell(QTableWidget *grid, int row, int column, const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column, item);
}

} // namespace

// In the brief form, region, trade, delivery, transport and origin are left out. The partner row
// depends only on the flow, so it appears for every dispatch question.
KumGroupDetails::KumGroupDetails(const KumQuestion &q, bool brief, QWidget *parent) : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    addRow(form, tr("Kód tovaru"), q.kod);
    addRow(form, q.memberStateLabel, q.memberState);
    if (!brief) {
        addRow(form, q.regionLabel, q.region);
        addRow(form, tr("Druh obchodu"), q.obchod);
        addRow(form, tr("Dodacie podmienky"), q.dodpodm);
        addRow(form, tr("Druh dopravy"), q.doprava);
        addRow(form, tr("Krajina pôvodu"), q.stpov);
    }
    if (q.dispatch)
        addRow(form, tr("IČD partnera"), q.partnerid);
}

void KumGroupDetails::addRow(QFormLayout *form, const QString &label, const QString &value)
{
    auto *edit = new QLineEdit(value, this);
    edit->setReadOnly(true);
    edit->setCursorPosition(0); // a long text shows its beginning, where the code stands
    // The tooltip shows the whole value when the edit is too narrow to display it.
    edit->setToolTip(value);
    form->addRow(label, edit);
}

// The full question gets a non-brief detail widget and a height of at least 355 once expanded. The
// widget is created without a parent; build() reparents it to the dialog.
Tmessage_f::Tmessage_f(const KumQuestion &question, QWidget *parent)
    : Tmessage_f(question, new KumGroupDetails(question, false), 355, parent)
{
}

// Subclasses use this constructor to supply their own details widget and expanded height.
Tmessage_f::Tmessage_f(const KumQuestion &question, QWidget *details, int moreHeight, QWidget *parent)
    : QDialog(parent), m_details(details), m_moreHeight(moreHeight)
{
    build(question, details);
}

void Tmessage_f::build(const KumQuestion &question, QWidget *details)
{
    setWindowTitle(tr("Otázka"));
    auto *layout = new QVBoxLayout(this);
    auto *line1 = new QLabel(question.line1, this);
    auto *line2 = new QLabel(question.line2, this);
    // Plain text shows the question lines literally, even if they contain markup characters.
    line1->setTextFormat(Qt::PlainText);
    line2->setTextFormat(Qt::PlainText);
    layout->addWidget(line1);
    layout->addWidget(line2);
    auto *buttons = new QHBoxLayout;
    const QList<std::pair<QString, AnswerState>> answers = {{tr("&Áno"), AnswerState::Yes},
                                                            {tr("Áno &všetkým"), AnswerState::YesToAll},
                                                            {tr("&Nie"), AnswerState::No},
                                                            {tr("Ni&e všetkým"), AnswerState::NoToAll}};
    for (const auto &[caption, state] : answers) {
        auto *b = new QPushButton(caption, this);
        // The state is copied to a plain variable for the lambda to capture, because structured
        // bindings cannot be captured by a lambda before C++20.
        const AnswerState s = state;
        connect(b, &QPushButton::clicked, this, [this, s] {
            // The answer is stored before accept(), so answer() returns it once exec() has
            // returned.
            m_answer = s;
            accept();
        });
        buttons->addWidget(b);
        // Yes is the default button, so Enter answers Yes.
        if (s == AnswerState::Yes)
            b->setDefault(true);
    }
    auto *more = new QPushButton(tr("Viac info"), this);
    buttons->addWidget(more);
    layout->addLayout(buttons);
    // Reparenting makes the dialog own the details widget and delete it along with itself.
    details->setParent(this);
    details->hide();
    layout->addWidget(details);
    layout->addStretch();
    connect(more, &QPushButton::clicked, this, [this, more] {
        m_details->show();
        more->setEnabled(false);
        // The dialog grows to at least its current width and its size hint, and to at least
        // m_moreHeight (355 for the full question, 315 for the simplified one). The button is
        // disabled, so the details open only once.
        resize(FitToScreen(this,
                           QSize(std::max(width(), sizeHint().width()), std::max(m_moreHeight, sizeHint().height()))));
    });
    // The starting size fits only the two lines and the buttons, because the details are still
    // hidden.
    resize(520, 125);
}

Tmessagez_f::Tmessagez_f(const KumQuestion &question, QWidget *parent)
    : Tmessage_f(question, details(question), 315, parent)
{
}

QWidget *Tmessagez_f::details(const KumQuestion &question)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new KumGroupDetails(question, true, box));
    QTableWidget *grid = makeGrid({tr("Hodnota tovaru")}, box);
    // The grid gets one row per value of the group, each formatted as a whole number and
    // right-aligned.
    grid->setRowCount(int(question.values.size()));
    for (int i = 0; i < question.values.size(); ++i)
        setCell(grid, i, 0, formatWhole(question.values[i]), true);
    layout->addWidget(grid);
    return box;
}

Tmessage9950_f::Tmessage9950_f(const QString &line1, const QString &line2, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Otázka"));
    auto *layout = new QVBoxLayout(this);
    // The two lines are shown as plain text, one label each, above Yes and No.
    for (const QString &line : {line1, line2}) {
        auto *label = new QLabel(line, this);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&Áno"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Nie"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

Tkumpopis_f::Tkumpopis_f(const KumQuestion &question, const QList<KumPopisRow> &rows, const QString &initial,
                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Popis položiek"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Zadajte popis pre tieto položky: *"), this));
    // The memo starts from the given text. Tab moves focus out of the memo instead of inserting a
    // tab.
    m_memo = new QPlainTextEdit(initial, this);
    m_memo->setMaximumHeight(90);
    m_memo->setTabChangesFocus(true);
    layout->addWidget(m_memo);
    layout->addWidget(new KumGroupDetails(question, false, this));
    QTableWidget *grid =
        makeGrid({tr("Opis tovaru"), tr("Hodnota tovaru"), tr("Množstvo"), tr("Čistá hmotnosť")}, this);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        setCell(grid, i, 0, rows[i].opis, false);
        setCell(grid, i, 1, formatWhole(rows[i].suma), true);
        setCell(grid, i, 2, formatWhole(rows[i].mnozstvo), true);
        setCell(grid, i, 3, formatWhole(rows[i].hmotnost), true);
    }
    // The description column takes the spare width instead of the last column.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setStretchLastSection(false);
    // Double-clicking a row copies that row's description into the memo. The rows are captured by
    // value, so the lambda outlives the constructor's argument. rows.value() returns an empty row
    // for an index outside the list.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this, rows](int row, int) { m_memo->setPlainText(rows.value(row).opis); });
    layout->addWidget(grid);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    // OK is connected to the overridden accept(), so the text is validated before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &Tkumpopis_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 520);
    m_memo->setFocus();
}

QString Tkumpopis_f::memo() const
{
    return m_memo->toPlainText();
}

void Tkumpopis_f::accept()
{
    // A returned message means the text is not accepted: the message is shown, focus returns to
    // the memo, and the dialog stays open.
    if (const auto message = checkKumPopis(memo())) {
        QMessageBox::information(this, QApplication::applicationDisplayName(), *message);
        m_memo->setFocus();
        return;
    }
    QDialog::accept();
}

AnswerState WidgetCumulationAsker::askGroup(const KumQuestion &question)
{
    NormalCursor cursor;
    if (question.simplified) {
        Tmessagez_f dialog(question, m_parent);
        dialog.exec();
        return dialog.answer();
    }
    Tmessage_f dialog(question, m_parent);
    dialog.exec();
    return dialog.answer();
}

std::optional<QString> WidgetCumulationAsker::askDescription(const KumQuestion &question,
                                                             const QList<KumPopisRow> &rows, const QString &initial)
{
    NormalCursor cursor;
    Tkumpopis_f dialog(question, rows, initial, m_parent);
    // Any result other than Accepted, including closing the window, returns nullopt rather than a
    // text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.memo();
}

bool WidgetCumulationAsker::askThreshold(const QString &line1, const QString &line2)
{
    NormalCursor cursor;
    Tmessage9950_f dialog(line1, line2, m_parent);
    // No, Escape and closing the window all return false.
    return dialog.exec() == QDialog::Accepted;
}
