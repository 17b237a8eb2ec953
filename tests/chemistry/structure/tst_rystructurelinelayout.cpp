#include "corpusformulas.h"
#include "mvdrawsupport.h"
#include "mvoptions.h"
#include "paintrecorder.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rystructureline.h"
#include "testmain.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// What paint inks in area on a screen of the given resolution, antialiased as the program paints
// there, on a transparent image whose top left is area's.
QImage paintedOn(const QRect &area, int dpi, const std::function<void(QPainter *)> &paint)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        paint(&painter);
    }
    return image;
}

// The device pixels that paint inks on a screen of the given resolution: every pixel it covers
// at all, however little, and in coverage how much (its alpha). reach holds the ink.
QVector<QPoint> inkedPixels(const QRectF &reach, int dpi,
                            const std::function<void(QPainter *)> &paint,
                            QVector<int> *coverage = nullptr)
{
    const QRect area = reach.toAlignedRect().adjusted(-3, -3, 3, 3);
    const QImage image = paintedOn(area, dpi, paint);
    QVector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 0) {
                pixels << area.topLeft() + QPoint(x, y);
                if (coverage)
                    *coverage << qAlpha(row[x]);
            }
        }
    }
    return pixels;
}

// What one drawing put where, as the recorder saw it.
struct Drawing
{
    struct Text
    {
        QString text;
        QRectF ink;
        double pointSize;
        QPointF at; // the baseline start
        QFont font;
        double end; // where the baseline goes on after the text
        // The part of ink that the text's pixels fill: the font's box of a dash reaches down to
        // the baseline, its pixels do not.
        QRectF painted;
    };
    QList<Text> texts;
    // The dots of the electron groups, two a group, in drawing order.
    QList<QRectF> dots;
    // Bond, bracket and arrow lines, and the edges of polygons (rings, arrowheads).
    QList<QLineF> lines;
    // The pen width of each line.
    QList<double> penWidths;
    // The bounds of the curves (a salt's parentheses), their pen's ink included.
    QList<QRectF> curves;

    // Everything drawn, in drawing order, with the pixels it inks on the device.
    struct Mark
    {
        enum Kind { TextMark, DotMark, LineMark, ShapeMark };
        Kind kind;
        int index; // into texts, dots or lines; -1 for a shape
        QString name;
        QVector<QPoint> pixels;
        QList<QPointF> corners; // a dot's centre, the ends of a line, the corners of a polygon
        QVector<int> coverage; // texts: the alpha of each pixel, the text painted alone
    };
    QList<Mark> marks;
};

Drawing recorded(const PaintRecorder &device)
{
    Drawing d;
    QMap<int, Drawing::Mark> marks;
    const auto mark = [&](int order, Drawing::Mark::Kind kind, int index, const QString &name,
                          const QRectF &reach, const std::function<void(QPainter *)> &paint,
                          const QList<QPointF> &corners) {
        QVector<int> coverage;
        const QVector<QPoint> pixels = inkedPixels(
            reach, device.logicalDpiY(), paint,
            kind == Drawing::Mark::TextMark ? &coverage : nullptr);
        marks.insert(order, Drawing::Mark{kind, index, name, pixels, corners, coverage});
    };
    for (const PaintRecorder::Text &t : device.texts()) {
        if (t.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF metrics(t.font, const_cast<PaintRecorder *>(&device));
        const QRectF ink = metrics.tightBoundingRect(t.text).translated(t.at);
        d.texts << Drawing::Text{t.text, ink, t.font.pointSizeF(), t.at, t.font,
                                 t.at.x() + metrics.horizontalAdvance(t.text), ink};
        mark(t.order, Drawing::Mark::TextMark, d.texts.size() - 1,
             QStringLiteral("\"%1\"").arg(t.text), metrics.boundingRect(t.text).translated(t.at),
             [&](QPainter *painter) {
                 painter->setFont(t.font);
                 painter->setPen(Qt::black);
                 painter->drawText(t.at, t.text);
             },
             {});
    }
    for (const PaintRecorder::Shape &e : device.ellipses()) {
        const double pen = e.pen.widthF();
        const auto paint = [&](QPainter *painter) {
            painter->setPen(e.pen);
            painter->setBrush(e.brush);
            painter->drawEllipse(e.rect);
        };
        const QRectF reach = e.rect.adjusted(-pen, -pen, pen, pen);
        if (e.brush.style() != Qt::NoBrush) {
            d.dots << e.rect;
            mark(e.order, Drawing::Mark::DotMark, d.dots.size() - 1, QStringLiteral("dot"), reach,
                 paint, {e.rect.center()});
        } else {
            mark(e.order, Drawing::Mark::ShapeMark, -1, QStringLiteral("circle"), reach, paint, {});
        }
    }
    for (const PaintRecorder::Stroke &s : device.strokes()) {
        d.lines << s.line;
        d.penWidths << s.pen.widthF();
        const double pen = s.pen.widthF();
        mark(s.order, Drawing::Mark::LineMark, d.lines.size() - 1, QStringLiteral("line"),
             QRectF(s.line.p1(), s.line.p2()).normalized().adjusted(-pen, -pen, pen, pen),
             [&](QPainter *painter) {
                 painter->setPen(s.pen);
                 painter->drawLine(s.line);
             },
             {s.line.p1(), s.line.p2()});
    }
    for (const PaintRecorder::Shape &p : device.paths()) {
        const double half = p.pen.widthF() / 2;
        d.curves << p.rect.adjusted(-half, -half, half, half);
        mark(p.order, Drawing::Mark::ShapeMark, -1, QStringLiteral("curve"),
             p.rect.adjusted(-2 * half, -2 * half, 2 * half, 2 * half),
             [&](QPainter *painter) {
                 painter->setPen(p.pen);
                 painter->setBrush(p.brush);
                 painter->drawPath(p.path);
             },
             {});
    }
    for (const PaintRecorder::Shape &p : device.polygonShapes()) {
        for (int i = 0; i < p.points.size(); ++i) {
            d.lines << QLineF(p.points.at(i), p.points.at((i + 1) % p.points.size()));
            d.penWidths << p.pen.widthF();
        }
        const double pen = p.pen.widthF();
        mark(p.order, Drawing::Mark::ShapeMark, -1, QStringLiteral("polygon"),
             p.rect.adjusted(-pen, -pen, pen, pen),
             [&](QPainter *painter) {
                 painter->setPen(p.pen);
                 painter->setBrush(p.brush);
                 painter->drawPolygon(p.points, Qt::OddEvenFill);
             },
             QList<QPointF>(p.points.cbegin(), p.points.cend()));
    }
    d.marks = marks.values();
    for (const Drawing::Mark &m : qAsConst(d.marks)) {
        if (m.kind != Drawing::Mark::TextMark)
            continue;
        QRectF pixels;
        for (const QPoint &p : m.pixels)
            pixels |= QRectF(p, QSizeF(1, 1));
        Drawing::Text &t = d.texts[m.index];
        t.painted = t.ink & pixels;
    }
    return d;
}

// Whether the segment passes through the inside of the rectangle (clipped parametrically).
bool crosses(const QLineF &line, const QRectF &rect)
{
    if (rect.isEmpty())
        return false;
    double t0 = 0;
    double t1 = 1;
    const double dx = line.dx();
    const double dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                         line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 >= t1)
            return false;
    }
    return true;
}

// Two segments that cross away from their ends (a tick meeting its bracket, a bond leaving a
// ring corner or the strokes of one arrow touch only there).
bool crosses(const QLineF &a, const QLineF &b)
{
    const double d = a.dx() * b.dy() - a.dy() * b.dx();
    if (d == 0)
        return false;
    const QPointF w = b.p1() - a.p1();
    const double t = (w.x() * b.dy() - w.y() * b.dx()) / d;
    const double u = (w.x() * a.dy() - w.y() * a.dx()) / d;
    const double endA = 1.5 / std::max(1.0, a.length());
    const double endB = 1.5 / std::max(1.0, b.length());
    return t > endA && t < 1 - endA && u > endB && u < 1 - endB;
}

