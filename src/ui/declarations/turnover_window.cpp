/*
 * Builds two dialogs over the data module. Tobrat_f collects a period, a flow and optionally one
 * invoice number, hands them to ComputeTurnover and shows the declared and the non-cumulative
 * totals side by side. Any edit of an input clears the shown totals, so what is visible always
 * belongs to the inputs of the last compute. Tprah9950_f lists one tab per year read by
 * ThresholdRows and shows the threshold of the current tab through ShownThreshold. It fills its
 * tabs before it connects currentChanged and then calls showTab once itself, so the first display
 * is read exactly once.
 */
#include "declarations/turnover_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "declarations/declaration_records.h"
#include "declarations/invoice_search.h"
#include "declarations/thresholds.h"
#include "declarations/turnover.h"
#include "reports/listings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

Tobrat_f::Tobrat_f(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm), m_prompter(this)
{
    setObjectName(QStringLiteral("Tobrat_f"));
    setWindowTitle(tr("Celkový obrat"));
    auto *layout = new QVBoxLayout(this);
    // The leading empty entry makes combo index 0 mean no month and indexes 1 to 12 equal the
    // month numbers, which compute passes on unchanged as fromMonth and toMonth.
    QStringList months = {QString()};
    for (int month = 1; month <= 12; ++month)
        months << monthName(month);
    // Called once per combo, so each of the two month boxes gets its own copy of the items; months
    // is captured by reference and is only read inside the constructor.
    const auto monthBox = [this, &months] {
        auto *box = new QComboBox(this);
        box->addItems(months);
        return box;
    };
    const auto yearEdit = [this] {
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(4);
        edit->setMaximumWidth(70);
        return edit;
    };
    m_fromMonth = monthBox();
    m_fromYear = yearEdit();
    m_toMonth = monthBox();
    m_toYear = yearEdit();
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(tr("Celkový obrat za obdobie od:"), this));
    period->addWidget(m_fromMonth);
    period->addWidget(m_fromYear);
    period->addWidget(new QLabel(tr("do:"), this));
    period->addWidget(m_toMonth);
    period->addWidget(m_toYear);
    period->addStretch();
    layout->addLayout(period);

    // Ids 0 and 1 are what compute reads back; id 1 becomes FlowArrival and any other id becomes
    // FlowDispatch.
    m_flow = new QButtonGroup(this);
    auto *dispatch = new QRadioButton(tr("Hlásenia o vývoze tovaru v rámci EÚ"), this);
    auto *arrival = new QRadioButton(tr("Hlásenia o dovoze tovaru v rámci EÚ"), this);
    dispatch->setChecked(true);
    m_flow->addButton(dispatch, 0);
    m_flow->addButton(arrival, 1);
    layout->addWidget(dispatch);
    layout->addWidget(arrival);

    auto *invoiceRow = new QHBoxLayout;
    m_byInvoice = new QCheckBox(tr("za faktúru"), this);
    m_invoice = new QLineEdit(this);
    m_invoice->setMaxLength(25);
    // The invoice number can only be typed after the checkbox is ticked, because the toggled
    // handler below enables the field.
    m_invoice->setEnabled(false);
    invoiceRow->addWidget(m_byInvoice);
    invoiceRow->addWidget(new QLabel(tr("č."), this));
    invoiceRow->addWidget(m_invoice, 1);
    m_show = new QPushButton(tr("Zobraziť"), this);
    invoiceRow->addWidget(m_show);
    layout->addLayout(invoiceRow);

    auto *results = new QGroupBox(this);
    auto *grid = new QGridLayout(results);
    const QStringList captions = {tr("Počet položiek:"), tr("Celková hodnota tovaru:"), tr("Celková hmotnosť:"),
                                  tr("Celkové množstvo:")};
    // Row i holds the declared field in column 1 and the non-cumulative field in column 4, in the
    // order count, value, mass, quantity that the show lambda in compute writes.
    for (int i = 0; i < captions.size(); ++i) {
        auto *declared = new QLineEdit(results);
        auto *entered = new QLineEdit(results);
        for (QLineEdit *e : {declared, entered}) {
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
        }
        m_declared << declared;
        m_entered << entered;
        grid->addWidget(new QLabel(captions[i], results), i, 0);
        grid->addWidget(declared, i, 1);
        grid->addWidget(new QLabel(tr("Nekumulovane:"), results), i, 3);
        grid->addWidget(entered, i, 4);
        // Only the value row gets currency labels, in columns 2 and 5 just after its two fields,
        // so m_marks always holds exactly two labels.
        if (i == 1) {
            for (int column : {2, 5}) {
                auto *mark = new QLabel(results);
                mark->setMinimumWidth(24);
                m_marks << mark;
                grid->addWidget(mark, i, column);
            }
        }
    }
    layout->addWidget(results);
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(m_show, &QPushButton::clicked, this, &Tobrat_f::compute);
    connect(m_byInvoice, &QCheckBox::toggled, this, [this](bool on) {
        m_invoice->setEnabled(on);
        if (on)
            m_invoice->setFocus();
        clearResults();
    });
    // Every input change empties the results; QButtonGroup::idClicked fires on user clicks, not on
    // setChecked.
    for (QComboBox *box : {m_fromMonth, m_toMonth})
        connect(box, &QComboBox::currentIndexChanged, this, &Tobrat_f::clearResults);
    for (QLineEdit *edit : {m_fromYear, m_toYear, m_invoice})
        connect(edit, &QLineEdit::textChanged, this, &Tobrat_f::clearResults);
    connect(m_flow, &QButtonGroup::idClicked, this, &Tobrat_f::clearResults);
}

