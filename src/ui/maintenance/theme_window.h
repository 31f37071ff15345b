#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class Prompter;

// "Výber témy": themes on or off (from the next start) and the theme; a double click previews a theme.
class Ttemy_f : public QDialog
{
    Q_OBJECT
public:
    explicit Ttemy_f(Prompter &prompter, QWidget *parent = nullptr);

    QCheckBox *themesBox() const { return m_use; }
    QListWidget *themeList() const { return m_list; }
    // "&OK": writes the switch and the theme, then asks for the restart when the switch changed.
    void confirm();
    // Restarts the program (the window's owner decides how); tests replace it.
    std::function<void()> restart;

private:
    void preview(const QString &entry);

    Prompter &m_prompter;
    bool m_activeAtOpen = false;
    QCheckBox *m_use;
    QListWidget *m_list;
};
