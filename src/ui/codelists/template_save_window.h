#pragma once

#include "codelists/item_templates.h"

#include <QDialog>

class DateField;
class QLineEdit;
class Tdm;

// "Uložiť vzor položky": stores the values typed in the item window as a new template of its flow.
class Tlpolozkauloz_f : public QDialog
{
    Q_OBJECT
public:
    // values: the template without name and dates (TemplateFromItem).
    Tlpolozkauloz_f(Tdm &dm, ItemTemplate values, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    DateField *fromEdit() const { return m_from; }
    DateField *toEdit() const { return m_to; }

public slots:
    void accept() override;

private:
    Tdm &m_dm;
    ItemTemplate m_template;
    QLineEdit *m_name = nullptr;
    DateField *m_from = nullptr;
    DateField *m_to = nullptr;
};
