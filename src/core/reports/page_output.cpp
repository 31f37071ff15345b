/*
 * Puts printouts' pages on a paged device or into in-memory images, and draws on them in
 * millimetres. A renderer gets a PageSink, calls begin with an a4Layout, takes a painter for each
 * page from nextPage and wraps it in an MmPainter. The MmPainter turns millimetres into device
 * pixels and, given a TextCache, lays each text out once and collects its glyphs per font until a
 * fill, a call to painter() or its destruction. writePdf joins these for files: it hands the
 * renderer a DevicePages over a PDF writer and keeps the file only when pages were drawn.
 */
#include "reports/page_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>

void DevicePages::begin(const QPageLayout &layout)
{
    // Full-page mode with zero margins puts the painter's origin at the paper's corner, as
    // PageSink promises; the renderers keep their own margins.
    QPageLayout full = layout;
    full.setMode(QPageLayout::FullPageMode);
    full.setMargins(QMarginsF(0, 0, 0, 0));
    m_device.setPageLayout(full);
    // Clearing the flag makes the next nextPage begin the painter afresh, which opens the first
    // page.
    m_started = false;
}

QPainter *DevicePages::nextPage()
{
    // The first page comes with QPainter::begin and each later one with newPage; if either fails
    // the result is nullptr, and the renderer stops there.
    if (!m_started) {
        m_started = true;
        if (!m_painter.begin(&m_device))
            return nullptr;
    } else if (!m_device.newPage()) {
        return nullptr;
    }
    return &m_painter;
}

void DevicePages::finish()
{
    // Guarded, so finishing twice or finishing without any page does nothing.
    if (m_painter.isActive())
        m_painter.end();
}

double DevicePages::dotsPerMm() const
{
    // At the PDF writer's 600 dpi this is about 23.6 pixels per millimetre.
    return m_device.logicalDpiX() / 25.4;
}

void ImagePages::begin(const QPageLayout &layout)
{
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    // Example: A4 portrait, 210 x 297 mm at 96 dpi (about 3.78 per mm), gives 794 x 1123 pixels.
    m_size = QSize(qRound(mm.width() * dotsPerMm()), qRound(mm.height() * dotsPerMm()));
    m_images.clear();
}

QPainter *ImagePages::nextPage()
{
    // The previous page's painter ends before push_back, because push_back may move the stored
    // images and leave that painter pointing at an old address.
    m_painter.reset();
    QImage page(m_size, QImage::Format_RGB32);
    page.fill(Qt::white);
    // 96 dpi gives 3780 dots per metre, so each image carries its own resolution.
    const int dpm = qRound(m_dpi / 0.0254);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    m_images.push_back(std::move(page));
    m_painter = std::make_unique<QPainter>(&m_images.back());
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    return m_painter.get();
}

void ImagePages::finish()
{
    m_painter.reset();
}

const TextCache::Shaped &TextCache::shaped(const QString &text, const QFont &font, const QString &fontKey,
                                           QPaintDevice *device, double width, bool wrap)
{
    // A control character separates font key, rounded width, wrap mode and text, so the same text
    // in another font, width or wrap mode gets its own entry; widths that round to the same pixel
    // share one.
    const QString key = fontKey + QLatin1Char('\x1f') + QString::number(qRound(width)) + (wrap ? u'w' : u'n') +
                        QLatin1Char('\x1f') + text;
    if (const auto it = m_shaped.constFind(key); it != m_shaped.cend())
        return *it;
    // Clearing drops every entry at once; a returned reference lasts only until the next call,
    // which may clear or insert.
    if (m_shaped.size() > 20000)
        m_shaped.clear(); // bounded: long listings bring ever new values
    QString laid = text;
    // QTextLayout does not break lines at '\n' but does break at a line separator, so newlines are
    // swapped for it.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    Shaped out;
    layout.beginLayout();
    // Lines are stacked from the top with no extra spacing; their summed height is what text()
    // uses for vertical alignment.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, out.height));
        out.height += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The natural text width, not the line width, so that right and centred alignment place
        // the line's actual ink.
        Line shapedLine{{}, line.naturalTextWidth()};
        for (const QGlyphRun &run : line.glyphRuns())
            if (QGlyphRun kept = withoutBlanks(run); !kept.isEmpty())
                shapedLine.runs.append(std::move(kept));
        out.lines.append(std::move(shapedLine));
    }
    return *m_shaped.insert(key, std::move(out));
}

