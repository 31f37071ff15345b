#pragma once

#include "app/outcome.h"
#include "updates/update_versions.h"

#include <QByteArray>
#include <QString>
#include <functional>

class Tdm;

namespace updates {

// The installed versions: the program's own, and those the code-list and tariff databases carry.
using InstalledVersions = ComponentVersions;
InstalledVersions GetVersions(Tdm &dm);

// dataPath + "download/"
QString downloadFolder(const Tdm &dm);

// "Neexistuje súbor na aktualizáciu"
QString noUpdateFileText();

// "Chýba podpis súboru FILE; súbor sa nepoužije"
QString missingSignatureText(const QString &fileName);

// Reads a file and its detached signature (file + ".sig") and checks it against the key. Returns the
// file's bytes, or the refusal naming the file.
Outcome<QByteArray> ReadVerified(const QString &file, const QString &publicKey);

// Installs the code lists or the tariff from download/cis.arj or download/cs.arj: the signature is checked,
// the archive unpacked into a fresh folder, the database opened, checked for integrity, for being a
// database of its kind and for carrying at least the offered version (when one is given); only then are
// the connections closed (beforeClose runs first: the tariff browser closes there), the file put in place
// by rename and the connections opened again. Any refusal or failure leaves the installed file working.
// Returns the installed version.
Outcome<QString> InstallDatabaseUpdate(Tdm &dm, Component component, const QString &offeredVersion,
                                       const QString &publicKey, const std::function<void()> &beforeClose = {});

// "Číselníky boli úspešne aktualizované" or "Colný sadzobník bol úspešne aktualizovaný".
QString installedText(Component component);

// The program update from download/app.arj, for a program in programFolder.
struct ProgramUpdate
{
    QByteArray programBytes; // the new program file, for the restart
    QStringList installed;   // the other files put in place (translations, themes, help pages)
};
// When the program folder is not writable, refuses with the package manager's message and changes nothing.
// Otherwise checks the signature, unpacks into a fresh folder and puts the translations, themes and help
// pages in place in resourceFolder (the licence beside the program); the program file itself is returned
// for the restart. Refused without a program file
// ("Neexistuje súbor na aktualizáciu") after the other files are in place, as the program keeps running.
Outcome<ProgramUpdate> PrepareProgramUpdate(Tdm &dm, const QString &publicKey, const QString &programFolder,
                                            const QString &resourceFolder);

// The message for a program installed from a package.
QString packageManagerText();

} // namespace updates
