/*
 * Converts ProgramSettings to and from key/text pairs by walking settingsColumns(), so listing and
 * setting follow the same table and order. Each column holds a pointer to member inside a variant.
 * std::visit resolves the member's type at compile time and formats or parses it as bool, int or
 * string. The proxy password is never printed or set: the list shows only whether it is empty, and
 * setting it behaves like setting an unknown key.
 */
#include "maintenance/settings.h"

#include <QCoreApplication>
#include <type_traits>

namespace {

// Matches the password column by comparing its member pointer with a variant built from
// &ProgramSettings::proxyPassword, not by the column's name.
bool isPassword(const SettingsColumn &c)
{
    return c.member == decltype(c.member){&ProgramSettings::proxyPassword};
}

} // namespace

QList<std::pair<QString, QString>> SettingsAsText(const ProgramSettings &s, const QString &theme, const QString &lang)
{
    QList<std::pair<QString, QString>> out;
    for (const SettingsColumn &c : settingsColumns()) {
        const QString key = QLatin1String(c.name);
        if (isPassword(c)) {
            out.append({key, s.proxyPassword.isEmpty() ? QStringLiteral("empty") : QStringLiteral("set")});
            continue;
        }
        std::visit(
            [&](auto member) {
                using M = std::remove_cvref_t<decltype(s.*member)>;
                // Booleans list as 1 or 0 and ints in decimal. Any other member type is appended
                // as the string itself.
                if constexpr (std::is_same_v<M, bool>)
                    out.append({key, s.*member ? QStringLiteral("1") : QStringLiteral("0")});
                else if constexpr (std::is_same_v<M, int>)
                    out.append({key, QString::number(s.*member)});
                else
                    out.append({key, s.*member});
            },
            c.member);
    }
    // theme and lang are not columns of the settings row, so they come last, after every column.
    out.append({QStringLiteral("theme"), theme});
    out.append({QStringLiteral("lang"), lang});
    return out;
}

std::optional<QString> SetSettingFromText(ProgramSettings &s, const QString &key, const QString &value)
{
    for (const SettingsColumn &c : settingsColumns()) {
        // A password key is skipped like a name no column has, so it ends with the unknown-setting
        // message.
        if (key != QLatin1String(c.name) || isPassword(c))
            continue;
        std::optional<QString> refusal;
        std::visit(
            [&](auto member) {
                using M = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<M, bool>) {
                    // Only exactly 0 or 1 is accepted. " 1" or "true" is refused, and the member
                    // keeps its old value.
                    if (value != QLatin1String("0") && value != QLatin1String("1"))
                        refusal = QCoreApplication::translate("Settings", "%1 je 0 alebo 1").arg(key);
                    else
                        s.*member = value == QLatin1String("1");
                } else if constexpr (std::is_same_v<M, int>) {
                    bool ok = false;
                    // Example: " 8080 " trims to 8080. "abc" stores 0 and gives no refusal.
                    const int n = value.trimmed().toInt(&ok);
                    s.*member = ok ? n : 0;
                } else {
                    s.*member = value.trimmed();
                }
            },
            c.member);
        // Returns at the first matching column; an empty optional means the value was stored.
        return refusal;
    }
    return QCoreApplication::translate("Settings", "Neznáme nastavenie %1").arg(key);
}
