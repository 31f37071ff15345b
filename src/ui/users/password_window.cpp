/*
 * Builds the password change dialog and passes the three typed passwords to ChangePassword. An
 * error outcome is reported and leaves the dialog open. Otherwise a wrong old password rejects the
 * dialog, a mismatch clears both new fields for retyping, and a successful change accepts it.
 * ENTER moves from the old password to the new one, then to the confirmation, then to OK.
 */
#include "users/password_window.h"

#include "app/help.h"
#include "app/help_key.h"
#include "app/prompter.h"
#include "users/login.h"
#include "users/password_field.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tzmenahesla_f::Tzmenahesla_f(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(QStringLiteral("Tzmenahesla_f"));
    setWindowTitle(tr("Zmena hesla"));
    m_old = NewPasswordField(this);
    m_new = NewPasswordField(this);
    m_confirm = NewPasswordField(this);
    auto *form = new QFormLayout;
    form->addRow(tr("S&taré heslo:"), m_old);
    form->addRow(tr("&Nové heslo:"), m_new);
    form->addRow(tr("&Potvrdenie nového hesla:"), m_confirm);

    // ENTER never presses a button here: the fields decide what it does.
    QPushButton *ok = NewDialogButton(tr("&OK"), this);
    QPushButton *cancel = NewDialogButton(tr("&Storno"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &Tzmenahesla_f::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // ENTER moves to the next field.
    connect(m_old, &QLineEdit::returnPressed, m_new, [this] { m_new->setFocus(); });
    connect(m_new, &QLineEdit::returnPressed, m_confirm, [this] { m_confirm->setFocus(); });
    // ENTER in the confirmation only moves focus to OK, so sending the form takes a separate press
    // of the button.
    connect(m_confirm, &QLineEdit::returnPressed, ok, [ok] { ok->setFocus(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    m_old->setFocus();
    InstallHelpKey(this, help::kPasswordChange);
}

void Tzmenahesla_f::confirm()
{
    const Outcome<PasswordChangeStatus> changed =
        ChangePassword(m_dm, m_prompter, m_old->text(), m_new->text(), m_confirm->text());
    // On an error every field keeps what was typed, so the user can try again.
    if (!changed) {
        m_prompter.error(changed.firstError());
        return;
    }
    switch (changed.value()) {
    case PasswordChangeStatus::WrongOld:
        // A wrong old password closes the dialog as rejected, with no second attempt.
        reject();
        break;
    case PasswordChangeStatus::Mismatch:
        m_new->clear();
        m_confirm->clear();
        m_new->setFocus();
        break;
    case PasswordChangeStatus::Changed:
        accept();
        break;
    }
}
