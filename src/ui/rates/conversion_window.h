#pragma once

#include "rates/conversion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class DateField;
class Tdm;

// The conversion choices of this program run (not stored anywhere).
TKurzPage &ConversionChoices(const QDate &today);

// "Zadanie hodnoty tovaru v cudzej mene": a foreign amount converted by the current or a monthly rate list
// into whole euros (EUR, rounded up) or crowns (truncated).
class Tmena_f : public QDialog
{
    Q_OBJECT
public:
    Tmena_f(Tdm &dm, bool eur, double result, QWidget *parent = nullptr);
    double result() const { return m_result; }

    void accept() override;

private:
    void fill(bool initial);
    void recompute();
    QListWidget *activeList() const;

    Tdm &m_dm;
    bool m_eur;
    double m_result;
    QList<TMena> m_entries;
    QLineEdit *m_value;
    QLineEdit *m_quantity;
    QLineEdit *m_rate;
    QLineEdit *m_resultField;
    QLabel *m_code;
    QTabWidget *m_sheets;
    QListWidget *m_current;
    QListWidget *m_monthly;
    DateField *m_date;
    QPushButton *m_ok;
};
