/*
 * Shows the source rows of one cumulated item, read-only: a table with one row per source and,
 * below it, a form with the fields of the selected row. The constructor picks the table columns
 * and the form fields from the declaration's flow and kind. A typ_hlasenia of "O" selects the
 * dispatch set, and a zjedn equal to KindFull adds the detailed set. field() registers each form
 * edit under a key in m_fields. showRow() builds a key-to-text map for one row and fills every
 * registered edit from it, so the keys used in the constructor must match the keys in showRow().
 * Moving the table's current cell calls showRow() with the new row.
 */
#include "declarations/cumulated_items_window.h"

#include "app/data_module.h"
#include "app/window_fit.h"
#include "declarations/cumulation_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A code with its display text when the code list knows it.
QString shown(const QHash<QString, QString> &texts, const QString &code)
{
    // A code the code list does not know is shown as the code itself, so "XY" with no entry
    // appears as "XY" rather than as an empty field.
    return texts.value(code, code);
}

} // namespace

// The rows and code texts are kept as members because showRow() reads them later, from the table's
// signal.
Tkumpol_f::Tkumpol_f(const CumulatedSources &sources, const QString &typ_hlasenia, int zjedn, QWidget *parent)
    : QDialog(parent), m_rows(sources.rows), m_texts(sources.texts), m_dispatch(typ_hlasenia == QLatin1String("O")),
      m_full(zjedn == KindFull)
{
    setWindowTitle(tr("Kumulované položky"));
    const int year = sources.year;

    // Columns: (header, value of a row, number)
    struct Column
    {
        QString header;
        std::function<QString(const KumulaciaRow &)> value;
        bool number = false;
    };
    // Code and value always come first; the other columns are appended in this order. A full
    // dispatch declaration has 12 columns: 2 + destination state + origin region + partner + the 7
    // full columns. A simplified arrival declaration has 3 columns: 2 + consigning state.
    QList<Column> columns = {{tr("Kód tovaru"), [](const KumulaciaRow &r) { return r.kod; }},
                             {tr("Hodnota tovaru"), [](const KumulaciaRow &r) { return formatWhole(r.suma); }, true}};
    if (m_dispatch) {
        columns.append({tr("Štát určenia"), [](const KumulaciaRow &r) { return r.sturc; }});
        if (m_full)
            columns.append({tr("Región pôvodu"), [](const KumulaciaRow &r) { return r.regpov; }});
        columns.append({tr("IČD partnera"), [](const KumulaciaRow &r) { return r.partnerid; }});
    } else {
        columns.append({tr("Štát zaslania"), [](const KumulaciaRow &r) { return r.stodosl; }});
        if (m_full)
            columns.append({tr("Región určenia"), [](const KumulaciaRow &r) { return r.regurc; }});
    }
    if (m_full) {
        columns.append({tr("Čistá hmotnosť"), [](const KumulaciaRow &r) { return formatWhole(r.hmotnost); }, true});
        columns.append({tr("Množstvo"), [](const KumulaciaRow &r) { return formatWhole(r.mnozstvo); }, true});
        columns.append({tr("Krajina pôvodu"), [](const KumulaciaRow &r) { return r.stpov; }});
        columns.append({tr("Kód obchodu 1"), [](const KumulaciaRow &r) { return r.obchod1; }});
        columns.append({tr("Kód obchodu 2"), [](const KumulaciaRow &r) { return r.obchod2; }});
        columns.append({tr("Druh dopravy"), [](const KumulaciaRow &r) { return r.doprava; }});
        columns.append({tr("Dod.podmienky"), [](const KumulaciaRow &r) { return r.dodpodm; }});
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Položky:"), this));
    // The table is sized to rows × columns up front, so setItem below can fill every cell without
    // growing it.
    m_grid = new QTableWidget(int(m_rows.size()), int(columns.size()), this);
    QStringList headers;
    for (const Column &c : columns)
        headers << c.header;
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            // Each cell's text comes from its column's accessor; numeric columns are
            // right-aligned.
            auto *item = new QTableWidgetItem(columns[c].value(m_rows[r]));
            if (columns[c].number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    m_grid->resizeColumnsToContents();
    layout->addWidget(m_grid, 1);

    auto *form = new QFormLayout;
    const QString valueLabel = valueCaption(year);
    // Only the fields added here get registered. showRow() also fills keys such as "opis" for a
    // simplified declaration, but with no registered edit those values are dropped.
    field(form, tr("Kód tovaru"), QStringLiteral("kod"));
    field(form, valueLabel, QStringLiteral("suma"));
    if (m_full)
        field(form, tr("Opis tovaru"), QStringLiteral("opis"));
    field(form, m_dispatch ? tr("Členský štát určenia") : tr("Členský štát zaslania"), QStringLiteral("stat"));
    if (m_full) {
        field(form, m_dispatch ? tr("Región pôvodu") : tr("Región určenia"), QStringLiteral("region"));
        field(form, tr("Čistá hmotnosť (kg)"), QStringLiteral("hmotnost"));
        field(form, tr("Množstvo v dodatkových MJ"), QStringLiteral("mnozstvo"));
        field(form, tr("Druh obchodu"), QStringLiteral("obchod"));
        field(form, tr("Dodacie podmienky"), QStringLiteral("dodpodm"));
        field(form, tr("Druh dopravy"), QStringLiteral("doprava"));
        field(form, tr("Krajina pôvodu"), QStringLiteral("stpov"));
    }
    if (m_dispatch)
        field(form, tr("IČD partnera"), QStringLiteral("partnerid"));
    field(form, tr("Faktúra"), QStringLiteral("faktura"));
    field(form, tr("Poznámka"), QStringLiteral("poznamka"));
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&Zatvoriť"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // currentCellChanged passes the new current row first, and the lambda uses only that argument.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    if (!m_rows.isEmpty())
        m_grid->selectRow(0);
    // This explicit call fills the form even if no signal fired. On an empty list it passes -1,
    // which clears every field.
    showRow(m_rows.isEmpty() ? -1 : 0);
    // The details take a fixed height; the rest of the screen's height goes to the list of items.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             5 * m_grid->verticalHeader()->defaultSectionSize());
    resize(FitToScreen(this, QSize(900, 800)));
}

// Each field is a read-only edit placed in the form and recorded under its key. QHash::insert
// replaces the edit for a repeated key, so only the last one would be filled.
QLineEdit *Tkumpol_f::field(QFormLayout *form, const QString &label, const QString &key)
{
    auto *edit = new QLineEdit(this);
    edit->setReadOnly(true);
    form->addRow(label, edit);
    m_fields.insert(key, edit);
    return edit;
}

void Tkumpol_f::showRow(int row)
{
    // A row outside the list, including -1, falls back to a default-constructed row, which blanks
    // the form.
    const KumulaciaRow r = row >= 0 && row < m_rows.size() ? m_rows[row] : KumulaciaRow();
    // Whether the state and region come from the destination or the origin fields depends on the
    // flow. The trade entry joins both codes with a comma: obchod1 "1" and obchod2 "2" look up
    // "1,2" and show "1,2" when it is unknown. An empty obchod1 shows nothing.
    const QHash<QString, QString> values = {
        {QStringLiteral("kod"), r.kod},
        {QStringLiteral("suma"), formatWhole(r.suma)},
        {QStringLiteral("opis"), r.opis},
        {QStringLiteral("stat"), shown(m_texts.krajina, m_dispatch ? r.sturc : r.stodosl)},
        {QStringLiteral("region"), shown(m_texts.region, m_dispatch ? r.regpov : r.regurc)},
        {QStringLiteral("hmotnost"), formatWhole(r.hmotnost)},
        {QStringLiteral("mnozstvo"), formatWhole(r.mnozstvo)},
        {QStringLiteral("obchod"), r.obchod1.isEmpty()
                                       ? QString()
                                       : m_texts.obchod.value(r.obchod1 + QLatin1Char(',') + r.obchod2,
                                                              r.obchod1 + QLatin1Char(',') + r.obchod2)},
        {QStringLiteral("dodpodm"), shown(m_texts.dodpodm, r.dodpodm)},
        {QStringLiteral("doprava"), shown(m_texts.doprava, r.doprava)},
        {QStringLiteral("stpov"), shown(m_texts.krajinav, r.stpov)},
        {QStringLiteral("partnerid"), r.partnerid},
        {QStringLiteral("faktura"), r.faktura},
        {QStringLiteral("poznamka"), r.poznamka}};
    // Only registered fields are written; a field whose key is missing from the map is cleared.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        it.value()->setText(values.value(it.key()));
        // Putting the cursor at 0 makes a long text show its beginning instead of its end.
        it.value()->setCursorPosition(0);
    }
}
