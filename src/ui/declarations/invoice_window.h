#pragma once

#include "app/widget_prompter.h"
#include "declarations/invoice_search.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tdm;

// "Hľadať podľa čísla faktúry": the items of the current unit carrying an invoice number, as a tree by
// declaration. Closing with a choice exposes the chosen row in pIdhlasenie and pIdkumulacia.
class Tfaktura_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tfaktura_f(Tdm &dm, QWidget *parent = nullptr);

    qint64 pIdhlasenie = 0;
    qint64 pIdkumulacia = 0;
    // The declaration of the chosen row (valid when pIdhlasenie is not 0).
    InvoiceHit chosen;

    QLineEdit *invoiceField() const { return m_invoice; }
    QTreeWidget *tree() const { return m_tree; }
    QPushButton *goButton() const { return m_go; }
    // The totals as shown: items, cumulated items, value, quantity, mass.
    QStringList totals() const;

public slots:
    void search();
    void choose();

private:
    void addNodes(QTreeWidgetItem *parent, const QList<InvoiceNode> &nodes);
    void clearResults();

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    InvoiceSearch m_result;
    QLineEdit *m_invoice;
    QPushButton *m_search;
    QPushButton *m_go;
    QTreeWidget *m_tree;
    QList<QLabel *> m_totals;
};
