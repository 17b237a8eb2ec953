// Draws the four equilibrium-arrow pictures of the chemistry options (the engine's own arrow
// painting, one picture per style) and the sixteen display-bar icons of the structure program.

#include "cvoptions.h"
#include "ryfonts.h"
#include "rychemtext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<QString, QString>; // alias, file path relative to the resources folder

// Writes a Qt resource collection with a single qresource block under prefix. Each entry's alias
// is the name the program looks the picture up by, and its path is read relative to the folder of
// the .qrc file. An empty list still gives a valid, empty block. Returns false when the file
// cannot be opened or the text stream reports an error.
bool writeResourceFile(const QString &path, const QString &prefix, const std::vector<Entry> &files)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"" << prefix << "\">\n";
    for (const Entry &e : files)
        out << "    <file alias=\"" << e.first << "\">" << e.second << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
}

// A bare equilibrium arrow of the style, centred in 70 x 19.
QImage arrowPicture(int style)
{
    // The engine paints the text "<>" as an equilibrium arrow, so only EquilibriumArrow needs to
    // change per picture. The style values 0 to 3 follow the order of arrowNames in main.
    CvOptions options;
    options.EquilibriumArrow = style;
    options.Font = QFont(QStringLiteral("Times New Roman"), 12);
    options.FontColor = Qt::black;
    QImage image(70, 19, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    RyChemText text;
    text.setElementMode(CvElementMode::Text);
    text.setText(QStringLiteral("<>"), &options);
    const CvExtent extent = text.extent(&painter, &options);
    // x centres the extent horizontally, and y is a baseline: the top gap plus the ascent (height
    // minus descent). For example, an extent of 40 x 15 with descent 3 gives x = 15 and y = 2 + 12
    // = 14.
    const int x = (70 - extent.width) / 2;
    const int y = (19 - extent.height) / 2 + extent.height - extent.descent;
    text.draw(&painter, x, y, &options);
    return image;
}

// Side of every display-bar icon; the helpers below draw in 0..48 coordinates about the centre
// (24, 24).
constexpr int side = 48;

// Centres text in a 24 x 24 box around centre, in bold at the given pixel size. It draws with the
// painter's current pen, so callers set the colour before calling.
void label(QPainter &p, const QString &text, QPointF centre, int pixels = 15)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(centre.x() - 12, centre.y() - 12, 24, 24), Qt::AlignCenter, text);
}

// The 2.5-wide round-capped pen stays set after the call, so later lines and text inherit it until
// something resets the pen.
void bond(QPainter &p, QPointF a, QPointF b)
{
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Fills a disc of radius 2.3, then clears the brush so later outlines are not filled. It resets
// the pen to plain black, not to the caller's earlier pen.
void dot(QPainter &p, QPointF c, QColor colour = Qt::black)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, 2.3, 2.3);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
}

// Water bent about its oxygen, drawn in the given way.
enum class Water { Formula, FormulaPairs, Bonds, BondsBars, BondsDots, AllElectrons };

// The two formula styles write H2O as text (H, a small subscript 2, then O) and return early. The
// other styles place O at the top centre and the hydrogens at the lower corners. AllElectrons
// returns before any bond line is drawn. The other bonded styles add a lone-pair bar (BondsBars)
// or four lone-pair dots (BondsDots) after the bonds.
void water(QPainter &p, Water style)
{
    const QPointF o(24, 20), h1(9, 36), h2(39, 36);
    if (style == Water::Formula || style == Water::FormulaPairs) {
        p.setPen(Qt::black);
        label(p, QStringLiteral("H"), QPointF(10, 28), 16);
        label(p, QStringLiteral("O"), QPointF(32, 28), 16);
        label(p, QStringLiteral("2"), QPointF(20, 34), 10);
        if (style == Water::FormulaPairs) {
            dot(p, QPointF(28.5, 15));
            dot(p, QPointF(35.5, 15));
        }
        return;
    }
    p.setPen(Qt::black);
    label(p, QStringLiteral("O"), o);
    label(p, QStringLiteral("H"), h1, 13);
    label(p, QStringLiteral("H"), h2, 13);
    if (style == Water::AllElectrons) {
        // Shared pairs as a dot and a cross between the atoms.
        for (const QPointF &h : {h1, h2}) {
            // For h1 the midpoint is (16.5, 28), so the black dot sits at (16.5, 25) and the red
            // cross is centred at (16.5, 31.5).
            const QPointF mid = (o + h) / 2;
            dot(p, mid + QPointF(0, -3));
            p.setPen(QPen(Qt::red, 1.6));
            const QPointF c = mid + QPointF(0, 3.5);
            p.drawLine(c + QPointF(-2.2, -2.2), c + QPointF(2.2, 2.2));
            p.drawLine(c + QPointF(-2.2, 2.2), c + QPointF(2.2, -2.2));
        }
        dot(p, QPointF(20, 7));
        dot(p, QPointF(28, 7));
        dot(p, QPointF(11, 18));
        dot(p, QPointF(11, 11));
        return;
    }
    // The offsets pull the bond ends clear of the letters. For example, the left bond runs from
    // (19, 26) to (13, 31).
    bond(p, o + QPointF(-5, 6), h1 + QPointF(4, -5));
    bond(p, o + QPointF(5, 6), h2 + QPointF(-4, -5));
    if (style == Water::BondsBars) {
        bond(p, QPointF(19, 7), QPointF(29, 7));
    } else if (style == Water::BondsDots) {
        dot(p, QPointF(20, 7));
        dot(p, QPointF(28, 7));
        dot(p, QPointF(11, 16));
        dot(p, QPointF(11, 24));
    }
}

