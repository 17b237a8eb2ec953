#include "ryaeclassifier.h"

#include "pmengine.h"
#include "pmoptions.h"

#include <QRegularExpression>
#include <QSettings>

#include <cmath>
#include <vector>

namespace {

// Stands for a space inside a quoted stretch while the text is cut into words.
constexpr QChar quotedSpace(0x1838);
// The editor's degree mark: a typed backtick.
constexpr QChar degreeSign(0x00B0);
// What the logic keywords become in the normalised word (weight 4).
constexpr QChar logicMark(0x2283);

constexpr QChar quote('"');

// Mathematics starts strictly above this score; a neutral word scores exactly 1.
constexpr double neutralScore = 1.0;
constexpr double neutralTolerance = 1e-8;
constexpr double plainStart = 0.999999;
constexpr double shortWordScore = 1.26;
constexpr double bracketStart = 2.0;
constexpr double joinedScore = 2.0;

bool isNeutral(double score)
{
    return std::fabs(score - neutralScore) <= neutralTolerance;
}

// One step of the normalisation: every occurrence of each `from` becomes `to`, in list order.
// The macro step takes its names from the user's options, the others are fixed.
struct NormaliseStep
{
    enum Kind { Replace, LowerCase, MacroNames, RemoveQuotes };
    Kind kind = Replace;
    QStringList from;
    QString to;
};

std::vector<NormaliseStep> buildNormaliseSteps()
{
    const QString x = QStringLiteral("x");
    const QString a = QStringLiteral("a");
    const QString to = QStringLiteral("to");
    auto replace = [](QStringList from, const QString &into) {
        return NormaliseStep{NormaliseStep::Replace, std::move(from), into};
    };

    QStringList capitals;
    for (char c = 'B'; c <= 'Z'; ++c) {
        if (c != 'I')
            capitals << QString(QLatin1Char(c));
    }

    // The order decides the result: English words that contain a keyword are rewritten before
    // the keyword is, and longer keywords before the shorter ones inside them.
    return {
        replace({QStringLiteral("nCr"), QStringLiteral("nPr")}, x),
        replace({QStringLiteral("By")}, a),
        replace({QStringLiteral("Length")}, to),
        replace(capitals, x),
        NormaliseStep{NormaliseStep::LowerCase, {}, {}},
        replace({QStringLiteral("angles"), QStringLiteral("state"), QStringLiteral("xtate"),
                 QStringLiteral("oral"),   QStringLiteral("tribe"), QStringLiteral("trite"),
                 QStringLiteral("trial"),  QStringLiteral("trips"), QStringLiteral("limph"),
                 QStringLiteral("limps"),  QStringLiteral("teal"),  QStringLiteral("tech"),
                 QStringLiteral("faint"),  QStringLiteral("fate"),  QStringLiteral("fade"),
                 QStringLiteral("faze"),   QStringLiteral("pita"),  QStringLiteral("pips"),
                 QStringLiteral("alps"),   QStringLiteral("deal"),  QStringLiteral("deep"),
                 QStringLiteral("gate"),   QStringLiteral("gaga"),  QStringLiteral("gala"),
                 QStringLiteral("gaps"),   QStringLiteral("late"),  QStringLiteral("lala"),
                 QStringLiteral("laze"),   QStringLiteral("laps"),  QStringLiteral("mute"),
                 QStringLiteral("much"),   QStringLiteral("site"),  QStringLiteral("side"),
                 QStringLiteral("size"),   QStringLiteral("sips"),  QStringLiteral("zeal"),
                 QStringLiteral("zeta"),   QStringLiteral("etch"),  QStringLiteral("iota"),
                 QStringLiteral("nude"),   QStringLiteral("tacos"), QStringLiteral("taxi"),
                 QStringLiteral("taps"),   QStringLiteral("xet")},
                to),
        replace({QStringLiteral("notelement"), QStringLiteral("propersubset"),
                 QStringLiteral("notsubset")},
                x),
        replace({QStringLiteral("element")}, a),
        replace({QStringLiteral("nabla")}, x),
        replace({QStringLiteral("root")}, a),
        replace({QStringLiteral("$and"), QStringLiteral("$or")}, x),
        replace({QStringLiteral("subset"), QStringLiteral("be"), QStringLiteral("xe"),
                 QStringLiteral("es"), QStringLiteral("sec"), QStringLiteral("cot"),
                 QStringLiteral("sigma"), QStringLiteral("sum"), QStringLiteral("product"),
                 QStringLiteral("box")},
                a),
        replace({QStringLiteral("prop")}, x),
        NormaliseStep{NormaliseStep::MacroNames, {}, x},
        replace({QStringLiteral("arcsin"), QStringLiteral("arccos"), QStringLiteral("arctan"),
                 QStringLiteral("cosec")},
                x),
        replace({QStringLiteral("_and"), QStringLiteral("_or"), QStringLiteral("_nor"),
                 QStringLiteral("_imp"), QStringLiteral("_qed"), QStringLiteral("_iff"),
                 QStringLiteral("_not")},
                QString(logicMark)),
        replace({QStringLiteral("fof")}, x),
        replace({QStringLiteral("fog")}, a),
        replace({QStringLiteral("foh"), QStringLiteral("gof"), QStringLiteral("gog"),
                 QStringLiteral("goh"), QStringLiteral("hof")},
                x),
        replace({QStringLiteral("hog")}, a),
        replace({QStringLiteral("hoh"),  QStringLiteral("perp"), QStringLiteral("asin"),
                 QStringLiteral("sqrt"), QStringLiteral("acos"), QStringLiteral("atan"),
                 QStringLiteral("cosh"), QStringLiteral("sinh"), QStringLiteral("tanh"),
                 QStringLiteral("sech"), QStringLiteral("coth"), QStringLiteral("csch"),
                 QStringLiteral("gint"), QStringLiteral("tri"),  QStringLiteral("ang"),
                 QStringLiteral("inf"),  QStringLiteral("sin"),  QStringLiteral("cos"),
                 QStringLiteral("tan"),  QStringLiteral("log"),  QStringLiteral("arc"),
                 QStringLiteral("abs"),  QStringLiteral("arg"),  QStringLiteral("cis"),
                 QStringLiteral("mod"),  QStringLiteral("csc"),  QStringLiteral("sgn"),
                 QStringLiteral("int"),  QStringLiteral("lim"),  QStringLiteral("sr"),
                 QStringLiteral("tf"),   QStringLiteral("pd"),   QStringLiteral("te"),
                 QStringLiteral("fa"),   QStringLiteral("dp"),   QStringLiteral("pi"),
                 QStringLiteral("th"),   QStringLiteral("al"),   QStringLiteral("ch"),
                 QStringLiteral("de"),   QStringLiteral("ph"),   QStringLiteral("ga"),
                 QStringLiteral("la"),   QStringLiteral("mu"),   QStringLiteral("rh"),
                 QStringLiteral("om"),   QStringLiteral("si"),   QStringLiteral("ep"),
                 QStringLiteral("ze"),   QStringLiteral("et"),   QStringLiteral("io"),
                 QStringLiteral("ka"),   QStringLiteral("nu"),   QStringLiteral("xi"),
                 QStringLiteral("ta")},
                x),
        replace({QStringLiteral("up")}, a),
        replace({QStringLiteral("ps"), QStringLiteral("ck"), QStringLiteral("tk"),
                 QStringLiteral("cr"), QStringLiteral("cm"), QStringLiteral("km"),
                 QStringLiteral("mm"), QStringLiteral("mg"), QStringLiteral("kg"),
                 QStringLiteral("ln"), QStringLiteral("dx"), QStringLiteral("dy"),
                 QStringLiteral("au"), QStringLiteral("qf")},
                x),
        replace({QStringLiteral("!!")}, QStringLiteral("2")),
        NormaliseStep{NormaliseStep::RemoveQuotes, {}, {}},
    };
}

const std::vector<NormaliseStep> &normaliseSteps()
{
    static const std::vector<NormaliseStep> steps = buildNormaliseSteps();
    return steps;
}

void replaceAll(QString &word, const QStringList &from, const QString &to)
{
    for (const QString &match : from) {
        // A match longer than the word or whose first character it lacks cannot occur: skip
        // the search QString::replace would set up for nothing.
        if (!match.isEmpty() && match.size() <= word.size() && word.contains(match.at(0)))
            word.replace(match, to);
    }
}

// Quoted stretches become single words: their spaces are masked before the text is cut.
QString maskQuotedSpaces(const QString &text)
{
    const QStringList parts = text.split(quote, Qt::KeepEmptyParts);
    QString joined;
    joined.reserve(text.size() + 1);
    for (int i = 0; i < parts.size(); ++i) {
        QString piece = parts.at(i);
        // Inside pieces get their quotes back before empty pieces are dropped, so an empty
        // quoted pair keeps its two characters. With an odd number of quotes the last piece is
        // inside and so gets a closing quote.
        if (i % 2 == 1)
            piece = quote + piece + quote;
        if (piece.isEmpty())
            continue;
        if (piece.startsWith(quote))
            piece.replace(QLatin1Char(' '), quotedSpace);
        joined += piece;
    }
    return joined;
}

bool containsAny(const QString &word, const char *characters)
{
    for (const char *c = characters; *c; ++c) {
        if (word.contains(QLatin1Char(*c)))
            return true;
    }
    return false;
}

} // namespace

