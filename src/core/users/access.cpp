/*
 * Gates commands on login, priority and an assigned reporting unit, builds the status-bar texts
 * from the session identity, and keeps portal passwords for the run in two parallel lists that
 * save and clear keep index-aligned.
 */
#include "users/access.h"

#include "app/data_module.h"
#include "app/prompter.h"

#include <QCoreApplication>

namespace {
struct Texts
{
    // Gives Texts::tr the translation context "Access".
    Q_DECLARE_TR_FUNCTIONS(Access)
};
} // namespace

bool CheckRight(Tdm &dm, Prompter &prompter, const std::function<void()> &loginCommand, const QList<int> &priorities)
{
    if (!dm.ident.loggedIn()) {
        if (loginCommand)
            loginCommand();
        // Checked again because loginCommand may return with nobody logged in.
        if (!dm.ident.loggedIn())
            return false;
    }
    if (priorities.isEmpty())
        return true;
    const int priority = dm.ident.admin;
    if (priority >= 0 && priority <= 7 && priorities.contains(priority))
        return true;
    prompter.inform(Texts::tr("Na túto funkciu nemáte potrebnú prioritu"));
    return false;
}

bool CheckUnit(const Tident &ident, Prompter &prompter)
{
    if (ident.hasUnit())
        return true;
    prompter.inform(Texts::tr("Používateľ %1 nemá priradenú žiadnu spravodajskú jednotku").arg(ident.celemeno) +
                    QLatin1Char('\n') +
                    Texts::tr("Spravodajskú jednotku priradíte používateľovi pomocou funkcie "
                              "Číselníky->Používatelia->Priradenie spravodajských jednotiek používateľom"));
    return false;
}

StatusTexts SessionStatusTexts(const Tident &ident)
{
    StatusTexts t;
    t.user = Texts::tr("Používateľ: %1").arg(ident.celemeno);
    // A unit with an empty dic shows only its name; otherwise it shows "dic-nazov".
    const QString unit = ident.dic.isEmpty() ? ident.nazov : ident.dic + QLatin1Char('-') + ident.nazov;
    t.unit = Texts::tr("Spravodajská jednotka: %1").arg(unit);
    // An org unit of only spaces leaves orgUnit empty.
    if (!ident.oj.trimmed().isEmpty())
        t.orgUnit = Texts::tr("Org.jedn.: %1").arg(ident.oj);
    return t;
}

void WebPassStore::save(int idsubjekt, const QString &password)
{
    const QString id = QString::number(idsubjekt);
    // An existing entry is never overwritten, so a new password for the unit is kept only after
    // clear.
    if (password.isEmpty() || m_ids.contains(id))
        return;
    m_ids << id;
    m_phrases << password;
}

QString WebPassStore::get(int idsubjekt) const
{
    const qsizetype i = m_ids.indexOf(QString::number(idsubjekt));
    return i < 0 ? QString() : m_phrases.at(i);
}

void WebPassStore::clear(int idsubjekt)
{
    const qsizetype i = m_ids.indexOf(QString::number(idsubjekt));
    if (i < 0)
        return;
    // Both lists lose the same index, so ids and phrases stay paired.
    m_ids.removeAt(i);
    m_phrases.removeAt(i);
}
