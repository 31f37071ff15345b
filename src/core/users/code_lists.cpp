/*
 * Describes and queries the list windows for users, reporting units, the user's local tariff, item
 * templates and the three exchange-rate tables, the selection lists that pick from them, and the
 * user-unit assignment lists. Each kind has a static definition table looked up by tag. The query
 * builders start from a base SELECT, append validity and period conditions, bind the placeholders
 * the text contains, and last append an ORDER BY found by probing the finished statement. Deletes,
 * inserts and changes run through prepareOrThrow and execOrThrow, and an SqlError becomes a
 * message through the prompter.
 */
#include "users/code_lists.h"

#include "app/help.h"

#include "app/data_module.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "users/login.h"
#include "users/validity.h"

#include <QSqlQuery>

namespace {
// The caption is marked by QT_TRANSLATE_NOOP in context "Users" and translated here through
// UserTexts::tr when the definition is built.
ListColumn col(const char *caption, const char *field, ColumnKind kind = ColumnKind::Text)
{
    return ListColumn{UserTexts::tr(caption), QLatin1String(field), kind};
}

// Appends the two validity columns; the assignment lists pass "plod" and "pldo", the aliases
// AssignmentQuery gives the link's own dates.
QList<ListColumn> withDates(QList<ListColumn> columns, const char *from = "platnostod", const char *to = "platnostdo")
{
    columns << col(QT_TRANSLATE_NOOP("Users", "Platnosť od"), from, ColumnKind::Date)
            << col(QT_TRANSLATE_NOOP("Users", "Platnosť do"), to, ColumnKind::Date);
    return columns;
}

QList<ListColumn> userColumns(const char *from = "platnostod", const char *to = "platnostdo")
{
    return withDates({col(QT_TRANSLATE_NOOP("Users", "ID"), "iduzivatel", ColumnKind::Integer),
                      col(QT_TRANSLATE_NOOP("Users", "Meno"), "meno"),
                      col(QT_TRANSLATE_NOOP("Users", "Celé meno"), "celemeno"),
                      col(QT_TRANSLATE_NOOP("Users", "Priorita"), "admin", ColumnKind::Priority),
                      col(QT_TRANSLATE_NOOP("Users", "Zástupca"), "zastupca", ColumnKind::YesNo)},
                     from, to);
}

QList<ListColumn> unitColumns(const char *from = "platnostod", const char *to = "platnostdo")
{
    return withDates({col(QT_TRANSLATE_NOOP("Users", "ID"), "idsubjekt", ColumnKind::Integer),
                      col(QT_TRANSLATE_NOOP("Users", "IČD"), "dic"), col(QT_TRANSLATE_NOOP("Users", "Org.jedn."), "oj"),
                      col(QT_TRANSLATE_NOOP("Users", "Názov"), "nazov"),
                      col(QT_TRANSLATE_NOOP("Users", "Ulica"), "ulica"), col(QT_TRANSLATE_NOOP("Users", "PSČ"), "psc"),
                      col(QT_TRANSLATE_NOOP("Users", "Obec"), "obec")},
                     from, to);
}

// Monthly rate tables add a datum column ahead of the validity columns.
QList<ListColumn> rateColumns(bool monthly)
{
    QList<ListColumn> c = {col(QT_TRANSLATE_NOOP("Users", "ID"), "idkurz", ColumnKind::Integer),
                           col(QT_TRANSLATE_NOOP("Users", "Kód meny"), "znacka"),
                           col(QT_TRANSLATE_NOOP("Users", "Množstvo"), "mnozstvo", ColumnKind::Quantity),
                           col(QT_TRANSLATE_NOOP("Users", "Kurz"), "kurz", ColumnKind::Rate),
                           col(QT_TRANSLATE_NOOP("Users", "Mena"), "c_popis")};
    if (monthly)
        c << col(QT_TRANSLATE_NOOP("Users", "Dátum"), "datum", ColumnKind::Date);
    return withDates(c);
}

// ListRates reads kurz, ListMonthlyRatesSkk reads kurzm, and any other tag reads kurzmeur.
QString rateTable(int tag)
{
    return tag == ListRates             ? QStringLiteral("kurz")
           : tag == ListMonthlyRatesSkk ? QStringLiteral("kurzm")
                                        : QStringLiteral("kurzmeur");
}

QString baseStatement(int tag)
{
    switch (tag) {
    case ListUsers:
        return QStringLiteral("SELECT * FROM uzivatel");
    case ListUnits:
        return QStringLiteral("SELECT * FROM subjekt");
    case ListLocalTariff:
        return QStringLiteral("SELECT * FROM cs WHERE iduzivatel=:id");
    case ListTemplates:
        // tp carries the bound export or import label for 'O' and 'P' items and '' for anything
        // else.
        return QStringLiteral("SELECT *,CASE WHEN typ_polozky='O' THEN :vyvoz WHEN typ_polozky='P' THEN :dovoz "
                              "ELSE '' END AS tp FROM polozkahl WHERE iduzivatel=:id");
    default:
        // The rate tags fall here; c_popis takes the cube's description when a cube row has the
        // currency code, otherwise the rate row's own popis.
        return QStringLiteral("SELECT k.*,CASE WHEN c.idcube IS NULL THEN k.popis ELSE c.popis END AS c_popis FROM ") +
               rateTable(tag) + QStringLiteral(" k LEFT JOIN cube c ON k.znacka=c.kod");
    }
}

// Only the placeholders the statement uses are bound.
void bindUsed(ListQuery &query, const QString &name, const QVariant &value)
{
    // contains is a plain text test on the SQL, so the rate statements, which have no :id, never
    // get it bound.
    if (query.sql.contains(name))
        query.binds.insert(name, value);
}

// " ORDER BY " + the 1-based positions in the result set of the given fields.
void appendOrder(const QSqlDatabase &db, ListQuery &query, const QStringList &fields)
{
    // The statement runs with LIMIT 0 to learn its result columns without fetching rows, so every
    // placeholder it uses must already be bound.
    QSqlQuery probe(db);
    prepareOrThrow(probe, query.sql + QStringLiteral(" LIMIT 0"));
    for (auto it = query.binds.cbegin(); it != query.binds.cend(); ++it)
        probe.bindValue(it.key(), it.value());
    execOrThrow(probe);
    QStringList positions;
    for (const QString &field : fields) {
        // indexOf gives the field's place in the result: znacka at index 2 becomes "3". A field
        // the result lacks is skipped, and with none found no ORDER BY is added.
        const int index = probe.record().indexOf(field);
        if (index >= 0)
            positions << QString::number(index + 1);
    }
    if (!positions.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + positions.join(QLatin1Char(','));
}

// Unsorted, the rows come in the order of their key (the order they were entered in) on every engine: a
// server would otherwise give them in whatever order its join happens to produce.
void appendSort(const QSqlDatabase &db, ListQuery &query, const QList<ListColumn> &columns, int sortColumn,
                bool monthlyRates, const QString &key)
{
    // sortColumn is 1-based into columns; 0 or any value past the end falls back to the key.
    if (sortColumn < 1 || sortColumn > columns.size()) {
        appendOrder(db, query, {key});
        return;
    }
    const QString field = columns[sortColumn - 1].field;
    QStringList fields{field};
    // Monthly rates sorted by currency are also sorted by date, and those sorted by date also by
    // currency, so the column "Kód meny" gives znacka, datum.
    if (monthlyRates && field == QLatin1String("znacka"))
        fields << QStringLiteral("datum");
    else if (monthlyRates && field == QLatin1String("datum"))
        fields << QStringLiteral("znacka");
    appendOrder(db, query, fields);
}

// :current gets today's date through sqlDate and :id the session user's iduzivatel, each only when
// the statement names it.
void bindCommon(ListQuery &query, const Tident &session, const QDate &today)
{
    bindUsed(query, QStringLiteral(":current"), sqlDate(today));
    bindUsed(query, QStringLiteral(":id"), session.iduzivatel);
}

void runDeletes(const QSqlDatabase &db, const QStringList &statements, const QVariantMap &binds)
{
    // All statements share one transaction; commit is reached only when every statement ran, and
    // an SqlError leaves it uncalled and propagates to the caller.
    TransactionGuard guard(db);
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        prepareOrThrow(q, sql);
        // Each statement gets only the binds whose names it contains.
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            if (sql.contains(it.key()))
                q.bindValue(it.key(), it.value());
        execOrThrow(q);
    }
    guard.commit();
}
} // namespace

