/*
 * The invoice search dialog. The user types an invoice number, and search() asks SearchInvoice for
 * matching items of the unit named by the data module's ident (dic and oj). The result is kept in
 * m_result and shown as a fully expanded tree plus five total labels. Each tree node stores, in
 * its UserRole data, an index into m_result.hits. choose() reads that index back from the current
 * node, copies the hit into chosen, pIdhlasenie and pIdkumulacia, and accepts the dialog.
 * clearResults runs before every search, so the tree and the totals always describe a single
 * result.
 */
#include "declarations/invoice_window.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

Tfaktura_f::Tfaktura_f(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm), m_prompter(this)
{
    setObjectName(QStringLiteral("Tfaktura_f"));
    setWindowTitle(tr("Hľadať podľa čísla faktúry"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_invoice = new QLineEdit(this);
    m_invoice->setMaxLength(25);
    auto *label = new QLabel(tr("Číslo faktúry"), this);
    label->setBuddy(m_invoice);
    m_search = new QPushButton(tr("Hľadať"), this);
    m_go = new QPushButton(tr("Prejsť na vybrané hlásenie"), this);
    // Disabled until a tree node becomes current; the currentItemChanged connection below keeps it
    // in step with the selection.
    m_go->setEnabled(false);
    top->addWidget(label);
    top->addWidget(m_invoice, 1);
    top->addWidget(m_search);
    top->addWidget(m_go);
    layout->addLayout(top);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    layout->addWidget(m_tree, 1);
    auto *form = new QFormLayout;
    // The five labels are created in this order, and both totals() and the shown list in search()
    // rely on the same order and count.
    for (const QString &caption : {tr("Celkový počet položiek:"), tr("Počet kumulovaných položiek:"),
                                   tr("Celková hodnota tovaru:"), tr("Celkové množstvo:"), tr("Celková hmotnosť:")}) {
        auto *value = new QLabel(QStringLiteral("0"), this);
        m_totals << value;
        form->addRow(caption, value);
    }
    layout->addLayout(form);
    connect(m_invoice, &QLineEdit::returnPressed, this, &Tfaktura_f::search);
    connect(m_search, &QPushButton::clicked, this, &Tfaktura_f::search);
    connect(m_go, &QPushButton::clicked, this, &Tfaktura_f::choose);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &Tfaktura_f::choose);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { m_go->setEnabled(current != nullptr); });
    resize(640, 600);
}

QStringList Tfaktura_f::totals() const
{
    QStringList out;
    for (const QLabel *l : m_totals)
        out << l->text();
    return out;
}

void Tfaktura_f::clearResults()
{
    m_tree->clear();
    // The kept result is emptied too, so a hit index left over from an earlier search fails the
    // range check in choose().
    m_result = {};
    for (QLabel *l : m_totals)
        l->setText(QStringLiteral("0"));
}

void Tfaktura_f::addNodes(QTreeWidgetItem *parent, const QList<InvoiceNode> &nodes)
{
    // A node's kind picks an icon by position in this array, so a node of kind 2 shows the folder
    // icon.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon,
                                               QStyle::SP_DirIcon, QStyle::SP_ArrowRight};
    for (const InvoiceNode &n : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n.text);
        item->setIcon(0, style()->standardIcon(pictures[n.kind]));
        // The record index travels with the node so that choose() can map the selected row back to
        // m_result.hits.
        item->setData(0, Qt::UserRole, n.record);
        addNodes(item, n.children);
    }
}

void Tfaktura_f::search()
{
    // Blank or whitespace-only input does nothing and leaves the previous results on screen.
    if (m_invoice->text().trimmed().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_search->setEnabled(false);
    m_go->setEnabled(false);
    clearResults();
    Outcome<InvoiceSearch> found = SearchInvoice(m_dm, m_dm.ident.dic, m_dm.ident.oj, m_invoice->text());
    // On failure the search button is re-enabled and the tree and totals stay cleared.
    if (!found) {
        QApplication::restoreOverrideCursor();
        m_search->setEnabled(true);
        ShowFailure(this, tr("Chyba pri hľadaní"), found);
        return;
    }
    m_result = std::move(found.value());
    if (m_result.mixedCurrencies()) {
        // The wait cursor is lifted while the notice is shown and set again for building the tree.
        QApplication::restoreOverrideCursor();
        m_prompter.inform(MixedCurrencyNotice(tr("Celková hodnota tovaru nebude zobrazená.")));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    addNodes(nullptr, m_result.tree);
    m_tree->expandAll();
    const QStringList shown = {QString::number(m_result.items), QString::number(m_result.cumulated),
                               m_result.valueText(), m_result.quantityText(), m_result.massText()};
    // Runs over all five labels, pairing each with the entry at the same position in shown.
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(shown[i]);
    QApplication::restoreOverrideCursor();
    m_search->setEnabled(true);
}

void Tfaktura_f::choose()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const int record = item->data(0, Qt::UserRole).toInt();
    // A node whose stored index is not a valid position in hits is ignored, and the dialog stays
    // open.
    if (record < 0 || record >= m_result.hits.size())
        return;
    chosen = m_result.hits[record];
    pIdhlasenie = chosen.idhlasenie;
    pIdkumulacia = chosen.idkumulacia;
    accept();
}
