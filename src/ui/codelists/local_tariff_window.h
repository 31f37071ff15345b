/*
 * Declares the dialog for one local tariff row; it keeps its own copy of the record and exposes
 * its fields and the tariff button to callers.
 */
#pragma once

#include "codelists/local_tariff.h"

#include <QDialog>

class DateField;
class QLineEdit;
class QPushButton;
class Tdm;

// "Položka lokálneho CS": adds or changes one row of the user's local tariff.
class Tlcs_f : public QDialog
{
    Q_OBJECT
public:
    Tlcs_f(Tdm &dm, const LocalTariffRecord &record, bool editing, QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *descriptionEdit() const { return m_popis; }
    DateField *fromEdit() const { return m_from; }
    DateField *toEdit() const { return m_to; }
    QPushButton *tariffButton() const { return m_tariff; }

public slots:
    // Copies, checks and saves the record; on any failure the dialog stays open.
    void accept() override;

private:
    Tdm &m_dm;
    LocalTariffRecord m_record;
    // True for a change of an existing row, false for an add; it also decides what the fields
    // start with.
    bool m_editing;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_popis = nullptr;
    DateField *m_from = nullptr;
    DateField *m_to = nullptr;
    QPushButton *m_tariff = nullptr;
};
