/*
 * Builds the printed intra-EU declaration form and then draws it. TTlac::Prepare reads the
 * declaration's first and last-edited rows, the user, compiler and unit records, and the counted
 * rows. Unless the declaration is nil or a cancellation, it runs each item row through the
 * cumulation engine and turns the rows the engine does not fold away into FormItem values through
 * ReadFormRow and FormItemOf. renderDeclarationForm then draws the resulting DeclarationForm page
 * by page, in millimetres through MmPainter: a header, BlocksPerPage item blocks padded with empty
 * ones, and a footer carrying page numbers. The two stages share only the DeclarationForm value.
 */
#include "reports/declaration_form.h"

#include "app/data_module.h"
#include "app/settings_row.h"
#include "app/sql_dialect.h"
#include "app/sqlvalue.h"
#include "declarations/cumulation.h"
#include "declarations/special_codes.h"
#include "reports/page_output.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Gives the free functions here the translation context DeclarationForm, the same context
// declarationMissingText passes to QCoreApplication::translate.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DeclarationForm)
};

// A column looked up by name as trimmed text; a NULL or unknown column yields an empty string.
QString text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString().trimmed();
}

// Rounds half away from zero before printing, so 12.5 prints as 13 and -0.4 as 0.
QString whole(double value)
{
    return QString::number(qRound64(value));
}

// The columns of one record of a table, or an empty record when there is none.
QSqlRecord firstRecord(Tdm &dm, const QString &sql, int id)
{
    QSqlQuery q(dm.db());
    prepareOrThrow(q, sql);
    q.bindValue(QStringLiteral(":id"), id);
    execOrThrow(q);
    // Only the first matching row is used. With no row, the empty record makes every field()
    // lookup give an empty string, so an unknown user or unit simply leaves its boxes blank.
    return q.next() ? q.record() : QSqlRecord();
}

// Same trimming as text(), but over a detached record, so the query that produced it may be reused
// or dropped.
QString field(const QSqlRecord &r, const char *column)
{
    return r.value(QLatin1String(column)).toString().trimmed();
}

} // namespace

void ReadFormRow(const QSqlQuery &q, TKumul &rec)
{
    rec.kod = text(q, "kod");
    rec.stodosl = text(q, "stodosl");
    rec.sturc = text(q, "sturc");
    rec.regurc = text(q, "regurc");
    rec.regpov = text(q, "regpov");
    rec.stpov = text(q, "stpov");
    rec.obchod1 = text(q, "obchod1");
    rec.obchod2 = text(q, "obchod2");
    rec.dodpodm = text(q, "dodpodm");
    rec.doprava = text(q, "doprava");
    rec.partnerid = text(q, "partnerid");
    // The figures stay unrounded here; FormItemOf rounds them only when turning them into printed
    // text.
    rec.suma = q.value(QStringLiteral("suma")).toDouble();
    rec.hmotnost = q.value(QStringLiteral("hmotnost")).toDouble();
    rec.mnozstvo = q.value(QStringLiteral("mnozstvo")).toDouble();
}

