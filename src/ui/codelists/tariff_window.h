#pragma once

#include "codelists/tariff_browser.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableView;
class Tdm;

// The lines of one year's tariff for the browser's grid: "Č.položky CS", "Riadok", "Názov položky CS",
// "Merná jednotka".
class TariffModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(QList<TariffRow> rows);
    const QList<TariffRow> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TariffRow> m_rows;
};

// "Colný sadzobník": one year's tariff with a tab per year, lookups by code and by words, the hierarchy of the
// current line. Free mode stays open beside the main window and adds codes to the user's local tariff; pick
// mode returns the chosen code.
class Tcs_f : public QDialog
{
    Q_OBJECT
public:
    enum Mode { ModeFree = 0, ModePick = 1 };
    // year: the year to show first (cs_rok); polcsin: the code to move to, when not empty. checkRight: the
    // gate of "Pridať do lokálneho CS" (the logged-in user), from the main window.
    Tcs_f(Tdm &dm, int mode, int year, const QString &polcsin = {}, std::function<bool()> checkRight = {},
          QWidget *parent = nullptr);
    ~Tcs_f() override;

    // The picked code (first 8 characters), empty when nothing was picked.
    QString polcsout() const { return m_polcsout; }
    int mode() const { return m_mode; }

    // The parts, for tests.
    QTabBar *tabs() const { return m_tabs; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *codeSearch() const { return m_code; }
    QLineEdit *nameSearch() const { return m_name; }
    QPushButton *searchButton() const { return m_search; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *addButton() const { return m_add; }
    QLineEdit *addDescription() const { return m_description; }
    QPlainTextEdit *hierarchyBox() const { return m_hierarchy; }
    // The current line; nullptr when the grid is empty.
    const TariffRow *currentLine() const;
    // Runs the name search as "Vyhľadať" does; steps through its hits.
    void searchName();
    void stepHit(int step);
    // Picks the current line (Enter or a double click in pick mode).
    void pick();
    // "Pridať do lokálneho CS".
    void addToLocal();
    // "Merná jednotka..." for the current line.
    void showUnit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openTab(int index, const QString &locate);
    bool moveTo(int row);
    void currentChanged();
    void endNameSearch();
    void updateStepButtons();
    QString tableOfTab(int index) const;

    Tdm &m_dm;
    int m_mode;
    std::function<bool()> m_checkRight;
    Tcs_roky m_years;
    QString m_polcsout;
    QList<TariffRow> m_hits;
    int m_hit = -1;

    TariffModel *m_model = nullptr;
    QTabBar *m_tabs = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_as = nullptr;
    QLineEdit *m_description = nullptr;
    QPlainTextEdit *m_hierarchy = nullptr;
};

// "Merné jednotky": the measurement units with the unit of a tariff line highlighted.
class Tmj_f : public QDialog
{
    Q_OBJECT
public:
    Tmj_f(Tdm &dm, const QString &kod, QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    // The highlighted row, -1 when the unit is not in the list.
    int highlightedRow() const { return m_highlight; }

private:
    QTableView *m_grid = nullptr;
    int m_highlight = -1;
};
