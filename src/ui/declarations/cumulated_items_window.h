#pragma once

#include "declarations/cumulation.h"

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QTableWidget;

// "Kumulované položky": the source items of one cumulated item, with the current row's data below.
class Tkumpol_f : public QDialog
{
    Q_OBJECT
public:
    // The sources of one resulting item; typ_hlasenia and zjedn of its declaration.
    Tkumpol_f(const CumulatedSources &sources, const QString &typ_hlasenia, int zjedn, QWidget *parent = nullptr);

private:
    void showRow(int row);
    QLineEdit *field(QFormLayout *form, const QString &label, const QString &key);

    QList<KumulaciaRow> m_rows;
    KumCodeTexts m_texts;
    bool m_dispatch;
    bool m_full;
    QTableWidget *m_grid = nullptr;
    QHash<QString, QLineEdit *> m_fields;
};
