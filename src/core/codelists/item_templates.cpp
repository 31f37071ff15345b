/*
 * Maps user item templates between table polozkahl, the item window's ItemValues and the
 * ItemTemplate struct, and loads, checks and writes them. fromRecord is the only reader of rows.
 * valueColumns and bindValues together define what is written, and the insert and update
 * statements are both built from that one column list, so their placeholders match the names
 * bound. The member state and the region each live in two columns: they are written to both and
 * read back from the one that fits the flow, so a template reads back the same values whichever
 * flow it has. SaveTemplate expects a template that passed CheckTemplate.
 */
#include "codelists/item_templates.h"

#include "app/data_module.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "codelists/local_tariff.h"

#include <QSqlQuery>

ItemTemplate ItemTemplate::fromRecord(const QSqlRecord &r)
{
    const auto text = [&r](const char *name) { return r.value(QLatin1String(name)).toString(); };
    ItemTemplate t;
    t.idpolozkahl = r.value(QStringLiteral("idpolozkahl")).toLongLong();
    t.typ_polozky = text("typ_polozky");
    t.popis = text("popis");
    t.platnostod = dateFromSql(r.value(QStringLiteral("platnostod")));
    t.platnostdo = dateFromSql(r.value(QStringLiteral("platnostdo")));
    t.opis = text("opis");
    t.kod = text("kod");
    t.suma = r.value(QStringLiteral("suma")).toDouble();
    // The column is chosen by flow. bindValues writes stat into both sturc and stodosl, so either
    // column gives the saved value. typ_polozky must already be set above, because dispatch()
    // reads it.
    t.stat = t.dispatch() ? text("sturc") : text("stodosl");
    t.region = t.dispatch() ? text("regpov") : text("regurc");
    t.stpov = text("stpov");
    t.hmotnost = r.value(QStringLiteral("hmotnost")).toDouble();
    t.mnozstvo = r.value(QStringLiteral("mnozstvo")).toDouble();
    t.obchod1 = text("obchod1");
    t.obchod2 = text("obchod2");
    t.doprava = text("doprava");
    t.dodpodm = text("dodpodm");
    t.partnerid = text("partnerid");
    t.faktura = text("faktura");
    t.poznamka = text("poznamka");
    return t;
}

ItemTemplate TemplateFromItem(const ItemValues &v, bool dispatch)
{
    ItemTemplate t;
    // Only the flow code is set here; idpolozkahl stays 0, and popis and both dates stay empty
    // until the template window fills them.
    t.typ_polozky = dispatch ? QStringLiteral("O") : QStringLiteral("P");
    t.opis = v.opis;
    t.kod = v.kod;
    t.suma = v.suma;
    t.stat = v.stat;
    t.region = v.region;
    t.stpov = v.stpov;
    t.hmotnost = v.hmotnost;
    t.mnozstvo = v.mnozstvo;
    t.obchod1 = v.obchod1;
    t.obchod2 = v.obchod2;
    t.doprava = v.doprava;
    t.dodpodm = v.dodpodm;
    t.partnerid = v.partnerid;
    t.faktura = v.faktura;
    t.poznamka = v.poznamka;
    return t;
}

ItemValues ItemFromTemplate(const ItemTemplate &t)
{
    // typ_polozky, popis and the validity dates are not carried into the item values.
    ItemValues v;
    v.kod = t.kod;
    v.suma = t.suma;
    v.opis = t.opis;
    v.stat = t.stat;
    v.region = t.region;
    v.hmotnost = t.hmotnost;
    v.mnozstvo = t.mnozstvo;
    v.doprava = t.doprava;
    v.stpov = t.stpov;
    v.partnerid = t.partnerid;
    v.obchod1 = t.obchod1;
    v.obchod2 = t.obchod2;
    v.dodpodm = t.dodpodm;
    v.faktura = t.faktura;
    v.poznamka = t.poznamka;
    return v;
}

QList<ItemTemplate> UserTemplates(const QSqlDatabase &db, int iduzivatel)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM polozkahl WHERE iduzivatel=:id ORDER BY idpolozkahl"));
    q.bindValue(QStringLiteral(":id"), iduzivatel);
    execOrThrow(q);
    QList<ItemTemplate> list;
    while (q.next())
        list << ItemTemplate::fromRecord(q.record());
    return list;
}

std::optional<ItemTemplate> LoadTemplate(const QSqlDatabase &db, qint64 idpolozkahl)
{
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM polozkahl WHERE idpolozkahl=:id"));
    q.bindValue(QStringLiteral(":id"), idpolozkahl);
    execOrThrow(q);
    // A key with no row gives nothing rather than an error; SaveTemplate relies on this to notice
    // a row deleted in the meantime.
    if (!q.next())
        return std::nullopt;
    return ItemTemplate::fromRecord(q.record());
}

Outcome<std::optional<ItemTemplate>> TryLoadTemplate(const QSqlDatabase &db, qint64 idpolozkahl)
{
    // Runs the same query as LoadTemplate; sqlBoundary turns a thrown SqlError into the outcome's
    // problem instead of letting it reach the window.
    return sqlBoundary([&]() -> Outcome<std::optional<ItemTemplate>> { return LoadTemplate(db, idpolozkahl); });
}

std::optional<FieldProblem> CheckTemplate(const ItemTemplate &t)
{
    // A whitespace-only name counts as empty. The name is checked before the date, so when both
    // are missing the problem names popis.
    if (t.popis.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("popis"), TariffTexts::tr("Popis položky musí byť vyplnený")};
    if (!t.platnostod.isValid())
        return FieldProblem{QStringLiteral("platnostod"),
                            TariffTexts::tr("Dátum začiatku platnosti musí byť vyplnený")};
    return std::nullopt;
}

