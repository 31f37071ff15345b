#pragma once

#include "users/list_widgets.h"

#include <QDialog>
#include <QVariant>

class DateField;
class QFormLayout;
class QLabel;
class QLineEdit;

// "Výber z číselníka": picks a unit, a user, a local-tariff item or an item template (tags 0-5).
class Tvyber_f : public ListDialog
{
    Q_OBJECT
public:
    // `startCode` (tag 3): open on the first row whose code begins with it.
    Tvyber_f(Tdm &dm, ListHost host, int tag, QWidget *parent = nullptr, const QString &startCode = {});

    // The chosen key (idsubjekt, iduzivatel, cpolcs or idpolozkahl); invalid when cancelled.
    QVariant resultKey() const { return m_result; }
    QDate from() const;
    QDate to() const;
    QString resultDescription() const { return m_description; } // tag 3: popis

    void accept() override;

protected:
    ListQuery listQuery(const ListOptions &options) const override;
    QString keyField() const override { return m_def.keyField; }

private:
    void showPreview();

    const SelectionDef &m_def;
    DateField *m_from = nullptr;
    DateField *m_to = nullptr;
    QFormLayout *m_preview = nullptr;
    QList<QLineEdit *> m_previewFields;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_regionLabel = nullptr;
    QVariant m_result;
    QString m_description;
};
