#pragma once

#include <QComboBox>
#include <QDoubleSpinBox>

// The fields of item values shared by the item window and the template window.

// A whole number with thousands separators, at most 14 digits; zero shows empty.
inline QDoubleSpinBox *wholeNumberEdit(QWidget *parent)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setDecimals(0);
    e->setRange(0, 99999999999999.0);
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setSpecialValueText(QStringLiteral(" ")); // zero shows empty
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The code of a list field's entry (the entry's data).
inline QString comboCode(const QComboBox *combo)
{
    return combo->currentData().toString();
}

// Selects the entry of a code; the empty first entry when the list lacks it.
inline void selectCode(QComboBox *combo, const QString &kod)
{
    const int i = combo->findData(kod);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}
