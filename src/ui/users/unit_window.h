#pragma once

#include "users/unit_record.h"

#include <QDialog>

class DateField;
class QComboBox;
class QLineEdit;
class Tdm;

// "Spravodajská jednotka": a new unit (editing false) or the given row.
class Tsubjekt_f : public QDialog
{
    Q_OBJECT
public:
    Tsubjekt_f(Tdm &dm, const UnitRecord &record, bool editing, QWidget *parent = nullptr);
    void accept() override;

    // The fields by column name ("dic", "nazov", "zjedno", ...), for focusing and for tests.
    QWidget *field(const QString &column) const;

private:
    Tdm &m_dm;
    UnitRecord m_record;
    bool m_editing;
    QString m_openedDic; // the VAT number and organisational unit when the window opened
    QString m_openedOj;

    QLineEdit *m_dic, *m_oj, *m_nazov, *m_ulica, *m_obec, *m_psc, *m_webmeno;
    DateField *m_od, *m_do;
    QComboBox *m_zjedno, *m_zjednp;
};
