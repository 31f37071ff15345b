#pragma once

#include "app/widget_prompter.h"
#include "declarations/cumulation_dialogs.h"
#include "messages/message_generation.h"

#include <QDialog>
#include <functional>

class Tdm;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

// "Generovanie správ": generates one INSTAT/XML message from the declarations of the current reporting
// unit, saves it, and hands it to the sending functions.
class Txml_f : public QDialog
{
    Q_OBJECT
public:
    explicit Txml_f(Tdm &dm, QWidget *parent = nullptr);

    MessageGeneration &generation() { return m_gen; }
    // The sending functions; while they are not set the send buttons stay disabled.
    std::function<void(Txml_f &)> onSend;
    std::function<void(Txml_f &)> onBrowserSend;
    // The portal buttons: the upload page again, the delivery report page, the complete report.
    std::function<void(Txml_f &)> onPortal[3];
    // Brings the buttons up to the state of the generation (after sending or marking).
    void refreshButtons();

protected:
    void reject() override;

private:
    void generate();
    void save();
    void fillSent();
    void periodChosen();
    void setLocked(bool locked);

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    WidgetCumulationAsker m_asker;
    MessageGeneration m_gen;
    QList<SentDeclaration> m_sent;
    bool m_busy = false;

    QTabWidget *m_upper = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_period = nullptr;
    QComboBox *m_fromMonth = nullptr;
    QLineEdit *m_fromYear = nullptr;
    QComboBox *m_toMonth = nullptr;
    QLineEdit *m_toYear = nullptr;
    QRadioButton *m_dispatch = nullptr;
    QRadioButton *m_arrival = nullptr;
    QComboBox *m_sentList = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_send = nullptr;
    QToolButton *m_browserSend = nullptr;
    QList<QToolButton *> m_portal;
    QTabWidget *m_lower = nullptr;
    QTextEdit *m_report = nullptr;
    QPlainTextEdit *m_message = nullptr;
};
