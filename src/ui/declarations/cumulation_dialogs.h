#pragma once

#include "declarations/declaration_records.h" // formatWhole

#include "declarations/cumulation.h"
#include "declarations/declaration_records.h" // formatWhole

#include <QDialog>

class QFormLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The read-only details of a cumulation group.
class KumGroupDetails : public QWidget
{
    Q_OBJECT
public:
    // brief: only code, member state and (dispatches) partner, as for simplified declarations.
    KumGroupDetails(const KumQuestion &question, bool brief, QWidget *parent = nullptr);

private:
    void addRow(QFormLayout *form, const QString &label, const QString &value);
};

// "Chcete kumulovať položky ..." for a full declaration, with "Viac info" revealing the group's details.
class Tmessage_f : public QDialog
{
    Q_OBJECT
public:
    explicit Tmessage_f(const KumQuestion &question, QWidget *parent = nullptr);
    AnswerState answer() const { return m_answer; }

protected:
    Tmessage_f(const KumQuestion &question, QWidget *details, int moreHeight, QWidget *parent);

private:
    void build(const KumQuestion &question, QWidget *details);
    AnswerState m_answer = AnswerState::No; // closing the window answers No
    QWidget *m_details = nullptr;
    int m_moreHeight = 355;
};

// The same question for a simplified declaration; "Viac info" shows the values of the group's items.
class Tmessagez_f : public Tmessage_f
{
    Q_OBJECT
public:
    explicit Tmessagez_f(const KumQuestion &question, QWidget *parent = nullptr);

private:
    static QWidget *details(const KumQuestion &question);
};

// The threshold question (periods before 2022): fold the small items into "99500000".
class Tmessage9950_f : public QDialog
{
    Q_OBJECT
public:
    Tmessage9950_f(const QString &line1, const QString &line2, QWidget *parent = nullptr);
};

// "Popis položiek": the description of a resulting item.
class Tkumpopis_f : public QDialog
{
    Q_OBJECT
public:
    Tkumpopis_f(const KumQuestion &question, const QList<KumPopisRow> &rows, const QString &initial,
                QWidget *parent = nullptr);
    QString memo() const;

private:
    void accept() override;
    QPlainTextEdit *m_memo = nullptr;
};

// The questions of a cumulation run shown as the dialogs above.
class WidgetCumulationAsker : public CumulationAsker
{
public:
    explicit WidgetCumulationAsker(QWidget *parent) : m_parent(parent) {}
    AnswerState askGroup(const KumQuestion &question) override;
    std::optional<QString> askDescription(const KumQuestion &question, const QList<KumPopisRow> &rows,
                                          const QString &initial) override;
    bool askThreshold(const QString &line1, const QString &line2) override;

private:
    QWidget *m_parent;
};