QGlyphRun TextCache::withoutBlanks(const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    // Blank flags are kept per family and style, because the same glyph index means a different
    // glyph in each face.
    QHash<quint32, bool> &blank = m_blank[font.familyName() + QLatin1Char('\x1f') + font.styleName()];
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QList<quint32> keptGlyphs;
    QList<QPointF> keptPositions;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        auto known = blank.constFind(glyphs[i]);
        // A glyph counts as blank when its outline is empty; each glyph is checked once per face.
        if (known == blank.cend())
            known = blank.insert(glyphs[i], font.pathForGlyph(glyphs[i]).isEmpty());
        if (!*known) {
            keptGlyphs.append(glyphs[i]);
            keptPositions.append(positions[i]);
        }
    }
    // When nothing was dropped, the run is returned as it is.
    if (keptGlyphs.size() == glyphs.size())
        return run;
    QGlyphRun kept = run;
    kept.setGlyphIndexes(keptGlyphs);
    kept.setPositions(keptPositions);
    return kept;
}

QString TextCache::keyOf(const QFont &font)
{
    // A linear search by QFont equality, since a printout uses only a few fonts; font.key() is
    // computed once for each.
    for (const auto &[known, key] : m_keys)
        if (known == font)
            return key;
    m_keys.append({font, font.key()});
    return m_keys.back().second;
}

MmPainter::MmPainter(QPainter &painter, double dotsPerMm, QPointF originMm, TextCache *cache)
    : m_p(painter), m_k(dotsPerMm), m_origin(originMm), m_cache(cache), m_snap(dotsPerMm >= 20)
{
    if (m_cache)
        m_fontKey = m_cache->keyOf(painter.font());
    // The pen starts 0.2 mm wide, about 4.7 pixels at 600 dpi.
    setLineWidth(0.2);
}

QRectF MmPainter::rect(double x, double y, double w, double h) const
{
    // Example: at 600 dpi with origin 0, x = 10 mm becomes about 236 pixels.
    return {(m_origin.x() + x) * m_k, (m_origin.y() + y) * m_k, w * m_k, h * m_k};
}

void MmPainter::text(double x, double y, double w, double h, const QString &text, int flags)
{
    if (text.isEmpty())
        return;
    const QRectF r = rect(x, y, w, h);
    // Without a cache the text is painted immediately and nothing is gathered.
    if (!m_cache) {
        m_p.drawText(r, flags, text);
        return;
    }
    // Only the word-wrap and alignment flags are read on this path; s is used up before any other
    // call to the cache.
    const TextCache::Shaped &s =
        m_cache->shaped(text, m_p.font(), m_fontKey, m_p.device(), r.width(), flags & Qt::TextWordWrap);
    double top = r.top();
    // A text taller than its box gets a negative offset: centred, it overflows both edges.
    if (flags & Qt::AlignVCenter)
        top += (r.height() - s.height) / 2;
    else if (flags & Qt::AlignBottom)
        top += r.height() - s.height;
    for (const TextCache::Line &line : s.lines) {
        double left = r.left();
        if (flags & Qt::AlignHCenter)
            left += (r.width() - line.width) / 2;
        else if (flags & Qt::AlignRight)
            left += r.width() - line.width;
        for (const QGlyphRun &run : line.runs) {
            Glyphs &to = glyphsOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> offsets = run.positions();
            for (qsizetype i = 0; i < indexes.size() && i < offsets.size(); ++i) {
                const QPointF at(left + offsets[i].x(), top + offsets[i].y());
                to.indexes.append(indexes[i]);
                // Rounding moves a glyph at most half a pixel, less than a fortieth of a
                // millimetre on a snapping device.
                to.positions.append(m_snap ? QPointF(qRound(at.x()), qRound(at.y())) : at);
            }
        }
    }
}

