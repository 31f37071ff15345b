/*
 * Maps the three update components to their command-line and archive names, picks one component's
 * version out of a version set, and parses the published version file, handing each CR-closed line
 * to the next row.
 */
#include "updates/update_versions.h"

#include "app/startup.h"

namespace updates {

// Component::Tariff and any value outside the enum both give "cs".
QString componentName(Component component)
{
    switch (component) {
    case Component::Program:
        return QStringLiteral("program");
    case Component::CodeLists:
        return QStringLiteral("cis");
    case Component::Tariff:
        break;
    }
    return QStringLiteral("cs");
}

// The name must match exactly; on no match it returns false and leaves *component untouched.
bool componentFromName(const QString &name, Component *component)
{
    for (Component c : {Component::Program, Component::CodeLists, Component::Tariff}) {
        if (componentName(c) == name) {
            *component = c;
            return true;
        }
    }
    return false;
}

// The program's archive is "app.arj", not "program.arj"; the other two take their name plus
// ".arj".
QString archiveName(Component component)
{
    return component == Component::Program ? QStringLiteral("app.arj")
                                           : componentName(component) + QLatin1String(".arj");
}

QString ComponentVersions::of(Component component) const
{
    switch (component) {
    case Component::Program:
        return program;
    case Component::CodeLists:
        return codeLists;
    case Component::Tariff:
        break;
    }
    return tariff;
}

VersionFile ParseVersionFile(const QByteArray &text)
{
    VersionFile file;
    QString collected;
    int line = 1;
    const auto hand = [&file](int row, const QString &version) {
        if (row == 1)
            file.program = version;
        else if (row == 2)
            file.codeLists = version;
        else if (row == 3)
            file.tariff = version;
        if (row <= 3)
            file.lines = row;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        const bool accepted = (c >= '0' && c <= '9') || c == '.' || c == '\r' || c == '\n';
        if (!accepted) {
            file.unexpected = true;
            break;
        }
        if (c == '\r') {
            hand(line, collected);
            collected.clear();
            ++line;
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i; // the LF of the line end; any other character after the CR is read as usual
        } else {
            // A lone LF lands here and stays inside the collected version text.
            collected += QLatin1Char(c);
        }
    }
    // Only the third line may end without a CR: after three CRs line is 4 and nothing more is
    // handed.
    if (line == 3 && !file.unexpected)
        hand(3, collected);
    return file;
}

bool IsNewerVersion(const QString &offered, const QString &installed)
{
    return CompareVersions(offered, installed) > 0;
}

} // namespace updates
