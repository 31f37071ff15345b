#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace updates {

// The three parts of an installation that are updated separately, numbered as the rows of the updates
// window.
enum class Component { Program = 1, CodeLists = 2, Tariff = 3 };

// "program", "cis", "cs": the names the command line uses.
QString componentName(Component component);
bool componentFromName(const QString &name, Component *component);
// "app.arj", "cis.arj", "cs.arj": the archive published for the component.
QString archiveName(Component component);

// One version per component.
struct ComponentVersions
{
    QString program;
    QString codeLists;
    QString tariff;
    QString of(Component component) const;
};

// What the version file offers. A line is only taken when it was closed by a CR (with or without its LF;
// the third may end the file instead); an LF alone closes nothing, and a line that was not reached stays
// empty and offers nothing.
struct VersionFile : ComponentVersions
{
    int lines = 0;           // how many lines were handed to the rows (0 to 3)
    bool unexpected = false; // the text held a character other than digits, ".", CR and LF
};

// Reads the published version file: dotted numbers, one per line, each ended by CR LF.
VersionFile ParseVersionFile(const QByteArray &text);

// True when the published version is above the installed one (CompareVersions): 1.3.10 is above 1.3.9,
// 1.3.5.1 above 1.3.5; 1.3 against 1.3.0 and an empty version are not above.
bool IsNewerVersion(const QString &offered, const QString &installed);

} // namespace updates
