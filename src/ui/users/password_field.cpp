/*
 * Factories shared by the login and password dialogs: a masked field capped at 30 characters, and
 * a button that is never auto-default, so ENTER stays with the fields.
 */
#include "users/password_field.h"

#include <QLineEdit>
#include <QPushButton>

QLineEdit *NewPasswordField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(30);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return edit;
}

QPushButton *NewDialogButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