const CodeListDef &CodeListDefinition(int tag)
{
    static const QList<CodeListDef> defs = [] {
        QList<CodeListDef> d;
        d << CodeListDef{
            ListUsers, UserTexts::tr(": používatelia"), help::kUsers, QStringLiteral("iduzivatel"), userColumns(), true,
            false};
        d << CodeListDef{ListUnits,     UserTexts::tr(": spravodajské jednotky"),
                         help::kUnits,  QStringLiteral("idsubjekt"),
                         unitColumns(), true,
                         false};
        d << CodeListDef{ListLocalTariff,
                         UserTexts::tr(": lokálny colný sadzobník"),
                         help::kLocalTariff,
                         QStringLiteral("idcs"),
                         withDates({col(QT_TRANSLATE_NOOP("Users", "Kód tovaru"), "cpolcs"),
                                    col(QT_TRANSLATE_NOOP("Users", "Popis"), "popis")}),
                         false,
                         false};
        d << CodeListDef{ListTemplates,
                         UserTexts::tr(": vzory položiek hlásenia"),
                         help::kTemplates,
                         QStringLiteral("idpolozkahl"),
                         withDates({col(QT_TRANSLATE_NOOP("Users", "ID"), "idpolozkahl", ColumnKind::Integer),
                                    col(QT_TRANSLATE_NOOP("Users", "Typ položky"), "tp"),
                                    col(QT_TRANSLATE_NOOP("Users", "Popis"), "popis"),
                                    col(QT_TRANSLATE_NOOP("Users", "Kód tovaru"), "kod")}),
                         false,
                         false};
        d << CodeListDef{ListRates,
                         UserTexts::tr(": aktuálny kurzový lístok"),
                         help::kCurrentRates,
                         QStringLiteral("idkurz"),
                         rateColumns(false),
                         true,
                         false};
        d << CodeListDef{ListMonthlyRatesSkk,
                         UserTexts::tr(": mesačný kurzový lístok (SKK)"),
                         help::kMonthlyRatesSkk,
                         QStringLiteral("idkurz"),
                         rateColumns(true),
                         true,
                         true};
        d << CodeListDef{ListMonthlyRatesEur,
                         UserTexts::tr(": mesačný kurzový lístok (€)"),
                         help::kMonthlyRatesEur,
                         QStringLiteral("idkurz"),
                         rateColumns(true),
                         true,
                         true};
        return d;
    }();
    // Entries are found by position, so they follow the tag values in order; a tag below 0 or past
    // the end is clamped to the first or last entry.
    return defs[qBound(0, tag, static_cast<int>(defs.size()) - 1)];
}