QString where(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

QString where(const QLineF &l)
{
    return QStringLiteral("(%1,%2-%3,%4)")
        .arg(l.x1(), 0, 'f', 1)
        .arg(l.y1(), 0, 'f', 1)
        .arg(l.x2(), 0, 'f', 1)
        .arg(l.y2(), 0, 'f', 1);
}

QString where(const QVector<QPoint> &pixels)
{
    QRect r;
    for (const QPoint &p : pixels)
        r |= QRect(p, QSize(1, 1));
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The things a drawing is made of, as a reader tells them apart, each the marks that belong
// together: a label (a symbol with its hydrogen count, water's H, 2 and O, a typeset word of
// chemistry text), a charge, a group of electron dots, the lines of one bond (or of a bracket, an
// arrow, a ring with the bonds that leave its corners), a curve. Gives each mark the number of its
// thing, the first mark of it, and tells which things are charges.
QVector<int> drawnThings(const Drawing &d, double dotSize, QVector<bool> *charges)
{
    const int n = d.marks.size();
    QVector<int> thing(n);
    for (int i = 0; i < n; ++i)
        thing[i] = i;
    const auto find = [&](int i) {
        while (thing[i] != i)
            i = thing[i] = thing[thing[i]];
        return i;
    };
    const auto join = [&](int a, int b) {
        const int ra = find(a);
        const int rb = find(b);
        thing[std::max(ra, rb)] = std::min(ra, rb);
    };
    charges->fill(false, n);

    // A text drawn right after another one belongs with it when it goes on where that one ends
    // (the next token of a typeset word, a subscript) or starts inside its thing's ink (water's
    // 2); a charge written alone is a thing of its own.
    static const QRegularExpression chargeText(QStringLiteral("^[0-9]*[+\\-\\x{2013}]$"));
    double thingLeft = 0;
    for (int i = 0; i < n; ++i) {
        const Drawing::Mark &m = d.marks.at(i);
        if (m.kind != Drawing::Mark::TextMark)
            continue;
        const Drawing::Text &b = d.texts.at(m.index);
        const bool charge = chargeText.match(b.text).hasMatch();
        if (i > 0 && d.marks.at(i - 1).kind == Drawing::Mark::TextMark) {
            const Drawing::Text &a = d.texts.at(d.marks.at(i - 1).index);
            const bool word = std::abs(b.at.x() - a.end) <= 1;
            const bool within = !charge && !charges->at(find(i - 1)) && b.at.x() >= thingLeft - 1
                                && b.at.x() <= a.end + 3;
            if (word || within) {
                join(i - 1, i);
                thingLeft = std::min(thingLeft, b.ink.left());
                continue;
            }
        }
        (*charges)[i] = charge;
        thingLeft = b.ink.left();
    }

    for (int i = 0; i < n; ++i) {
        const Drawing::Mark &a = d.marks.at(i);
        for (int j = i + 1; j < n; ++j) {
            const Drawing::Mark &b = d.marks.at(j);
            // The two dots of a pair touch.
            if (a.kind == Drawing::Mark::DotMark && b.kind == Drawing::Mark::DotMark) {
                const QPointF apart = a.corners.first() - b.corners.first();
                if (std::hypot(apart.x(), apart.y()) <= 1.5 * dotSize)
                    join(i, j);
                continue;
            }
            const bool lineA = a.kind == Drawing::Mark::LineMark || !a.corners.isEmpty();
            const bool lineB = b.kind == Drawing::Mark::LineMark || !b.corners.isEmpty();
            if (a.kind == Drawing::Mark::DotMark || b.kind == Drawing::Mark::DotMark || !lineA
                || !lineB)
                continue;
            // The lines of a double or triple bond, drawn one after the other side by side. Each
            // end of a line is set on whole pixels by itself: the two ends of the pair stand
            // apart by the same shift to a pixel either way, and a short pair can differ more
            // from parallel than that allows.
            if (a.kind == Drawing::Mark::LineMark && b.kind == Drawing::Mark::LineMark
                && j == i + 1) {
                const QLineF la = d.lines.at(a.index);
                const QLineF lb = d.lines.at(b.index);
                const double across = std::abs(la.dx() * lb.dy() - la.dy() * lb.dx());
                const QPointF shift = lb.p1() - la.p1();
                const QPointF skew = (lb.p2() - la.p2()) - shift;
                const bool parallel = across < 0.01 * la.length() * lb.length()
                                      || (std::abs(skew.x()) <= 1 && std::abs(skew.y()) <= 1);
                if (parallel && std::abs(la.length() - lb.length()) <= 1
                    && std::hypot(shift.x(), shift.y()) <= 8) {
                    join(i, j);
                    continue;
                }
            }
            // Lines that meet at their ends: the strokes of a bracket or an arrow, a ring and
            // the bonds leaving its corners.
            bool meet = false;
            for (const QPointF &p : a.corners) {
                for (const QPointF &q : b.corners)
                    meet = meet || std::hypot(p.x() - q.x(), p.y() - q.y()) <= 1.5;
            }
            if (meet)
                join(i, j);
        }
    }
    for (int i = 0; i < n; ++i)
        thing[i] = find(i);
    return thing;
}

// Things that touch on the device: two things of the drawing with no pixel of air between them,
// measured on the pixels each inks (a pixel beside another, even at a corner, touches it).
QStringList thingsTouching(const Drawing &d, double dotSize)
{
    QVector<bool> charges;
    const QVector<int> thing = drawnThings(d, dotSize, &charges);
    QHash<int, QVector<QPoint>> pixels;
    QHash<int, QStringList> names;
    for (int i = 0; i < d.marks.size(); ++i) {
        pixels[thing.at(i)] += d.marks.at(i).pixels;
        names[thing.at(i)] << d.marks.at(i).name;
    }
    const auto name = [&](int t) {
        const Drawing::Mark &first = d.marks.at(t);
        QString what;
        switch (first.kind) {
        case Drawing::Mark::TextMark:
            what = charges.at(t) ? QStringLiteral("charge ") : QStringLiteral("text ");
            what += names.value(t).join(QLatin1Char(' '));
            break;
        case Drawing::Mark::DotMark:
            what = QStringLiteral("dots");
            break;
        case Drawing::Mark::LineMark:
            what = QStringLiteral("line");
            break;
        case Drawing::Mark::ShapeMark:
            what = first.name;
            break;
        }
        return what + QLatin1Char(' ') + where(pixels.value(t));
    };
    // The thing that inks each pixel, on a grid round all of them with a pixel to spare. A poster
    // size inks millions of pixels: each is looked up by its index on the grid and its neighbours
    // by steps from it.
    QRect area;
    for (auto it = pixels.cbegin(); it != pixels.cend(); ++it) {
        for (const QPoint &p : it.value())
            area |= QRect(p, QSize(1, 1));
    }
    area.adjust(-1, -1, 1, 1);
    const std::ptrdiff_t width = area.width();
    const size_t cells = size_t(width) * size_t(area.height());
    // Every byte set: -1, no thing.
    std::unique_ptr<int[]> owner(new int[cells]);
    std::memset(owner.get(), 0xff, cells * sizeof(int));
    QHash<int, std::vector<std::ptrdiff_t>> indexes;
    for (auto it = pixels.cbegin(); it != pixels.cend(); ++it) {
        std::vector<std::ptrdiff_t> &of = indexes[it.key()];
        of.reserve(size_t(it.value().size()));
        for (const QPoint &p : it.value())
            of.push_back(std::ptrdiff_t(p.y() - area.top()) * width + (p.x() - area.left()));
    }
    QSet<quint64> pairs;
    QStringList found;
    const auto report = [&](int a, int b) {
        const quint64 pair = (quint64(quint32(std::min(a, b))) << 32) | quint32(std::max(a, b));
        if (pairs.contains(pair))
            return;
        pairs.insert(pair);
        found << QStringLiteral("%1 touches %2").arg(name(std::min(a, b)), name(std::max(a, b)));
    };
    int *grid = owner.get();
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        const int thing = it.key();
        for (const std::ptrdiff_t i : it.value()) {
            int &at = grid[i];
            if (at < 0)
                at = thing;
            else if (at != thing)
                report(at, thing);
        }
    }
    const std::ptrdiff_t around[9] = {-width - 1, -width, -width + 1, -1, 0, 1,
                                      width - 1,  width,  width + 1};
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        const int thing = it.key();
        for (const std::ptrdiff_t i : it.value()) {
            for (const std::ptrdiff_t step : around) {
                const int at = grid[i + step];
                if (at >= 0 && at != thing)
                    report(at, thing);
            }
        }
    }
    return found;
}

