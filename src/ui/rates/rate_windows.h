#pragma once

#include "rates/rate_download.h"
#include "rates/rate_store.h"

#include <QDialog>
#include <QSqlRecord>
#include <memory>

class QLineEdit;
class QLabel;
class JobProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class DateField;
class Tdm;

// The edit window of one rate ("Prepočítací kurz"): Tkurz_f, Tkurzm_f and Tkurzmeur_f by the table.
class RateEditWindow : public QDialog
{
    Q_OBJECT
public:
    RateEditWindow(Tdm &dm, RateTable table, const QSqlRecord &record, bool editing, QWidget *parent = nullptr);

private:
    void save();

    Tdm &m_dm;
    RateTable m_table;
    int m_id = 0;
    QLineEdit *m_code;
    QLineEdit *m_description;
    QLineEdit *m_quantity;
    QLineEdit *m_rate;
    DateField *m_date = nullptr;
    DateField *m_from;
    DateField *m_to;
};

// The download window of a rate list ("Aktualizácia kurzového lístka"): Taktkurz_f (daily, the current
// list) or Tmeskurz_f (monthly, crowns or euros).
class RateDownloadWindow : public QDialog
{
    Q_OBJECT
public:
    RateDownloadWindow(Tdm &dm, RateTable table, QWidget *parent = nullptr);
    ~RateDownloadWindow() override;

    void reject() override;

private:
    void download();
    void downloaded();
    void store();
    void setBusy(bool busy);

    Tdm &m_dm;
    RateTable m_table;
    std::unique_ptr<RateDownload> m_job;
    DateField *m_from = nullptr;
    DateField *m_to = nullptr;
    QRadioButton *m_days90 = nullptr;
    QRadioButton *m_since1999 = nullptr;
    QPushButton *m_download;
    QPushButton *m_store;
    QTableWidget *m_grid;
    QLabel *m_status;
    JobProgressBar *m_progress; // the download's progress and "Zastaviť" while it runs
};

// Opens the edit or download window of a rate list of the code-list window (tags 4-6).
void OpenRateEditWindow(Tdm &dm, int tag, const QSqlRecord &record, bool editing, QWidget *parent);
void OpenRateDownloadWindow(Tdm &dm, int tag, QWidget *parent);
