#ifndef PMSCRIPTTRACK_H
#define PMSCRIPTTRACK_H

#include <QString>
#include <QVector>

#include "pmlistwalk.h"

// What the plain-text writers (LaTeX and LibreOffice Math) remember about each list they are
// writing, one entry per nesting level, so that a script always has a base of its own.
//
// "x^(2)^(3)" and "x_1_2" parse to two scripts of one kind in a row, and a script can stand
// first in its list; both formats reject a script without a base ("Double superscript", the
// error mark), so such a script gets the empty base "{}". A script lacks a base when nothing
// was written before it in its list, or when the scripts written since the last other output
// already hold one of its kind ({x}_{1}^{2} keeps its base). Outputs that begin with a script
// ("^{\circ}") need a base as well, and outputs that end with scripts
// ("\operatorname{sin}^{-1}") count as written scripts. Tokens that write nothing are passed
// over.
//
// The writer calls begin() first in every writeToken and end() last; the lists written in
// between (child lists, one(t)) use the levels below.
class PmScriptTrack
{
public:
    enum Script { NoScript = 0, Superscript = 1, Subscript = 2 };

    // The scripts at the end of a written text: `trailing` holds the kinds of the scripts
    // after its last base; `scriptsOnly` tells that the text is nothing but scripts.
    struct Tail
    {
        int trailing = NoScript;
        bool scriptsOnly = false;
    };

    // Reads the scripts at the end of `text`. groupStart(text, end) gives the index where the
    // group (a script's argument or a base) that ends just before `end` starts, or -1.
    template <typename GroupStart>
    static Tail scanTail(const QString &text, GroupStart groupStart)
    {
        Tail tail;
        int end = text.size();
        while (end > 0) {
            const int start = groupStart(text, end);
            if (start <= 0)
                break;
            const QChar mark = text.at(start - 1);
            if (mark == QLatin1Char('^'))
                tail.trailing |= Superscript;
            else if (mark == QLatin1Char('_'))
                tail.trailing |= Subscript;
            else
                break;
            end = start - 1;
            if (end == 0)
                tail.scriptsOnly = true;
        }
        return tail;
    }

    // The script that `text` begins with.
    static int leadingScript(const QString &text)
    {
        if (text.startsWith(QLatin1Char('^')))
            return Superscript;
        if (text.startsWith(QLatin1Char('_')))
            return Subscript;
        return NoScript;
    }

    void begin(const PmListStep &step)
    {
        if (m_states.size() <= m_level)
            m_states.resize(m_level + 1);
        if (step.first)
            m_states[m_level] = State();
        ++m_level;
    }

    // Whether a script of kind `script`, written now into the current list, lacks a base.
    bool lacksBase(int script) const
    {
        const State &state = current();
        return !state.written || (state.trailing & script) != 0;
    }

    // The output written last into the current list ("" before the first).
    QString tail() const { return current().tail; }

    // Records the output of the token being written and the scripts at its end.
    void end(const QString &output, const Tail &tail)
    {
        --m_level;
        if (output.isEmpty())
            return;
        State &state = m_states[m_level];
        if (tail.scriptsOnly)
            state.trailing |= tail.trailing;
        else
            state.trailing = tail.trailing;
        state.written = true;
        state.tail = output;
    }

private:
    struct State
    {
        bool written = false;
        int trailing = NoScript; // scripts written since the last base
        QString tail;
    };

    const State &current() const
    {
        static const State none;
        const int level = m_level - 1;
        return level >= 0 && level < m_states.size() ? m_states.at(level) : none;
    }

    QVector<State> m_states;
    int m_level = 0;
};

// The token step the plain-text writers share, around their own writing of one token. A writer
// derives from PmScriptWriter<Writer> and provides
//
//     QString writeFormat(const PmToken &token, const QString &previous, bool &consumed);
//     static int groupStart(const QString &text, int end);       // for PmScriptTrack::scanTail
//     static QString argument(const QString &text);              // a script's or command's argument
//     static bool needsSpace(const QString &before, const QString &output, const PmToken &token,
//                            const PmListStep &step);            // output would run on into before
//     static int leadingScript(const QString &text);             // the script text begins with
//
// Each token's output gets the empty base "{}" where it begins with a script that lacks one, or a
// space where it would run on into the output before it.
template <typename Writer>
class PmScriptWriter : public PmListWalk<Writer>
{
public:
    QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
                       const PmListStep &step)
    {
        m_track.begin(step);
        QString output = static_cast<Writer *>(this)->writeFormat(token, previous, consumed);
        if (!consumed) {
            const int leading = Writer::leadingScript(output);
            if (leading != PmScriptTrack::NoScript && m_track.lacksBase(leading))
                output.prepend(QLatin1String("{}"));
            else if (Writer::needsSpace(m_track.tail(), output, token, step))
                output.prepend(QLatin1Char(' '));
        }
        m_track.end(output, PmScriptTrack::scanTail(output, Writer::groupStart));
        return output;
    }

protected:
    PmScriptWriter() = default;
    ~PmScriptWriter() = default;

    // A power or subscript (its `mark`, "^" or "_") taking in the output before it as its base.
    QString writeScript(const PmToken &token, const QString &previous, int script,
                        const char *mark)
    {
        QString base = previous;
        if (m_track.lacksBase(script))
            base += QLatin1String("{}");
        return base + QLatin1String(mark) + arg(token.firstList);
    }

    QString list(const PmTokenList &tokens) { return this->writeList(tokens); }
    QString arg(const PmTokenList &tokens) { return Writer::argument(this->writeList(tokens)); }

    // The scripts of a bracket group that carries both (superscript first in its second list,
    // subscript second), written after the group: "_" subscript "^" superscript; "" otherwise.
    QString groupScripts(const PmToken &token)
    {
        if (token.secondList.size() != 2)
            return QString();
        return QLatin1Char('_') + Writer::argument(this->writeOne(token.secondList.tokenAt(1)))
            + QLatin1Char('^') + Writer::argument(this->writeOne(token.secondList.tokenAt(0)));
    }

    // A TK_ROOT token's index; "{2}" where none is given.
    QString rootIndex(const PmToken &token)
    {
        const QString index = list(token.secondList);
        if (index.isEmpty() || index == QLatin1String("()"))
            return QStringLiteral("{2}");
        return index;
    }

private:
    PmScriptTrack m_track;
};

#endif
