#pragma once

#include "maintenance/settings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class Tdm;
class Prompter;

// "Nastavenia": the settings row verzia and the theme and language entries of kolvexana.ini.
class Tnastavenia_f : public QDialog
{
    Q_OBJECT
public:
    Tnastavenia_f(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // The settings the window would store now (the password encrypted when it was edited).
    ProgramSettings currentSettings() const;
    QString selectedTheme() const;
    QString selectedLanguage() const;
    // "&OK": stores and closes; false (and stays open) when storing failed.
    bool save();

    QLineEdit *passwordField() const { return m_proxyPass; }
    QListWidget *themeList() const { return m_themes; }
    QListWidget *languageList() const { return m_languages; }

private:
    void updateEnabled();

    Tdm &m_dm;
    Prompter &m_prompter;
    ProgramSettings m_loaded;
    // The language setting as read, and the entry shown for it when it names none (the language the program
    // chose by itself): kept as it was unless another entry is chosen.
    QString m_languageSetting, m_shownLanguage;
    bool m_passwordEdited = false;

    QCheckBox *m_popisRovn, *m_popisRozd, *m_tlacPruh, *m_enterAsTab, *m_enterInMemo, *m_autSuma, *m_proxyAuth,
        *m_aktual;
    QRadioButton *m_noProxy, *m_useProxy, *m_internalParser, *m_msxml, *m_webservice, *m_oldWay;
    QLineEdit *m_proxyHost, *m_proxyPort, *m_proxyName, *m_proxyPass;
    QList<QWidget *> m_proxyWidgets, m_loginWidgets;
    QListWidget *m_themes, *m_languages;
};
