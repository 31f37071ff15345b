#pragma once

#include "app/widget_prompter.h"
#include "declarations/declaration_editor.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Tdm;

// The declaration window: a new declaration (mode 0), viewing (1) or correcting (2) one.
class Tzapis_f : public QDialog
{
    Q_OBJECT
public:
    // key: the declaration of modes 1 and 2; nul: it is a nil declaration; changesMade: preset by the overview.
    Tzapis_f(Tdm &dm, int mode, const DeclarationKey &key = {}, bool nul = false, bool changesMade = false,
             QWidget *parent = nullptr);
    ~Tzapis_f() override;

    DeclarationEditor &editor() { return *m_editor; }
    QTableView *grid() const { return m_grid; }
    QComboBox *flowCombo() const { return m_flow; }
    QLineEdit *yearEdit() const { return m_year; }
    QLineEdit *monthEdit() const { return m_month; }
    QPushButton *assignButton() const { return m_assign; }
    QPushButton *nilButton() const { return m_nil; }
    QPushButton *newItemButton() const { return m_newItem; }
    QLabel *totalValueLabel() const { return m_totalSuma; }

public slots:
    void assignNumber();
    void writeNil();
    void newItem();
    void changeItem();
    void deleteItem();
    void copyItem();
    void changeNumber();
    void changePeriod();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void buildHeader(QLayout *layout);
    void buildItemPart(QLayout *layout);
    void showDeclaration();
    void refreshItems(qint64 moveTo);
    void showCurrentItem();
    qint64 currentId() const;
    int currentPolozka() const;
    void updateCommands();
    void focusHeader(DeclarationEditor::HeaderField field);
    void runChange(const QString &title, const QString &oldCaption, int oldValue, const QString &newCaption,
                   int maxLength,
                   Outcome<DeclarationEditor::ChangeResult> (DeclarationEditor::*change)(const QString &));
    // The closing rules, once; false keeps the window open.
    bool finish();

    Tdm &m_dm;
    WidgetPrompter m_prompter;
    std::unique_ptr<DeclarationEditor> m_editor;
    bool m_closing = false;

    QLineEdit *m_oj = nullptr;
    QComboBox *m_flow = nullptr;
    QLineEdit *m_year = nullptr;
    QLineEdit *m_month = nullptr;
    QPushButton *m_assign = nullptr;
    QPushButton *m_nil = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_correction = nullptr;
    QPushButton *m_changeNumber = nullptr;
    QPushButton *m_changePeriod = nullptr;
    QPushButton *m_faktura = nullptr;
    QPushButton *m_cumulation = nullptr;
    QLabel *m_totalSuma = nullptr;
    QLabel *m_totalMnozstvo = nullptr;
    QLabel *m_totalHmotnost = nullptr;
    QLabel *m_valueCaption = nullptr;
    QWidget *m_itemPart = nullptr;
    QTableView *m_grid = nullptr;
    QFormLayout *m_detail = nullptr;
    QList<QLabel *> m_detailValues;
    QPushButton *m_newItem = nullptr;
    QPushButton *m_changeItem = nullptr;
    QPushButton *m_deleteItem = nullptr;
    QAction *m_copyAction = nullptr;
};

// "Zmena por.čísla" and "Zmena obdobia": the old value and the new one; OK asks the declaration window's
// rule and stays open while the value is not accepted or could not be written (the value typed stays).
class TzmenaDialog : public QDialog
{
    Q_OBJECT
public:
    TzmenaDialog(const QString &title, const QString &oldCaption, const QString &oldValue, const QString &newCaption,
                 int maxLength, std::function<Outcome<DeclarationEditor::ChangeResult>(const QString &)> apply,
                 QWidget *parent = nullptr);
    QLineEdit *newEdit() const { return m_new; }

public slots:
    void accept() override;

private:
    QLineEdit *m_new;
    std::function<Outcome<DeclarationEditor::ChangeResult>(const QString &)> m_apply;
};
