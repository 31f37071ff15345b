/*
 * Declares the user dialog. Its constructor fills the widgets from a UserRecord, its accept checks
 * and saves them, and field exposes the widgets by column name.
 */
#pragma once

#include "users/user_record.h"

#include <QDialog>

class DateField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class Tdm;

// "Používateľ": a new user (editing false) or the given row.
class Tuzivatel_f : public QDialog
{
    Q_OBJECT
public:
    Tuzivatel_f(Tdm &dm, const UserRecord &record, bool editing, QWidget *parent = nullptr);
    void accept() override;

    // The fields by column name ("meno", "heslo", "admin", ...), for focusing and for tests.
    QWidget *field(const QString &column) const;

private:
    UserForm readForm() const;
    void fillChoices(QComboBox *box, const QList<std::pair<int, QString>> &choices);

    Tdm &m_dm;
    UserRecord m_record;
    bool m_editing;
    // Set once either password field is edited by hand; passed on as UserForm::passwordChanged.
    bool m_passwordChanged = false;

    QLineEdit *m_meno, *m_celemeno, *m_heslo, *m_potvrdenie;
    QComboBox *m_subjekt;
    QToolButton *m_noSubjekt;
    QComboBox *m_admin;
    DateField *m_od, *m_do;
    QCheckBox *m_zastupca;
    QGroupBox *m_zastupcaGroup;
    QLineEdit *m_zdic, *m_znazov, *m_zulica, *m_zpsc, *m_zobec;
    QLineEdit *m_umeno;
    QPlainTextEdit *m_uadresa;
    QLineEdit *m_utelcislo, *m_ufax, *m_uemail;
    QCheckBox *m_copyCs, *m_deleteCs, *m_copyTemplates, *m_deleteTemplates;
    QComboBox *m_copyCsFrom, *m_copyTemplatesFrom;
};
