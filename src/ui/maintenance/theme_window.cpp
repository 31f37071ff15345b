/*
 * Dialog that turns themes on or off and picks one. m_activeAtOpen records whether a theme was in
 * force when it opened. The list is enabled only while the box is ticked, and a double click
 * applies a theme at once only if themes were already active. On OK, confirm writes the switch
 * only when it changed, writes the chosen name, and offers a restart through the restart callback.
 */
#include "maintenance/theme_window.h"

#include "app/appearance.h"
#include "app/prompter.h"
#include "app/theme.h"
#include "maintenance/themes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Ttemy_f::Ttemy_f(Prompter &prompter, QWidget *parent) : QDialog(parent), m_prompter(prompter)
{
    setWindowTitle(tr("Výber témy"));
    setObjectName(QStringLiteral("Ttemy_f"));
    m_use = new QCheckBox(tr("Použiť témy (pri zmene sa vyžaduje reštart programu)"));
    m_list = new QListWidget;
    m_list->addItems(FillThemeList(appearance::ThemeFolder()));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Storno"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_use);
    layout->addWidget(new QLabel(tr("Vyberte si tému:")));
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(420, 360);

    // The engine is active when this run put a theme in force (themes were on at the start).
    m_activeAtOpen = !ThemeName().isEmpty();
    m_use->setChecked(m_activeAtOpen);
    m_list->setEnabled(m_activeAtOpen);
    if (m_activeAtOpen) {
        // The current theme is made current only when its exact name is in the list.
        const auto found = m_list->findItems(ThemeName(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_list->setCurrentItem(found.first());
    }
    connect(m_use, &QCheckBox::toggled, m_list, &QWidget::setEnabled);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Previews only when themes were active at open and the box is still ticked.
        if (m_activeAtOpen && m_use->isChecked() == m_activeAtOpen)
            preview(item->text());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        confirm();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void Ttemy_f::preview(const QString &entry)
{
    // When applying fails, the error is shown and the window is not raised.
    if (!ApplyTheme(entry)) {
        m_prompter.error(tr("Tému %1 sa nepodarilo použiť").arg(entry));
        return;
    }
    raise();
    activateWindow();
}

void Ttemy_f::confirm()
{
    const bool changed = m_use->isChecked() != m_activeAtOpen;
    if (changed)
        appearance::WriteManifest(m_use->isChecked());
    QListWidgetItem *item = m_list->currentItem();
    // A name is written only if the list is enabled and its current item is selected. With themes
    // active, the entry is applied first and ThemeName() is read afterwards, so if applying
    // failed, the theme still in force is what gets written. With themes off, the list text is
    // written as is.
    if (m_list->isEnabled() && item && item->isSelected()) {
        QString name = ThemeName();
        if (m_activeAtOpen) {
            if (item->text() != ThemeName())
                preview(item->text());
            name = ThemeName();
        } else {
            name = item->text();
        }
        appearance::WriteTheme(name);
    }
    // The restart question appears only when the switch changed. If restart is unset, a yes answer
    // does nothing.
    if (changed && m_prompter.ask(tr("Chcete reštartovať program ?"), tr("Otázka")) && restart)
        restart();
}
