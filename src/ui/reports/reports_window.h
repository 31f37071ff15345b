#pragma once

#include "app/widget_prompter.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;
class Tdm;
struct SummaryRequest;

// "Tlačové zostavy": listings and totals over the current unit's declarations of one flow and a period.
class Tzostavy_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tzostavy_f(Tdm &dm, QWidget *parent = nullptr);

    // The options as chosen.
    SummaryRequest request() const;

public slots:
    void print();

private:
    Tdm &m_dm;
    WidgetPrompter m_prompter;
    QWidget *m_options = nullptr;
    QButtonGroup *m_flow = nullptr;
    QButtonGroup *m_type = nullptr;
    QButtonGroup *m_sum = nullptr;
    QButtonGroup *m_cumulation = nullptr;
    QGroupBox *m_sumBox = nullptr;
    QComboBox *m_fromMonth = nullptr;
    QComboBox *m_toMonth = nullptr;
    QLineEdit *m_fromYear = nullptr;
    QLineEdit *m_toYear = nullptr;
};
