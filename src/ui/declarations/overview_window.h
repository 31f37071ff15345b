#pragma once

#include "app/widget_prompter.h"
#include "declarations/declaration_overview.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Tdm;
class Tcopyform_f;
class Tfaktura_f;
class Tzapis_f;

// "Oprava hlásenia": how a sent declaration is to be corrected.
class Toprava_f : public QDialog
{
    Q_OBJECT
public:
    explicit Toprava_f(QWidget *parent = nullptr);
    // DeclarationOverview::CorrectionReopen or CorrectionNew after "Pokračovať".
    int choice() const;
    QRadioButton *reopenButton() const { return m_reopen; }
    QRadioButton *newButton() const { return m_new; }

private:
    QRadioButton *m_reopen;
    QRadioButton *m_new;
};

// "Prehľad hlásení": the declarations of the current reporting unit and the commands on them.
class Tprehlad_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tprehlad_f(Tdm &dm, QWidget *parent = nullptr);
    ~Tprehlad_f() override;

    DeclarationOverview &overview() { return m_overview; }
    QTableView *grid() const { return m_grid; }
    QPushButton *button(const QString &objectName) const;

    // How the declaration window is run (tests replace it to drive the window before it is shown modally).
    std::function<void(Tzapis_f &)> runDeclarationWindow;
    // How the copy and the invoice search windows are run (tests drive them before they are shown modally).
    std::function<void(Tcopyform_f &)> runCopyWindow;
    std::function<void(Tfaktura_f &)> runInvoiceWindow;
    // How the correction dialog is run; returns its choice or -1.
    std::function<int()> runCorrectionDialog;

    // Runs the query with the current filters and selects the declaration in HlId when it is listed.
    void requery(bool reselect = true);

public slots:
    void details();
    void newDeclaration();
    void correct();
    void cancel();
    void remove();
    void cumulate();
    void markSent();
    void printForm();
    void exportPdf();
    void printItems();
    void copyDeclaration();
    void searchInvoice();
    void turnover();

private:
    void setFilterButtons();
    int currentRow() const;
    void openDeclaration(int mode, const DeclarationKey &key, bool nul, bool changesMade);
    // Shows a failed command in the error box (nothing for a refusal already told); true when it was done.
    template <typename T> bool shown(const Outcome<T> &outcome)
    {
        return ShowFailure(this, tr("Chyba pri práci s hlásením"), outcome);
    }

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    DeclarationOverview m_overview;
    QButtonGroup *m_flowGroup = nullptr;
    QButtonGroup *m_stateGroup = nullptr;
    QComboBox *m_sort = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_whole = nullptr;
    QTableView *m_grid = nullptr;
};