ListQuery CodeListQuery(const QSqlDatabase &db, const CodeListDef &def, const ListOptions &options,
                        const Tident &session, const QDate &today)
{
    ListQuery query{baseStatement(def.tag), {}};
    // Only the local-tariff and template statements already carry a WHERE, and whereOpen tells
    // each appended condition whether it opens with AND or WHERE: monthly rates with onlyValid and
    // a from date give "... WHERE<valid> AND datum>=:datumod ".
    const bool hasWhere = def.tag == ListLocalTariff || def.tag == ListTemplates;
    bool whereOpen = hasWhere;
    if (options.onlyValid) {
        query.sql += (hasWhere ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + ValidTodayCondition();
        whereOpen = true;
    }
    // Period bounds apply only to the definitions with periodBar set, the monthly rate lists with
    // their datum column; an invalid date leaves that side open.
    if (def.periodBar) {
        if (options.periodFrom.isValid()) {
            query.sql +=
                (whereOpen ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + QStringLiteral(" datum>=:datumod ");
            query.binds.insert(QStringLiteral(":datumod"), sqlDate(options.periodFrom));
            whereOpen = true;
        }
        if (options.periodTo.isValid()) {
            query.sql +=
                (whereOpen ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + QStringLiteral(" datum<=:datumdo ");
            query.binds.insert(QStringLiteral(":datumdo"), sqlDate(options.periodTo));
        }
    }
    // Binding comes before appendSort because its probe executes the statement with these binds.
    bindCommon(query, session, today);
    bindUsed(query, QStringLiteral(":vyvoz"), UserTexts::tr("Vývoz"));
    bindUsed(query, QStringLiteral(":dovoz"), UserTexts::tr("Dovoz"));
    appendSort(db, query, def.columns, options.sortColumn, def.periodBar, def.keyField);
    return query;
}

bool DeleteCodeListRow(Tdm &dm, Prompter &prompter, int tag, const QSqlRecord &row)
{
    if (!prompter.ask(UserTexts::tr("Chcete naozaj zmazať aktuálny záznam ?"), UserTexts::tr("Otázka")))
        return false;
    const CodeListDef &def = CodeListDefinition(tag);
    QStringList statements;
    // Every delete binds :id to the row's key field; the unit case adds two more names.
    QVariantMap binds{{QStringLiteral(":id"), row.value(def.keyField)}};
    switch (tag) {
    case ListUsers:
        // The initial user, recognized by its login name, is never deleted.
        if (row.value(QStringLiteral("meno")).toString() == InitialUserName()) {
            prompter.error(UserTexts::tr("Používateľa Kolvexana nemožno vymazať"));
            return false;
        }
        // Deleting a user also removes the user's assignments, local tariff and item templates.
        statements << QStringLiteral("DELETE FROM uzivatel WHERE iduzivatel=:id")
                   << QStringLiteral("DELETE FROM uzivatelvsubjekt WHERE iduzivatel=:id")
                   << QStringLiteral("DELETE FROM cs WHERE iduzivatel=:id")
                   << QStringLiteral("DELETE FROM polozkahl WHERE iduzivatel=:id");
        break;
    case ListUnits:
        // The cumulation rows go first because their subquery still needs the declarations; a
        // unit's declarations are found by its dic and oj text, not by its id.
        statements << QStringLiteral("DELETE FROM kumulacia WHERE idhlasenie IN (SELECT idhlasenie FROM hlasenie "
                                     "WHERE subjekt=:strsub AND pobocka=:stroj)")
                   << QStringLiteral("DELETE FROM hlasenie WHERE subjekt=:strsub AND pobocka=:stroj")
                   << QStringLiteral("DELETE FROM subjekt WHERE idsubjekt=:id")
                   << QStringLiteral("DELETE FROM uzivatelvsubjekt WHERE idsubjekt=:id");
        binds.insert(QStringLiteral(":strsub"), row.value(QStringLiteral("dic")));
        binds.insert(QStringLiteral(":stroj"), row.value(QStringLiteral("oj")));
        break;
    case ListLocalTariff:
        statements << QStringLiteral("DELETE FROM cs WHERE idcs=:id");
        break;
    case ListTemplates:
        statements << QStringLiteral("DELETE FROM polozkahl WHERE idpolozkahl=:id");
        break;
    default:
        // Every rate tag deletes from its own table by idkurz.
        statements << QStringLiteral("DELETE FROM ") + rateTable(tag) + QStringLiteral(" WHERE idkurz=:id");
    }
    // On an SqlError the message is shown and false returned; commit was never reached.
    try {
        runDeletes(dm.db(), statements, binds);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri mazaní záznamu"), e.text());
        return false;
    }
    return true;
}

const SelectionDef &SelectionDefinition(int tag)
{
    // Found by position like CodeListDefinition; the two template selections share title and
    // columns and differ only in the item type SelectionQuery binds.
    static const QList<SelectionDef> defs = [] {
        const QList<ListColumn> templates =
            withDates({col(QT_TRANSLATE_NOOP("Users", "ID"), "idpolozkahl", ColumnKind::Integer),
                       col(QT_TRANSLATE_NOOP("Users", "Popis"), "popis")});
        const QString templateTitle = UserTexts::tr("Výber vzoru položky hlásenia");
        QList<SelectionDef> d;
        d << SelectionDef{SelectUnit,
                          UserTexts::tr("Výber spravodajskej jednotky"),
                          help::kAssignments,
                          QStringLiteral("idsubjekt"),
                          unitColumns(),
                          true,
                          true,
                          false};
        d << SelectionDef{SelectUser,
                          UserTexts::tr("Výber používateľa"),
                          help::kAssignments,
                          QStringLiteral("iduzivatel"),
                          userColumns(),
                          true,
                          true,
                          false};
        d << SelectionDef{SelectOwnUnit,
                          UserTexts::tr("Výber spravodajskej jednotky"),
                          help::kUnitSwitch,
                          QStringLiteral("idsubjekt"),
                          unitColumns(),
                          false,
                          false,
                          false};
        d << SelectionDef{SelectLocalTariff,
                          UserTexts::tr("Výber položky lokálneho CS"),
                          help::kLocalTariff,
                          QStringLiteral("cpolcs"),
                          withDates({col(QT_TRANSLATE_NOOP("Users", "Kód tovaru"), "cpolcs"),
                                     col(QT_TRANSLATE_NOOP("Users", "Popis"), "popis")}),
                          false,
                          true,
                          false};
        d << SelectionDef{SelectTemplateDispatch,
                          templateTitle,
                          help::kTemplates,
                          QStringLiteral("idpolozkahl"),
                          templates,
                          false,
                          true,
                          true};
        d << SelectionDef{SelectTemplateArrival,
                          templateTitle,
                          help::kTemplates,
                          QStringLiteral("idpolozkahl"),
                          templates,
                          false,
                          true,
                          true};
        return d;
    }();
    return defs[qBound(0, tag, static_cast<int>(defs.size()) - 1)];
}

ListQuery SelectionQuery(const QSqlDatabase &db, const SelectionDef &def, const ListOptions &options,
                         const Tident &session, const QDate &today)
{
    ListQuery query;
    switch (def.tag) {
    case SelectUnit:
        // "WHERE 1=1" lets the validity condition be appended with AND, as in the other cases.
        query.sql = QStringLiteral("SELECT * FROM subjekt WHERE 1=1");
        break;
    case SelectUser:
        query.sql = QStringLiteral("SELECT * FROM uzivatel WHERE 1=1");
        break;
    case SelectOwnUnit:
        // Own units: only units assigned to the session user, with both the link and the unit
        // valid today.
        query.sql = QStringLiteral("SELECT s.* FROM uzivatelvsubjekt v INNER JOIN subjekt s ON v.idsubjekt=s.idsubjekt "
                                   "WHERE v.iduzivatel=:id AND") +
                    ValidTodayCondition(QStringLiteral("v")) + QStringLiteral("AND") +
                    ValidTodayCondition(QStringLiteral("s"));
        break;
    case SelectLocalTariff:
        query.sql = QStringLiteral("SELECT * FROM cs WHERE iduzivatel=:id");
        break;
    default:
        // Dispatch templates take items of type 'O'; arrival templates, and any other tag that
        // falls here, take 'P'.
        query.sql = QStringLiteral("SELECT * FROM polozkahl WHERE iduzivatel=:id AND typ_polozky=:typ");
        query.binds.insert(QStringLiteral(":typ"),
                           def.tag == SelectTemplateDispatch ? QStringLiteral("O") : QStringLiteral("P"));
    }
    // The validity filter needs both the window's option and the definition's onlyValid.
    if (options.onlyValid && def.onlyValid)
        query.sql += QStringLiteral(" AND") + ValidTodayCondition();
    bindCommon(query, session, today);
    appendSort(db, query, def.columns, options.sortColumn, false, def.keyField);
    return query;
}

const AssignmentDef &AssignmentDefinition(int tag)
{
    static const QList<AssignmentDef> defs = {
        AssignmentDef{AssignUnitsToUser, UserTexts::tr("Priradenie spravodajskej jednotky používateľom"),
                      UserTexts::tr("Používateľ %1 má priradené tieto spravodajské jednotky: "),
                      QStringLiteral("iduzivatel"), QStringLiteral("idsubjekt"), QStringLiteral("subjekt"),
                      unitColumns("plod", "pldo"), SelectUnit},
        AssignmentDef{AssignUsersToUnit, UserTexts::tr("Priradenie používateľa spravodajským jednotkám"),
                      UserTexts::tr("Spravodajskej jednotke %1 sú priradení títo používatelia: "),
                      QStringLiteral("idsubjekt"), QStringLiteral("iduzivatel"), QStringLiteral("uzivatel"),
                      userColumns("plod", "pldo"), SelectUser},
    };
    // Any tag other than 0 or 1 is clamped to one of the two entries.
    return defs[qBound(0, tag, 1)];
}

ListQuery AssignmentQuery(const QSqlDatabase &db, const AssignmentDef &def, const ListOptions &options, int masterId,
                          const QDate &today)
{
    ListQuery query;
    // %1 is the slave table, %2 the key the link shares with it, %3 the master key:
    // AssignUnitsToUser gives "INNER JOIN subjekt s ON v.idsubjekt=s.idsubjekt WHERE
    // v.iduzivatel=:id". The link's dates are renamed plod and pldo so they do not clash with the
    // slave's validity columns from s.*. The slave is always limited to rows valid today, the link
    // only with onlyValid.
    query.sql = QStringLiteral("SELECT s.*,v.platnostod AS plod,v.platnostdo AS pldo, v.iduzivatelvsubjekt FROM "
                               "uzivatelvsubjekt v INNER JOIN %1 s ON v.%2=s.%2 WHERE v.%3=:id AND")
                    .arg(def.slaveTable, def.slave, def.master) +
                ValidTodayCondition(QStringLiteral("s"));
    if (options.onlyValid)
        query.sql += QStringLiteral("AND") + ValidTodayCondition(QStringLiteral("v"));
    query.binds.insert(QStringLiteral(":id"), masterId);
    query.binds.insert(QStringLiteral(":current"), sqlDate(today));
    // Unsorted assignment lists follow the link's key.
    appendSort(db, query, def.columns, options.sortColumn, false, QStringLiteral("iduzivatelvsubjekt"));
    return query;
}

namespace {
// Returns 1 when written, 0 when refused, -1 after an error message.
int insertAssignment(Tdm &dm, Prompter &prompter, const AssignmentDef &def, int masterId, int slaveId,
                     const QDate &from, const QDate &to)
{
    // Refused with a message when CountOverlapping reports any link of the same master and slave
    // for a period overlapping from to to.
    try {
        if (CountOverlapping(dm.db(), QStringLiteral("uzivatelvsubjekt"),
                             {{def.master, masterId}, {def.slave, slaveId}}, from, to) > 0) {
            prompter.error(UserTexts::tr("Rovnaké priradenie s prekrývajúcou sa dobou platnosti už existuje"));
            return 0;
        }
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zápise nového priradenia"), e.text());
        return -1;
    }
    try {
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("INSERT INTO uzivatelvsubjekt (%1,%2,platnostod,platnostdo) "
                                         "VALUES(:idmaster,:idslave,:platnostod,:platnostdo)")
                              .arg(def.master, def.slave));
        q.bindValue(QStringLiteral(":idmaster"), masterId);
        q.bindValue(QStringLiteral(":idslave"), slaveId);
        q.bindValue(QStringLiteral(":platnostod"), sqlDate(from));
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(to));
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zápise nového záznamu"), e.text());
        return -1;
    }
    return 1;
}
} // namespace

bool AddAssignment(Tdm &dm, Prompter &prompter, const AssignmentDef &def, int masterId, int slaveId, const QDate &from,
                   const QDate &to)
{
    // The refusal (0) and the error (-1) both give false, each after its own message.
    return insertAssignment(dm, prompter, def, masterId, slaveId, from, to) == 1;
}

bool ChangeAssignment(Tdm &dm, Prompter &prompter, const AssignmentDef &def, int linkId, int masterId, int slaveId,
                      const QDate &from, const QDate &to)
{
    // One try covers the read, the overlap check and the update; an SqlError in any of them shows
    // the change error.
    try {
        QSqlQuery q(dm.db());
        prepareOrThrow(q, QStringLiteral("SELECT * FROM uzivatelvsubjekt WHERE iduzivatelvsubjekt=:id"));
        q.bindValue(QStringLiteral(":id"), linkId);
        execOrThrow(q);
        // The link row is gone; once the user agrees, the assignment is written anew through
        // AddAssignment with its own overlap check.
        if (!q.next()) {
            if (prompter.ask(UserTexts::tr("Priradenie bolo zrušené iným používateľom, uložiť ?"),
                             UserTexts::tr("Otázka")))
                return AddAssignment(dm, prompter, def, masterId, slaveId, from, to);
            return false;
        }
        // The link being changed is left out of the count by its key, so keeping or narrowing its
        // own period is not refused.
        if (CountOverlapping(dm.db(), QStringLiteral("uzivatelvsubjekt"),
                             {{def.master, masterId}, {def.slave, slaveId}}, from, to,
                             QStringLiteral("iduzivatelvsubjekt"), linkId) > 0) {
            prompter.error(UserTexts::tr("Rovnaké priradenie s prekrývajúcou sa dobou platnosti už existuje"));
            return false;
        }
        // Only the dates change; masterId and slaveId serve the overlap check and the re-creation.
        prepareOrThrow(q, QStringLiteral("UPDATE uzivatelvsubjekt SET platnostod=:platnostod,platnostdo=:platnostdo "
                                         "WHERE iduzivatelvsubjekt=:idvazba"));
        q.bindValue(QStringLiteral(":platnostod"), sqlDate(from));
        q.bindValue(QStringLiteral(":platnostdo"), sqlDate(to));
        q.bindValue(QStringLiteral(":idvazba"), linkId);
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri zmene záznamu"), e.text());
        return false;
    }
    return true;
}

bool DeleteAssignment(Tdm &dm, Prompter &prompter, int linkId)
{
    if (!prompter.ask(UserTexts::tr("Chcete naozaj zmazať dané priradenie ?"), UserTexts::tr("Otázka")))
        return false;
    try {
        QSqlQuery q(dm.db());
        // A single statement, so no transaction is opened.
        prepareOrThrow(q, QStringLiteral("DELETE FROM uzivatelvsubjekt WHERE iduzivatelvsubjekt=:idvazba"));
        q.bindValue(QStringLiteral(":idvazba"), linkId);
        execOrThrow(q);
    } catch (const SqlError &e) {
        ReportSqlError(prompter, UserTexts::tr("Chyba pri mazaní záznamu"), e.text());
        return false;
    }
    return true;
}
