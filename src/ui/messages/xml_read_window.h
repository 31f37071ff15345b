#pragma once

#include "app/widget_prompter.h"
#include "messages/xml_check.h"

#include <QDialog>
#include <functional>

class Tdm;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// "XML súbor": reads and checks an INSTAT/XML file, lists its declarations with every error and warning,
// prints a chosen declaration on its form or exports it to PDF, and exports the list of findings to a
// spreadsheet. Nothing read here enters the declarations.
class Txmlread_f : public QDialog
{
    Q_OBJECT
public:
    Txmlread_f(Tdm &dm, const QString &file, QWidget *parent = nullptr);

    // The open dialog of "Načítanie &XML" and "&Nové XML" (empty when cancelled); tests replace them.
    static std::function<QString(QWidget *parent)> &chooseFile();
    // The save dialog of "Export chýb do Excelu" (empty when cancelled).
    static std::function<QString(QWidget *parent)> &chooseExportFile();

    const XmlCheckReport &report() const { return m_report; }
    void load();
    void newXml();
    void print(bool pdf);
    void exportErrors();

private:
    void clear();
    void updateButtons();

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    QString m_file;
    XmlCheckReport m_report;

    QLabel *m_id = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_software = nullptr;
    QLabel *m_sender[3] = {};
    QCheckBox *m_rules = nullptr;
    QListWidget *m_declarations = nullptr;
    QListWidget *m_errors = nullptr;
    QToolButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    QToolButton *m_pdf = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_close = nullptr;
};