// Draws an arc of radius 14 about (24, 24), then a filled head at its end. Qt arc angles are in
// sixteenths of a degree.
void curvedArrow(QPainter &p, bool clockwise)
{
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle(10, 10, 28, 28);
    // From the top, three quarters of a turn in the arrow's sense (Qt angles run anticlockwise).
    const int start = 90 * 16, span = (clockwise ? -270 : 270) * 16;
    p.drawArc(circle, start, span);
    // The anticlockwise arc ends at 360 degrees, so its tip is (38, 24). The clockwise arc ends at
    // -180 degrees, so its tip is (10, 24). The sine is subtracted because image y grows downward.
    const double end = (90 + (clockwise ? -270 : 270)) * M_PI / 180;
    const QPointF tip(24 + 14 * std::cos(end), 24 - 14 * std::sin(end));
    // The head points along the arc's direction at its end.
    const double dir = end + (clockwise ? -M_PI / 2 : M_PI / 2);
    // For the anticlockwise arc, dir is 450 degrees, which makes along (0, -1), pointing up the
    // screen. The triangle is one point 7 ahead of the tip and two base corners 6 to either side.
    const QPointF along(std::cos(dir), -std::sin(dir));
    const QPointF across(-along.y(), along.x());
    QPolygonF head;
    head << tip + along * 7 << tip + across * 6 << tip - across * 6;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(head);
}

// A dashed mirror line runs through the centre, with a filled right triangle on the left and its
// outline mirrored by x -> 48 - x on the right. For example, (20, 12) maps to (28, 12) and (6, 36)
// maps to (42, 36). The horizontal-axis icon is the same drawing turned 90 degrees about the
// centre. save and restore undo that turn.
void reflection(QPainter &p, bool acrossVerticalAxis)
{
    p.save();
    if (!acrossVerticalAxis) {
        p.translate(24, 24);
        p.rotate(90);
        p.translate(-24, -24);
    }
    p.setPen(QPen(Qt::darkGray, 2, Qt::DashLine));
    p.drawLine(QPointF(24, 4), QPointF(24, 44));
    QPolygonF left;
    left << QPointF(20, 12) << QPointF(20, 36) << QPointF(6, 36);
    QPolygonF right;
    for (const QPointF &pt : left)
        right << QPointF(48 - pt.x(), pt.y());
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(60, 110, 200));
    p.drawPolygon(left);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(right);
    p.restore();
}

// Two rounded rectangles meet at x = 2 and together span -18..18 about the moved origin, tilted by
// -35 degrees. The transform is not restored, which is harmless because icon gives every drawing
// its own painter.
void eraserIcon(QPainter &p)
{
    p.translate(24, 24);
    p.rotate(-35);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(230, 90, 110));
    p.drawRoundedRect(QRectF(-18, -9, 20, 18), 3, 3);
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(QRectF(2, -9, 16, 18), 3, 3);
}

// kind 1 shows N with a charge and two bonds, and kind 2 shows a bracketed N with the charge
// outside. Any other kind, as 0 in main, shows N with a grey circled plus struck through in red.
void chargeIcon(QPainter &p, int kind)
{
    p.setPen(Qt::black);
    if (kind == 1) {
        // The charge on the atom that carries it.
        label(p, QStringLiteral("N"), QPointF(22, 28), 18);
        label(p, QStringLiteral("+"), QPointF(35, 14), 16);
        bond(p, QPointF(8, 28), QPointF(14, 28));
        bond(p, QPointF(22, 38), QPointF(22, 45));
        return;
    }
    if (kind == 2) {
        // The whole compound in brackets with its charge.
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygonF({QPointF(10, 10), QPointF(5, 10), QPointF(5, 40), QPointF(10, 40)}));
        p.drawPolyline(QPolygonF({QPointF(32, 10), QPointF(37, 10), QPointF(37, 40), QPointF(32, 40)}));
        label(p, QStringLiteral("N"), QPointF(21, 26), 16);
        label(p, QStringLiteral("+"), QPointF(43, 10), 14);
        return;
    }
    label(p, QStringLiteral("N"), QPointF(20, 28), 18);
    p.setPen(QPen(Qt::gray, 1.5));
    p.drawEllipse(QPointF(36, 13), 7, 7);
    p.drawLine(QPointF(32, 13), QPointF(40, 13));
    p.drawLine(QPointF(36, 9), QPointF(36, 17));
    p.setPen(QPen(Qt::red, 2.5));
    p.drawLine(QPointF(29, 20), QPointF(43, 6));
}