QStringList Tobrat_f::results() const
{
    QStringList out;
    // Yields ten strings: the four declared values, the four non-cumulative values, then the two
    // currency marks.
    for (const QLineEdit *e : m_declared + m_entered)
        out << e->text();
    for (const QLabel *l : m_marks)
        out << l->text();
    return out;
}

void Tobrat_f::clearResults()
{
    for (QLineEdit *e : m_declared + m_entered)
        e->clear();
    for (QLabel *l : m_marks)
        l->clear();
}

void Tobrat_f::compute()
{
    // Cleared first so that a failed or rejected computation leaves the fields empty rather than
    // showing older totals.
    clearResults();
    TurnoverRequest request;
    request.flow = m_flow->checkedId() == 1 ? FlowArrival : FlowDispatch;
    request.fromMonth = m_fromMonth->currentIndex();
    request.fromYear = m_fromYear->text();
    request.toMonth = m_toMonth->currentIndex();
    request.toYear = m_toYear->text();
    request.byInvoice = m_byInvoice->isChecked();
    request.invoice = m_invoice->text();
    // ComputeTurnover runs on the GUI thread; the wait cursor and the disabled button are both
    // undone before any failure message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_show->setEnabled(false);
    const Outcome<TurnoverResult> computed = ComputeTurnover(m_dm, m_prompter, m_dm.ident.dic, m_dm.ident.oj, request);
    QApplication::restoreOverrideCursor();
    m_show->setEnabled(true);
    // Stops here when the call failed; ShowFailure is relied on to report that, and the totals are
    // read only after it lets the code continue.
    if (!ShowFailure(this, tr("Chyba pri výpočte obratu"), computed))
        return;
    const TurnoverResult &r = computed.value();
    // r.focus indexes this table and must convert to 0 through 4; 0 leaves the focus where it is,
    // 2 for example puts it on the from-year field.
    QWidget *const focus[] = {nullptr, m_fromMonth, m_fromYear, m_toMonth, m_toYear};
    if (QWidget *w = focus[int(r.focus)])
        w->setFocus();
    // A result that is not ok can still move the focus to the offending input, but it leaves all
    // the fields empty.
    if (!r.ok)
        return;
    // The item count is written as a plain integer; value, mass and quantity go through
    // formatTotal.
    const auto show = [](const QList<QLineEdit *> &fields, const TurnoverTotals &t) {
        fields[0]->setText(QString::number(t.items));
        fields[1]->setText(formatTotal(t.value));
        fields[2]->setText(formatTotal(t.mass));
        fields[3]->setText(formatTotal(t.quantity));
    };
    show(m_declared, r.declared);
    show(m_entered, r.entered);
    for (QLabel *l : m_marks)
        l->setText(r.currency);
}

Tprah9950_f::Tprah9950_f(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Tprah9950_f"));
    setWindowTitle(tr("Prah položky 99500000"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    layout->addWidget(m_tabs);
    m_euro = new QRadioButton(tr("Prah v EURO"), this);
    m_crowns = new QRadioButton(tr("Prah v SKK"), this);
    layout->addWidget(m_euro);
    layout->addWidget(m_crowns);
    auto *row = new QHBoxLayout;
    m_amount = new QLineEdit(this);
    m_amount->setAlignment(Qt::AlignRight);
    m_mark = new QLabel(this);
    row->addWidget(new QLabel(tr("Výška prahu:"), this));
    row->addWidget(m_amount);
    row->addWidget(m_mark);
    layout->addLayout(row);
    // Both radio buttons and the amount field only display the threshold; they are disabled so
    // they cannot be edited.
    for (QWidget *w :
         {static_cast<QWidget *>(m_euro), static_cast<QWidget *>(m_crowns), static_cast<QWidget *>(m_amount)})
        w->setEnabled(false);
    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    // When the read fails, no tab is added, the current index stays -1 and showTab then receives
    // -1.
    const Outcome<QList<ThresholdRow>> rows = ThresholdRows(dm);
    if (ShowFailure(this, tr("Chyba pri čítaní prahu"), rows)) {
        const QString year = QString::number(dm.today().year());
        bool yearShown = false;
        for (const ThresholdRow &r : rows.value()) {
            // Each tab is labelled with its year, and the label is compared with today's year as
            // text. With rows 2008 and 2009 and 2009 as the current year, tab 1 becomes current.
            // yearShown keeps the first match if a year repeats; with no match the first tab stays
            // current.
            const int tab = m_tabs->addTab(QString::number(r.rok));
            if (m_tabs->tabText(tab) == year && !yearShown) {
                m_tabs->setCurrentIndex(tab);
                yearShown = true;
            }
        }
    }
    // Connected only after the tabs exist, so adding them and selecting the current year trigger
    // no reads.
    connect(m_tabs, &QTabBar::currentChanged, this, &Tprah9950_f::showTab);
    showTab(m_tabs->currentIndex());
}

void Tprah9950_f::showTab(int index)
{
    // Index -1, when there are no tabs, passes no year to ShownThreshold; otherwise the year is
    // parsed back from the tab text.
    const Outcome<ThresholdRow> read =
        ShownThreshold(m_dm, index < 0 ? std::nullopt : std::optional<int>(m_tabs->tabText(index).toInt()));
    // After a failed read a default ThresholdRow is shown, and its euro flag selects the radio
    // button and the currency mark.
    const ThresholdRow shown = ShowFailure(this, tr("Chyba pri čítaní prahu"), read) ? read.value() : ThresholdRow();
    (shown.euro ? m_euro : m_crowns)->setChecked(true);
    m_amount->setText(formatThreshold(shown.prah));
    m_mark->setText(shown.euro ? QStringLiteral("€") : QStringLiteral("SKK"));
}