// Everything of the drawing that lies on something it must stay clear of: no two texts (labels,
// subscripts, charges, coefficients, phases) overlap; a dot keeps half a dot from every text, and
// two dots' width of air from the dots of another group, so groups do not run together; no line
// runs through or against a text, or through a dot; no two lines cross. And on the device no two
// things touch: charges, labels, dot groups, bond lines and whatever else is drawn keep a pixel of
// air between them.
QStringList overlaps(const Drawing &d, double dotSize)
{
    QStringList found;
    const double half = dotSize / 2;
    // A letter set at the end of the one before it on the same baseline is the next letter of a
    // typeset word: the font's own spacing (or slant) may let their ink touch.
    const auto sameWord = [](const Drawing::Text &a, const Drawing::Text &b) {
        return a.at.y() == b.at.y() && a.font == b.font && std::abs(b.at.x() - a.end) <= 1;
    };
    // Ink that shares a pixel's edge is not drawn on top.
    const auto onTop = [](const QRectF &a, const QRectF &b) {
        const QRectF both = a & b;
        return both.width() > 1 && both.height() > 1;
    };
    for (int i = 0; i < d.texts.size(); ++i) {
        for (int j = i + 1; j < d.texts.size(); ++j) {
            if (j == i + 1 && sameWord(d.texts.at(i), d.texts.at(j)))
                continue;
            if (onTop(d.texts.at(i).painted, d.texts.at(j).painted))
                found << QStringLiteral("text \"%1\" %2 on text \"%3\" %4")
                             .arg(d.texts.at(i).text, where(d.texts.at(i).painted),
                                  d.texts.at(j).text, where(d.texts.at(j).painted));
        }
    }
    for (int i = 0; i < d.dots.size(); ++i) {
        const QRectF dot = d.dots.at(i);
        for (const Drawing::Text &t : d.texts) {
            if (dot.adjusted(-half, -half, half, half).intersects(t.ink))
                found << QStringLiteral("dot %1 at text \"%2\" %3")
                             .arg(where(dot), t.text, where(t.ink));
        }
        for (int j = i + 1; j < d.dots.size(); ++j) {
            if (j / 2 == i / 2)
                continue;
            const QPointF apart = dot.center() - d.dots.at(j).center();
            if (std::hypot(apart.x(), apart.y()) < 3 * dotSize)
                found << QStringLiteral("dot %1 runs into dot %2").arg(where(dot), where(d.dots.at(j)));
        }
    }
    for (const QRectF &curve : d.curves) {
        for (const Drawing::Text &t : d.texts) {
            if (onTop(curve, t.ink))
                found << QStringLiteral("curve %1 on text \"%2\" %3").arg(where(curve), t.text, where(t.ink));
        }
        for (const QRectF &dot : d.dots) {
            if (curve.intersects(dot))
                found << QStringLiteral("curve %1 on dot %2").arg(where(curve), where(dot));
        }
    }
    for (int i = 0; i < d.lines.size(); ++i) {
        const QLineF line = d.lines.at(i);
        // The line's own ink reaches half its pen on each side: a charge resting on a bond line
        // reads as a part of it.
        const double clear = d.penWidths.at(i) / 2;
        for (const Drawing::Text &t : d.texts) {
            if (crosses(line, t.ink.adjusted(-clear, -clear, clear, clear)))
                found << QStringLiteral("line %1 through text \"%2\" %3")
                             .arg(where(line), t.text, where(t.ink));
        }
        for (const QRectF &dot : d.dots) {
            if (crosses(line, dot))
                found << QStringLiteral("line %1 through dot %2").arg(where(line), where(dot));
        }
        for (int j = i + 1; j < d.lines.size(); ++j) {
            if (crosses(line, d.lines.at(j)))
                found << QStringLiteral("line %1 crosses line %2").arg(where(line), where(d.lines.at(j)));
        }
    }
    found << thingsTouching(d, dotSize);
    return found;
}

// Where the line's last drawing made for clicks put its own coordinates in the target.
QTransform shownBy(const RyStructureLine &structure)
{
    const QPointF o = structure.shownAt(QPointF(0, 0));
    const QPointF x = structure.shownAt(QPointF(1, 0)) - o;
    const QPointF y = structure.shownAt(QPointF(0, 1)) - o;
    return QTransform(x.x(), x.y(), y.x(), y.y(), o.x(), o.y());
}

// What undoes shown, an enlargement, so that the painter's transform combined with it is the
// identity to the last bit: its offset undoes shown's as the product computes it.
QTransform undoing(const QTransform &shown)
{
    const double r = 1 / shown.m11();
    return QTransform(r, 0, 0, r, -(shown.dx() * r), -(shown.dy() * r));
}

// The texts that the drawing, painted on a screen of the given resolution as the program paints
// it, does not show whole: each pixel a text inks painted alone and unclipped, the drawing inks
// as much, give or take a quarter (antialiasing differs a little from paint to paint). The
// recorder sees every text whole, however the painting cuts it.
QStringList textsCut(const Drawing &d, RyStructureLine *structure, const QRect &target, int dpi,
                     const QTransform &shown)
{
    QRect area;
    for (const Drawing::Mark &m : d.marks) {
        if (m.kind != Drawing::Mark::TextMark)
            continue;
        for (const QPoint &p : m.pixels)
            area |= QRect(p, QSize(1, 1));
    }
    if (area.isEmpty())
        return {};
    const QImage painted = paintedOn(area, dpi, [&](QPainter *painter) {
        painter->setTransform(undoing(shown), true);
        structure->draw(painter, target, true);
    });
    QStringList found;
    for (const Drawing::Mark &m : d.marks) {
        if (m.kind != Drawing::Mark::TextMark)
            continue;
        QVector<QPoint> missing;
        for (int i = 0; i < m.pixels.size(); ++i) {
            const QPoint p = m.pixels.at(i);
            if (qAlpha(painted.pixel(p - area.topLeft())) < m.coverage.at(i) - 64)
                missing << p;
        }
        if (!missing.isEmpty())
            found << QStringLiteral("text %1 %2 cut: %3 of its %4 pixels not painted, at %5")
                         .arg(m.name, where(m.pixels))
                         .arg(missing.size())
                         .arg(m.pixels.size())
                         .arg(where(missing));
    }
    return found;
}

