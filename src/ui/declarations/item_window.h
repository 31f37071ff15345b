/*
 * Declares the dialog for entering or changing one item of the declaration held in m_hl. The mode
 * is chosen at construction, and idhl names the row edited in ModeChange. buildForm creates the
 * inputs that the accessors expose. The tool buttons are wired in item_window_tools.cpp: they open
 * pickers that write back into m_kod and m_opis, or move whole ItemValues in and out of templates.
 * OK goes through the overridden accept, and savedId then reports the written row.
 */
#pragma once

#include "declarations/declaration_records.h"
#include "declarations/item_validation.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tdm;

// The item window: one new or changed item of the declaration open in the declaration window.
class Tpolozka_f : public QDialog
{
    Q_OBJECT
public:
    // The constructor takes the mode as a plain int, so these values are compared with m_mode.
    enum Mode { ModeNew = 0, ModeChange = 1 };
    // idhl: the row changed in mode 1.
    Tpolozka_f(Tdm &dm, const THl &declaration, const DeclarationCodeLists &lists, int mode, qint64 idhl = 0,
               QWidget *parent = nullptr);
    ~Tpolozka_f() override;

    // The row written by OK (0 when nothing was written).
    qint64 savedId() const { return m_savedId; }

    // The inputs, for tests and for the declaration window's focus handling.
    QLineEdit *kodEdit() const { return m_kod; }
    QDoubleSpinBox *sumaEdit() const { return m_suma; }
    QComboBox *statCombo() const { return m_stat; }
    QComboBox *regionCombo() const { return m_region; }
    QDoubleSpinBox *hmotnostEdit() const { return m_hmotnost; }
    QDoubleSpinBox *mnozstvoEdit() const { return m_mnozstvo; }
    QComboBox *dopravaCombo() const { return m_doprava; }
    QComboBox *stpovCombo() const { return m_stpov; }
    QComboBox *obchodCombo() const { return m_obchod; }
    QComboBox *dodpodmCombo() const { return m_dodpodm; }
    QLineEdit *partnerEdit() const { return m_partner; }
    QPlainTextEdit *opisEdit() const { return m_opis; }

public slots:
    // Overriding QDialog::accept routes both the OK button and any direct accept() call through
    // this class.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void fillCombo(QComboBox *combo, const QList<TStlpec> &list);
    void loadItem();
    void applyCodeRules();
    void clearFields();
    ItemValues values() const;
    QWidget *widgetOf(ItemField field) const;
    void setCaption(QLabel *label, const QString &text, bool required);
    // The tools beside the fields (item_window_tools.cpp): tariff browser, local tariff, templates.
    void connectTools(const QList<QPushButton *> &tools);
    // Opens the tariff browser for m_hl.rok at the trimmed code. The code is replaced only by a
    // non-empty pick, and focus returns to the code field in every case.
    void pickTariffCode();
    void pickLocalTariffCode();
    void takeTemplate();
    void saveAsTemplate();
    // Fills the inputs only; takeTemplate calls applyCodeRules itself afterwards.
    void applyValues(const ItemValues &v);

    // m_dm is held by reference, so the data module must outlive the dialog.
    Tdm &m_dm;
    // A copy of the declaration; the pickers read its rok and dispatch() from here.
    THl m_hl;
    // Held by reference: the caller's code lists must outlive the dialog.
    const DeclarationCodeLists &m_lists;
    int m_mode;
    qint64 m_idhl;
    qint64 m_savedId = 0;
    // pickLocalTariffCode asks its shortPanel() whether to also fill the description.
    std::unique_ptr<ItemValidator> m_validator;
    bool m_enterAsTab = true;
    bool m_enterInMemo = false;

    QLineEdit *m_kod = nullptr;
    QDoubleSpinBox *m_suma = nullptr;
    QPlainTextEdit *m_opis = nullptr;
    QComboBox *m_stat = nullptr;
    QComboBox *m_region = nullptr;
    QDoubleSpinBox *m_hmotnost = nullptr;
    QDoubleSpinBox *m_mnozstvo = nullptr;
    QComboBox *m_doprava = nullptr;
    QComboBox *m_stpov = nullptr;
    QLineEdit *m_partner = nullptr;
    QComboBox *m_obchod = nullptr;
    QComboBox *m_dodpodm = nullptr;
    QLineEdit *m_faktura = nullptr;
    QPlainTextEdit *m_poznamka = nullptr;
    QLabel *m_unitLink = nullptr;
    QLabel *m_kodLabel = nullptr, *m_sumaLabel = nullptr, *m_opisLabel = nullptr, *m_statLabel = nullptr,
           *m_regionLabel = nullptr, *m_hmotnostLabel = nullptr, *m_mnozstvoLabel = nullptr, *m_dopravaLabel = nullptr,
           *m_stpovLabel = nullptr, *m_partnerLabel = nullptr, *m_obchodLabel = nullptr, *m_dodpodmLabel = nullptr;
    QList<QWidget *> m_fullOnly;
};
