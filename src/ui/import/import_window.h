#pragma once

#include "import/import_model.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Tdm;

// "Import hlásení": reads a file of declarations, lists what is wrong with each one where it is, and inserts
// them when nothing is.
class Txlsimport_f : public QDialog
{
    Q_OBJECT
public:
    explicit Txlsimport_f(Tdm &dm, QWidget *parent = nullptr);

    // For tests and scripts: the chosen file and format, and what the window shows.
    void setFile(ImportFormat format, const QString &path);
    QStringList errorLines() const;
    QStringList declarationLines() const;
    QPushButton *importButton() const { return m_import; }
    QPushButton *insertButton() const { return m_insert; }

public slots:
    void runImport();
    void insertIntoDatabase();

private:
    ImportFormat format() const;
    void formatChanged();
    void chooseFile();
    void exportErrors();
    void setBusy(bool busy);
    bool progress(const QString &status);

    Tdm &m_dm;
    QButtonGroup *m_formats;
    QRadioButton *m_intrastat;
    QRadioButton *m_instat;
    QRadioButton *m_sheet;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QPushButton *m_import;
    QPushButton *m_insert;
    QListWidget *m_declarations;
    QListWidget *m_errors;
    QPushButton *m_export;
    QLabel *m_status;
    QPushButton *m_stop;
    QPushButton *m_close;

    QList<TSheet> m_sheets;
    bool m_interrupted = false;
    bool m_warningShown = false;
    bool m_busy = false;
};