QStringList userMacroNames()
{
    // Only the macro list of the saved record is wanted: it loads as loadOptions loads it (the
    // stored text, else the record's own default), without reading and clamping every other key.
    static const QString defaultList = PmOptions(0).MacroList;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Default Equation Options"));
    const QString list = settings.value(QStringLiteral("MacroList"), defaultList).toString();
    settings.endGroup();
    // Split as PmOptions::macroPairs splits it: name, expansion, name, expansion, ...
    const QStringList pairs = list.split(QLatin1Char('%'), Qt::KeepEmptyParts);
    QStringList names;
    for (int i = 0; i < pairs.size(); i += 2) {
        if (!pairs.at(i).isEmpty())
            names << pairs.at(i);
    }
    return names;
}

QString lowerSideNames(const QString &word)
{
    QString result = word;
    result.replace(QLatin1String("LHS"), QLatin1String("lhs"));
    result.replace(QLatin1String("RHS"), QLatin1String("rhs"));
    return result;
}

double characterWeight(QChar c)
{
    const ushort u = c.unicode();
    if (u == ' ')
        return 1.0;
    if (c == logicMark)
        return 4.0;
    if (u == 'x' || u == 'y')
        return 1.1;
    if (u == 'a')
        return 0.793650793;
    if (c.isDigit())
        return 2.0;
    if (c.isLower())
        return 0.8;
    if (c.isUpper())
        return 1.00001;
    switch (u) {
    case '(':
        return 1.3;
    case '*':
        return 1.2;
    case '+': case '/': case '<': case '=': case '>': case '[': case '\\': case ']':
    case '^': case '_': case '{': case '|': case '}': case '~':
        return 2.0;
    case '@':
        return 1.75;
    default:
        return 1.0;
    }
}

