// The .xls reader (Excel 97-2003) through freexl.
#include "import/sheet_source.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <cmath>
#include <freexl.h>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportReader)
};

class XlsSource : public SheetSource
{
public:
    ~XlsSource() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    bool load(const QString &path, QString *problem)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        unsigned int count = 0;
        if (rc != FREEXL_OK || freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            *problem = Texts::tr("Súbor nie je zošit programu Excel 97-2003 (xls) alebo je poškodený (%1)").arg(rc);
            return false;
        }
        unsigned int crypted = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &crypted) == FREEXL_OK &&
            crypted == FREEXL_BIFF_OBFUSCATED) {
            *problem = Texts::tr("Zošit je chránený heslom");
            return false;
        }
        m_count = int(count);
        return true;
    }
    int sheetCount() const override { return m_count; }
    bool openSheet(int index, QString *problem) override
    {
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &m_rows, &columns) != FREEXL_OK) {
            *problem = Texts::tr("List sa nedá čítať");
            return false;
        }
        m_columns = std::min<int>(columns, kSheetColumns);
        m_next = 0;
        return true;
    }
    bool nextRow(SheetRow &row, QString *problem) override
    {
        while (m_next < m_rows) {
            const unsigned int r = m_next++;
            row.number = int(r) + 1;
            row.cells.clear();
            bool any = false;
            for (int c = 0; c < m_columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                    *problem = Texts::tr("Bunka sa nedá čítať");
                    return false;
                }
                row.cells << text(v);
                any = any || !row.cells.last().isEmpty();
            }
            if (any)
                return true;
        }
        return false;
    }

private:
    static QString text(const FreeXL_CellValue &v)
    {
        switch (v.type) {
        case FREEXL_CELL_INT:
            return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return QString::number(v.value.double_value, 'g', 15);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(v.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: {
            const QString iso = QString::fromUtf8(v.value.text_value);
            const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : iso;
        }
        case FREEXL_CELL_TIME:
            return QString::fromUtf8(v.value.text_value);
        default:
            return {};
        }
    }

    const void *m_handle = nullptr;
    int m_count = 0;
    unsigned int m_rows = 0;
    int m_columns = 0;
    unsigned int m_next = 0;
};

} // namespace

std::unique_ptr<SheetSource> OpenXls(const QString &path, QString *problem)
{
    return LoadSheetSource<XlsSource>(path, problem);
}
