#pragma once

#include "users/list_widgets.h"

#include <QDialog>

class DateField;

// "Obdobie platnosti": the period of an assignment.
class Tobdobie_f : public QDialog
{
    Q_OBJECT
public:
    Tobdobie_f(const QDate &from, const QDate &to, QWidget *parent = nullptr);
    QDate from() const;
    QDate to() const;
    void accept() override;

private:
    DateField *m_from;
    DateField *m_to;
};

// "Priradenie": the units assigned to a user (tag 0) or the users assigned to a unit (tag 1).
class Tpriradenie_f : public ListDialog
{
    Q_OBJECT
public:
    Tpriradenie_f(Tdm &dm, ListHost host, int tag, int masterId, const QString &masterName, QWidget *parent = nullptr);

protected:
    ListQuery listQuery(const ListOptions &options) const override;
    QString keyField() const override { return m_def.slave; }

private:
    void add();
    void change();
    void remove();
    // The current assignment row after the gate, or -1.
    int gatedRow();

    const AssignmentDef &m_def;
    int m_master;
};
