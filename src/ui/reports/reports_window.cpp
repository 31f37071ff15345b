/*
 * The print-report dialog. It is built from radio groups whose button ids follow caption order,
 * plus month and year pickers for a period. request() turns the checked ids and the period into a
 * SummaryRequest. print() checks that request with checkSummaryPeriod and focuses the offending
 * field; if the check passes, it builds the listing and shows it in the preview, or reports its
 * message.
 */
#include "reports/reports_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "reports/listings.h"
#include "reports/print_preview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each button's id is its caption's position, and the first button is checked. There must be at
// least one caption, because button(0) is used.
QButtonGroup *radioGroup(QGroupBox *box, const QStringList &captions)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    return group;
}

} // namespace

Tzostavy_f::Tzostavy_f(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm), m_prompter(this)
{
    setWindowTitle(tr("Tlačové zostavy"));
    auto *layout = new QVBoxLayout(this);
    m_options = new QWidget(this);
    m_options->setObjectName(QStringLiteral("options"));
    auto *grid = new QGridLayout(m_options);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *flowBox = new QGroupBox(tr("Podľa toku tovaru"), m_options);
    m_flow =
        radioGroup(flowBox, {tr("Hlásenia o vývoze tovaru v rámci EÚ"), tr("Hlásenia o dovoze tovaru v rámci EÚ")});
    auto *typeBox = new QGroupBox(tr("Podľa typu zostavy"), m_options);
    m_type = radioGroup(typeBox, {tr("po položkách"), tr("sumárne")});
    m_sumBox = new QGroupBox(tr("Podľa súčtu"), m_options);
    m_sum = radioGroup(m_sumBox, {tr("Jednotlivo"), tr("Sčítať rovnaké tovary"), tr("Sčítať rovnaké faktúry")});
    auto *cumulationBox = new QGroupBox(tr("Podľa kumulácie"), m_options);
    m_cumulation = radioGroup(cumulationBox, {tr("Kumulovane"), tr("Nekumulovane")});
    grid->addWidget(flowBox, 0, 0, 1, 2);
    grid->addWidget(typeBox, 1, 0);
    grid->addWidget(m_sumBox, 1, 1);
    grid->addWidget(cumulationBox, 2, 0);

    auto *periodBox = new QGroupBox(m_options);
    auto *period = new QGridLayout(periodBox);
    // Index 0 is an empty entry, so currentIndex() equals the month number 1 to 12, and 0 means no
    // month chosen.
    const auto monthBox = [this] {
        auto *box = new QComboBox(this);
        box->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            box->addItem(monthName(m));
        return box;
    };
    const auto yearEdit = [this] {
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(4);
        edit->setMaximumWidth(60);
        return edit;
    };
    m_fromMonth = monthBox();
    m_toMonth = monthBox();
    m_fromYear = yearEdit();
    m_toYear = yearEdit();
    auto *fromLabel = new QLabel(tr("Za obdobie &od:"), periodBox);
    fromLabel->setBuddy(m_fromMonth);
    auto *toLabel = new QLabel(tr("d&o:"), periodBox);
    toLabel->setBuddy(m_toMonth);
    period->addWidget(fromLabel, 0, 0);
    period->addWidget(m_fromMonth, 0, 1);
    period->addWidget(m_fromYear, 0, 2);
    period->addWidget(toLabel, 1, 0);
    period->addWidget(m_toMonth, 1, 1);
    period->addWidget(m_toYear, 1, 2);
    grid->addWidget(periodBox, 2, 1);
    layout->addWidget(m_options);

    auto *buttons = new QDialogButtonBox(this);
    auto *printButton = buttons->addButton(tr("&Tlačiť"), QDialogButtonBox::AcceptRole);
    printButton->setObjectName(QStringLiteral("print"));
    printButton->setDefault(true);
    buttons->addButton(tr("&Zatvoriť"), QDialogButtonBox::RejectRole);
    connect(printButton, &QPushButton::clicked, this, &Tzostavy_f::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Grouping by sum applies only to the item listing (id 0), so it is disabled while the summary
    // type is checked. Reacting only to the button turned on applies each switch once.
    connect(m_type, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_sumBox->setEnabled(id == 0);
    });
}

SummaryRequest Tzostavy_f::request() const
{
    SummaryRequest r;
    // Id 1, the second caption, gives "P"; the first gives "O".
    r.flow = m_flow->checkedId() == 1 ? QStringLiteral("P") : QStringLiteral("O");
    // The summary type (id 1) gives Totals whatever the sum choice is. Otherwise sum id 1 gives
    // Codes, id 2 gives Invoices, and id 0 gives Items.
    if (m_type->checkedId() == 1)
        r.mode = SummaryMode::Totals;
    else
        r.mode = m_sum->checkedId() == 1 ? SummaryMode::Codes
                                         : (m_sum->checkedId() == 2 ? SummaryMode::Invoices : SummaryMode::Items);
    r.uncumulated = m_cumulation->checkedId() == 1;
    // Months pass as combo indexes and years as raw text; checkSummaryPeriod judges both.
    r.fromMonth = m_fromMonth->currentIndex();
    r.fromYear = m_fromYear->text();
    r.toMonth = m_toMonth->currentIndex();
    r.toYear = m_toYear->text();
    return r;
}

void Tzostavy_f::print()
{
    const SummaryRequest r = request();
    if (const auto problem = checkSummaryPeriod(r)) {
        m_prompter.inform(problem->message);
        // year and toSide together pick one of the four period fields: for example, a bad to-year
        // focuses m_toYear.
        QWidget *field = problem->year ? static_cast<QWidget *>(problem->toSide ? m_toYear : m_fromYear)
                                       : static_cast<QWidget *>(problem->toSide ? m_toMonth : m_fromMonth);
        field->setFocus();
        return;
    }
    // The options stay disabled while the report is built and previewed. They are enabled again on
    // every path out of the block.
    m_options->setEnabled(false);
    if (const Outcome<ListingOutcome> made = summaryReport(m_dm, r);
        ShowFailure(this, tr("Chyba pri tlači zostavy"), made)) {
        const ListingOutcome &outcome = made.value();
        if (outcome.report)
            ShowPrintPreview(this, outcome.report->title,
                             [&](PageSink &pages) { return renderTable(*outcome.report, pages); });
        else
            m_prompter.inform(outcome.message);
    }
    m_options->setEnabled(true);
}
