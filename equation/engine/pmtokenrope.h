#ifndef PMTOKENROPE_H
#define PMTOKENROPE_H

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class PmToken;
class PmTokenFactory;

// A long row under edit: the same answers as PmTokenList (kinds, texts, matching brackets,
// insertions) in logarithmic rather than linear time, so that a pass which inserts brackets and
// looks for partners all along a row of thousands of tokens stays near linear. A balanced tree
// in order of the row; each subtree knows its bracket balance and the lowest and highest running
// balance inside it. The kinds are read when a token comes in: a pass must not change the kind of
// a token while it is in the rope.
class PmTokenRope
{
public:
    explicit PmTokenRope(const QList<PmToken *> &tokens);

    int size() const { return m_root < 0 ? 0 : m_nodes[m_root].size; }
    // Null outside the row.
    PmToken *tokenAt(int i) const;
    // TK_ERROR (0) outside the row.
    int kindAt(int i) const;
    // "" outside the row.
    QString textAt(int i) const;

    // As PmTokenList::matchingClose and matchingOpen.
    int matchingClose(int i);
    int matchingOpen(int i);

    // As PmTokenList::insertToken and appendToken.
    PmToken *insertToken(int i, int kind, PmTokenFactory *factory);
    PmToken *appendToken(int kind, PmTokenFactory *factory);
    // token at i (clamped into 0..size).
    void insert(int i, PmToken *token);
    // Replaces the token at i.
    void set(int i, PmToken *token);
    // Takes from..to - 1 out of the row.
    void erase(int from, int to);
    // The tokens from..from + count - 1.
    QList<PmToken *> mid(int from, int count);

    QList<PmToken *> toList() const;

private:
    struct Node
    {
        PmToken *token;
        std::uint32_t priority;
        int left;
        int right;
        int size;
        int balance;   // +1 per opening bracket, -1 per closing one
        int lowest;    // lowest running balance from the left, over non-empty prefixes
        int highest;   // highest running balance from the right, over non-empty suffixes
        int own;       // this token's step
    };

    int newNode(PmToken *token);
    void update(int n);
    // The first k tokens and the rest.
    void split(int t, int k, int &a, int &b);
    int merge(int a, int b);
    int nodeAt(int i) const;

    std::vector<Node> m_nodes;
    int m_root = -1;
    std::uint32_t m_seed = 0x9E3779B9u;
};

#endif
