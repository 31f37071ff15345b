/*
 * Builds the login dialog and hands the typed name and password to LoginRules, whose status
 * decides what happens next. An empty name clears and refocuses the name field, a failure rejects
 * the dialog and a success accepts it. ENTER in the name field moves to the password, ENTER there
 * confirms, and no button is ever the default. An event filter keeps focus in the name field while
 * it is empty and the user tabs or clicks away.
 */
#include "users/login_window.h"

#include "app/help.h"
#include "app/help_key.h"
#include "users/login.h"
#include "users/password_field.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tlogin_f::Tlogin_f(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_rules(std::make_unique<LoginRules>(dm, prompter))
{
    setObjectName(QStringLiteral("Tlogin_f"));
    setWindowTitle(tr("Kolvex  Prihlásenie"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("meno"));
    m_name->setMaxLength(30);
    m_password = NewPasswordField(this);
    m_password->setObjectName(QStringLiteral("heslo"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Meno:"), m_name);
    form->addRow(tr("&Heslo:"), m_password);

    // ENTER never presses a button here: the fields decide what it does.
    m_ok = NewDialogButton(tr("&OK"), this);
    QPushButton *cancel = NewDialogButton(tr("&Storno"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    connect(m_ok, &QPushButton::clicked, this, &Tlogin_f::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_hint = new QLabel(this);
    m_hint->setTextFormat(Qt::RichText);
    m_hint->setText(tr("Úvodné prihlasovacie meno aj heslo je ") + QStringLiteral("<b>") +
                    InitialUserName().toHtmlEscaped() + QStringLiteral("</b>"));
    // The hint names the initial user as the password too, so it is shown only while that holds.
    m_hint->setVisible(InitialPassword() == InitialUserName() && m_rules->initialHintShown());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_hint);
    setMinimumWidth(340);

    connect(m_name, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &Tlogin_f::confirm);
    // The filter watches the name field for loss of focus; see eventFilter.
    m_name->installEventFilter(this);
    m_name->setFocus();
    InstallHelpKey(this, help::kLogin);
}

Tlogin_f::~Tlogin_f() = default;

bool Tlogin_f::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut && m_name->text().isEmpty()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Backtab and mouse focus moves are undone; other reasons let focus go. A zero
        // timer restores focus after the pending focus change has finished.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(); });
    }
    // The event is never consumed, so the field does lose focus first.
    return QDialog::eventFilter(watched, event);
}

void Tlogin_f::confirm()
{
    switch (m_rules->login(m_name->text(), m_password->text())) {
    case LoginStatus::EmptyName:
        m_name->clear();
        m_name->setFocus();
        break;
    case LoginStatus::Failed:
        // A failed login closes the dialog as rejected, the same result the caller gets from
        // Storno.
        reject();
        break;
    case LoginStatus::Succeeded:
        accept();
        break;
    }
}