QString normaliseForDetection(const QString &word, const QStringList &macroNames)
{
    QString result = word;
    for (const NormaliseStep &step : normaliseSteps()) {
        switch (step.kind) {
        case NormaliseStep::Replace:
            replaceAll(result, step.from, step.to);
            break;
        case NormaliseStep::LowerCase:
            result = result.toLower();
            break;
        case NormaliseStep::MacroNames:
            replaceAll(result, macroNames, step.to);
            break;
        case NormaliseStep::RemoveQuotes:
            result.remove(quote);
            break;
        }
    }
    return result;
}

QString normaliseForDetection(const QString &word)
{
    return normaliseForDetection(word, userMacroNames());
}

double equationScore(const QString &rawWord, const QStringList &macroNames)
{
    if (rawWord.startsWith(quote))
        return neutralScore;

    QString word = rawWord;
    bool inside = false;
    for (QChar &c : word) {
        if (c == quote)
            inside = !inside;
        else if (inside)
            c = QLatin1Char(' ');
    }

    static const QStringList neutralWords = {
        QStringLiteral("element"), QStringLiteral("I"), QStringLiteral("A"),
        QStringLiteral("subset"), QStringLiteral("be")};
    if (neutralWords.contains(word))
        return neutralScore;

    double score = plainStart;
    const QString copy = word;
    word = lowerSideNames(word);
    if (copy.size() == 1) {
        score = shortWordScore;
    } else if (copy.size() == 2 || copy.size() == 3) {
        // An abbreviation in capitals ("AB", "CD"), but not LHS or RHS.
        if (copy.toUpper() == word)
            return shortWordScore;
    } else {
        if (containsAny(copy, "[]{}"))
            score = bracketStart;
        if (containsAny(copy, "()"))
            score = bracketStart;
    }

    for (const QChar c : normaliseForDetection(word, macroNames))
        score *= characterWeight(c);
    return score;
}

