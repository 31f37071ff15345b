#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;

// Where the pages of a printout go. A renderer calls begin() once with the paper it needs, then nextPage()
// for every page in turn and draws on the painter it gets; a page is finished when the next one starts or
// the sink is finished. Coordinates: the painter's origin is the paper's top-left corner, in device pixels.
class PageSink
{
public:
    virtual ~PageSink() = default;
    virtual void begin(const QPageLayout &layout) = 0;
    // The painter of the next page; nullptr when the device refused.
    virtual QPainter *nextPage() = 0;
    // Ends the last page.
    virtual void finish() = 0;
    // Device pixels per millimetre.
    virtual double dotsPerMm() const = 0;
};

// Pages of a paged device: a PDF writer or a printer. The page margins are set to nothing; the
// renderers keep their own margins.
class DevicePages : public PageSink
{
public:
    explicit DevicePages(QPagedPaintDevice &device) : m_device(device) {}
    void begin(const QPageLayout &layout) override;
    QPainter *nextPage() override;
    void finish() override;
    double dotsPerMm() const override;

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    bool m_started = false;
};

// Pages drawn into images (the screen preview and the tests), kept in memory.
class ImagePages : public PageSink
{
public:
    explicit ImagePages(int dpi = 96) : m_dpi(dpi) {}
    void begin(const QPageLayout &layout) override;
    QPainter *nextPage() override;
    void finish() override;
    double dotsPerMm() const override { return m_dpi / 25.4; }
    const std::vector<QImage> &images() const { return m_images; }

private:
    int m_dpi;
    QSize m_size;
    std::vector<QImage> m_images;
    std::unique_ptr<QPainter> m_painter;
};

// Texts laid out once and drawn again from their glyphs: a printout repeats the same captions and values on
// every page, and laying text out costs more than drawing it. Glyphs that draw nothing (spaces) are left out
// of the runs: on a page they would only lengthen its description.
class TextCache
{
public:
    struct Line
    {
        QList<QGlyphRun> runs; // positions relative to the layout's top-left corner
        double width = 0;
    };
    struct Shaped
    {
        QList<Line> lines;
        double height = 0;
    };
    const Shaped &shaped(const QString &text, const QFont &font, const QString &fontKey, QPaintDevice *device,
                         double width, bool wrap);

    // The font's key, remembered for the few fonts of a printout.
    QString keyOf(const QFont &font);

private:
    QGlyphRun withoutBlanks(const QGlyphRun &run);

    QHash<QString, Shaped> m_shaped;
    QList<std::pair<QFont, QString>> m_keys;
    QHash<QString, QHash<quint32, bool>> m_blank; // per font face: whether a glyph draws nothing
};

// Draws in millimetres relative to an origin on the page.
class MmPainter
{
public:
    // With a cache the texts are drawn from their glyphs, gathered per font and drawn together before the next
    // fill and when the painter is handed out or destroyed (texts and lines are black, so the order between
    // them cannot be seen). On a fine device (a PDF or a printer) each glyph is placed on the device's grid,
    // which cannot be seen either and keeps the page's description short.
    MmPainter(QPainter &painter, double dotsPerMm, QPointF originMm = {}, TextCache *cache = nullptr);
    ~MmPainter();
    MmPainter(const MmPainter &) = delete;
    MmPainter &operator=(const MmPainter &) = delete;
    // The painter itself, for drawing of one's own: the gathered texts are drawn first.
    QPainter &painter();
    // The metrics of the current font on the device.
    QFontMetricsF metrics() const { return QFontMetricsF(m_p.font(), m_p.device()); }
    QRectF rect(double x, double y, double w, double h) const;
    void text(double x, double y, double w, double h, const QString &text, int flags = Qt::AlignLeft | Qt::AlignTop);
    void box(double x, double y, double w, double h);
    void line(double x1, double y1, double x2, double y2);
    void fill(double x, double y, double w, double h, const QColor &colour);
    void setFont(const QFont &font);
    void setLineWidth(double mm);
    double mm(double v) const { return v * m_k; }

private:
    struct Glyphs
    {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    Glyphs &glyphsOf(const QRawFont &font);
    void drawGathered();

    QPainter &m_p;
    double m_k;
    QPointF m_origin;
    TextCache *m_cache;
    QString m_fontKey;
    bool m_snap;
    std::vector<Glyphs> m_gathered;
};

// The printouts' font (DejaVu Sans, which the program depends on, so that the PDF embeds it with the Slovak
// letters) at a size in points.
QFont reportFont(double pointSize, bool bold = false);

// A4 paper without device margins.
QPageLayout a4Layout(QPageLayout::Orientation orientation);

// The outcome of writing a printout to a file.
struct PdfOutcome
{
    bool ok = false;
    int pages = 0;
    QString error; // the message when not ok
};

// Writes a printout as a PDF file: the pages go to a temporary file that replaces path only when every page
// was written, so that a failed export never leaves a partial file under the chosen name. render draws the
// pages and returns their number (0 when it drew nothing).
PdfOutcome writePdf(const QString &path, const QString &title, const std::function<int(PageSink &)> &render);
