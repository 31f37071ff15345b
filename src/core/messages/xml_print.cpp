/*
 * Builds the printable form of a declaration read from a message. writeRows first replaces the
 * logged-in user's rows in temphlasenie with one row per item, all inside one transaction. formOf
 * then fills the header from the envelope's sender and the declaration's party. For declarations
 * that carry items, it reads the rows back in idtemphlasenie order and turns each one into a form
 * item through ReadFormRow and FormItemOf. XmlDeclarationForm runs the whole job inside
 * sqlBoundary, so the throwing prepare and exec helpers end up in the returned Outcome.
 */
#include "messages/xml_print.h"

#include "app/data_module.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/sql_outcome.h"
#include "app/sqlvalue.h"
#include "app/transaction.h"
#include "declarations/cumulation.h"
#include "declarations/declaration_key.h"

#include <QSqlQuery>

namespace {

// Reads a column by name as text and trims surrounding whitespace; it is used only for the item
// number.
QString text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString().trimmed();
}

void writeRows(Tdm &dm, const TDeclaration &d)
{
    // Every delete and insert is keyed on this user id, so rows that belong to other users are
    // left as they are.
    const int user = dm.ident.iduzivatel;
    // The delete and all inserts are committed together at the end; if any exec throws, the commit
    // is never reached.
    TransactionGuard tx(dm.db());
    QSqlQuery q(dm.db());
    prepareOrThrow(q, QStringLiteral("DELETE FROM temphlasenie WHERE iduzivatel=:id"));
    q.bindValue(QStringLiteral(":id"), user);
    execOrThrow(q);
    // One prepared statement serves all items; each pass binds every placeholder again before it
    // executes.
    prepareOrThrow(q, QStringLiteral("INSERT INTO temphlasenie(polozka,opis,kod,suma,sturc,stodosl,stpov,regurc,regpov,"
                                     "hmotnost,mnozstvo,obchod1,obchod2,dodpodm,doprava,partnerid,iduzivatel) VALUES "
                                     "(:polozka,:opis,:kod,:suma,:sturc,:stodosl,:stpov,:regurc,:regpov,:hmotnost,"
                                     ":mnozstvo,:obchod1,:obchod2,:dodpodm,:doprava,:partnerid,:iduzivatel)"));
    // Cuts each value to at most `most` characters before binding, so a nine-character CN8Code
    // such as "847130001" is stored as "84713000".
    const auto bind = [&q](const char *name, const QString &value, int most) {
        q.bindValue(QLatin1Char(':') + QLatin1String(name), textOrNull(value.left(most)));
    };
    for (const TItem &item : d.Item) {
        bind("polozka", item.itemNumber, 10);
        bind("opis", item.goodsDesription, 255);
        bind("kod", item.CN8.CN8Code, 8);
        bind("suma", item.invoicedAmount, 50);
        bind("sturc", item.MSConsDestCode, 2);
        bind("stodosl", item.MSConsDestCode, 2);
        bind("stpov", item.countryOfOriginCode, 2);
        bind("regurc", item.regionCode, 2);
        bind("regpov", item.regionCode, 2);
        bind("hmotnost", item.netMass, 50);
        bind("mnozstvo", item.quantityInSU, 50);
        bind("obchod1", item.NatureOfTransaction.ACode, 1);
        bind("obchod2", item.NatureOfTransaction.BCode, 1);
        bind("dodpodm", item.DeliveryTerms.TODCode, 5);
        bind("doprava", item.modeOfTransportCode, 2);
        bind("partnerid", item.partnerId, 14);
        // The user id is bound as a number without cutting, so every inserted row belongs to the
        // reading user.
        q.bindValue(QStringLiteral(":iduzivatel"), user);
        execOrThrow(q);
    }
    tx.commit();
}

DeclarationForm formOf(Tdm &dm, const TEnvelope &envelope, const TDeclaration &d)
{
    writeRows(dm, d);

    const QString function = d.Func.functionCode;
    // The form kind comes from the function code first: "N" is nil and "D" is cancellation.
    // Otherwise a type code other than "1" gives simplified, so function "M" with type "2" gives a
    // simplified form.
    const int kind = function == QLatin1String("N")                ? KindNil
                     : function == QLatin1String("D")              ? KindCancellation
                     : d.declarationTypeCode != QLatin1String("1") ? KindSimplified
                                                                   : KindFull;
    DeclarationForm form;
    form.dispatch = d.flowCode == QLatin1String("D");
    // Takes characters 2–3 as the year and 5–6 as the month, so "2008-11" gives year "08" and
    // month "11".
    form.year = d.referencePeriod.mid(2, 2);
    form.month = d.referencePeriod.mid(5, 2);
    bool yearOk = false;
    const int year = form.year.toInt(&yearOk);
    // Crowns apply only when the two-digit year parses and 2000 plus it is below 2009: "08" gives
    // true, "09" gives false, and an unparsable year gives false.
    form.crowns = yearOk && year + 2000 < 2009;
    form.porCislo = d.declarationID;
    // The previous declaration id is shown only for functions "M" and "D".
    if (function == QLatin1String("M") || function == QLatin1String("D"))
        form.oprava = d.Func.previousDeclarationId;
    form.strip = ProgramSettings::read(dm.db()).printStripes;
    const TParty &sender = envelope.PartyPSI;
    // Sender fields are filled only for a party of type "TDP"; for any other type they keep their
    // defaults.
    if (sender.partyType == QLatin1String("TDP")) {
        form.zdic = sender.partyId;
        form.znazov = sender.partyName;
        form.zulica = sender.Address.streetName;
        form.zpsc = sender.Address.postalCode;
        form.zobec = sender.Address.cityName;
    }
    const TContactPerson &contact = d.Party.ContactPerson;
    form.umeno = contact.contactPersonName;
    form.uadresa = contact.Address.streetName;
    form.utelcislo = contact.Address.phoneNumber;
    form.uemail = contact.Address.email;
    form.dic = d.Party.partyId;
    form.nazov = d.Party.partyName;
    form.ulica = d.Party.Address.streetName;
    form.psc = d.Party.Address.postalCode;
    form.obec = d.Party.Address.cityName;
    // A blank or whitespace-only organization unit prints as "000".
    form.oj = d.Party.organizationUnit.trimmed().isEmpty() ? QStringLiteral("000") : d.Party.organizationUnit;

    // Nil and cancellation forms print a count of "0" and no items, even though their rows were
    // written above.
    if (kind == KindNil || kind == KindCancellation) {
        form.count = QStringLiteral("0");
        return form;
    }
    // The count is the declaration's item count, not the number of rows read back below.
    form.count = QString::number(d.Item.size());
    QSqlQuery q(dm.db());
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT * FROM temphlasenie WHERE iduzivatel=:id ORDER BY idtemphlasenie"));
    q.bindValue(QStringLiteral(":id"), dm.ident.iduzivatel);
    execOrThrow(q);
    while (q.next()) {
        TKumul rec;
        ReadFormRow(q, rec);
        // The item number is trimmed while the description is passed untrimmed; the last argument
        // marks simplified forms.
        form.items.append(FormItemOf(rec, text(q, "polozka"), q.value(QStringLiteral("opis")).toString(), form.dispatch,
                                     kind == KindSimplified));
    }
    return form;
}

} // namespace

Outcome<DeclarationForm> XmlDeclarationForm(Tdm &dm, const TEnvelope &envelope, const TDeclaration &d)
{
    // The lambda captures by reference and runs at once, inside the boundary.
    return sqlBoundary([&]() -> Outcome<DeclarationForm> { return formOf(dm, envelope, d); });
}