double equationScore(const QString &word)
{
    return equationScore(word, userMacroNames());
}

void RyAEClassifier::scoreWords(const QString &input)
{
    scoreWords(input, userMacroNames());
}

void RyAEClassifier::scoreWords(const QString &input, const QStringList &macroNames)
{
    text = input;
    text.replace(QLatin1Char('`'), degreeSign);

    static const QRegularExpression separators(QStringLiteral("\\s|\\t|\\r|\\n"));
    words = maskQuotedSpaces(text).split(separators, Qt::KeepEmptyParts);
    for (QString &word : words)
        word.replace(quotedSpace, QLatin1Char(' '));

    if (!PmCaches::current().wordScores || macroNames != m_knownScoresMacros) {
        m_knownScores.clear();
        m_knownScoresMacros = macroNames;
    }
    scores.clear();
    scores.reserve(words.size());
    for (int i = 0; i < words.size(); ++i) {
        if (words.at(i).isEmpty() && i > 0)
            scores.append(scores.at(i - 1));
        else
            scores.append(wordScore(words.at(i), macroNames));
    }
}

double RyAEClassifier::wordScore(const QString &word, const QStringList &macroNames)
{
    if (!PmCaches::current().wordScores)
        return equationScore(word, macroNames);
    const auto found = m_knownScores.constFind(word);
    if (found != m_knownScores.constEnd())
        return found.value();
    // Bounded: a long session of edits starts the table again.
    constexpr int knownScoresLimit = 4096;
    if (m_knownScores.size() >= knownScoresLimit)
        m_knownScores.clear();
    const double score = equationScore(word, macroNames);
    m_knownScores.insert(word, score);
    return score;
}

// A neutral word becomes mathematics when the word before it is mathematics (or it is the
// first word) and the word after it scores at least 1; the last word needs no word after it,
// so a lone neutral word is mathematics.
void RyAEClassifier::joinNeutralWords()
{
    const int count = scores.size();
    if (count == 0)
        return;
    double previous = -1;
    for (int i = 0; i + 1 < count; ++i) {
        const double next = scores.at(i + 1);
        if (isNeutral(scores.at(i)) && (previous > 1 || previous == -1) && next >= 1)
            scores[i] = joinedScore;
        previous = scores.at(i);
    }
    if (isNeutral(scores.at(count - 1)) && (previous > 1 || previous == -1))
        scores[count - 1] = joinedScore;
}

QList<RyAERange> RyAEClassifier::equationRanges(const QString &input)
{
    scoreWords(input, userMacroNames());
    joinNeutralWords();

    QList<RyAERange> ranges;
    int position = 0;
    for (int i = 0; i < words.size(); ++i) {
        const int length = words.at(i).size();
        if (scores.at(i) > 1)
            ranges.append({position, length + 1});
        position += length + 1;
    }
    return ranges;
}
