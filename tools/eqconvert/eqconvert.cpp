// eqconvert: turns entry texts into the exports of the mixed-text document, one result line per
// input line, so that outside programs (an XML reader, KaTeX, LibreOffice) can check them.
//
//   eqconvert [--format omml|mathml|latex|moodle|libre|plain] [--autoequate] [FILE]
//
// Each input line (UTF-8, from FILE or standard input) becomes the rich text the entry bar would
// hand over for it (a QTextEdit with the default entry font, setPlainText, toHtml) and is built
// for export under the default options, as the copy commands build it; --autoequate lets the
// document find the mathematical words, as in AutoEquate mode. A line break inside a result
// (LF, CR LF or CR) is written as the two characters \n. The default format is omml. Settings live in a temporary
// folder: the user's own are neither read nor changed.

#include "pmoptions.h"
#include "ryaedocument.h"
#include "ryfonts.h"
#include "ryviewzoom.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char usage[] =
    "usage: eqconvert [--format omml|mathml|latex|moodle|libre|plain] [--autoequate] [FILE]\n";

using Export = std::function<QString(RyAEDocument &)>;

const std::map<QString, Export> &exports()
{
    static const std::map<QString, Export> table = {
        {QStringLiteral("omml"), [](RyAEDocument &d) { return d.toOmml(); }},
        {QStringLiteral("mathml"), [](RyAEDocument &d) { return d.toMathML(); }},
        {QStringLiteral("latex"), [](RyAEDocument &d) { return d.toLaTeXEquation(); }},
        {QStringLiteral("moodle"), [](RyAEDocument &d) { return d.toMoodleLaTeX(); }},
        {QStringLiteral("libre"), [](RyAEDocument &d) { return d.toLibreMath(); }},
        {QStringLiteral("plain"), [](RyAEDocument &d) { return d.toPlainText(); }},
    };
    return table;
}

// The entry bar's default font: Cambria at 12 pt enlarged by the view zoom.
QFont defaultEntryFont()
{
    QFont font(QStringLiteral("Cambria"));
    font.setPointSizeF(std::floor(12 * readViewZoom()));
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid()) {
        std::fprintf(stderr, "eqconvert: cannot make a temporary settings folder\n");
        return 1;
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("eqconvert"));
    installFontSubstitutions();

    QString format = QStringLiteral("omml");
    bool autoEquate = false;
    QString inputPath;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--format") && i + 1 < arguments.size()) {
            format = arguments.at(++i);
        } else if (argument == QLatin1String("--autoequate")) {
            autoEquate = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            return 0;
        } else if (argument.startsWith(QLatin1Char('-')) || !inputPath.isEmpty()) {
            std::fprintf(stderr, "eqconvert: unexpected argument \"%s\"\n%s",
                         argument.toLocal8Bit().constData(), usage);
            return 2;
        } else {
            inputPath = argument;
        }
    }
    const auto chosen = exports().find(format);
    if (chosen == exports().end()) {
        std::fprintf(stderr, "eqconvert: unknown format \"%s\"\n%s",
                     format.toLocal8Bit().constData(), usage);
        return 2;
    }

    QFile input;
    const bool opened = inputPath.isEmpty() ? input.open(stdin, QIODevice::ReadOnly)
                                            : (input.setFileName(inputPath),
                                               input.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "eqconvert: cannot read %s: %s\n",
                     inputPath.isEmpty() ? "standard input" : inputPath.toLocal8Bit().constData(),
                     input.errorString().toLocal8Bit().constData());
        return 1;
    }
    QTextStream in(&input);
    in.setCodec("UTF-8");
    QFile output;
    output.open(stdout, QIODevice::WriteOnly);
    QTextStream out(&output);
    out.setCodec("UTF-8");

    QTextEdit entry;
    const QFont font = defaultEntryFont();
    entry.setFont(font);
    entry.document()->setDefaultFont(font);
    const PmOptions options(0);
    RyAEDocument document;
    QString line;
    while (in.readLineInto(&line)) {
        entry.setPlainText(line);
        document.loadHtml(entry.toHtml(), &options, autoEquate, false, true);
        // Every line break (LF, CR LF or CR) becomes the two characters \n, so that each
        // result stays on its one line for line-reading consumers.
        QString result = chosen->second(document);
        result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        result.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        out << result << '\n';
    }
    out.flush();
    return 0;
}