// combined writes CH3 as text. Otherwise C carries three bonded H labels, to its left, right and
// top.
void hydrogenIcon(QPainter &p, bool combined)
{
    p.setPen(Qt::black);
    if (combined) {
        label(p, QStringLiteral("C"), QPointF(14, 26), 18);
        label(p, QStringLiteral("H"), QPointF(28, 26), 18);
        label(p, QStringLiteral("3"), QPointF(39, 32), 11);
        return;
    }
    label(p, QStringLiteral("C"), QPointF(24, 24), 16);
    label(p, QStringLiteral("H"), QPointF(7, 24), 12);
    label(p, QStringLiteral("H"), QPointF(41, 24), 12);
    label(p, QStringLiteral("H"), QPointF(24, 7), 12);
    bond(p, QPointF(12, 24), QPointF(18, 24));
    bond(p, QPointF(30, 24), QPointF(36, 24));
    bond(p, QPointF(24, 12), QPointF(24, 18));
}

// Each icon gets a fresh transparent 48 x 48 image and its own painter, so transforms, pens and
// brushes left by one drawer never reach the next.
QImage icon(const std::function<void(QPainter &)> &draw)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    return image;
}

} // namespace

// The application object has to exist before fonts are installed and before any painting. The exit
// code is 2 for bad usage and 1 for a missing folder or any failed write.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    if (argc != 2) {
        std::fprintf(stderr, "usage: makemolvanepictures <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }
    // The mkpath results are not checked. A folder that could not be made shows up as a failed
    // save below, which returns 1.
    resources.mkpath(QStringLiteral("arrows"));
    resources.mkpath(QStringLiteral("molvane"));

    std::vector<Entry> arrows;
    const char *const arrowNames[] = {"equilibriumSingleHarpoons", "equilibriumSingleArrows",
                                      "equilibriumDoubleHarpoons", "equilibriumDoubleArrows"};
    for (int style = 0; style < 4; ++style) {
        const QString file = QStringLiteral("arrows/%1.png").arg(QLatin1String(arrowNames[style]));
        if (!arrowPicture(style).save(resources.filePath(file)))
            return 1;
        // mid(7) removes "arrows/", leaving for example the alias "equilibriumSingleHarpoons.png".
        arrows.push_back({file.mid(7), file});
    }

    // The list order is the order of the entries in molvanebuttons.qrc.
    const std::vector<std::pair<const char *, std::function<void(QPainter &)>>> icons = {
        {"showH", [](QPainter &p) { hydrogenIcon(p, false); }},
        {"combineH", [](QPainter &p) { hydrogenIcon(p, true); }},
        {"noCharge", [](QPainter &p) { chargeIcon(p, 0); }},
        {"atomCharge", [](QPainter &p) { chargeIcon(p, 1); }},
        {"overallCharge", [](QPainter &p) { chargeIcon(p, 2); }},
        {"noBondNoPair", [](QPainter &p) { water(p, Water::Formula); }},
        {"noBondPair", [](QPainter &p) { water(p, Water::FormulaPairs); }},
        {"bondNoPair", [](QPainter &p) { water(p, Water::Bonds); }},
        {"bondPair", [](QPainter &p) { water(p, Water::BondsBars); }},
        {"bondElectron", [](QPainter &p) { water(p, Water::BondsDots); }},
        {"allElectrons", [](QPainter &p) { water(p, Water::AllElectrons); }},
        {"rotateAntiClockwise", [](QPainter &p) { curvedArrow(p, false); }},
        {"rotateClockwise", [](QPainter &p) { curvedArrow(p, true); }},
        {"reflectVertical", [](QPainter &p) { reflection(p, true); }},
        {"reflectHorizontal", [](QPainter &p) { reflection(p, false); }},
        {"eraser", [](QPainter &p) { eraserIcon(p); }},
    };
    std::vector<Entry> buttons;
    for (const auto &i : icons) {
        const QString file = QStringLiteral("molvane/%1.png").arg(QLatin1String(i.first));
        if (!icon(i.second).save(resources.filePath(file)))
            return 1;
        // mid(8) removes "molvane/" from the path to make the alias.
        buttons.push_back({file.mid(8), file});
    }
    // Both .qrc files are written only after every picture has saved. Because of short-circuiting,
    // a failure on arrows.qrc skips molvanebuttons.qrc.
    if (!writeResourceFile(resources.filePath(QStringLiteral("arrows.qrc")),
                           QStringLiteral("/arrows"), arrows)
        || !writeResourceFile(resources.filePath(QStringLiteral("molvanebuttons.qrc")),
                              QStringLiteral("/Molvane2/Resources"), buttons))
        return 1;
    return 0;
}
