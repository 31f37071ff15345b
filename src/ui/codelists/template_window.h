#pragma once

#include "codelists/item_templates.h"
#include "declarations/declaration_records.h"

#include <QDialog>

class DateField;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;
class Tdm;

// "Vzor položky hlásenia": adds or changes one of the user's item templates, with the code lists of the year
// chosen in the tabs along the bottom.
class Tlpolozka_f : public QDialog
{
    Q_OBJECT
public:
    // editing: the template (read afresh from the database by its key) is changed; otherwise a new one.
    // year: the year whose tab is selected first.
    Tlpolozka_f(Tdm &dm, const ItemTemplate &tmpl, bool editing, int year, QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *codeEdit() const { return m_kod; }
    QComboBox *stateCombo() const { return m_stat; }
    QComboBox *deliveryCombo() const { return m_dodpodm; }
    QLabel *valueLabel() const { return m_sumaLabel; }
    QLabel *unitLabel() const { return m_unit; }
    QDoubleSpinBox *quantityEdit() const { return m_mnozstvo; }
    QRadioButton *dispatchButton() const { return m_dispatch; }
    QRadioButton *arrivalButton() const { return m_arrival; }
    QLineEdit *partnerEdit() const { return m_partner; }
    DateField *fromEdit() const { return m_from; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changeTab(int index);
    void applyType();
    void codeChanged();
    void collect();
    void fillLists();
    void showValues();
    int tabYear() const;

    Tdm &m_dm;
    ItemTemplate m_template;
    bool m_editing;
    bool m_enterAsTab = false;
    bool m_enterInMemo = false;
    Tcis_roky m_years;
    DeclarationCodeLists m_lists;

    QTabBar *m_tabs = nullptr;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_dispatch = nullptr;
    QRadioButton *m_arrival = nullptr;
    QLineEdit *m_kod = nullptr;
    QLabel *m_sumaLabel = nullptr;
    QDoubleSpinBox *m_suma = nullptr;
    QPlainTextEdit *m_opis = nullptr;
    QLabel *m_statLabel = nullptr;
    QComboBox *m_stat = nullptr;
    QLabel *m_regionLabel = nullptr;
    QComboBox *m_region = nullptr;
    QDoubleSpinBox *m_hmotnost = nullptr;
    QDoubleSpinBox *m_mnozstvo = nullptr;
    QLabel *m_unit = nullptr;
    QComboBox *m_doprava = nullptr;
    QComboBox *m_stpov = nullptr;
    QLabel *m_partnerLabel = nullptr;
    QLineEdit *m_partner = nullptr;
    QComboBox *m_obchod = nullptr;
    QComboBox *m_dodpodm = nullptr;
    QLineEdit *m_faktura = nullptr;
    QPlainTextEdit *m_poznamka = nullptr;
    DateField *m_from = nullptr;
    DateField *m_to = nullptr;
};
