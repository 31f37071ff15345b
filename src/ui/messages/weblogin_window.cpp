/*
 * Asks for the portal user name and password. Both fields are limited to 30 characters, the
 * password is hidden, and both checkboxes start checked. Return in the name field moves to the
 * password field. Return in the password field, or OK, calls ok, which passes the name and the
 * save choice to acceptWebLogin. Callers read the name, the password and the remember choice after
 * exec.
 */
#include "messages/weblogin_window.h"

#include "app/prompter.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "messages/portal_exchange.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tweblogin_f::Tweblogin_f(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_name(new QLineEdit(this)), m_password(new QLineEdit(this)),
      m_saveName(new QCheckBox(tr("Uložiť meno pre aktuálnu sprav. jednotku"), this)),
      m_rememberPassword(new QCheckBox(tr("Zapamätať heslo počas spustenia programu"), this))
{
    setWindowTitle(tr("Web Kolvex-SK prihlásenie"));
    m_name->setMaxLength(30);
    m_password->setMaxLength(30);
    m_password->setEchoMode(QLineEdit::Password);
    m_saveName->setChecked(true);
    m_rememberPassword->setChecked(true);

    auto *form = new QFormLayout;
    auto *nameLabel = new QLabel(tr("&Prihlasovacie meno pridelené ŠÚSR"), this);
    nameLabel->setBuddy(m_name);
    auto *passwordLabel = new QLabel(tr("&Heslo:"), this);
    passwordLabel->setBuddy(m_password);
    form->addRow(nameLabel, m_name);
    form->addRow(passwordLabel, m_password);

    auto *okButton = new QPushButton(tr("&OK"), this);
    auto *cancelButton = new QPushButton(tr("&Storno"), this);
    // With auto-default off, Return in a field is not taken by a default button; the returnPressed
    // connections handle it instead.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_saveName);
    layout->addWidget(m_rememberPassword);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &Tweblogin_f::ok);
    connect(okButton, &QPushButton::clicked, this, &Tweblogin_f::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tweblogin_f::setUserName(const QString &name)
{
    m_name->setText(name);
}

QString Tweblogin_f::userName() const
{
    return m_name->text();
}

QString Tweblogin_f::password() const
{
    return m_password->text();
}

bool Tweblogin_f::rememberPassword() const
{
    return m_rememberPassword->isChecked();
}

void Tweblogin_f::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // When setUserName has filled in a name, the cursor starts in the password field.
    if (!m_name->text().isEmpty())
        m_password->setFocus();
    else
        m_name->setFocus();
}

void Tweblogin_f::ok()
{
    // A failed outcome is shown by ShowFailure and keeps the dialog open. A returned message is
    // shown to the user and sends focus back to the name. The dialog is accepted only when there
    // is no message.
    const Outcome<std::optional<QString>> accepted = acceptWebLogin(m_dm, m_name->text(), m_saveName->isChecked());
    if (!ShowFailure(this, tr("Chyba pri zápise prihlasovacieho mena"), accepted))
        return;
    if (const std::optional<QString> &error = accepted.value()) {
        m_prompter.inform(*error);
        m_name->setFocus();
        return;
    }
    accept();
}
