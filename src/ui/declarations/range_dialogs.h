#pragma once

#include "app/widget_prompter.h"
#include "declarations/declaration_copy.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tdm;

// The "all items" / "items from .. to" choice of the range dialogs, with its "* od" and "* do" fields.
class ItemRangeChoice : public QObject
{
    Q_OBJECT
public:
    ItemRangeChoice(const QString &allCaption, const QString &someCaption, QWidget *parent);
    QWidget *widget() const { return m_box; }
    bool selected() const;
    QLineEdit *from() const { return m_from; }
    QLineEdit *to() const { return m_to; }
    void focus(CopyField field);

private:
    QWidget *m_box;
    QRadioButton *m_all;
    QRadioButton *m_some;
    QLineEdit *m_from;
    QLineEdit *m_to;
};

// "Kopírovať hlásenie": copies the items of the declaration HlId into a new declaration.
class Tcopyform_f : public QDialog
{
    Q_OBJECT
public:
    Tcopyform_f(Tdm &dm, const DeclarationKey &HlId, QWidget *parent = nullptr);

    QLineEdit *yearField() const { return m_year; }
    QLineEdit *monthField() const { return m_month; }
    QLineEdit *numberField() const { return m_number; }
    ItemRangeChoice *range() const { return m_range; }
    QLabel *statusLine() const { return m_status; }

public slots:
    void copy();

private:
    Tdm &m_dm;
    WidgetPrompter m_prompter;
    DeclarationKey m_HlId;
    QLineEdit *m_year;
    QLineEdit *m_month;
    QLineEdit *m_number;
    ItemRangeChoice *m_range;
    QPushButton *m_copy;
    QLabel *m_status;
};

// "Nastavenie č. faktúry": writes one invoice number into all or some items of the declaration HlId.
class Tsetfaktura_f : public QDialog
{
    Q_OBJECT
public:
    Tsetfaktura_f(Tdm &dm, const DeclarationKey &HlId, QWidget *parent = nullptr);

    QLineEdit *invoiceField() const { return m_invoice; }
    ItemRangeChoice *range() const { return m_range; }
    QLabel *statusLine() const { return m_status; }

public slots:
    void apply();

private:
    Tdm &m_dm;
    WidgetPrompter m_prompter;
    DeclarationKey m_HlId;
    QLineEdit *m_invoice;
    ItemRangeChoice *m_range;
    QLabel *m_status;
};
