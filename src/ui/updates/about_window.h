#pragma once

#include <QDialog>

class QLabel;
class Tdm;

// "O programe": the product name, the versions of the program, the code lists and the tariff, and the
// authority's contact links.
class Tabout_f : public QDialog
{
    Q_OBJECT
public:
    Tabout_f(Tdm &dm, QWidget *parent = nullptr);
    QString shownText() const; // the texts of the window, one per line (for the tests)
};

// "História zmien programu": the change history in the interface language.
class Thistoria_f : public QDialog
{
    Q_OBJECT
public:
    Thistoria_f(const QString &languageCode, QWidget *parent = nullptr);
    QString shownText() const;

private:
    class QPlainTextEdit *m_text;
};
