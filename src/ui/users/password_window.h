/*
 * Declares the password change dialog, which holds references to the data module and the prompter,
 * so both must outlive it; confirm and the field accessors are public.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class Tdm;
class Prompter;

// The password change window "Zmena hesla" of the logged-in user.
class Tzmenahesla_f : public QDialog
{
    Q_OBJECT
public:
    Tzmenahesla_f(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *oldEdit() const { return m_old; }
    QLineEdit *newEdit() const { return m_new; }
    QLineEdit *confirmEdit() const { return m_confirm; }
    void confirm();

private:
    Tdm &m_dm;
    Prompter &m_prompter;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
};
