#include "maintenance/settings.h"

#include "app/sqlvalue.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct Field
{
    const char *key;
    int SettingsRecord::*number = nullptr;
    QString SettingsRecord::*text = nullptr;
    bool isSwitch = true;
};

const QList<Field> &fields()
{
    using P = SettingsRecord;
    static const QList<Field> list = {
        {"popis_rovn", &P::popis_rovn},
        {"popis_rozd", &P::popis_rozd},
        {"tlac_pruh", &P::tlac_pruh},
        {"enter_as_tab", &P::enter_as_tab},
        {"enter_in_memo", &P::enter_in_memo},
        {"aut_suma", &P::aut_suma},
        {"proxyserver", &P::proxyserver},
        {"proxyhost", nullptr, &P::proxyhost, false},
        {"proxyport", &P::proxyport, nullptr, false},
        {"proxyauth", &P::proxyauth},
        {"proxyname", nullptr, &P::proxyname, false},
        {"proxypass", nullptr, &P::proxypass, false},
        {"aktual", &P::aktual},
        {"xmlparser", &P::xmlparser},
        {"webservice", &P::webservice},
    };
    return list;
}

} // namespace

SettingsRecord ReadProgramSettings(const QSqlDatabase &db)
{
    SettingsRecord s;
    QSqlQuery q(db);
    execOrThrow(q, QStringLiteral("SELECT * FROM verzia"));
    if (!q.next())
        return s;
    for (const Field &f : fields()) {
        const QVariant value = q.value(QLatin1String(f.key));
        if (f.number)
            s.*f.number = value.isNull() ? 0 : value.toInt();
        else
            s.*f.text = value.toString();
    }
    return s;
}

void WriteProgramSettings(const QSqlDatabase &db, const SettingsRecord &s)
{
    QStringList assignments;
    for (const Field &f : fields())
        assignments << QStringLiteral("%1=:%1").arg(QLatin1String(f.key));
    QSqlQuery q(db);
    prepareOrThrow(q, QStringLiteral("UPDATE verzia SET ") + assignments.join(QLatin1Char(',')));
    for (const Field &f : fields()) {
        const QString param = QLatin1Char(':') + QLatin1String(f.key);
        if (f.number)
            q.bindValue(param, s.*f.number);
        else
            q.bindValue(param, textOrNull(s.*f.text));
    }
    execOrThrow(q);
}

QList<std::pair<QString, QString>> SettingsAsText(const SettingsRecord &s, const QString &theme, const QString &lang)
{
    QList<std::pair<QString, QString>> out;
    for (const Field &f : fields()) {
        const QString key = QLatin1String(f.key);
        if (f.number)
            out.append({key, QString::number(s.*f.number)});
        else if (f.text == &SettingsRecord::proxypass)
            out.append({key, s.proxypass.isEmpty() ? QStringLiteral("empty") : QStringLiteral("set")});
        else
            out.append({key, s.*f.text});
    }
    out.append({QStringLiteral("theme"), theme});
    out.append({QStringLiteral("lang"), lang});
    return out;
}

std::optional<QString> SetSettingFromText(SettingsRecord &s, const QString &key, const QString &value)
{
    for (const Field &f : fields()) {
        if (key != QLatin1String(f.key) || f.text == &SettingsRecord::proxypass)
            continue;
        if (f.text) {
            s.*f.text = value.trimmed();
        } else if (f.isSwitch) {
            if (value != QLatin1String("0") && value != QLatin1String("1"))
                return QCoreApplication::translate("Settings", "%1 je 0 alebo 1").arg(key);
            s.*f.number = value.toInt();
        } else {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            s.*f.number = ok ? n : 0;
        }
        return std::nullopt;
    }
    return QCoreApplication::translate("Settings", "Neznáme nastavenie %1").arg(key);
}
