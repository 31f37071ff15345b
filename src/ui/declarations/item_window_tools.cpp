// The item window's tools that open other windows: the tariff browser, the local tariff and the templates.
#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/item_templates.h"
#include "codelists/tariff_window.h"
#include "codelists/template_save_window.h"
#include "declarations/item_window.h"
#include "users/selection_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs an action when the watched widget is clicked.
class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *watched, std::function<void()> action) : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void Tpolozka_f::connectTools(const QList<QPushButton *> &tools)
{
    // the unit beside the quantity opens the measurement units at it
    m_unitLink->setCursor(Qt::PointingHandCursor);
    m_unitLink->setStyleSheet(QStringLiteral("color: #1a55a8; text-decoration: underline;"));
    new ClickFilter(m_unitLink, [this] {
        if (m_unitLink->text().trimmed().isEmpty())
            return;
        Tmj_f units(m_dm, m_unitLink->text(), this);
        units.exec();
    });

    // in their order: templates, save as template, tariff, local tariff (the calculator not yet; the rate list is
    // hooked where the buttons are made)
    const std::function<void()> actions[] = {[this] { takeTemplate(); }, [this] { saveAsTemplate(); },
                                             [this] { pickTariffCode(); }, [this] { pickLocalTariffCode(); }};
    for (qsizetype i = 0; i < qsizetype(std::size(actions)) && i < tools.size(); ++i) {
        tools[i]->setEnabled(true);
        tools[i]->setAutoDefault(false);
        connect(tools[i], &QPushButton::clicked, this, actions[i]);
    }
}

void Tpolozka_f::pickTariffCode()
{
    Tcs_f browser(m_dm, Tcs_f::ModePick, m_hl.rok, m_kod->text().trimmed(), {}, this);
    if (browser.exec() == QDialog::Accepted && !browser.polcsout().isEmpty())
        m_kod->setText(browser.polcsout());
    m_kod->setFocus();
}

void Tpolozka_f::pickLocalTariffCode()
{
    Tvyber_f window(m_dm, ListHost{}, SelectLocalTariff, this, m_kod->text().trimmed());
    if (window.exec() != QDialog::Accepted || !window.resultKey().isValid())
        return;
    m_kod->setText(window.resultKey().toString());
    if (!m_validator->shortPanel() && m_opis->isEnabled())
        m_opis->setPlainText(window.resultDescription());
    m_suma->setFocus();
}

void Tpolozka_f::takeTemplate()
{
    Tvyber_f window(m_dm, ListHost{}, m_hl.dispatch() ? SelectTemplateDispatch : SelectTemplateArrival, this);
    if (window.exec() != QDialog::Accepted || !window.resultKey().isValid())
        return;
    const auto t = TryLoadTemplate(m_dm.db(), window.resultKey().toLongLong());
    if (ShowFailure(this, tr("Chyba pri čítaní vzoru položky"), t) && t.value())
        applyValues(ItemFromTemplate(*t.value()));
    applyCodeRules();
}

void Tpolozka_f::saveAsTemplate()
{
    Tlpolozkauloz_f window(m_dm, TemplateFromItem(values(), m_hl.dispatch()), this);
    window.exec();
}
