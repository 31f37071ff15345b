#pragma once

#include "users/list_widgets.h"

class DateField;
class QPushButton;

// The code-list window "Číselníky" for one of its seven lists (the tag).
class Tciselnik_f : public ListDialog
{
    Q_OBJECT
public:
    Tciselnik_f(Tdm &dm, ListHost host, int tag, QWidget *parent = nullptr);

protected:
    ListQuery listQuery(const ListOptions &options) const override;
    QString keyField() const override { return m_def.keyField; }

private:
    void add();
    void edit();
    void remove();
    void extra();
    // Opens the list's edit window for a new row or the current one.
    void openEditWindow(bool editing);
    void refreshLogin();

    const CodeListDef &m_def;
    DateField *m_periodFrom = nullptr;
    DateField *m_periodTo = nullptr;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_delete;
    QPushButton *m_extra = nullptr;
};