// The graph a reader takes from the drawing, against the species': a line that runs from the rim
// of one label to the rim of another joins those two atoms. Every bond the species draws as a line
// is read so, between its own two atoms, and no line reads as a bond it does not have.
QStringList graphMisread(const Drawing &d, const RyStructureLine &structure)
{
    struct Placed
    {
        const RyChemicalAtom *atom;
        QPointF centre;
        double radius;
    };
    QList<Placed> placed;
    using Pair = std::pair<const RyChemicalAtom *, const RyChemicalAtom *>;
    const auto pairOf = [](const RyChemicalAtom *a, const RyChemicalAtom *b) {
        return a < b ? Pair(a, b) : Pair(b, a);
    };
    const auto name = [](const Pair &p) {
        return QStringLiteral("%1%2-%3%4")
            .arg(p.first->symbol)
            .arg(p.first->atomId)
            .arg(p.second->symbol)
            .arg(p.second->atomId);
    };
    std::set<Pair> bonds;
    for (const auto &compound : structure.compounds) {
        if (compound->drawnAsText)
            continue;
        QList<const RyChemicalCompound *> parts{compound.get()};
        for (const auto &ion : compound->ions)
            parts << ion.get();
        for (const RyChemicalCompound *part : qAsConst(parts)) {
            for (const RyChemicalAtom *atom : part->atoms) {
                if (!atom->labelRect.isNull())
                    placed << Placed{atom, QRectF(atom->labelRect).center(),
                                     atom->labelRect.width() / 2.0};
            }
            if (structure.options.ShowAllElectrons || structure.options.ShowNothing)
                continue;
            for (const RyChemicalBond *bond : part->bonds) {
                if (bond->bondKind == BondKindElectronPair || bond->bondKind == BondKindMarker
                    || bond->benzeneLink || bond->atom1 == bond->atom2 || bond->order < 1
                    || (bond->bondKind == BondKindOrdinary && bond->order > 3)
                    || bond->atom1->labelRect.isNull() || bond->atom2->labelRect.isNull())
                    continue;
                bonds.insert(pairOf(bond->atom1, bond->atom2));
            }
        }
    }
    // The label whose rim the point lies on, two pixels and a half either way (the painter's
    // coordinates are truncated; the lines of a double bond stand beside the axis).
    const auto onRim = [&](const QPointF &p) -> const RyChemicalAtom * {
        const RyChemicalAtom *nearest = nullptr;
        double off = 2.5;
        for (const Placed &at : qAsConst(placed)) {
            const double miss = std::abs(std::hypot(p.x() - at.centre.x(), p.y() - at.centre.y())
                                         - at.radius);
            if (miss < off) {
                off = miss;
                nearest = at.atom;
            }
        }
        return nearest;
    };
    QStringList found;
    std::set<Pair> read;
    for (const QLineF &line : d.lines) {
        const RyChemicalAtom *a = onRim(line.p1());
        const RyChemicalAtom *b = onRim(line.p2());
        if (!a || !b || a == b)
            continue;
        const Pair pair = pairOf(a, b);
        read.insert(pair);
        if (!bonds.count(pair))
            found << QStringLiteral("line %1 reads as a bond %2 the species does not have")
                         .arg(where(line), name(pair));
    }
    for (const Pair &bond : bonds) {
        if (!read.count(bond))
            found << QStringLiteral("bond %1 not drawn from label to label").arg(name(bond));
    }
    return found;
}

// Draws the line in target as a screen paint, recorded in the line's own coordinates: above the
// starting size the line is its drawing at that size enlarged, and that drawing, where the
// lengths of the options hold, is what is read. Returns how the line was enlarged.
QTransform drawnInOwnUnits(RyStructureLine &structure, PaintRecorder *device, const QRect &target)
{
    {
        PaintRecorder first(device->logicalDpiY());
        QPainter painter(&first);
        structure.draw(&painter, target, true);
    }
    const QTransform shown = shownBy(structure);
    QPainter painter(device);
    painter.setTransform(undoing(shown));
    structure.draw(&painter, target, true);
    return shown;
}

// The label font the line draws with: above the starting size, the starting size's.
QFont drawnFont(const MvOptions &options)
{
    QFont font = options.Font;
    if (font.pointSizeF() > mvStartingPoints)
        font.setPointSizeF(mvStartingPoints);
    return font;
}

// Labels of two atoms nearer each other than a twentieth of a label's height, measured between
// the pixels their texts ink: two H labels three pixels apart read as one doubled "H". Each label
// text (in the label font the line draws with) belongs to the atom whose square holds its middle;
// the texts of one label (water's H and O) keep together. The drawing is read in its own units.
QStringList labelsTooNear(const Drawing &d, const RyStructureLine &structure,
                          const PaintRecorder &device)
{
    const QFont font = drawnFont(structure.options);
    const double labelHeight = QFontMetricsF(font, const_cast<PaintRecorder *>(&device)).height();
    QList<QRect> squares;
    for (const auto &compound : structure.compounds) {
        if (compound->drawnAsText)
            continue;
        QList<const RyChemicalCompound *> parts{compound.get()};
        for (const auto &ion : compound->ions)
            parts << ion.get();
        for (const RyChemicalCompound *part : qAsConst(parts)) {
            for (const RyChemicalAtom *atom : part->atoms) {
                if (!atom->labelRect.isNull())
                    squares << atom->labelRect;
            }
        }
    }
    struct Label
    {
        int text;
        int square;
    };
    QList<Label> labels;
    for (int i = 0; i < d.texts.size(); ++i) {
        const Drawing::Text &t = d.texts.at(i);
        if (t.pointSize != font.pointSizeF() || t.painted.isEmpty())
            continue;
        for (int k = 0; k < squares.size(); ++k) {
            if (QRectF(squares.at(k)).contains(t.painted.center())) {
                labels << Label{i, k};
                break;
            }
        }
    }
    const double least = labelHeight / 20;
    QStringList found;
    for (int i = 0; i < labels.size(); ++i) {
        for (int j = i + 1; j < labels.size(); ++j) {
            if (labels.at(i).square == labels.at(j).square)
                continue;
            const Drawing::Text &a = d.texts.at(labels.at(i).text);
            const Drawing::Text &b = d.texts.at(labels.at(j).text);
            const double dx = std::max({0.0, a.painted.left() - b.painted.right(),
                                        b.painted.left() - a.painted.right()});
            const double dy = std::max({0.0, a.painted.top() - b.painted.bottom(),
                                        b.painted.top() - a.painted.bottom()});
            if (std::hypot(dx, dy) < least)
                found << QStringLiteral("label \"%1\" %2 within %3 of label \"%4\" %5")
                             .arg(a.text, where(a.painted))
                             .arg(least, 0, 'f', 1)
                             .arg(b.text, where(b.painted));
        }
    }
    return found;
}

// The options a new drawing of the program loads when nothing is saved: the group "Default" of
// an empty settings store (each test has a fresh one).
MvOptions startingOptions()
{
    MvOptions options;
    options.loadOptions(QStringLiteral("Default"));
    return options;
}

} // namespace

class TestRyStructureLineLayout : public QObject
{
    Q_OBJECT

private slots:
    void nothingDrawnOnAnything_data();
    void nothingDrawnOnAnything();
    void lineFitsItsTarget_data();
    void lineFitsItsTarget();
    void inkStaysInItsTarget_data();
    void inkStaysInItsTarget();
    void clickedDrawingsKeepApart_data();
    void clickedDrawingsKeepApart();
    void chargesStandByTheirAtoms_data();
    void chargesStandByTheirAtoms();
};

