// Draws the first-run wizard's pictures and the entry bar's menu icons: each is a sample of the
// notation it stands for, typeset by the equation engine, so the pictures follow the typesetting.

#include "pmoptions.h"
#include "pmwizardpreview.h"
#include "ryfonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One output picture. style, when set, adjusts a copy of the default options. It is left empty by
// the four-value initialisers in menuIcons, so those icons use the defaults unchanged.
struct Picture
{
    QString prefix; // resource prefix
    QString name;   // file name without ".png"
    QString text;   // the sample typeset
    int size;       // square side in pixels
    std::function<void(PmOptions &)> style = {};
};

// Every picture uses the same prefix, and the file names count choices from 1. The lambdas capture
// by value, so each one keeps its own i after the loop moves on.
std::vector<Picture> interviewPictures()
{
    const QString p = QStringLiteral("/Interview/Resources");
    std::vector<Picture> list;
    const auto add = [&](const QString &name, const QString &text, int size,
                         std::function<void(PmOptions &)> style) {
        list.push_back({p, name, text, size, style});
    };
    // Each choice's own option value, as the first-run pages map them.
    const int permComb[] = {2, 0, 1};
    // The choices do not map to option values in order: PmComb1 sets PermCombStyle 2, PmComb2 sets
    // 0, and PmComb3 sets 1.
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("PmComb%1").arg(i + 1), QStringLiteral("5C2"), 160,
            [=](PmOptions &o) { o.PermCombStyle = permComb[i]; });
    for (int i = 0; i < 2; ++i)
        add(QStringLiteral("PmIntegral%1").arg(i + 1), QStringLiteral("int(0,2)x dx"), 240,
            [=](PmOptions &o) { o.IntegralStyle = i; });
    for (int i = 0; i < 2; ++i)
        add(QStringLiteral("PmDecimal%1").arg(i + 1), QStringLiteral("3.14"), 240,
            [=](PmOptions &o) { o.RaiseDecimal = i == 1; });
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("PmMultiply%1").arg(i + 1), QStringLiteral("3*4"), 160,
            [=](PmOptions &o) { o.MultiplyStyle = i; });
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("PmNegative%1").arg(i + 1), QStringLiteral("-5"), 160,
            [=](PmOptions &o) { o.NegativeNumberStyle = i; });
    for (int i = 0; i < 4; ++i)
        add(QStringLiteral("PmVector%1").arg(i + 1), QStringLiteral("v"), 90, [=](PmOptions &o) {
            o.DisplayVect = i;
            o.LowerCase = 2; // the letters chosen below are vectors
            // 'v' - 'a' is 21, the index of the flag for v.
            o.setLetterFlag('v' - 'a', true);
        });
    return list;
}

// Icons default to 32 pixels and the toolbar ones are 48. Entries sharing a prefix are kept
// together, because writeResourceFile starts a new qresource block at every change of prefix.
std::vector<Picture> menuIcons()
{
    std::vector<Picture> list;
    const auto add = [&](const QString &prefix, const QString &name, const QString &text,
                         int size = 32) { list.push_back({prefix, name, text, size}); };
    // The bar's own buttons (degree, column vectors, options) have their icons with the bar.
    const QString tb = QStringLiteral("/ToolButtons");
    add(tb, "toolSymbols", "<=", 48);
    add(tb, "toolsGreek", "al", 48);
    add(tb, "toolsUCGreek", "OM", 48);
    add(tb, "toolsNumber", "(1)", 48);
    add(tb, "toolsTools", "sr(x)", 48);
    add(tb, "toolsWizards", "int", 48);
    add(tb, "toolsGrid", "[(a)&(c)  (b)&(d)  ]", 48);

    const QString s = QStringLiteral("/Symbols");
    const char *symbols[][2] = {
        {"lessThanEqual", "<="}, {"greaterThanEqual", ">="}, {"notEqual", "<>"},
        {"congruent", "~="}, {"similar", "~~"}, {"threeLine", "-="}, {"plusMinus", "+-"},
        {"minusPlus", "-+"}, {"divide", "a/ b"}, {"arrow", "->"}, {"implies", "=>"},
        {"infinity", "inf"}, {"tri", "tri"}, {"ang", "ang"}, {"perp", "perp"},
        {"and", "$and"}, {"or", "$or"}, {"prop", "prop"}, {"tf", "tf"}, {"pd", "pd"},
        {"te", "te"}, {"fa", "fa"}, {"nabla", "nabla"}, {"au", "au"}, {"dp", "dp"},
        {"es", "es"}, {"element", "element"}, {"notElement", "notelement"},
        {"subset", "subset"}, {"notSubset", "notsubset"}, {"properSubset", "propersubset"},
        {"CC", "CC"}, {"NN", "NN"}, {"QQ", "QQ"}, {"RR", "RR"}, {"ZZ", "ZZ"},
        {"logicAnd", "_and"}, {"logicOr", "_or"}, {"logicNot", "_not"},
        {"logicImplies", "_imp"}, {"logicIff", "_iff"}, {"logicQed", "_qed"},
        {"logicNor", "_nor"}};
    for (const auto &symbol : symbols)
        add(s, symbol[0], symbol[1]);

    const QString g = QStringLiteral("/Greek");
    for (const char *k : {"pi", "th", "al", "be", "ch", "de", "ep", "ph", "ga", "la", "mu", "rh",
                          "si", "ze", "om", "et", "io", "ka", "nu", "xi", "ta", "up", "ps"})
        add(g, k, k);
    // Uppercase keys get "UC" before the file name, so "SI" becomes UCSI, while the typeset text
    // stays "SI".
    for (const char *k : {"SI", "DE", "OM", "GA", "TH", "PI", "LA", "XI", "UP", "PH", "PS"})
        add(g, QStringLiteral("UC") + k, k);

    // e0 to e9 typeset "(0)" to "(9)".
    for (int n = 0; n <= 9; ++n)
        add(QStringLiteral("/Equations"), QStringLiteral("e%1").arg(n), QStringLiteral("(%1)").arg(n));

    const QString t = QStringLiteral("/Tools");
    const char *tools[][2] = {
        {"squareRoot", "sr(x)"}, {"root", "(n)root(x)"}, {"power", "x^2"},
        {"subscript", "x\\(2)"}, {"lineOver", "(x)_"}, {"hatOver", "x^^"}, {"dotOver", "x:"},
        {"doubleDotOver", "x::"}, {"arcOver", "arc(AB)"}, {"box", "box(x)"},
        {"vectorLeft", "<--(AB)"}, {"vectorRight", "-->(AB)"}, {"vectorBoth", "<->(AB)"}};
    for (const auto &tool : tools)
        add(t, tool[0], tool[1]);

    const QString w = QStringLiteral("/Wizards");
    const char *wizards[][2] = {
        {"limit", "lim(x->a)"}, {"integral", "int(a,b)"}, {"bounds", "[x]a,b"},
        {"dxAt", "d/dx @(a)"}, {"summation", "sigma"}, {"product", "product"},
        {"scientificNotation", "2.3E3"}, {"shortDivision", "div"}, {"combination", "4C2"},
        {"permutation", "4P2"}, {"matrix", "[(a)&(c)  (b)&(d)  ]"},
        {"vectorColumn", "((a)&(b)  )"}, {"piecewiseDefined", "{  (x)&(-x)  (+)&(-)  #"}};
    for (const auto &wizard : wizards)
        add(w, wizard[0], wizard[1]);
    return list;
}

