// The English texts are complete: every text that lupdate finds in the sources has a finished English
// translation in one of the kolvexana_en*.ts files, and the main file holds no unfinished or stale entry.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Per-message state read from a .ts file; the checks use only whether the translation counts as
// finished.
struct Entry
{
    // Defaults to false, so looking up a missing key with value() counts as unfinished; both the
    // merge in initTestCase and everySourceTextHasEnglish rely on this.
    bool finished = false;
};
using Key = QPair<QString, QString>; // context, source text
using Entries = QMap<Key, Entry>;

// Takes the parent of the test source directory, which the build supplies as
// KOLVEX_TEST_SOURCE_DIR, as an absolute path; src and resources/translations are found beneath
// it.
QString projectRoot()
{
    return QDir(QStringLiteral(KOLVEX_TEST_SOURCE_DIR "/..")).absolutePath();
}

// Reads a .ts file; an entry is finished when it has a translation (every plural form) that is neither
// unfinished nor obsolete nor vanished.
Entries readTs(const QString &file)
{
    Entries entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    QXmlStreamReader xml(&f);
    // context and source carry over between elements, so each translation is filed under the name
    // and source read last; this needs each message to give name and source before its
    // translation.
    QString context, source;
    bool numerus = false, finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        // The reader treats every element called name as the context name; no other element of
        // that name is expected inside a message.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Set again for each message, because the translation branch reads plural forms only
            // when this is set.
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            // Any type attribute, such as unfinished, obsolete or vanished, makes the entry
            // unfinished, and so does an empty translation text.
            finished = type.isEmpty();
            if (numerus) {
                bool anyForm = false;
                // A plural translation holds one child per form; every form must be non-empty, and
                // a translation with no forms at all stays unfinished.
                while (xml.readNextStartElement()) {
                    anyForm = true;
                    finished = finished && !xml.readElementText().isEmpty();
                }
                finished = finished && anyForm;
            } else {
                finished = finished && !xml.readElementText().isEmpty();
            }
            // A repeated context and source pair overwrites the earlier one, so the last
            // occurrence in the file decides.
            entries[{context, source}].finished = finished;
        }
    }
    // qFatal stops the whole test run instead of failing a single case, because no later check
    // means anything without the file.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(file), qPrintable(xml.errorString()));
    return entries;
}

// Searches the three lupdate names in order, each first in Qt's binary and libexec folders and
// then in a fixed Qt 6 folder; if none is found there it tries lupdate-qt6 on the PATH; an empty
// string means not found.
QString lupdatePath()
{
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::BinariesPath),
                                 QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                                 QStringLiteral("/usr/lib/qt6/bin")};
    for (const QString &name : {QStringLiteral("lupdate"), QStringLiteral("lupdate-qt6"), QStringLiteral("lupdate6")}) {
        const QString found = QStandardPaths::findExecutable(name, folders);
        if (!found.isEmpty())
            return found;
    }
    return QStandardPaths::findExecutable(QStringLiteral("lupdate-qt6"));
}

// Prints keys one per line as indented context: "source" for failure messages; an empty list gives
// an empty string.
QString describe(const QList<Key> &keys)
{
    QStringList lines;
    for (const auto &[context, source] : keys)
        lines << QStringLiteral("  %1: \"%2\"").arg(context, source);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// initTestCase loads every map once, and the two test slots only compare those maps.
class TestTranslations : public QObject
{
    Q_OBJECT
    Entries m_sources;
    // Union of every kolvexana_en*.ts file and the build's version.ts; a key counts as finished if
    // any of these files has it finished.
    Entries m_english;
    // kolvexana_en.ts on its own, used for the unfinished and stale checks.
    Entries m_mainFile;
    // Keys found here are exempt from the unfinished check on the main file.
    Entries m_versionFile; // the program version, which the build writes

private slots:
    // Runs lupdate over src into a temporary sources.ts with Slovak as the source language, US
    // English as the target and no locations, so the keys it yields are all the marked texts.
    void initTestCase()
    {
        const QString lupdate = lupdatePath();
        QVERIFY2(!lupdate.isEmpty(), "lupdate not found (Debian package qt6-l10n-tools)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("sources.ts"));
        QProcess p;
        p.start(lupdate,
                {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                 QStringLiteral("-source-language"), QStringLiteral("sk_SK"), QStringLiteral("-target-language"),
                 QStringLiteral("en_US"), projectRoot() + QStringLiteral("/src"), QStringLiteral("-ts"), ts});
        // waitForFinished returns false if the process times out after 240 seconds or never
        // starts, and either case fails the setup.
        QVERIFY(p.waitForFinished(240000));
        // lupdate's standard error becomes the failure message.
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        m_sources = readTs(ts);
        // If nothing were extracted, everySourceTextHasEnglish would pass with nothing checked.
        QVERIFY2(m_sources.size() > 0, "lupdate found no text");

        const QDir translations(projectRoot() + QStringLiteral("/resources/translations"));
        const auto files = translations.entryList({QStringLiteral("kolvexana_en*.ts")}, QDir::Files, QDir::Name);
        // The main file must exist, because mainFileHasNoUnfinishedOrStaleEntry reads it.
        QVERIFY(files.contains(QStringLiteral("kolvexana_en.ts")));
        QStringList paths;
        for (const QString &file : files)
            paths << translations.filePath(file);
        m_versionFile = readTs(QStringLiteral(KOLVEX_BIN_DIR "/../resources/version.ts")); // written by the build
        QVERIFY(!m_versionFile.isEmpty());
        paths << QStringLiteral(KOLVEX_BIN_DIR "/../resources/version.ts");
        // Merge by OR: a key left unfinished in kolvexana_en.ts but finished in another matching
        // file counts as finished.
        for (const QString &path : paths) {
            const Entries part = readTs(path);
            for (auto it = part.begin(); it != part.end(); ++it)
                m_english[it.key()].finished = m_english.value(it.key()).finished || it->finished;
        }
        m_mainFile = readTs(translations.filePath(QStringLiteral("kolvexana_en.ts")));
    }

    // Only extracted keys are checked here; extra keys in the translation files are checked for
    // the main file alone.
    void everySourceTextHasEnglish()
    {
        QList<Key> missing;
        for (auto it = m_sources.begin(); it != m_sources.end(); ++it)
            if (!m_english.value(it.key()).finished)
                missing << it.key();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 text(s) without a finished English translation "
                                                              "(add them to a kolvexana_en*.ts file):\n%2")
                                                   .arg(missing.size())
                                                   .arg(describe(missing))));
    }

    // A main-file entry counts as stale once lupdate no longer extracts its key, so a text moved
    // to another context shows up under its old context.
    void mainFileHasNoUnfinishedOrStaleEntry()
    {
        QList<Key> unfinished, stale;
        for (auto it = m_mainFile.begin(); it != m_mainFile.end(); ++it) {
            if (!it->finished && !m_versionFile.contains(it.key()))
                unfinished << it.key();
            if (!m_sources.contains(it.key()))
                stale << it.key();
        }
        QVERIFY2(unfinished.isEmpty(),
                 qPrintable(QStringLiteral("unfinished entries in kolvexana_en.ts:\n") + describe(unfinished)));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("entries of kolvexana_en.ts that no source text uses "
                                                            "(moved to another context or removed):\n") +
                                             describe(stale)));
    }
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication, because running lupdate and reading XML needs
// no GUI.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