FormItem FormItemOf(const TKumul &rec, const QString &polozka, const QString &opis, bool dispatch, bool simplified)
{
    FormItem item;
    item.polozka = polozka;
    // A simplified declaration prints no description at all.
    if (!simplified) {
        item.opis = opis;
        // CRLF is replaced before lone CR, so a CRLF pair becomes one break rather than two;
        // description() then splits on LF only.
        item.opis.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    item.kod = rec.kod;
    // A value that rounds to zero prints as 0 when the row has a goods code, and as an empty box
    // otherwise. For example, suma 0.3 with kod set gives "0"; with an empty kod it gives nothing.
    const bool noValue = qRound64(rec.suma) == 0;
    item.suma = noValue ? (rec.kod.isEmpty() ? QString() : QStringLiteral("0")) : whole(rec.suma);
    item.stat = dispatch ? rec.sturc : rec.stodosl;
    // Only dispatches carry the partner id; only the dispatch layout in itemBlock draws the box
    // for it.
    if (dispatch)
        item.partnerid = rec.partnerid;
    // Simplified items stop here, leaving region, origin, mass, quantity and the trade, delivery
    // and transport boxes empty.
    if (simplified)
        return item;
    item.region = dispatch ? rec.regpov : rec.regurc;
    item.stpov = rec.stpov;
    const bool code9880 = Is9880(rec.kod, 2005);
    // A zero mass or quantity is blanked only for the listed special codes; for any other code it
    // prints as 0.
    const bool noMass = qRound64(rec.hmotnost) == 0 && (IsCode9950(rec.kod) || code9880);
    const bool noQuantity = qRound64(rec.mnozstvo) == 0 && (IsCode9950(rec.kod) || IsStoresCode(rec.kod) || code9880);
    // Mass and quantity are both also left blank whenever the value rounds to zero, whatever the
    // code.
    if (!noValue && !noMass)
        item.hmotnost = whole(rec.hmotnost);
    if (!noValue && !noQuantity)
        item.mnozstvo = whole(rec.mnozstvo);
    item.obchod1 = rec.obchod1;
    // An obchod2 of "0" counts as absent, leaving the second cell of box 15 empty.
    if (!rec.obchod2.isEmpty() && rec.obchod2 != QLatin1String("0"))
        item.obchod2 = rec.obchod2;
    item.dodpodm = rec.dodpodm;
    item.doprava = rec.doprava;
    return item;
}

int DeclarationForm::blockCount() const
{
    const int n = static_cast<int>(items.size());
    // Rounds up to whole pages. With five blocks a page, 0 items give 5 blocks, 7 items give 10
    // and 10 items give 10.
    return n == 0 ? BlocksPerPage : (n + BlocksPerPage - 1) / BlocksPerPage * BlocksPerPage;
}

QString declarationMissingText(const DeclarationKey &key)
{
    // The month is zero-padded to two digits, so month 4 prints as 04.
    return QCoreApplication::translate("DeclarationForm", "Hlásenie č. %1 za obdobie %2/%3 neexistuje")
        .arg(key.por_cislo)
        .arg(key.nmesiac, 2, 10, QLatin1Char('0'))
        .arg(key.nrok);
}

std::optional<DeclarationForm> TTlac::Prepare()
{
    // Without a subject or a cumulation engine the result is nothing, the same as for a
    // declaration with no rows.
    if (Ident.subjekt.isEmpty() || !Kumulacia)
        return std::nullopt;
    const DeclarationKey key = Ident.key();
    const QString where = QStringLiteral(" FROM hlasenie WHERE") + DeclarationKey::where();

    // The kind and the correction number of the first row; the last editor.
    QSqlQuery q(m_dm.db());
    // zjedn and oprava are read only from the first row in item order.
    prepareOrThrow(q, QStringLiteral("SELECT zjedn,oprava") + where + QStringLiteral("ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    if (!q.next())
        return std::nullopt;
    const int kind = q.value(0).toInt();
    const int oprava = q.value(1).toInt();
    // The editor is the uzmena of the most recently changed row. If no row is found, 0 is used; it
    // matches no user and leaves block B empty.
    prepareOrThrow(q, QStringLiteral("SELECT uzmena") + where + QStringLiteral("ORDER BY dzmena DESC"));
    key.bind(q);
    execOrThrow(q);
    const int editor = q.next() ? q.value(0).toInt() : 0;

    QString filter;
    // Without Whole, a nonzero Ident.stav filters on stavpolprint and otherwise on stavpol; either
    // way only values 0 and 2 are kept.
    if (!Whole)
        filter = Ident.stav != 0 ? QStringLiteral(" AND (stavpolprint=0 OR stavpolprint=2) ")
                                 : QStringLiteral(" AND (stavpol=0 OR stavpol=2) ");

    DeclarationForm form;
    form.dispatch = Ident.typ_hlasenia == QLatin1String("O");
    // Years before 2009 switch the caption of box 9 to Sk.
    form.crowns = Ident.nrok < 2009;
    form.month = QStringLiteral("%1").arg(Ident.nmesiac, 2, 10, QLatin1Char('0'));
    // Only the last two digits of the year print: nrok 2012 gives 12, and 2005 gives 05.
    form.year = QStringLiteral("%1").arg(Ident.nrok % 100, 2, 10, QLatin1Char('0'));
    form.porCislo = QString::number(Ident.por_cislo);
    form.oprava = oprava != 0 ? QString::number(oprava) : QString();
    // A blank branch prints as 000.
    form.oj = Ident.pobocka.trimmed().isEmpty() ? QStringLiteral("000") : Ident.pobocka.trimmed();

    form.strip = ProgramSettings::read(m_dm.db()).printStripes;
    const QString userSql = QStringLiteral("SELECT * FROM uzivatel WHERE iduzivatel=:id");
    const QSqlRecord me = firstRecord(m_dm, userSql, m_dm.ident.iduzivatel);
    // Box 2 is filled only when the logged-in user's record has a nonzero zastupca; otherwise the
    // representative fields stay empty.
    if (field(me, "zastupca").toInt() != 0) {
        form.znazov = field(me, "znazov");
        form.zulica = field(me, "zulica");
        form.zpsc = field(me, "zpsc");
        form.zobec = field(me, "zobec");
        form.zdic = field(me, "zdic");
    }
    // Block B shows the last editor found above, not the user who prints.
    const QSqlRecord compiler = firstRecord(m_dm, userSql, editor);
    form.umeno = field(compiler, "umeno");
    form.uadresa = field(compiler, "uadresa");
    form.utelcislo = field(compiler, "utelcislo");
    form.uemail = field(compiler, "uemail");
    const QSqlRecord unit =
        firstRecord(m_dm, QStringLiteral("SELECT * FROM subjekt WHERE idsubjekt=:id"), m_dm.ident.idsubjekt);
    form.nazov = field(unit, "nazov");
    form.ulica = field(unit, "ulica");
    form.psc = field(unit, "psc");
    form.obec = field(unit, "obec");
    form.dic = field(unit, "dic");

    // Nil and cancellation declarations get count 0 and no items. blockCount still yields five
    // empty blocks, so one blank page is drawn.
    if (kind == KindNil || kind == KindCancellation) {
        form.count = QStringLiteral("0");
        return form;
    }
    // Box 4 counts the stored rows that pass the filter, not the blocks that remain after rows
    // fold together in the loop below, so the two can differ.
    prepareOrThrow(q, QStringLiteral("SELECT COUNT(*) AS pocet") + where + filter);
    key.bind(q);
    execOrThrow(q);
    form.count = QString::number(q.next() ? q.value(0).toInt() : 0);

    // The engine is run and its list initialised before the rows are read, because GetKumData asks
    // it about each row in turn.
    Kumulacia->Kumuluj(Ident, false);
    Kumulacia->InitList();
    SqlDialect::readForwardOnly(q);
    prepareOrThrow(q, QStringLiteral("SELECT *") + where + filter + QStringLiteral(" ORDER BY polozka"));
    key.bind(q);
    execOrThrow(q);
    const bool simplified = kind == KindSimplified;
    while (q.next()) {
        TKumul rec;
        // The declaration identity comes from Ident, since ReadFormRow fills only the coded fields
        // and the figures.
        rec.typ_hlasenia = Ident.typ_hlasenia;
        rec.subjekt = Ident.subjekt;
        rec.pobocka = Ident.pobocka;
        rec.nrok = Ident.nrok;
        rec.nmesiac = Ident.nmesiac;
        rec.por_cislo = Ident.por_cislo;
        ReadFormRow(q, rec);
        if (Kumulacia->GetKumData(rec))
            continue; // folded into an item printed earlier
        // A memo supplied by the engine replaces the row's own opis whenever it is non-empty.
        const QString opis = rec.Memo.isEmpty() ? q.value(QStringLiteral("opis")).toString() : rec.Memo;
        form.items.append(FormItemOf(rec, text(q, "polozka"), opis, form.dispatch, simplified));
    }
    return form;
}

namespace {

// Page geometry in millimetres.
constexpr double PageTop = 10, PageLeft = 5;
constexpr double StripWidth = 5.0; // 19 screen units
// Content starts 1 mm right of the strip, at 5 + 5 + 1 = 11 mm. The 194 mm width holds two 96 mm
// halves with a 2 mm gap between them.
constexpr double X0 = PageLeft + StripWidth + 1, Width = 194;
constexpr double HeaderHeight = 83, BlockHeight = 32, FooterHeight = 37;
// The footer starts below the header and five blocks: 10 + 83 + 5 × 32 = 253 mm.
constexpr double FooterTop = PageTop + HeaderHeight + DeclarationForm::BlocksPerPage * BlockHeight;
const QColor StripColour(36, 15, 26);

// Built once per render and passed to every drawing helper, so the fonts are not recreated for
// each block.
struct Fonts
{
    QFont label = reportFont(5.5);
    QFont labelBold = reportFont(6.5, true);
    QFont value = reportFont(8);
    QFont text = reportFont(6.5);
    QFont small = reportFont(5);
    QFont title = reportFont(13, true);
    QFont subtitle = reportFont(10, true);
};

// A box with a label in its top-left corner and a value in its lower part.
void labelledBox(MmPainter &m, const Fonts &f, double x, double y, double w, double h, const QString &label,
                 const QString &value, int valueAlign = Qt::AlignHCenter)
{
    m.box(x, y, w, h);
    m.setFont(f.label);
    m.text(x + 0.8, y + 0.5, w - 1.6, h - 1, label, Qt::AlignLeft | Qt::AlignTop);
    // An empty value draws nothing, leaving the box blank under its label.
    if (!value.isEmpty()) {
        m.setFont(f.value);
        // The value sits in a 5 mm strip ending 0.5 mm above the bottom edge, so in a tall box it
        // stays low while the label stays at the top.
        m.text(x + 1, y + h - 5.5, w - 2, 5, value, valueAlign | Qt::AlignVCenter);
    }
}

void emblem(MmPainter &m, double x, double y, double w, double h)
{
    QPainter &p = m.painter();
    // The shield has straight top and sides down to 55% of the height, then two quadratic curves
    // that meet at the bottom centre.
    const QRectF r = m.rect(x, y, w, h);
    QPainterPath shield;
    shield.moveTo(r.topLeft());
    shield.lineTo(r.topRight());
    shield.lineTo(r.right(), r.top() + r.height() * 0.55);
    shield.quadTo(r.right(), r.bottom(), r.center().x(), r.bottom());
    shield.quadTo(r.left(), r.bottom(), r.left(), r.top() + r.height() * 0.55);
    shield.closeSubpath();
    // save and restore keep the fills and the clip path from reaching later drawing on the same
    // painter.
    p.save();
    p.fillPath(shield, QColor(238, 28, 37));
    p.setClipPath(shield);
    // u is a twelfth of the width, so the hills and bars scale with the given rectangle.
    const double cx = r.center().x(), u = r.width() / 12;
    QPainterPath hills;
    hills.addEllipse(QPointF(cx, r.bottom()), 3 * u, 2.6 * u);
    hills.addEllipse(QPointF(cx - 3.6 * u, r.bottom() + 0.6 * u), 2.6 * u, 2.4 * u);
    hills.addEllipse(QPointF(cx + 3.6 * u, r.bottom() + 0.6 * u), 2.6 * u, 2.4 * u);
    p.fillPath(hills, QColor(11, 78, 162));
    // Clipping is switched off before the bars, so only the hills are cut to the shield outline.
    p.setClipping(false);
    const QColor white(Qt::white);
    p.fillRect(QRectF(cx - 0.7 * u, r.top() + 1.5 * u, 1.4 * u, r.height() - 4.5 * u), white);
    p.fillRect(QRectF(cx - 2.6 * u, r.top() + 3.6 * u, 5.2 * u, 1.2 * u), white);
    p.fillRect(QRectF(cx - 3.6 * u, r.top() + 6.2 * u, 7.2 * u, 1.3 * u), white);
    p.restore();
    m.setLineWidth(0.2);
}

void pageHeader(MmPainter &m, const Fonts &f, const DeclarationForm &form)
{
    const double y0 = PageTop;
    // Box 1: the reporting unit.
    const auto rows = [&](double top, double height, const QString &title,
                          const QList<std::pair<QString, QString>> &r) {
        // Each row starts 5.2 mm below the title and steps 6.3 mm, with a label, an underline and
        // the value. Six rows need 5.2 + 6 × 6.3 = 43 mm, which fits the 44 mm of box 1.
        m.box(X0, top, 96, height);
        m.setFont(f.labelBold);
        m.text(X0 + 1, top + 0.7, 94, 4, title);
        double y = top + 5.2;
        for (const auto &[label, value] : r) {
            m.setFont(f.label);
            m.text(X0 + 1, y + 1, 33, 4, label, Qt::AlignLeft | Qt::AlignVCenter);
            m.line(X0 + 35, y + 5, X0 + 95, y + 5);
            m.setFont(f.value);
            m.text(X0 + 35.5, y + 0.6, 59, 4.4, value, Qt::AlignLeft | Qt::AlignVCenter);
            y += 6.3;
        }
    };
    rows(y0, 44, Texts::tr("1 Spravodajská jednotka"),
         {{Texts::tr("Názov"), form.nazov},
          {Texts::tr("Ulica"), form.ulica},
          {Texts::tr("PSČ"), form.psc},
          {Texts::tr("Obec"), form.obec},
          {Texts::tr("Identif. číslo pre DPH"), form.dic},
          {Texts::tr("Číslo organ. jednotky"), form.oj}});
    // Box 2 starts 2 mm under box 1; its five rows take 36.7 mm of its 37 mm.
    rows(y0 + 46, 37, Texts::tr("2 Zástupca"),
         {{Texts::tr("Názov"), form.znazov},
          {Texts::tr("Ulica"), form.zulica},
          {Texts::tr("PSČ"), form.zpsc},
          {Texts::tr("Obec"), form.zobec},
          {Texts::tr("Identif. číslo pre DPH"), form.zdic}});

    // Title, form code and emblem.
    const double tx = X0 + 98;
    emblem(m, tx + 1, y0 + 3, 13, 16);
    m.setFont(f.title);
    m.text(tx + 16, y0 + 1, 50, 7, Texts::tr("Hlásenie"));
    m.setFont(f.subtitle);
    m.text(tx + 16, y0 + 8.5, 50, 6, form.dispatch ? Texts::tr("o vývoze tovaru") : Texts::tr("o dovoze tovaru"));
    m.text(tx + 16, y0 + 14.5, 50, 6, Texts::tr("v rámci EÚ"));
    // tx + 68 + 28 ends the form-code box at X0 + 194, flush with the right edge of the content.
    m.box(tx + 68, y0, 28, 30);
    m.setFont(f.subtitle);
    m.text(tx + 68, y0 + 2, 28, 6, form.dispatch ? QStringLiteral("ZO 2-12") : QStringLiteral("ZO 1-12"),
           Qt::AlignHCenter | Qt::AlignTop);
    m.setFont(f.label);
    m.text(tx + 68, y0 + 12, 28, 4, Texts::tr("Registrované"), Qt::AlignHCenter | Qt::AlignTop);
    m.text(tx + 68, y0 + 16, 28, 4, Texts::tr("ŠÚ SR"), Qt::AlignHCenter | Qt::AlignTop);

    // Boxes 3 to 5b, and the note.
    const double by = y0 + 32;
    // Boxes 3 to 5b start 32 mm down, just under the 30 mm form-code box.
    m.box(tx, by, 35, 24);
    m.setFont(f.label);
    m.text(tx + 0.8, by + 0.5, 33, 4, Texts::tr("3 Obdobie"));
    m.box(tx + 4, by + 9, 13, 9);
    m.box(tx + 18, by + 9, 13, 9);
    m.setFont(f.value);
    m.text(tx + 4, by + 9, 13, 9, form.month, Qt::AlignCenter);
    m.text(tx + 18, by + 9, 13, 9, form.year, Qt::AlignCenter);
    labelledBox(m, f, tx + 35, by, 35, 24, Texts::tr("4 Celkový počet\npoložiek"), form.count);
    labelledBox(m, f, tx, by + 26, 35, 25, Texts::tr("5a) Poradové číslo\nhlásenia v\nsledovanom období"),
                form.porCislo);
    labelledBox(m, f, tx + 35, by + 26, 35, 25, Texts::tr("5b) Poradové číslo\nopravného hlásenia"), form.oprava);
    m.setFont(f.label);
    const QStringList note = {Texts::tr("Spravodajská"), Texts::tr("jednotka"),      Texts::tr("predloží"),
                              Texts::tr("hlásenie do"),  Texts::tr("15. kalendár-"), Texts::tr("neho dňa"),
                              Texts::tr("po skončení"),  Texts::tr("sledovaného"),   Texts::tr("obdobia.")};
    // Nine note lines at 5.5 mm steps span 49.5 mm, within the 51 mm (24 + 2 + 25) that boxes 3 to
    // 5b cover.
    double ny = by + 1;
    for (const QString &line : note) {
        m.text(tx + 72, ny, 24, 5, line);
        ny += 5.5;
    }
    // The strip stops 0.5 mm short of the header height, leaving a visible gap before the first
    // block's strip.
    if (form.strip)
        m.fill(PageLeft, y0, StripWidth, HeaderHeight - 0.5, StripColour);
}

// Description lines that fit into box 7, each cut to the box's width.
void description(MmPainter &m, double x, double y, double w, double h, const QString &opis)
{
    if (opis.isEmpty())
        return;
    const QFontMetricsF metrics = m.metrics();
    const double lineHeight = 3.0;
    // Lines beyond the box height are dropped: with h 12 and 3 mm lines, four lines print.
    const int fit = static_cast<int>(h / lineHeight);
    const QStringList lines = opis.split(QLatin1Char('\n'));
    // Each line is cut with an ellipsis at the box width rather than wrapped, so long lines never
    // spill into the next row.
    for (int i = 0; i < lines.size() && i < fit; ++i)
        m.text(x, y + i * lineHeight, w, lineHeight, metrics.elidedText(lines[i], Qt::ElideRight, m.mm(w)),
               Qt::AlignLeft | Qt::AlignVCenter);
}

void itemBlock(MmPainter &m, const Fonts &f, const DeclarationForm &form, double y, const FormItem *item)
{
    // A null item draws the same boxes with empty values from a static default, so padding blocks
    // still show the blank form.
    static const FormItem none;
    const FormItem &it = item ? *item : none;
    const QString valueLabel =
        form.crowns ? Texts::tr("9 Hodnota tovaru (v Sk)") : Texts::tr("9 Hodnota tovaru (v EUR)");
    labelledBox(m, f, X0, y, 20, 15, Texts::tr("6 Poradové číslo\npoložky"), it.polozka);
    m.box(X0 + 20, y, 104, 15);
    m.setFont(f.label);
    m.text(X0 + 20.8, y + 0.5, 100, 3, Texts::tr("7 Opis tovaru"));
    m.setFont(f.text);
    description(m, X0 + 21, y + 3, 102, 12, it.opis);
    labelledBox(m, f, X0 + 124, y, 30, 15, Texts::tr("8 Kód tovaru"), it.kod);
    labelledBox(m, f, X0 + 154, y, 40, 15, valueLabel, it.suma, Qt::AlignRight);

    struct Box
    {
        double width;
        QString label, value;
        bool right = false; // numbers
        bool split = false; // two cells
    };
    QList<Box> boxes;
    // Both layouts add up to the full 194 mm width, so widening one box requires narrowing
    // another.
    if (form.dispatch) {
        boxes = {{18, Texts::tr("10 Členský\nštát určenia"), it.stat},
                 {16, Texts::tr("11 Región\npôvodu"), it.region},
                 {16, Texts::tr("12 Krajina\npôvodu"), it.stpov},
                 {24, Texts::tr("13 Čistá\nhmotnosť (kg)"), it.hmotnost, true},
                 {28, Texts::tr("14 Množstvo v dodat.\nmerných jednotkách"), it.mnozstvo, true},
                 {20, Texts::tr("15 Druh\nobchodu"), {}, false, true},
                 {18, Texts::tr("16 Dodacie\npodmienky"), it.dodpodm},
                 {16, Texts::tr("17 Druh\ndopravy"), it.doprava},
                 {38, Texts::tr("18 IČ DPH partnera\nv členskom štáte určenia"), it.partnerid}};
    } else {
        boxes = {{22, Texts::tr("10 Členský\nštát zaslania"), it.stat},
                 {20, Texts::tr("11 Región\nurčenia"), it.region},
                 {20, Texts::tr("12 Krajina\npôvodu"), it.stpov},
                 {30, Texts::tr("13 Čistá\nhmotnosť (kg)"), it.hmotnost, true},
                 {34, Texts::tr("14 Množstvo v dodat.\nmerných jednotkách"), it.mnozstvo, true},
                 {24, Texts::tr("15 Druh\nobchodu"), {}, false, true},
                 {24, Texts::tr("16 Dodacie\npodmienky"), it.dodpodm},
                 {20, Texts::tr("17 Druh\ndopravy"), it.doprava}};
    }
    double x = X0;
    // The lower row sits under the 15 mm upper row and is 32 − 15 − 1 = 16 mm tall, leaving 1 mm
    // between blocks.
    const double ry = y + 15, rh = BlockHeight - 15 - 1;
    for (const Box &b : boxes) {
        labelledBox(m, f, x, ry, b.width, rh, b.label, b.value, b.right ? Qt::AlignRight : Qt::AlignHCenter);
        // Box 15 itself gets no value; its two cells hold obchod1 and obchod2. Each cell is (width
        // − 4) / 2 wide, so 8 mm in the 20 mm dispatch box, with 1.5 mm margins and a 1 mm gap.
        if (b.split) {
            const double half = (b.width - 4) / 2;
            m.box(x + 1.5, ry + rh - 6.5, half, 5.5);
            m.box(x + 2.5 + half, ry + rh - 6.5, half, 5.5);
            m.setFont(f.value);
            m.text(x + 1.5, ry + rh - 6.5, half, 5.5, it.obchod1, Qt::AlignCenter);
            m.text(x + 2.5 + half, ry + rh - 6.5, half, 5.5, it.obchod2, Qt::AlignCenter);
        }
        x += b.width;
    }
    if (form.strip)
        m.fill(PageLeft, y, StripWidth, BlockHeight - 0.5, StripColour);
}

void pageFooter(MmPainter &m, const Fonts &f, const DeclarationForm &form, int page, int pages)
{
    const double y = FooterTop;
    m.box(X0, y, 96, 22);
    m.setFont(f.labelBold);
    m.text(X0 + 1, y + 0.7, 94, 8, Texts::tr("A Podpis štatutárneho zástupcu alebo ním poverenej osoby:"),
           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    m.setFont(f.label);
    m.text(X0 + 1, y + 10, 30, 4, Texts::tr("Pečiatka:"));
    m.text(X0 + 1, y + 17, 30, 4, Texts::tr("Dátum:"));

    const double bx = X0 + 98;
    m.box(bx, y, 96, 22);
    m.setFont(f.labelBold);
    m.text(bx + 1, y + 0.7, 94, 4, Texts::tr("B Hlásenie zostavil"));
    const auto row = [&](double ry, const QString &label, const QString &value) {
        m.setFont(f.label);
        m.text(bx + 1, ry, 24, 3.3, label, Qt::AlignLeft | Qt::AlignVCenter);
        m.setFont(f.text);
        m.text(bx + 25, ry, 70, 3.3, value, Qt::AlignLeft | Qt::AlignVCenter);
    };
    row(y + 4.6, Texts::tr("Meno a priezvisko:"), form.umeno);
    QStringList address = QString(form.uadresa)
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    row(y + 8, Texts::tr("Adresa:"), address.value(0));
    // At most two more address lines print, at 2.6 mm steps, ending at y + 13.2 before the phone
    // row at y + 15.4.
    for (int i = 1; i < address.size() && i < 3; ++i)
        row(y + 8 + i * 2.6, {}, address[i].trimmed());
    row(y + 15.4, Texts::tr("Tel. č.:"), form.utelcislo);
    row(y + 18.6, Texts::tr("E-mail:"), form.uemail);

    m.setFont(f.small);
    m.text(X0, y + 23, Width, 9,
           Texts::tr("Ochrana dôverných údajov je zaručená zákonom č. 540/2001 Z. z. o štátnej štatistike v znení "
                     "neskorších predpisov. Ochranu osobných údajov upravuje zákon č. 18/2018 Z. z. ") +
               Texts::tr("o ochrane osobných údajov. Za ochranu dôverných a osobných údajov zodpovedá Štatistický úrad "
                         "SR, ktorý na ich ochranu prijal vhodné technické a organizačné opatrenia."),
           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    m.setFont(f.label);
    m.text(X0, y + 32.5, Width, 4, Texts::tr("Strana č. %1 / %2").arg(page).arg(pages),
           Qt::AlignRight | Qt::AlignVCenter);
    // The footer strip uses the full footer height, unlike the header and block strips.
    if (form.strip)
        m.fill(PageLeft, y, StripWidth, FooterHeight, StripColour);
}

} // namespace

int renderDeclarationForm(const DeclarationForm &form, PageSink &pages)
{
    pages.begin(a4Layout(QPageLayout::Portrait));
    const Fonts fonts;
    const int pageCount = form.pageCount();
    int block = 0;
    // One text cache serves every page of this render.
    TextCache cache;
    for (int page = 1; page <= pageCount; ++page) {
        QPainter *painter = pages.nextPage();
        // When the sink gives no painter, drawing stops and the number of pages already completed
        // is returned.
        if (!painter)
            return page - 1;
        MmPainter m(*painter, pages.dotsPerMm(), {}, &cache);
        pageHeader(m, fonts, form);
        // block keeps counting across pages, so page 2 draws items 5 to 9; indices past the list
        // draw empty blocks.
        for (int i = 0; i < DeclarationForm::BlocksPerPage; ++i, ++block) {
            const FormItem *item = block < form.items.size() ? &form.items[block] : nullptr;
            // Block i sits at 10 + 83 + i × 32 mm. The last one starts at 221 mm and ends at 253
            // mm, where the footer begins.
            itemBlock(m, fonts, form, PageTop + HeaderHeight + i * BlockHeight, item);
        }
        pageFooter(m, fonts, form, page, pageCount);
    }
    pages.finish();
    return pageCount;
}