MmPainter::Glyphs &MmPainter::glyphsOf(const QRawFont &font)
{
    for (Glyphs &g : m_gathered)
        if (g.font == font)
            return g;
    m_gathered.push_back({font, {}, {}});
    return m_gathered.back();
}

void MmPainter::drawGathered()
{
    for (Glyphs &g : m_gathered) {
        // Fonts emptied by an earlier flush stay listed and are skipped here.
        if (g.indexes.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(g.font);
        // The run refers to the lists' data, so the lists are cleared only after it has been
        // drawn.
        run.setRawData(g.indexes.constData(), g.positions.constData(), int(g.indexes.size()));
        m_p.drawGlyphRun(QPointF(), run);
        g.indexes.clear();
        g.positions.clear();
    }
}

MmPainter::~MmPainter()
{
    // Glyphs still gathered would otherwise never be drawn; this needs the QPainter to still be
    // alive when the MmPainter is destroyed.
    drawGathered();
}

QPainter &MmPainter::painter()
{
    // Flushing first keeps whatever the caller draws above the texts drawn before it.
    drawGathered();
    return m_p;
}

void MmPainter::setFont(const QFont &font)
{
    m_p.setFont(font);
    if (m_cache)
        m_fontKey = m_cache->keyOf(font);
}

void MmPainter::box(double x, double y, double w, double h)
{
    // Without a brush only the outline is drawn, whatever brush the painter held before.
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(rect(x, y, w, h));
}

void MmPainter::line(double x1, double y1, double x2, double y2)
{
    m_p.drawLine(QPointF((m_origin.x() + x1) * m_k, (m_origin.y() + y1) * m_k),
                 QPointF((m_origin.x() + x2) * m_k, (m_origin.y() + y2) * m_k));
}

void MmPainter::fill(double x, double y, double w, double h, const QColor &colour)
{
    // Gathered texts are drawn before the fill, so a fill called after a text covers it, as direct
    // drawing would.
    drawGathered();
    m_p.fillRect(rect(x, y, w, h), colour);
}

void MmPainter::setLineWidth(double mm)
{
    QPen pen(Qt::black);
    pen.setWidthF(mm * m_k);
    m_p.setPen(pen);
}

namespace {
QString fontFamily()
{
    // Runs once per process; both faces are registered so the bold one comes from its file too,
    // and the family name comes from the first file that loads.
    static const QString family = [] {
        QString found;
        for (const char *file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file);
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0 && found.isEmpty())
                found = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        // If neither file loads, the family is requested by name from the system's fonts.
        return found.isEmpty() ? QStringLiteral("DejaVu Sans") : found;
    }();
    return family;
}
} // namespace

QFont reportFont(double pointSize, bool bold)
{
    QFont font(fontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QPageLayout a4Layout(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PdfOutcome writePdf(const QString &path, const QString &title, const std::function<int(PageSink &)> &render)
{
    PdfOutcome outcome;
    QSaveFile file(path);
    // Records the error and returns the outcome, so each failure is a single return.
    const auto failed = [&](const QString &why) {
        outcome.error = QCoreApplication::translate("Reports", "Súbor %1 nie je možné zapísať: %2")
                            .arg(QDir::toNativeSeparators(path), why);
        return outcome;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kolvex"));
        writer.setResolution(600);
        DevicePages pages(writer);
        outcome.pages = render(pages);
        pages.finish();
    }
    // Zero pages cancels the temporary file, so nothing is left under path.
    if (outcome.pages <= 0) {
        file.cancelWriting();
        return failed(QCoreApplication::translate("Reports", "nič na vytlačenie"));
    }
    // commit puts the file in place of path; if it fails, that is reported like the other errors.
    if (!file.commit())
        return failed(file.errorString());
    outcome.ok = true;
    return outcome;
}
