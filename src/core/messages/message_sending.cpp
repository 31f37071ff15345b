/*
 * Helpers for sending a generated message. They derive the declaration keys an envelope holds for
 * the current reporting unit, pick the message file and build the upload request from the
 * generation's service copy. After an attempt, they mark the declarations sent through
 * MessageGeneration. The steps that reach the database run inside sqlBoundary, so each yields a
 * Result or Outcome.
 */
#include "messages/message_sending.h"

#include "app/data_module.h"
#include "app/session.h"
#include "app/settings_row.h"
#include "app/sql_outcome.h"
#include "messages/instat_reader.h"
#include "messages/message_generation.h"
#include "messages/portal_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

QList<DeclarationKey> declarationKeysOf(const TEnvelope &envelope, const Tident &unit)
{
    QList<DeclarationKey> keys;
    for (const TDeclaration &d : envelope.Declaration) {
        // Only declarations whose PSIId matches the unit's dic (ignoring surrounding spaces)
        // count; flow D maps to "O", A to "P", and any other flow is skipped.
        if (d.PSIId.trimmed() != unit.dic.trimmed())
            continue;
        DeclarationKey key;
        key.subjekt = unit.dic;
        if (d.flowCode == QLatin1String("D"))
            key.typ_hlasenia = QStringLiteral("O");
        else if (d.flowCode == QLatin1String("A"))
            key.typ_hlasenia = QStringLiteral("P");
        else
            continue;
        bool yearOk = false, monthOk = false, numberOk = false;
        // referencePeriod is read by position: characters 0-3 give the year and 5-6 the month; a
        // non-numeric part or declarationID drops the declaration.
        key.nrok = d.referencePeriod.left(4).toInt(&yearOk);
        key.nmesiac = d.referencePeriod.mid(5, 2).toInt(&monthOk);
        key.por_cislo = d.declarationID.trimmed().toInt(&numberOk);
        if (!yearOk || !monthOk || !numberOk)
            continue;
        const QString oj = d.organizationUnit.trimmed();
        // An empty organizationUnit falls back to the unit's own oj, and a key already collected
        // is not added twice.
        key.pobocka = oj.isEmpty() ? unit.oj : oj;
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

QString messageFilePath(const MessageGeneration &generation, const QString &programFolder)
{
    // A file chosen in the save dialog wins; otherwise SaveName is taken inside the program
    // folder.
    if (!generation.savedFileName.isEmpty())
        return generation.savedFileName;
    return QDir(programFolder).filePath(generation.SaveName);
}

Tsvc_request uploadRequest(const MessageGeneration &generation, const WebCredentials &credentials,
                           const QString &messageFile, bool msParser)
{
    Tsvc_request r;
    r.uName = credentials.name;
    r.uPassword = credentials.password;
    r.utoSave = credentials.remember;
    r.description = QFileInfo(messageFile).fileName();
    QString problem; // a generated message always travels; an empty text would be refused by the service
    // When uploadText gives nothing, the text sent is empty and the problem it reported is
    // discarded.
    r.genXML = uploadText(generation.serviceCopy(), &problem).value_or(QString());
    r.MsParser = msParser;
    return r;
}

Result finishSending(MessageGeneration &generation, bool sent, bool authError)
{
    return sqlBoundary([&]() -> Result {
        if (sent) {
            // Only a message from "Neodoslané" marks declarations; a resend from "Odoslané" just
            // disables sending.
            if (generation.tab == MessagePage::Unsent)
                generation.markSent();
        } else if (!generation.confirmMarkSent(true, authError)) {
            // Declining to mark after a failed attempt fails with no problem, leaving the send
            // buttons enabled.
            return Result::failure(Problems{});
        }
        generation.setSent();
        return Done{};
    });
}

Result finishBrowserSending(MessageGeneration &generation)
{
    return sqlBoundary([&]() -> Result {
        if (!generation.confirmMarkSent(false, false))
            return Result::failure(Problems{});
        generation.setSent();
        return Done{};
    });
}

Outcome<SendingSettings> readSendingSettings(Tdm &dm)
{
    return sqlBoundary([&]() -> Outcome<SendingSettings> {
        const ProgramSettings settings = ProgramSettings::read(dm.db());
        SendingSettings s;
        s.webservice = settings.webService;
        s.msParser = settings.msParser;
        return s;
    });
}
