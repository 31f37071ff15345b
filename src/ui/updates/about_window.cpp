/*
 * Two read-only information dialogs. Tabout_f reads AboutInfo from the database and the startup
 * ini file. It shows the program name and the program, code-list and tariff versions with their
 * descriptions, a portal name that is a link only when its address is valid, and a help-desk mail
 * link only when an address is given. Thistoria_f shows the change history for a language code in
 * a scrollable, read-only text field. Both offer shownText() to return what the window displays.
 */
#include "updates/about_window.h"

#include "app/data_module.h"
#include "app/startup.h"
#include "updates/about_info.h"

#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *addLabel(QVBoxLayout *layout, QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // The text can be selected with the mouse but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

QLabel *addLink(QVBoxLayout *layout, QWidget *parent, const QString &href, const QString &text)
{
    // Address and caption are HTML-escaped before they go into the anchor, so characters such as
    // "&" or "<" cannot break the markup.
    auto *label =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    layout->addWidget(label);
    return label;
}

} // namespace

Tabout_f::Tabout_f(Tdm &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tabout_f"));
    setWindowTitle(tr("O programe"));
    const updates::AboutInfo info = updates::ReadAboutInfo(dm, startup::iniPath());

    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("Kolvex"), this);
    QFont big = name->font();
    big.setPointSize(28);
    big.setBold(true);
    big.setItalic(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto *shadow = new QGraphicsDropShadowEffect(name);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(4);
    name->setGraphicsEffect(shadow);
    layout->addWidget(name);

    addLabel(layout, this, tr("Verzia programu: %1").arg(info.programVersion));
    addLabel(layout, this, tr("Verzia číselníkov: %1").arg(info.codeListVersion));
    addLabel(layout, this, info.codeListDescription)->setIndent(16);
    addLabel(layout, this, tr("Verzia colného sadzobníka: %1").arg(info.tariffVersion));
    addLabel(layout, this, info.tariffDescription)->setIndent(16);
    // An invalid portal address still shows the name, as plain text.
    if (info.portalPage.isValid())
        addLink(layout, this, info.portalPage.toString(), QStringLiteral("Dravena"));
    else
        addLabel(layout, this, QStringLiteral("Dravena"));
    // The mail link appears only when an address is set, and it opens through a "mailto:" address.
    if (!info.helpDeskEmail.isEmpty())
        addLink(layout, this, QStringLiteral("mailto:") + info.helpDeskEmail, info.helpDeskEmail);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("&Zatvoriť"), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The window takes exactly the size its labels need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Joins the text of every child label, one per line. Link labels contribute their anchor markup,
// not just the visible text.
QString Tabout_f::shownText() const
{
    QStringList lines;
    for (const QLabel *label : findChildren<QLabel *>())
        lines << label->text();
    return lines.join(QLatin1Char('\n'));
}

Thistoria_f::Thistoria_f(const QString &languageCode, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Thistoria_f"));
    setWindowTitle(tr("História zmien programu"));
    // Adds a maximize button to the dialog's window flags.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setPlainText(updates::ChangeHistory(languageCode));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&Zatvoriť"), QDialogButtonBox::RejectRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(640, 420);
}

QString Thistoria_f::shownText() const
{
    return m_text->toPlainText();
}
