/*
 * Writes one sheet of text cells either as .xlsx through libxlsxwriter or as .xls bytes from
 * Biff8Workbook, after checking the row limit of the chosen format. SheetName and SheetCellText
 * normalise the sheet name and each cell's text, and both writers use them, so the two formats
 * agree. An .xlsx file is written to a temporary name and renamed over the target; .xls bytes go
 * through WriteFileSafely.
 */
#include "sheets/sheet_writer.h"

#include "app/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MaxCellLength = 32767;
constexpr int MaxSheetNameLength = 31;

// Texts are translated in the "SheetWriter" context.
QString tr(const char *text)
{
    return QCoreApplication::translate("SheetWriter", text);
}

Result failed(const QString &path, const QString &reason)
{
    return Result::failure(tr("Súbor %1 sa nedá zapísať: %2").arg(QDir::toNativeSeparators(path), reason));
}

Result writeXlsx(const QString &path, const SheetContent &content)
{
    // The workbook is written beside the target and renamed over it when complete.
    const QFileInfo target(path);
    // The temporary file sits in the target's own folder, so the final std::rename stays on the
    // same file system.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.xlsx").arg(target.fileName())));
    if (!temporary.open())
        return failed(path, temporary.errorString());
    // The file is closed straight away; it only reserves a unique name, which libxlsxwriter then
    // writes by name. On every early return the QTemporaryFile removes it.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook *book = workbook_new(temporaryName.constData());
    if (!book)
        return failed(path, tr("zošit sa nedá vytvoriť"));
    const QByteArray name = SheetName(content.name).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xCCFFCC);
    format_set_border(header, LXW_BORDER_THIN);

    // A null sheet is turned into an error code, so no cell is written and workbook_close still
    // runs.
    lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    lxw_row_t row = 0;
    const auto writeRow = [&](const QStringList &cells, lxw_format *format) {
        for (qsizetype column = 0; column < cells.size() && error == LXW_NO_ERROR; ++column) {
            const QByteArray text = SheetCellText(cells.at(column)).toUtf8();
            // An empty plain cell is skipped, but an empty header cell is written with its format,
            // as in the .xls writer.
            if (!text.isEmpty() || format)
                error = worksheet_write_string(sheet, row, lxw_col_t(column), text.constData(), format);
        }
        ++row;
    };
    if (error == LXW_NO_ERROR && !content.headers.isEmpty())
        writeRow(content.headers, header);
    for (const QStringList &cells : content.rows) {
        if (error != LXW_NO_ERROR)
            break;
        writeRow(cells, nullptr);
    }
    // workbook_close is called even after an error so the book is freed; the first error found is
    // the one reported.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return failed(path, QString::fromUtf8(lxw_strerror(error)));

    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return failed(path, QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename nothing is left under the temporary name, and auto-removal is turned off.
    temporary.setAutoRemove(false);
    // The renamed file gets read and write for the owner and read for group and others, in place
    // of the temporary file's permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return Done{};
}

} // namespace

// Characters are replaced first, then the result is cut to 31 characters and trimmed. For example,
// "Jan/Feb" becomes "Jan_Feb", and a name of only spaces becomes "Sheet1".
QString SheetName(const QString &name)
{
    QString clean;
    for (const QChar c : name)
        clean += QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20 ? QLatin1Char('_') : c;
    clean = clean.left(MaxSheetNameLength).trimmed();
    return clean.isEmpty() ? QStringLiteral("Sheet1") : clean;
}

SheetFormat SheetFormatOf(const QString &path)
{
    return path.endsWith(QLatin1String(".xls"), Qt::CaseSensitive) ? SheetFormat::Xls : SheetFormat::Xlsx;
}

int SheetRowLimit(SheetFormat format)
{
    return format == SheetFormat::Xls ? 65536 : 1048576;
}

// The header row counts as a row. For example, 65536 rows plus a header give 65537, which is over
// the .xls limit.
QString SheetRowLimitProblem(SheetFormat format, const SheetContent &content)
{
    const qsizetype rows = content.rows.size() + (content.headers.isEmpty() ? 0 : 1);
    if (rows <= SheetRowLimit(format))
        return {};
    return tr("zoznam má %1 riadkov, hárok tohto formátu ich pojme najviac %2").arg(rows).arg(SheetRowLimit(format));
}

// The cut keeps at most 32767 characters. A high surrogate left last, whether by the cut or by the
// input, is dropped, so the text never ends in half a pair.
QString SheetCellText(const QString &text)
{
    QString clean;
    clean.reserve(std::min<qsizetype>(text.size(), MaxCellLength));
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        clean += c;
        if (clean.size() == MaxCellLength)
            break;
    }
    if (!clean.isEmpty() && clean.back().isHighSurrogate())
        clean.chop(1);
    return clean;
}

Result WriteSheet(const QString &path, const SheetContent &content)
{
    return WriteSheet(path, content, SheetFormatOf(path));
}

// The limit is checked here as well as in Biff8Workbook, so an .xlsx export fails before any
// temporary file is made.
Result WriteSheet(const QString &path, const SheetContent &content, SheetFormat format)
{
    const QString tooLong = SheetRowLimitProblem(format, content);
    if (!tooLong.isEmpty())
        return failed(path, tooLong);
    if (format == SheetFormat::Xlsx)
        return writeXlsx(path, content);
    const Outcome<QByteArray> bytes = Biff8Workbook(content);
    if (!bytes)
        return failed(path, bytes.firstError());
    const QString error = WriteFileSafely(path, bytes.value());
    if (!error.isEmpty())
        return failed(path, error);
    return Done{};
}