namespace {

// Shared by the insert and the update statement. Each entry needs a matching bind in bindValues,
// because both statements use ":" plus the column name as the placeholder.
const QStringList &valueColumns()
{
    static const QStringList columns = {
        QStringLiteral("typ_polozky"), QStringLiteral("popis"),    QStringLiteral("platnostod"),
        QStringLiteral("platnostdo"),  QStringLiteral("opis"),     QStringLiteral("kod"),
        QStringLiteral("suma"),        QStringLiteral("stodosl"),  QStringLiteral("regurc"),
        QStringLiteral("stpov"),       QStringLiteral("sturc"),    QStringLiteral("regpov"),
        QStringLiteral("hmotnost"),    QStringLiteral("mnozstvo"), QStringLiteral("obchod1"),
        QStringLiteral("obchod2"),     QStringLiteral("doprava"),  QStringLiteral("dodpodm"),
        QStringLiteral("partnerid"),   QStringLiteral("faktura"),  QStringLiteral("poznamka")};
    return columns;
}

void bindValues(QSqlQuery &q, const ItemTemplate &t)
{
    // The placeholder is ":" plus the column name, the same form the statements build from
    // valueColumns.
    const auto bind = [&q](const char *name, const QVariant &v) {
        q.bindValue(QLatin1Char(':') + QLatin1String(name), v);
    };
    bind("typ_polozky", textOrNull(t.typ_polozky));
    bind("popis", textOrNull(t.popis));
    bind("platnostod", sqlDate(t.platnostod));
    bind("platnostdo", sqlDate(t.platnostdo));
    bind("opis", textOrNull(t.opis));
    bind("kod", textOrNull(t.kod));
    bind("suma", t.suma);
    // Both flows' columns get the same value, which is what lets fromRecord pick one by flow.
    bind("stodosl", textOrNull(t.stat));
    bind("sturc", textOrNull(t.stat));
    bind("regurc", textOrNull(t.region));
    bind("regpov", textOrNull(t.region));
    bind("stpov", textOrNull(t.stpov));
    bind("hmotnost", t.hmotnost);
    bind("mnozstvo", t.mnozstvo);
    bind("obchod1", textOrNull(t.obchod1));
    bind("obchod2", textOrNull(t.obchod2));
    bind("doprava", textOrNull(t.doprava));
    bind("dodpodm", textOrNull(t.dodpodm));
    bind("partnerid", textOrNull(t.partnerid));
    bind("faktura", textOrNull(t.faktura));
    bind("poznamka", textOrNull(t.poznamka));
}

bool insertTemplate(Tdm &dm, Prompter &prompter, ItemTemplate &t)
{
    try {
        QSqlQuery q(dm.db());
        // The second join starts each later name with ",:", and "%2" already follows a literal
        // ":". The result is e.g. "VALUES(:iduzivatel,:typ_polozky,:popis,...)".
        prepareOrThrow(q, QStringLiteral("INSERT INTO polozkahl(iduzivatel,%1) VALUES(:iduzivatel,:%2)")
                              .arg(valueColumns().join(QLatin1Char(',')), valueColumns().join(QStringLiteral(",:"))));
        q.bindValue(QStringLiteral(":iduzivatel"), dm.ident.iduzivatel);
        bindValues(q, t);
        execOrThrow(q);
        // The new key is stored in t only after the insert has run, so on an error t keeps its
        // previous idpolozkahl.
        t.idpolozkahl = SqlDialect::of(dm.db()).insertedKey(q);
    } catch (const SqlError &e) {
        // The SqlError is shown to the user here and turned into false; nothing is thrown to the
        // caller.
        ReportSqlError(prompter, TariffTexts::tr("Chyba pri zápise nového záznamu"), e.text());
        return false;
    }
    return true;
}

} // namespace

bool SaveTemplate(Tdm &dm, Prompter &prompter, ItemTemplate &t, bool editing)
{
    if (!editing)
        return insertTemplate(dm, prompter, t);
    try {
        // Confirms the row still exists first, because an UPDATE of a missing row changes nothing
        // and raises no error.
        if (!LoadTemplate(dm.db(), t.idpolozkahl)) {
            if (!prompter.ask(TariffTexts::tr("Záznam bol zrušený iným používateľom, uložiť ?"),
                              TariffTexts::tr("Otázka")))
                return false;
            // Declining writes nothing. Agreeing inserts the template for the current user under a
            // new key, which replaces t.idpolozkahl.
            return insertTemplate(dm, prompter, t);
        }
        QStringList sets;
        for (const QString &c : valueColumns())
            sets << c + QStringLiteral("=:") + c;
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("UPDATE polozkahl SET ") + sets.join(QLatin1Char(',')) +
                              QStringLiteral(" WHERE idpolozkahl=:id"));
        bindValues(q, t);
        q.bindValue(QStringLiteral(":id"), t.idpolozkahl);
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, TariffTexts::tr("Chyba pri zmene záznamu"), e.text());
        return false;
    }
    return true;
}

Outcome<QString> TemplateUnit(const CodeListAccess &access, int year, const QString &code)
{
    return sqlBoundary([&]() -> Outcome<QString> {
        // The code is trimmed before the lookup.
        const auto line = access.FirstTariffLine(year, code.trimmed(), 0);
        if (!line)
            return QString();
        const QString unit = line->mj.trimmed();
        // These two unit codes are treated like an empty unit, so no unit is shown.
        if (unit == QLatin1String("UNS") || unit == QLatin1String("ZZZ"))
            return QString();
        return unit;
    });
}
