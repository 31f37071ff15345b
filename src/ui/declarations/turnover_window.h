#pragma once

#include "app/widget_prompter.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class Tdm;

// "Celkový obrat": the totals of the current unit's declarations of one flow over a period, as declared and
// as entered ("Nekumulovane:").
class Tobrat_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tobrat_f(Tdm &dm, QWidget *parent = nullptr);

    QComboBox *fromMonth() const { return m_fromMonth; }
    QLineEdit *fromYear() const { return m_fromYear; }
    QComboBox *toMonth() const { return m_toMonth; }
    QLineEdit *toYear() const { return m_toYear; }
    QCheckBox *byInvoice() const { return m_byInvoice; }
    QLineEdit *invoice() const { return m_invoice; }
    // The results as shown: count, value, mass, quantity, then the same "Nekumulovane:", then the two marks.
    QStringList results() const;

public slots:
    void compute();

private:
    void clearResults();

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    QComboBox *m_fromMonth;
    QLineEdit *m_fromYear;
    QComboBox *m_toMonth;
    QLineEdit *m_toYear;
    QButtonGroup *m_flow;
    QCheckBox *m_byInvoice;
    QLineEdit *m_invoice;
    QPushButton *m_show;
    QList<QLineEdit *> m_declared; // count, value, mass, quantity
    QList<QLineEdit *> m_entered;
    QList<QLabel *> m_marks; // after the two values
};

// "Prah položky 99500000": the threshold of each year in table prah, one tab per year.
class Tprah9950_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tprah9950_f(Tdm &dm, QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    QRadioButton *euroButton() const { return m_euro; }
    QLineEdit *amount() const { return m_amount; }
    QLabel *mark() const { return m_mark; }

private:
    void showTab(int index);

    Tdm &m_dm;
    QTabBar *m_tabs;
    QRadioButton *m_euro;
    QRadioButton *m_crowns;
    QLineEdit *m_amount;
    QLabel *m_mark;
};
