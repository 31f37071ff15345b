/*
 * Implements the selection window on top of ListDialog. The tag picks a SelectionDef that supplies
 * the title, columns, key field, optional validity dates and optional item preview. The
 * constructor lays out the grid, dates, preview and buttons, then start runs the query. For the
 * own-unit tag it preselects the current unit, and for the local tariff a start code moves to the
 * first row whose cpolcs begins with it. OK or a double click accepts only with a row selected
 * and, when dates are shown, a valid start date. The preview fills read-only fields from the
 * current row and renames the state and region rows according to the item's flow.
 */
#include "users/selection_window.h"

#include "app/data_module.h"
#include "app/help_key.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "users/date_field.h"
#include "users/list_widgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The preview rows of a template: caption and field; the state and region rows follow the flow.
struct PreviewRow
{
    const char *caption;
    const char *field;
    ColumnKind kind;
};
// showPreview indexes this array in step with m_previewFields: entries 3 and 4 are the state and
// region rows, and the last entry is the row it hides for non-dispatches.
const PreviewRow kPreview[] = {
    {QT_TRANSLATE_NOOP("Tvyber_f", "Kód tovaru"), "kod", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Opis tovaru"), "opis", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Hodnota tovaru (Sk)"), "suma", ColumnKind::Quantity},
    {"", "", ColumnKind::Text}, // member state
    {"", "", ColumnKind::Text}, // region
    {QT_TRANSLATE_NOOP("Tvyber_f", "Čistá hmotnosť (kg)"), "hmotnost", ColumnKind::Quantity},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Množstvo v dodatkových MJ"), "mnozstvo", ColumnKind::Quantity},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Druh dopravy"), "doprava", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Druh obchodu"), "obchod", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Dodacie podmienky"), "dodpodm", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "Krajina pôvodu"), "stpov", ColumnKind::Text},
    {QT_TRANSLATE_NOOP("Tvyber_f", "IČD partnera"), "partnerid", ColumnKind::Text},
};
} // namespace

Tvyber_f::Tvyber_f(Tdm &dm, ListHost host, int tag, QWidget *parent, const QString &startCode)
    : ListDialog(dm, std::move(host), TSort::OtherWindow, tag, SelectionDefinition(tag).columns,
                 SelectionDefinition(tag).onlyValid, parent),
      m_def(SelectionDefinition(tag))
{
    setObjectName(QStringLiteral("Tvyber_f"));
    setWindowTitle(m_def.title);
    if (m_def.helpTopic)
        InstallHelpKey(this, m_def.helpTopic);
    resize(860, m_def.preview ? 620 : 460);
    QVBoxLayout *layout = m_layout;
    m_model->setColumns(m_def.columns);
    // The grid is added first, so the dates, preview and buttons stack below it.
    addGrid();

    if (m_def.dates) {
        auto *dates = new QHBoxLayout;
        m_from = new DateField(this);
        m_to = new DateField(this);
        // The start date defaults to today; the end stays empty, meaning open-ended.
        m_from->setDate(m_dm.today());
        auto *fromLabel = new QLabel(tr("* Pl&atnosť od:"), this);
        fromLabel->setBuddy(m_from);
        auto *toLabel = new QLabel(tr("Plat&nosť do:"), this);
        toLabel->setBuddy(m_to);
        dates->addWidget(fromLabel);
        dates->addWidget(m_from);
        dates->addWidget(toLabel);
        dates->addWidget(m_to);
        dates->addStretch();
        layout->addLayout(dates);
    }
    if (m_def.preview) {
        m_preview = new QFormLayout;
        for (const PreviewRow &row : kPreview) {
            auto *field = new QLineEdit(this);
            field->setReadOnly(true);
            auto *label = new QLabel(tr(row.caption), this);
            m_preview->addRow(label, field);
            m_previewFields << field;
            // State and region rows are recognised by their address in kPreview, so their labels
            // can be renamed per row later.
            if (&row == &kPreview[3])
                m_stateLabel = label;
            if (&row == &kPreview[4])
                m_regionLabel = label;
        }
        layout->addLayout(m_preview);
        // The preview follows the current row, so keyboard moves and the search's SelectListRow
        // both refresh it.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tvyber_f::showPreview);
    }

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tvyber_f::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Tvyber_f::reject);
    layout->addWidget(buttons);
    connect(m_grid, &QTableView::doubleClicked, this, &Tvyber_f::accept);
    // The own-unit tag preselects the logged-in unit's row when ident has a unit; any other case
    // starts on the first row.
    start(m_tag == SelectOwnUnit && m_dm.ident.hasUnit() ? QVariant(m_dm.ident.idsubjekt) : QVariant());
    // Runs after start, so it scans the loaded rows in model order, replaces the first-row
    // selection with the first match, and leaves row 0 when nothing matches.
    if (m_tag == SelectLocalTariff && !startCode.isEmpty()) {
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->value(r, QStringLiteral("cpolcs")).toString().startsWith(startCode)) {
                SelectListRow(m_grid, r);
                break;
            }
        }
    }
    // Fills the labels and fields even when the grid is empty, since SelectListRow then selects
    // nothing and no current-row change fires.
    showPreview();
}