void TestRyStructureLineLayout::nothingDrawnOnAnything_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("started");
    // The size chosen in the font size box; 0 keeps the options' own.
    QTest::addColumn<int>("points");
    // The label font's family chosen in the options; empty keeps the options' own.
    QTest::addColumn<QString>("family");
    const QStringList corpus = corpusformulas::corpusLines();
    QVERIFY(corpus.size() >= 40);
    const QStringList salts = corpusformulas::corpusSalts(MvOptions());
    QVERIFY(salts.size() >= 40);
    // Drawings that have put things on top of each other.
    const QList<QPair<QString, QString>> drawings = {
        {QStringLiteral("dichromate: the O bridge"), QStringLiteral("Cr2O72-")},
        {QStringLiteral("nitric acid: the charge of N"), QStringLiteral("HNO3")},
        {QStringLiteral("coefficient and lone pair"), QStringLiteral("3CO")},
        {QStringLiteral("six atoms with pairs round one"), QStringLiteral("SF6")},
        {QStringLiteral("salt with its phase"), QStringLiteral("NaCl(s)")},
        {QStringLiteral("count of a lone-atom ion"), QStringLiteral("ZnCl2")},
        {QStringLiteral("counts of a hydrate"), QStringLiteral("CuSO4.5H2O")},
        {QStringLiteral("salt's coefficient and its ions' counts"),
         QStringLiteral("2Al2(SO4)3 + 3Zn")},
    };
    // A new record's options (Arial 14 pt), and those a drawing of the program starts with when
    // nothing is saved: Times New Roman 12 pt, a smaller inner ring.
    QVERIFY(startingOptions() != MvOptions());
    // At 1x on a 96 dpi screen, and on one of 100 dpi (what X gives the program when nothing
    // sets a resolution): air that a charge has on one pixel grid by luck it loses on another.
    for (const bool started : {false, true}) {
        for (const int dpi : {96, 100}) {
            const auto row = [&](const QString &name, const QString &line) {
                QString full = name;
                if (started)
                    full += QStringLiteral(", as the program starts");
                if (dpi != 96)
                    full += QStringLiteral(", %1 dpi").arg(dpi);
                QTest::newRow(qPrintable(full)) << line << dpi << started << 0 << QString();
            };
            for (const QString &line : corpus)
                row(line, line);
            for (const auto &drawing : drawings)
                row(drawing.first, drawing.second);
            // The salts of the corpus's ions: the charges of their atoms and of their ions.
            for (const QString &salt : salts)
                row(QStringLiteral("salt ") + salt, salt);
        }
    }

    // Larger sizes chosen in the size box, as the program starts: each line of the corpus at one
    // of them in turn, and the drawings above, the signs between ions and between salts and every
    // third salt at all of them. A "+" drawn in the box of a 12 pt one lost its arms from 24 pt.
    const int sizes[] = {24, 36, 72};
    const auto sized = [&](const QString &name, const QString &line, int points, int dpi) {
        QString full = QStringLiteral("%1, %2 pt").arg(name).arg(points);
        if (dpi != 96)
            full += QStringLiteral(", %1 dpi").arg(dpi);
        QTest::newRow(qPrintable(full)) << line << dpi << true << points << QString();
    };
    for (int i = 0; i < corpus.size(); ++i)
        sized(corpus.at(i), corpus.at(i), sizes[i % 3], 96);
    const QList<QPair<QString, QString>> signs = {
        {QStringLiteral("sign between ions"), QStringLiteral("Na+ + Cl- => NaCl")},
        {QStringLiteral("sign between salts"), QStringLiteral("CuSO4.5H2O + Al2(SO4)3")},
    };
    for (const int points : sizes) {
        for (const auto &drawing : drawings + signs)
            sized(drawing.first, drawing.second, points, 96);
        for (int i = 0; i < salts.size(); i += 3)
            sized(QStringLiteral("salt ") + salts.at(i), salts.at(i), points, 96);
    }

    // The other sizes of the box, a share of the drawings at each: every line of the corpus at
    // one of them in turn, and the drawings above and the signs at all of them. Below 12 pt the
    // labels shrink while the electron dots keep their size, and the charges of salts are what
    // they crowd: every third salt (another third) at one of those sizes in turn. Below 12 pt the
    // rows alternate with a screen of 100 dpi. Above it they keep to 96 dpi: the test lays every
    // drawing out with its 96 dpi metrics, and at a large size a label drawn at 100 dpi is pixels
    // larger than the layout made room for, which the program, laying out and drawing at its
    // screen's resolution, never does.
    const int smallSizes[] = {8, 9, 10, 11};
    const int others[] = {8, 9, 10, 11, 14, 16, 18, 20, 22, 26, 28, 48};
    const int otherCount = int(sizeof(others) / sizeof(others[0]));
    for (int i = 0; i < corpus.size(); ++i) {
        const int points = others[i % otherCount];
        sized(corpus.at(i), corpus.at(i), points, points < 12 && (i / otherCount) % 2 ? 100 : 96);
    }
    for (const int points : others) {
        for (const auto &drawing : drawings + signs) {
            sized(drawing.first, drawing.second, points, 96);
            if (points < 12)
                sized(drawing.first, drawing.second, points, 100);
        }
    }
    for (int i = 1, n = 0; i < salts.size(); i += 3, ++n) {
        sized(QStringLiteral("salt ") + salts.at(i), salts.at(i), smallSizes[n % 4],
              n % 8 < 4 ? 96 : 100);
    }

    // Poster sizes typed into the box, where the labels outgrow the bonds: branched chains, whose
    // hydrogens on the square layout part only by the difference of the two bond lengths (from
    // 128 pt the bonds stopped growing and two H labels lay on each other), and crowded species of
    // the corpus each at one of the sizes in turn. A drawing at 1000 pt is tens of millions of
    // pixels to check: a few species there, and longer lines at the smaller sizes.
    const int posters[] = {128, 200, 400};
    const QStringList branched = {
        QStringLiteral("CH3CH(CH3)CH3"),
        QStringLiteral("C(CH3)4"),
        QStringLiteral("CH3CH2CH(CH3)CH3"),
        QStringLiteral("CH3-CH(CH3)-CH3"),
    };
    for (const int points : posters) {
        for (const QString &line : branched)
            sized(line, line, points, 96);
    }
    for (int i = 0; i < 2; ++i)
        sized(branched.at(i), branched.at(i), 1000, 96);
    sized(QStringLiteral("{CH2CH2CH2CH2CH2CH2}"), QStringLiteral("{CH2CH2CH2CH2CH2CH2}"), 1000,
          96);
    const QStringList crowded = {
        QStringLiteral("CH3CH2OH"),
        QStringLiteral("CH3-CH3"),
        QStringLiteral("SF6"),
        QStringLiteral("H3PO4(aq)"),
        QStringLiteral("CH4"),
        QStringLiteral("(NH4)2SO4"),
        QStringLiteral("NH4+"),
        QStringLiteral("{CH2CH2CH2CH2CH2CH2}"),
        QStringLiteral("CH3-CH2-OH"),
        QStringLiteral("HClO4"),
        QStringLiteral("H3O+"),
        QStringLiteral("Cr2O72-"),
        QStringLiteral("CH3COOH <> CH3COO- + H+"),
        QStringLiteral("BF3 + NH3 => BF3NH3"),
        QStringLiteral("CH4 + 2O2 => CO2 + 2H2O"),
        QStringLiteral("K2Cr2O7"),
    };
    for (int i = 0; i < crowded.size(); ++i)
        sized(crowded.at(i), crowded.at(i), posters[i % 3], 96);
    // Charged atoms side by side where the labels outgrow the bonds: each charge keeps to its own
    // label, clear of the other charges (P's plus and an O's minus met between them at 150 pt).
    for (const QString &line : {QStringLiteral("HNO3"), QStringLiteral("Na3PO4")}) {
        for (const int points : {150, 400})
            sized(QStringLiteral("charges of ") + line, line, points, 96);
    }

    // Neighbouring branched carbons, from the smallest size of the box to a poster. Their
    // methyls stood facing each other on the square layout, the inner hydrogens on one axis
    // between the carbons and each C-H line running on through the other H ("C-H-H-C", a bond
    // that is not there), at the starting size; from 128 pt the turns chosen for the bonds' own
    // length left two groups of neighbouring carbons so ("C H H C", "C H H N"). With three in a
    // row the arrangement with fewest meetings at the bonds' own length put two methyls on one
    // spot.
    const QStringList neighbours = {
        QStringLiteral("CH3C(CH3)2C(CH3)2CH3"),
        QStringLiteral("CH3C(CH3)2CH(CH3)CH3"),
        QStringLiteral("CH3CH(CH3)CH(CH3)CH3"),
        QStringLiteral("CH3CH(CH3)CH(NH2)COOH"),
        QStringLiteral("CH3CH(CH3)CH(CH3)CH(CH3)CH3"),
        QStringLiteral("CH3CH2CH(CH3)CH(NH2)COOH"),
        QStringLiteral("CH3CH(CH3)C(CH3)2CH(CH3)CH3"),
        QStringLiteral("CH3C(CH3)2C(CH3)2C(CH3)2CH3"),
    };
    for (const int points : {8, 12, 72, 128, 400}) {
        for (const QString &line : neighbours)
            sized(line, line, points, 96);
    }

    // Crowded ketones and esters: branched carbons either side of the C=O, their methyls facing
    // across it. Those of di-tert-butyl ketone stood on one spot from 12 pt up (two H labels 3
    // pixels apart, read as one doubled "H"), each methyl's C-H line running into the other's H.
    const QStringList ketones = {
        QStringLiteral("CH3C(CH3)2COC(CH3)2CH3"),
        QStringLiteral("CH3C(CH3)2COCH(CH3)2"),
        QStringLiteral("CH3CH(CH3)COCH(CH3)CH3"),
        QStringLiteral("CH3C(CH3)2COCH3"),
        QStringLiteral("CH3C(CH3)2COOC(CH3)2CH3"),
        QStringLiteral("CH3CH(CH3)COOCH(CH3)CH3"),
        QStringLiteral("CH3C(CH3)2COOCH3"),
        QStringLiteral("CH3COOC(CH3)2CH3"),
    };
    for (const int points : {8, 12, 72, 400}) {
        for (const QString &line : ketones)
            sized(line, line, points, 96);
    }

    // Coefficients before dots and wide first letters in the fonts a teacher picks, at the small
    // sizes and the starting one, with a new record's options and as the program starts. In
    // Arial at 12 pt the "2" of 2Cl stood 3.4 px from the first dot and that of 2Na reached into
    // the Na label's square: the air kept was the label ink's, not the dots' and the square's.
    const QStringList counted = {
        QStringLiteral("hnu + Cl2 => 2Cl"), QStringLiteral("2Na + 2H2O => 2NaOH + H2"),
        QStringLiteral("2H2O"),  QStringLiteral("3O2"),  QStringLiteral("2NaCl"),
        QStringLiteral("2Fe"),   QStringLiteral("4Al"),  QStringLiteral("2H2"),
        QStringLiteral("2NO3-"), QStringLiteral("2Cl-"),
    };
    const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("DejaVu Sans"), QStringLiteral("Times New Roman")};
    for (const QString &family : families) {
        for (const int points : {8, 10, 12}) {
            for (const bool started : {false, true}) {
                for (const QString &line : counted) {
                    QString name = QStringLiteral("%1 in %2 %3 pt").arg(line, family).arg(points);
                    if (started)
                        name += QStringLiteral(", as the program starts");
                    QTest::newRow(qPrintable(name)) << line << 96 << started << points << family;
                }
            }
        }
    }
}