QImage draw(const Picture &picture, const PmOptions &defaults)
{
    // Small icons are drawn four times as large and scaled down: hairlines and tiny glyphs of a
    // few pixels would vanish otherwise.
    const int factor = picture.size < 90 ? 4 : 1;
    // A 32-pixel icon is drawn at 128, with margin 6 and a 116 x 116 area. A 160-pixel picture
    // stays at 160, with margin 8 and a 144 x 144 area. A size of 90 is not under 90, so PmVector
    // is drawn at its own size.
    const int side = picture.size * factor;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The style adjusts a copy, so one picture's changes never reach the shared defaults.
    PmOptions options(defaults);
    if (picture.style)
        picture.style(options);
    {
        // The painter lives in its own block so that painting has ended before the image is scaled
        // or returned.
        QPainter painter(&image);
        // The fit leaves a tenth free, and a twentieth more at the edges.
        const int margin = side / 20;
        const QRect area(margin, margin, side - 2 * margin, side - 2 * margin);
        paintFittedEquation(painter, area, picture.text, options);
    }
    if (factor == 1)
        return image;
    // Smooth scaling brings the large drawing back down, for example from 128 to 32.
    return image.scaled(picture.size, picture.size, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

// One resource file: every picture of the list under its prefix, from folder.
bool writeResourceFile(const QString &path, const QString &folder,
                       const std::vector<Picture> &pictures)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n";
    // prefix starts empty, so the first picture always opens a block. An empty list writes only
    // the RCC element.
    QString prefix;
    for (const Picture &picture : pictures) {
        if (picture.prefix != prefix) {
            if (!prefix.isEmpty())
                out << "</qresource>\n";
            prefix = picture.prefix;
            out << "<qresource prefix=\"" << prefix << "\">\n";
        }
        // The alias is the bare name.png, and the path is folder/name.png relative to the .qrc
        // file next to that folder.
        out << "    <file alias=\"" << picture.name << ".png\">" << folder << '/'
            << picture.name << ".png</file>\n";
    }
    if (!prefix.isEmpty())
        out << "</qresource>\n";
    out << "</RCC>\n";
    return out.status() == QTextStream::Ok;
}

// Draws each picture into the subfolder name and stops at the first save that fails. name.qrc is
// written only when all pictures have saved.
bool writeSet(const QDir &resources, const QString &name, const std::vector<Picture> &pictures,
              const PmOptions &defaults)
{
    if (!resources.mkpath(name))
        return false;
    for (const Picture &picture : pictures) {
        const QString path = resources.filePath(name + QLatin1Char('/') + picture.name + ".png");
        if (!draw(picture, defaults).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return writeResourceFile(resources.filePath(name + ".qrc"), name, pictures);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepictures <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    // The stock options as a fresh settings store gives them: these fill the logic symbols.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        return 1;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    PmOptions defaults(0);
    defaults.loadOptions(QStringLiteral("Default Equation Options"));
    // If the interview set fails, the menu icons are not written.
    if (!writeSet(resources, QStringLiteral("interview"), interviewPictures(), defaults)
        || !writeSet(resources, QStringLiteral("menuicons"), menuIcons(), defaults))
        return 1;
    return 0;
}