ListQuery Tvyber_f::listQuery(const ListOptions &options) const
{
    return SelectionQuery(m_dm.db(), m_def, options, m_dm.ident, m_dm.today());
}

QDate Tvyber_f::from() const
{
    // Invalid when the tag shows no dates or the field holds no date.
    return m_from ? m_from->date() : QDate();
}

QDate Tvyber_f::to() const
{
    return m_to ? m_to->date() : QDate();
}

void Tvyber_f::showPreview()
{
    if (!m_preview)
        return;
    const int row = currentRow();
    // Type O marks a dispatch; any other value, or no selected row, gets the non-dispatch labels
    // and columns.
    const bool dispatch =
        row >= 0 && m_model->value(row, QStringLiteral("typ_polozky")).toString() == QLatin1String("O");
    m_stateLabel->setText(dispatch ? tr("Členský štát určenia") : tr("Členský štát zaslania"));
    m_regionLabel->setText(dispatch ? tr("Región pôvodu") : tr("Región určenia"));
    for (qsizetype i = 0; i < m_previewFields.size(); ++i) {
        QString field = QLatin1String(kPreview[i].field);
        // Slots 3 and 4 read different columns by flow: sturc and regpov for a dispatch, otherwise
        // stodosl and regurc.
        if (i == 3)
            field = dispatch ? QStringLiteral("sturc") : QStringLiteral("stodosl");
        if (i == 4)
            field = dispatch ? QStringLiteral("regpov") : QStringLiteral("regurc");
        // The text stays empty when no row is selected, so every field clears.
        QString text;
        // The trade type is shown as obchod1 and obchod2 joined together, not read from an obchod
        // column.
        if (row >= 0 && field == QLatin1String("obchod"))
            text = m_model->value(row, QStringLiteral("obchod1")).toString() +
                   m_model->value(row, QStringLiteral("obchod2")).toString();
        else if (row >= 0)
            text = FormatListValue(m_model->value(row, field), kPreview[i].kind);
        if (kPreview[i].kind == ColumnKind::Quantity && text == QLatin1String("0"))
            text.clear(); // ",0;;0": zero shows empty
        m_previewFields[i]->setText(text);
    }
    // The partner's VAT number belongs to dispatches only.
    m_preview->setRowVisible(static_cast<int>(m_previewFields.size()) - 1, dispatch);
}

void Tvyber_f::accept()
{
    const int row = currentRow();
    // With no selected row, OK and double click do nothing and the dialog stays open.
    if (row < 0)
        return;
    // Only the start date is required; an empty end date passes as open-ended.
    if (m_def.dates && !m_from->date().isValid()) {
        WidgetPrompter(this).inform(tr("Dátum začiatku platnosti musí byť vyplnený"));
        m_from->setFocus();
        return;
    }
    // The key is read through the definition's keyField, so the column behind resultKey depends on
    // the tag.
    m_result = m_model->value(row, m_def.keyField);
    if (m_tag == SelectLocalTariff)
        m_description = m_model->value(row, QStringLiteral("popis")).toString();
    QDialog::accept();
}
