#pragma once

class QLineEdit;
class QString;
class QWidget;

// A masked password field of at most 30 characters, shown as "*".
QLineEdit *NewPasswordField(QWidget *parent);

class QPushButton;
// A push button that ENTER in the window's fields never presses (no default button).
QPushButton *NewDialogButton(const QString &caption, QWidget *parent);