void TestRyStructureLineLayout::nothingDrawnOnAnything()
{
    QFETCH(QString, line);
    QFETCH(int, dpi);
    QFETCH(bool, started);
    QFETCH(int, points);
    QFETCH(QString, family);
    RyStructureLine structure;
    if (started)
        structure.options = startingOptions();
    if (!family.isEmpty())
        structure.options.Font.setFamily(family);
    // As the size box sets it: the label font, which the signs, arrows, charges and
    // coefficients are drawn in or scaled from.
    if (points > 0)
        structure.options.Font.setPointSize(points);
    // Room for the line at its size: a line drawn smaller to fit is another test's.
    const int room = std::max(1, (points + 11) / 12);
    const QRect target(0, 0, 3000 * room, 800 * room);
    PaintRecorder device(dpi);
    structure.setText(line);
    const QTransform shown = drawnInOwnUnits(structure, &device, target);
    // Drawn at its size: above the starting size, that size's drawing enlarged.
    const double scale = std::max(1.0, structure.options.Font.pointSizeF() / mvStartingPoints);
    QVERIFY2(std::abs(shown.m11() - scale) < 1e-9 && std::abs(shown.m22() - scale) < 1e-9
                 && shown.m12() == 0 && shown.m21() == 0 && (scale > 1 || shown.isIdentity()),
             qPrintable(QStringLiteral("%1 x %2").arg(shown.m11()).arg(shown.m22())));
    const Drawing drawing = recorded(device);
    const double dotSize = structure.options.DotSize;
    QStringList found = overlaps(drawing, dotSize);
    found << textsCut(drawing, &structure, target, dpi, shown);
    // A C-H line run on through the H of another carbon ends at that H's rim too: the drawing
    // reads as the species only when every line joins the two atoms of one of its bonds.
    found << graphMisread(drawing, structure);
    found << labelsTooNear(drawing, structure, device);

    // A coefficient, and the count of each ion of a salt and each water of a hydrate, keeps a
    // dot's width of air from every dot: one that merely misses the electrons of its species
    // reads as a part of them. The counts inside salts are drawn in one size, that of a line's
    // coefficients before a molecule ("2 Al ... 3 [SO4]" like "2 H2O").
    const double coefficientSize =
        mvDerivedFont(drawnFont(structure.options), structure.options.TextFrontNum).pointSizeF();
    QList<const RyChemicalCompound *> counted;
    for (const auto &compound : structure.compounds) {
        counted << compound.get();
        for (const auto &ion : compound->ions)
            counted << ion.get();
    }
    for (const RyChemicalCompound *compound : qAsConst(counted)) {
        if (compound->coefficientText.isEmpty() || compound->atoms.isEmpty())
            continue;
        QRect labels;
        for (const RyChemicalAtom *atom : compound->atoms)
            labels |= atom->labelRect;
        // Its coefficient: the nearest text before its labels in at least the label font (the
        // texts over arrows are smaller). Ink that ends where the labels' squares begin is before
        // them ("16" of 16HCl in Times: its 6 fills its advance).
        const Drawing::Text *coefficient = nullptr;
        for (const Drawing::Text &t : drawing.texts) {
            if (t.text == compound->coefficientText && t.ink.right() <= labels.left()
                && t.pointSize >= drawnFont(structure.options).pointSizeF()
                && (!coefficient || t.ink.left() > coefficient->ink.left()))
                coefficient = &t;
        }
        if (!coefficient) {
            found << QStringLiteral("no coefficient \"%1\" before its species")
                         .arg(compound->coefficientText);
            continue;
        }
        for (const QRectF &dot : drawing.dots) {
            if (dot.adjusted(-dotSize, -dotSize, dotSize, dotSize).intersects(coefficient->ink))
                found << QStringLiteral("coefficient \"%1\" %2 against dot %3")
                             .arg(coefficient->text, where(coefficient->ink), where(dot));
        }
        // The count of an ion stands further off, a dot's width and a half from every dot and
        // from its ion's bracket: against them it reads as a part of the ion, not its number.
        if (compound->partOfSalt) {
            const double air = 1.5 * dotSize;
            const QRectF around = coefficient->ink.adjusted(-air, -air, air, air);
            for (const QRectF &dot : drawing.dots) {
                if (dot.intersects(around))
                    found << QStringLiteral("count \"%1\" %2 near dot %3")
                                 .arg(coefficient->text, where(coefficient->ink), where(dot));
            }
            for (const QLineF &l : drawing.lines) {
                if (crosses(l, around))
                    found << QStringLiteral("count \"%1\" %2 near line %3")
                                 .arg(coefficient->text, where(coefficient->ink), where(l));
            }
        }
        if (compound->partOfSalt && coefficient->pointSize != coefficientSize)
            found << QStringLiteral("count \"%1\" of %2 in %3 pt, coefficients in %4 pt")
                         .arg(coefficient->text, compound->segment.text)
                         .arg(coefficient->pointSize)
                         .arg(coefficientSize);
    }

    // A salt's coefficient counts the whole salt: its ions stand between two parentheses, the
    // coefficient before them, so it is not read as the first ion's count ("2 2 Al" as 22).
    for (const auto &compound : structure.compounds) {
        if (compound->ions.empty() || compound->coefficientText.isEmpty())
            continue;
        QRectF ions;
        for (const auto &ion : compound->ions) {
            for (const RyChemicalAtom *atom : ion->atoms)
                ions |= QRectF(atom->labelRect);
        }
        const QRectF *open = nullptr;
        const QRectF *close = nullptr;
        for (const QRectF &curve : drawing.curves) {
            if (curve.top() > ions.center().y() || curve.bottom() < ions.center().y())
                continue;
            if (curve.right() < ions.left() && (!open || curve.left() > open->left()))
                open = &curve;
            if (curve.left() > ions.right() && (!close || curve.left() < close->left()))
                close = &curve;
        }
        const Drawing::Text *coefficient = nullptr;
        for (const Drawing::Text &t : drawing.texts) {
            if (open && t.text == compound->coefficientText && t.ink.right() < open->left()
                && (!coefficient || t.ink.left() > coefficient->ink.left()))
                coefficient = &t;
        }
        if (!open || !close || !coefficient || coefficient->pointSize != coefficientSize)
            found << QStringLiteral("salt \"%1\": its coefficient before parentheses round its ions")
                         .arg(compound->segment.text);
    }

    // A phase follows the whole species, a salt's after its last ion: none starts among the
    // species' labels.
    for (const auto &compound : structure.compounds) {
        if (compound->extraText.isEmpty() || compound->drawnAsText)
            continue;
        QRect labels;
        for (const RyChemicalAtom *atom : compound->atoms)
            labels |= atom->labelRect;
        for (const auto &ion : compound->ions) {
            for (const RyChemicalAtom *atom : ion->atoms)
                labels |= atom->labelRect;
        }
        if (labels.isEmpty())
            continue;
        bool after = false;
        for (const Drawing::Text &t : drawing.texts) {
            if (t.text != compound->extraText)
                continue;
            if (t.ink.left() > labels.left() && t.ink.left() < labels.right())
                found << QStringLiteral("phase \"%1\" %2 among the labels %3 of its species")
                             .arg(t.text, where(t.ink), where(QRectF(labels)));
            else if (t.ink.left() >= labels.right())
                after = true;
        }
        if (!after)
            found << QStringLiteral("no phase \"%1\" after its species").arg(compound->extraText);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestRyStructureLineLayout::lineFitsItsTarget_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("smaller");

    QTest::newRow("fits: drawn at its size")
        << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O") << QRect(0, 0, 900, 600) << false;
    QTest::newRow("wider than the target")
        << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O") << QRect(50, 20, 300, 600) << true;
    QTest::newRow("taller than the target")
        << QStringLiteral("CH4") << QRect(0, 0, 800, 40) << true;
}

// A line the target cannot hold is drawn smaller so that both its ends show, and a click on it
// still lands on the atom under the pointer; a line that fits keeps its size.
void TestRyStructureLineLayout::lineFitsItsTarget()
{
    QFETCH(QString, line);
    QFETCH(QRect, target);
    QFETCH(bool, smaller);

    RyStructureLine structure;
    PaintRecorder device;
    {
        QPainter painter(&device);
        structure.setText(line);
        structure.draw(&painter, target, true);
    }
    const Drawing drawing = recorded(device);
    QRectF drawn;
    for (const Drawing::Text &t : drawing.texts)
        drawn |= t.ink;
    for (const QRectF &dot : drawing.dots)
        drawn |= dot;
    for (const QLineF &l : drawing.lines)
        drawn |= QRectF(l.p1(), l.p2()).normalized();
    QVERIFY2(QRectF(target).contains(drawn), qPrintable(where(drawn)));
    QCOMPARE(drawn.width() < 0.9 * structure.extentRect.width(), smaller);

    // The carbon of CH4 where the screen shows it: just inside the start of its baseline.
    const QList<PaintRecorder::Text> carbons = device.textsOf(QStringLiteral("C"));
    QVERIFY(!carbons.isEmpty());
    const QPointF at = carbons.first().at + QPointF(1, -1);
    structure.recordClick(int(at.x()), int(at.y()), false);
    QCOMPARE(structure.editData.clickCount, 1);
    QCOMPARE(structure.editData.selectedCompound, 0);
    QCOMPARE(structure.editData.selectedAtom, structure.compounds.first()->root->atomId);
}

void TestRyStructureLineLayout::inkStaysInItsTarget_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("points");
    // The target's size; an invalid one is as tall as the line's measured box and wide enough for
    // it.
    QTest::addColumn<QSize>("size");
    // Ink that the measured boxes leave out: charges above brackets and beside atoms at a
    // species' edge, phases below their species, a salt's parentheses, arrow texts, an accent.
    const QStringList lines = {
        QStringLiteral("K2Cr2O7 + HNO3 + H3O+"),
        QStringLiteral("NH4+ + OH- => NH3(g) + H2O(l)"),
        QStringLiteral("Cr2O72-"),
        QStringLiteral("CO32-(aq)"),
        QStringLiteral("H2O(l)"),
        QStringLiteral("ba2+(aq)"),
        QStringLiteral("2Al2(SO4)3 + 3Zn"),
        QStringLiteral("Fe2+ => Fe3+ + e-"),
        QStringLiteral("CH4 + 2O2 =\"heat\",\"catalyst\"> CO2 + 2H2O"),
        QStringLiteral("\"\u00c5ngstr\u00f6m\" + CH4"),
    };
    for (const QString &line : lines) {
        const QByteArray name = line.toUtf8();
        for (const int points : {36, 200, 1000}) {
            QTest::addRow("%s, %d pt, a small window", name.constData(), points)
                << line << points << QSize(900, 500);
            QTest::addRow("%s, %d pt, a narrow window", name.constData(), points)
                << line << points << QSize(300, 500);
        }
        // A long line drawn at its size at 200 pt would take a picture of a hundred megabytes.
        for (const int points : {36, 200}) {
            if (points <= 36 || line.size() <= 10)
                QTest::addRow("%s, %d pt, its box's height", name.constData(), points)
                    << line << points << QSize();
        }
    }
}

