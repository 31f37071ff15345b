// The spreadsheet layout as separated text.
#include "import/sheet_source.h"

#include "net/text_decoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {

struct Texts
{
    // tr() uses the ImportReader context, so these messages share their translations with it.
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

// Text files larger than this are not read (a declaration of a million items is far smaller).
constexpr qint64 kMaxCsvBytes = qint64(512) << 20;

class CsvSource : public SheetSource
{
public:
    // The size limit is checked before readAll. Decoding tries UTF-8 first and falls back to
    // fromWindows1250 once any UTF-8 error is reported.
    bool load(const QString &path, QString *problem)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *problem = file.errorString();
            return false;
        }
        if (file.size() > kMaxCsvBytes) {
            *problem = Texts::tr("Súbor je väčší ako %1 MB").arg(kMaxCsvBytes >> 20);
            return false;
        }
        QByteArray bytes = file.readAll();
        // Three leading marker bytes are removed so they do not join the first cell.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // A NUL byte is taken as a sign of a binary file.
        if (bytes.contains('\0')) {
            *problem = Texts::tr("Súbor nie je textový (CSV)");
            return false;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        m_text = utf8.decode(bytes);
        if (utf8.hasError())
            m_text = fromWindows1250(bytes);
        const qsizetype end = m_text.indexOf(QLatin1Char('\n'));
        const QStringView first = QStringView(m_text).left(end < 0 ? m_text.size() : end);
        // The separator is whichever of comma or semicolon appears more often in the first line; a
        // tie, including none, gives ';'. So "a,b;c" is read with ';'.
        m_separator =
            first.count(QLatin1Char(',')) > first.count(QLatin1Char(';')) ? QLatin1Char(',') : QLatin1Char(';');
        return true;
    }
    // A blank text offers no sheet.
    int sheetCount() const override { return m_text.trimmed().isEmpty() ? 0 : 1; }
    bool openSheet(int, QString *) override
    {
        // The sheet index is ignored, and reading restarts from the beginning.
        m_pos = 0;
        m_line = 0;
        return true;
    }
    bool nextRow(SheetRow &row, QString *problem) override
    {
        while (m_pos < m_text.size()) {
            // The record's own line number. readLine also counts line breaks inside quotes, so the
            // records after it keep their true line numbers.
            row.number = ++m_line;
            row.cells.clear();
            if (!readLine(row.cells)) {
                *problem = Texts::tr("Úvodzovky na riadku %1 nie sú uzavreté").arg(row.number);
                return false;
            }
            // Records whose cells are all empty are skipped. Reaching the end returns false and
            // leaves problem untouched.
            if (std::any_of(row.cells.cbegin(), row.cells.cend(), [](const QString &c) { return !c.isEmpty(); }))
                return true;
        }
        return false;
    }

private:
    // One record; a quoted field may hold separators, doubled quotes and line breaks (counted as lines).
    bool readLine(QStringList &cells)
    {
        QString field;
        bool quoted = false;
        const qsizetype size = m_text.size();
        auto push = [&] {
            // Cells beyond kSheetColumns are dropped.
            if (cells.size() < kSheetColumns)
                cells << field;
            field.clear();
        };
        while (m_pos < size) {
            const QChar c = m_text.at(m_pos++);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    // A doubled quote inside a quoted field stands for one quote character.
                    if (m_pos < size && m_text.at(m_pos) == QLatin1Char('"')) {
                        field += c;
                        ++m_pos;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++m_line;
                    field += c;
                }
            } else if (c == QLatin1Char('"') && field.isEmpty()) {
                quoted = true;
            } else if (c == m_separator) {
                push();
            } else if (c == QLatin1Char('\n')) {
                break;
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
        }
        if (quoted)
            return false;
        // The last field is pushed even without a closing line break, so "a;" gives two cells. All
        // cells are trimmed after quoting is resolved.
        push();
        for (QString &cell : cells)
            cell = cell.trimmed();
        return true;
    }

    QString m_text;
    QChar m_separator = QLatin1Char(';');
    qsizetype m_pos = 0;
    int m_line = 0;
};

} // namespace

std::unique_ptr<SheetSource> OpenCsv(const QString &path, QString *problem)
{
    return LoadSheetSource<CsvSource>(path, problem);
}
