#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class Tdm;
class Prompter;

// "Web Kolvex-SK prihlásenie": the portal user name and password of the current reporting unit.
class Tweblogin_f : public QDialog
{
    Q_OBJECT
public:
    Tweblogin_f(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    void setUserName(const QString &name);
    QString userName() const;
    QString password() const;
    bool rememberPassword() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();

    Tdm &m_dm;
    Prompter &m_prompter;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QCheckBox *m_saveName;
    QCheckBox *m_rememberPassword;
};
