/*
 * Declares the login dialog, whose accessors expose its two fields, the hint and the OK button,
 * while the checking itself is done by LoginRules, which is held by unique_ptr.
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Tdm;
class Prompter;
class LoginRules;

// The login window "Kolvex  Prihlásenie": accepted when the user logged in, rejected otherwise.
class Tlogin_f : public QDialog
{
    Q_OBJECT
public:
    Tlogin_f(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Defined out of line, where LoginRules is a complete type, as unique_ptr's deleter requires.
    ~Tlogin_f() override;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLabel *hintLabel() const { return m_hint; }
    QPushButton *okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();

    std::unique_ptr<LoginRules> m_rules;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLabel *m_hint;
    QPushButton *m_ok;
};
