/*
 * Converts a value in a foreign currency into the result, in € or Sk according to the eur flag,
 * using an entry from the current or the monthly exchange sheet. The chosen page, currency codes
 * and monthly date are kept in a function-static TKurzPage. It holds separate fields for eur and
 * non-eur mode, so the next opening of either mode starts where the last accepted one stopped.
 * fill rebuilds the active list and selects an entry. recompute turns the typed value and the
 * selected entry into m_result. accept writes the choices back.
 */
#include "rates/conversion_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

// The static is built on the first call with that day's date. Later calls ignore their argument.
TKurzPage &ConversionChoices(const QDate &today)
{
    static TKurzPage choices(today);
    return choices;
}

Tmena_f::Tmena_f(Tdm &dm, bool eur, double result, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_eur(eur), m_result(result)
{
    setObjectName(QStringLiteral("Tmena_f"));
    setWindowTitle(tr("Zadanie hodnoty tovaru v cudzej mene"));
    resize(520, 480);
    const TKurzPage &choices = ConversionChoices(dm.today());

    m_value = new QLineEdit(this);
    m_quantity = new QLineEdit(this);
    m_rate = new QLineEdit(this);
    m_resultField = new QLineEdit(this);
    // The derived fields are read-only and can't take focus, so Tab skips them.
    for (QLineEdit *e : {m_quantity, m_rate, m_resultField}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit *e : {m_value, m_quantity, m_rate, m_resultField})
        e->setAlignment(Qt::AlignRight);
    m_code = new QLabel(this);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_value);
    valueRow->addWidget(m_code);
    auto *resultRow = new QHBoxLayout;
    resultRow->addWidget(m_resultField);
    resultRow->addWidget(new QLabel(eur ? QStringLiteral("€") : tr("Sk"), this));
    auto *form = new QFormLayout;
    form->addRow(tr("Hodnota"), valueRow);
    form->addRow(tr("Množstvo"), m_quantity);
    form->addRow(tr("Prepočítací kurz"), m_rate);
    form->addRow(tr("Výsledná hodnota"), resultRow);

    m_sheets = new QTabWidget(this);
    m_current = new QListWidget(this);
    auto *monthlyPage = new QWidget(this);
    auto *monthlyLayout = new QVBoxLayout(monthlyPage);
    auto *dateRow = new QHBoxLayout;
    m_date = new DateField(monthlyPage);
    auto *dateLabel = new QLabel(tr("Dátum:"), monthlyPage);
    dateLabel->setBuddy(m_date);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    m_monthly = new QListWidget(monthlyPage);
    m_current->setObjectName(QStringLiteral("currentList"));
    m_monthly->setObjectName(QStringLiteral("monthlyList"));
    m_value->setObjectName(QStringLiteral("value"));
    monthlyLayout->addLayout(dateRow);
    monthlyLayout->addWidget(m_monthly);
    m_sheets->addTab(m_current, tr("Aktuálny kurzový lístok"));
    m_sheets->addTab(monthlyPage, tr("Mesačný kurzový lístok"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sheets, 1);
    layout->addWidget(buttons);

    const int page = eur ? choices.pageIndexEUR : choices.pageIndex;
    // Any stored page index other than 1 shows the current sheet.
    m_sheets->setCurrentIndex(page == 1 ? 1 : 0);
    m_date->setDate(eur ? choices.datumEUR : choices.datum);
    // The initial fill also puts into the value field the amount that gives the incoming result,
    // using valueFor.
    fill(true);

    connect(buttons, &QDialogButtonBox::accepted, this, &Tmena_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_value, &QLineEdit::textEdited, this, &Tmena_f::recompute);
    connect(m_value, &QLineEdit::returnPressed, m_ok, [this] { m_ok->setFocus(); });
    // Changing tabs or finishing the date edit rebuilds the list on the new page or for the new
    // date.
    connect(m_sheets, &QTabWidget::currentChanged, this, [this] { fill(false); });
    connect(m_date, &QLineEdit::editingFinished, this, [this] { fill(false); });
    for (QListWidget *list : {m_current, m_monthly})
        connect(list, &QListWidget::currentRowChanged, this, &Tmena_f::recompute);
    m_value->setFocus();
}

QListWidget *Tmena_f::activeList() const
{
    return m_sheets->currentIndex() == 1 ? m_monthly : m_current;
}

void Tmena_f::fill(bool initial)
{
    const TKurzPage &choices = ConversionChoices(m_dm.today());
    const bool monthly = m_sheets->currentIndex() == 1;
    QListWidget *list = activeList();
    // The first fill keeps no row (-1), so RateConversion::selection goes by the remembered code.
    // Later fills pass on the current row.
    const int keep = initial ? -1 : list->currentRow();
    const Outcome<QList<TMena>> entries =
        monthly ? RateConversion::monthly(m_dm, m_eur, m_date->date()) : RateConversion::current(m_dm);
    // On failure the list stays empty and the problems are shown in a message box.
    m_entries = entries ? entries.value() : QList<TMena>();
    if (!entries)
        QMessageBox::critical(this, tr("Chyba"), ErrorLines(entries.problems()));
    // Blocking signals stops currentRowChanged from calling recompute while the list is rebuilt;
    // recompute runs once at the end.
    const QSignalBlocker block(list);
    list->clear();
    for (const TMena &m : std::as_const(m_entries))
        list->addItem(m.kod + QLatin1Char(' ') + m.popis);
    const QString remembered =
        monthly ? (m_eur ? choices.kod2EUR : choices.kod2) : (m_eur ? choices.kod1EUR : choices.kod1);
    const int row = RateConversion::selection(m_entries, keep, remembered);
    list->setCurrentRow(row);
    if (initial) {
        const double value =
            row < 0 ? 0 : RateConversion::valueFor(m_eur, m_entries.at(row).mnozstvo, m_entries.at(row).kurz, m_result);
        // The value is written with 10 decimals and then the trailing zeros and separator are cut
        // off. For example, 12.5 → "12.5000000000" → "12.5", and 3 → "3.0000000000" → "3".
        m_value->setText(QLocale().toString(value, 'f', 10).remove(QRegularExpression(QStringLiteral("[.,]?0+$"))));
    }
    recompute();
}

void Tmena_f::recompute()
{
    const int row = activeList()->currentRow();
    // Without a valid selection every field shows 0 and the result is 0.
    if (row < 0 || row >= m_entries.size()) {
        m_quantity->setText(QStringLiteral("0"));
        m_rate->setText(QStringLiteral("0"));
        m_resultField->setText(QStringLiteral("0"));
        m_code->clear();
        m_result = 0;
        return;
    }
    const TMena &m = m_entries.at(row);
    QString typed = m_value->text();
    typed.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = typed.toDouble();
    m_result = RateConversion::result(m_eur, m.mnozstvo, m.kurz, value);
    const QLocale locale;
    // The fields show the quantity with no decimals, the rate with 3 and the result rounded to
    // whole units; m_result keeps the unrounded value.
    m_quantity->setText(locale.toString(m.mnozstvo, 'f', 0));
    m_rate->setText(locale.toString(m.kurz, 'f', 3));
    m_resultField->setText(locale.toString(m_result, 'f', 0));
    m_code->setText(m.kod);
}

void Tmena_f::accept()
{
    TKurzPage &choices = ConversionChoices(m_dm.today());
    const int row = activeList()->currentRow();
    // When no row is selected, the remembered code falls back to USD in eur mode and to EUR
    // otherwise.
    const QString code = row >= 0 && row < m_entries.size() ? m_entries.at(row).kod
                                                            : (m_eur ? QStringLiteral("USD") : QStringLiteral("EUR"));
    // The monthly page stores page 1, the code and the date. The current page stores page 0 and
    // the code and leaves the date unchanged.
    if (m_sheets->currentIndex() == 1) {
        (m_eur ? choices.pageIndexEUR : choices.pageIndex) = 1;
        (m_eur ? choices.kod2EUR : choices.kod2) = code;
        (m_eur ? choices.datumEUR : choices.datum) = m_date->date();
    } else {
        (m_eur ? choices.pageIndexEUR : choices.pageIndex) = 0;
        (m_eur ? choices.kod1EUR : choices.kod1) = code;
    }
    QDialog::accept();
}