// Whatever size the label font has, a line drawn in a target too small for it shows all of its
// ink there, within the place the line says it takes: a line drawn smaller to fit is scaled by
// what it paints, not only by its measured boxes, or the charge above an ion's bracket is cut at
// the top of the view.
void TestRyStructureLineLayout::inkStaysInItsTarget()
{
    QFETCH(QString, line);
    QFETCH(int, points);
    QFETCH(QSize, size);
    RyStructureLine structure;
    structure.options = startingOptions();
    structure.options.Font.setPointSize(points);
    structure.setText(line);

    constexpr int dpi = 96;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(qRound(dpi / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    if (!size.isValid()) {
        QPainter measuring(&probe);
        const CvExtent e = structure.extent(&measuring);
        size = QSize(e.width + 40 + 20 * int(structure.segments.size()), e.height);
    }
    // Room round the target to show what it does not hold.
    constexpr int room = 40;
    const QRect target(QPoint(room, room), size);
    QImage image(size + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(probe.dotsPerMeterX());
    image.setDotsPerMeterY(probe.dotsPerMeterY());
    image.fill(0);
    QRectF placed;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        placed = structure.placedRect(&painter, target);
        structure.draw(&painter, target, false, false);
    }
    QVERIFY(!placed.isEmpty());

    // The pixels painted, as the rectangle that holds them.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (qAlpha(row[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    QVERIFY(right > left);
    const QRectF ink(QPointF(left, top), QPointF(right, bottom));
    // How far the ink reaches beyond each side of a rectangle, in pixels.
    const auto beyond = [&ink](const QRectF &r) {
        QStringList sides;
        const double reach[4] = {r.left() - ink.left(), r.top() - ink.top(),
                                 ink.right() - r.right(), ink.bottom() - r.bottom()};
        const char *names[4] = {"left", "top", "right", "bottom"};
        for (int i = 0; i < 4; ++i) {
            if (reach[i] > 0)
                sides << QStringLiteral("%1 px beyond its %2").arg(reach[i]).arg(names[i]);
        }
        return sides.join(QLatin1String(", "));
    };
    const QString beyondTarget = beyond(QRectF(target));
    QVERIFY2(beyondTarget.isEmpty(),
             qPrintable(QStringLiteral("ink %1 in the target %2: %3")
                            .arg(where(ink), where(QRectF(target)), beyondTarget)));
    // Antialiasing touches a pixel beside an edge of the place, and a line thinner than a pixel
    // once scaled is drawn a pixel wide: ink that close is not beyond it.
    const QString beyondPlaced = beyond(placed.adjusted(-2, -2, 2, 2));
    QVERIFY2(beyondPlaced.isEmpty(),
             qPrintable(QStringLiteral("ink %1 in the placed rectangle %2: %3")
                            .arg(where(ink), where(placed), beyondPlaced)));
}

void TestRyStructureLineLayout::clickedDrawingsKeepApart_data()
{
    QTest::addColumn<QString>("line");
    const QList<corpusformulas::Species> species = corpusformulas::corpusSpecies(MvOptions());
    QVERIFY(species.size() >= 80);
    // Each species as the corpus first types it, salts and hydrates included.
    for (const corpusformulas::Species &s : species)
        QTest::newRow(qPrintable(s.key)) << s.segment.source;
    QTest::newRow("hydrate of a dichromate") << QStringLiteral("Na2Cr2O7.2H2O");
    QTest::newRow("dichromate after its salt") << QStringLiteral("K2Cr2O7 + Cr2O72-");
}

// A click, or a Shift-click, on any atom that takes clicks lands on that atom, and the drawing
// it changes keeps everything apart as the drawing before it did: dichromate's bridge bent at a
// right angle put an O of one chromium on an O of the other.
void TestRyStructureLineLayout::clickedDrawingsKeepApart()
{
    QFETCH(QString, line);
    RyStructureLine structure;
    structure.setText(line);
    const auto drawn = [&structure]() {
        PaintRecorder device;
        {
            QPainter painter(&device);
            structure.draw(&painter, QRect(0, 0, 3000, 800), true);
        }
        return recorded(device);
    };

    struct Clickable
    {
        int compound;
        int atomId;
        QString name;
        QPoint at;
    };
    QList<Clickable> clickable;
    QStringList found;
    for (const QString &overlap : overlaps(drawn(), structure.options.DotSize))
        found << QStringLiteral("unclicked: ") + overlap;
    // Every atom a click records, where the unclicked drawing shows it.
    for (int i = 0; i < structure.compounds.size(); ++i) {
        const RyChemicalCompound &compound = *structure.compounds.at(i);
        QList<const RyChemicalCompound *> parts{&compound};
        for (const auto &ion : compound.ions)
            parts << ion.get();
        for (const RyChemicalCompound *part : qAsConst(parts)) {
            for (const RyChemicalAtom *atom : part->atoms) {
                if (atom->labelRect.isNull()
                    || (atom->bondCount < 3 && atom->symbol != QLatin1String("Bz")))
                    continue;
                const QPointF at = structure.shownAt(QRectF(atom->labelRect).center());
                clickable << Clickable{i, atom->atomId, atom->symbol + QString::number(atom->atomId),
                                       at.toPoint()};
            }
        }
    }

    for (const Clickable &c : qAsConst(clickable)) {
        for (bool shift : {false, true}) {
            const QString which = QStringLiteral("%1click on %2 of compound %3: ")
                                      .arg(shift ? QStringLiteral("Shift-") : QString(), c.name)
                                      .arg(c.compound);
            // The drawing the user clicked: none of the clicks before.
            structure.editData.clickCount = 0;
            drawn();
            structure.recordClick(c.at.x(), c.at.y(), shift);
            const RyChemicalStructureData &data = structure.editData;
            const RyClickRecord &record = data.clicks[0];
            if (data.clickCount != 1 || record.atomId != c.atomId || record.compoundIndex != c.compound
                || record.shift != int(shift) || data.selectedAtom != c.atomId
                || data.selectedCompound != c.compound) {
                found << which + QStringLiteral("recorded atom %1 of compound %2 (%3 records)")
                                     .arg(record.atomId)
                                     .arg(record.compoundIndex)
                                     .arg(data.clickCount);
                continue;
            }
            for (const QString &overlap : overlaps(drawn(), structure.options.DotSize))
                found << which + overlap;
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestRyStructureLineLayout::chargesStandByTheirAtoms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("points");
    // Every species of the corpus that shows charges on its atoms (nitrates, sulfates,
    // carbonates, phosphates, permanganate, ... and the salts and hydrates holding them), at the
    // program's size, where the bonds are long against the labels, and at poster sizes, where
    // the labels outgrow the bonds.
    const MvOptions options = startingOptions();
    int rows = 0;
    for (const corpusformulas::Species &s : corpusformulas::corpusSpecies(options)) {
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        compound.build(s.segment, &data, &options);
        QList<const RyChemicalCompound *> parts{&compound};
        for (const auto &ion : compound.ions)
            parts << ion.get();
        bool charged = false;
        for (const RyChemicalCompound *part : qAsConst(parts)) {
            for (const RyChemicalAtom *atom : part->atoms)
                charged = charged || (part->atoms.size() > 1 && atom->formalCharge(&options) != 0);
        }
        if (compound.drawnAsText || !charged)
            continue;
        for (const int points : {12, 100, 400})
            QTest::addRow("%s, %d pt", qPrintable(s.key), points) << s.key << points;
        ++rows;
    }
    QVERIFY(rows >= 20);
}

// Whatever the size, a charge drawn at an atom stands nearer that atom's label than any other
// atom's, measured from the charge's ink to each label's ink: at poster sizes the bonds are short
// against the labels, and the corner of an O's square where its minus stood lay beside N, whose
// plus then read as N's "-N+".
void TestRyStructureLineLayout::chargesStandByTheirAtoms()
{
    QFETCH(QString, line);
    QFETCH(int, points);
    RyStructureLine structure;
    structure.options = startingOptions();
    structure.options.Font.setPointSize(points);
    const int room = std::max(1, (points + 11) / 12);
    PaintRecorder device(96);
    structure.setText(line);
    drawnInOwnUnits(structure, &device, QRect(0, 0, 3000 * room, 800 * room));
    static const QRegularExpression chargeText(QStringLiteral("^[0-9]*[+\\-\\x{2013}]$"));
    const QList<PaintRecorder::Text> &texts = device.texts();
    const auto inkOf = [&device](const PaintRecorder::Text &t) {
        return QFontMetricsF(t.font, &device).tightBoundingRect(t.text).translated(t.at);
    };
    const auto apart = [](const QRectF &a, const QRectF &b) {
        const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
        const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
        return std::hypot(dx, dy);
    };

    // Each drawn label: its texts' ink, and the charge drawn right after them when its atom
    // has one.
    struct Label
    {
        QString name;
        QRectF ink;
        int charge = -1; // into texts
    };
    QList<Label> labels;
    QStringList found;
    for (const auto &compound : structure.compounds) {
        QList<const RyChemicalCompound *> parts{compound.get()};
        for (const auto &ion : compound->ions)
            parts << ion.get();
        for (const RyChemicalCompound *part : qAsConst(parts)) {
            for (const RyChemicalAtom *atom : part->atoms) {
                if (atom->labelRect.isNull() || atom->symbol == QLatin1String("Bz")
                    || atom->symbol == QLatin1String("*"))
                    continue;
                // Its first text: the one whose ink the label's square centres.
                const QPointF centre = QRectF(atom->labelRect).center();
                int first = -1;
                double nearest = 0;
                for (int i = 0; i < texts.size(); ++i) {
                    const QRectF ink = inkOf(texts.at(i));
                    if (chargeText.match(texts.at(i).text).hasMatch()
                        || !QRectF(atom->labelRect).contains(ink.center()))
                        continue;
                    const QPointF off = ink.center() - centre;
                    const double d = std::hypot(off.x(), off.y());
                    if (first < 0 || d < nearest) {
                        first = i;
                        nearest = d;
                    }
                }
                const QString name = atom->symbol + QString::number(atom->atomId);
                if (first < 0) {
                    found << QStringLiteral("no label drawn for %1").arg(name);
                    continue;
                }
                Label label{name, inkOf(texts.at(first))};
                // The rest of the label (a hydrogen count), drawn straight after it.
                int last = first;
                while (last + 1 < texts.size()
                       && texts.at(last + 1).order == texts.at(last).order + 1
                       && !chargeText.match(texts.at(last + 1).text).hasMatch())
                    label.ink |= inkOf(texts.at(++last));
                const int q = atom->formalCharge(&structure.options);
                if (part->atoms.size() > 1 && q != 0) {
                    if (last + 1 < texts.size()
                        && texts.at(last + 1).order == texts.at(last).order + 1
                        && texts.at(last + 1).text == mvChargeText(q))
                        label.charge = last + 1;
                    else
                        found << QStringLiteral("no charge drawn after the label of %1").arg(name);
                }
                labels << label;
            }
        }
    }
    for (const Label &own : qAsConst(labels)) {
        if (own.charge < 0)
            continue;
        const QRectF charge = inkOf(texts.at(own.charge));
        const double near = apart(charge, own.ink);
        for (const Label &other : qAsConst(labels)) {
            if (&other == &own)
                continue;
            const double there = apart(charge, other.ink);
            if (there <= near)
                found << QStringLiteral("charge \"%1\" %2 of %3 %4: %5 px from it, %6 from %7 %8")
                             .arg(texts.at(own.charge).text, where(charge), own.name,
                                  where(own.ink))
                             .arg(near, 0, 'f', 1)
                             .arg(there, 0, 'f', 1)
                             .arg(other.name, where(other.ink));
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

PM_TEST_MAIN(TestRyStructureLineLayout)
#include "tst_rystructurelinelayout.moc"
