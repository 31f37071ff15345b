// kolvex-cli --user NAME settings [KEY=VALUE...]: the program settings; the proxy password comes from
// KOLVEX_PROXY_PASSWORD when the bare word proxypass is given.
#include "cli.h"

#include "app/data_module.h"
#include "app/ini_file.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "maintenance/proxy.h"
#include "maintenance/settings.h"

namespace {

// The ini section that holds THEME and LANG.
const QString kSettings = QStringLiteral("SETTINGS");

// Reads the stored settings and applies each argument in order, refusing at the first bad one.
// Writes only when arguments were given, then prints every setting, with theme and language read
// back from the ini file.
int runSettings(cli::Context &ctx)
{
    if (ctx.user.isEmpty()) {
        cli::printError(QStringLiteral("usage: kolvex-cli --user NAME settings [KEY=VALUE...] [proxypass]"));
        return cli::Usage;
    }
    Tdm *dm = ctx.openData();
    if (!dm)
        return cli::Refused;
    const IniFile ini(startup::iniPath());
    try {
        ProgramSettings settings = ProgramSettings::read(dm->db());
        QList<std::pair<QString, QString>> iniChanges;
        for (const QString &arg : ctx.args) {
            if (arg == QLatin1String("proxypass")) {
                if (!qEnvironmentVariableIsSet("KOLVEX_PROXY_PASSWORD")) {
                    cli::printError(QStringLiteral("proxypass: set KOLVEX_PROXY_PASSWORD"));
                    return cli::Usage;
                }
                // The variable is cut to its first 20 characters and passed through
                // EncryptProxyPassword before it is stored.
                settings.proxyPassword = EncryptProxyPassword(qEnvironmentVariable("KOLVEX_PROXY_PASSWORD").left(20));
                continue;
            }
            // "Timeout=30" gives key "timeout" and value "30". "=x" (eq 0) and "abc" (eq -1) are
            // refused below, and the message names the argument up to its '='.
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            const QString key = arg.left(eq).toLower();
            const QString value = arg.mid(eq + 1);
            // proxypass given as KEY=VALUE is refused, so the password can only come from the
            // environment variable.
            if (eq <= 0 || key == QLatin1String("proxypass")) {
                cli::printError(QStringLiteral("%1: KEY=VALUE expected; the proxy password comes from "
                                               "KOLVEX_PROXY_PASSWORD (the word proxypass)")
                                    .arg(arg.left(eq < 0 ? arg.size() : eq)));
                return cli::Usage;
            }
            // theme and lang go to the ini file, not the database, under upper-case keys; "lang=
            // sk" stores LANG as "SK", while theme keeps its case.
            if (key == QLatin1String("theme") || key == QLatin1String("lang")) {
                iniChanges.append(
                    {key.toUpper(), key == QLatin1String("lang") ? value.trimmed().toUpper() : value.trimmed()});
                continue;
            }
            // Every other key is parsed by SetSettingFromText; any problem text it returns is a
            // usage error.
            if (auto problem = SetSettingFromText(settings, key, value)) {
                cli::printError(*problem);
                return cli::Usage;
            }
        }
        // The database is written before the ini file, so a failed ini write still leaves the
        // database settings saved.
        if (!ctx.args.isEmpty()) {
            settings.write(dm->db());
            for (const auto &[key, value] : iniChanges) {
                if (!ini.write(kSettings, key, value)) {
                    cli::printError(QStringLiteral("%1: cannot be written").arg(ini.path()));
                    return cli::Refused;
                }
            }
        }
        // The ini file is read after the writes above, so the printed theme and language are the
        // new ones.
        for (const auto &field : SettingsAsText(settings, ini.read(kSettings, QStringLiteral("THEME")),
                                                ini.read(kSettings, QStringLiteral("LANG"))))
            cli::printRecord({field});
    } catch (const SqlError &e) {
        cli::printError(e.text());
        return cli::Refused;
    }
    return cli::Ok;
}

cli::Registrar reg("settings", "--user NAME settings [KEY=VALUE...] [proxypass]", runSettings);

} // namespace
