/*
 * Keeps a row of tokens as a treap whose nodes sit in m_nodes and refer to each other by index, in
 * row order above and heap order on pseudo-random priorities. Edits and searches split the tree at
 * a position, work on one piece and merge the pieces back into m_root. Each node whose children
 * change is recomputed by update, which keeps its size, its bracket balance and its lowest and
 * highest running balance. The bracket searches read those sums to skip whole subtrees.
 */
#include "pmtokenrope.h"

#include "pmtoken.h"
#include "pmtokenfactory.h"

#include <algorithm>
#include <climits>

namespace {

// TK_OPEN adds 1 and TK_CLOSE subtracts 1; every other kind steps 0.
int stepOf(const PmToken *token)
{
    if (token->kind == TK_OPEN)
        return 1;
    if (token->kind == TK_CLOSE)
        return -1;
    return 0;
}

} // namespace

PmTokenRope::PmTokenRope(const QList<PmToken *> &tokens)
{
    // Room for the tokens plus a quarter more and 16, so early insertions append without
    // reallocating.
    m_nodes.reserve(size_t(tokens.size()) + size_t(tokens.size()) / 4 + 16);
    // A treap built in one sweep: the right spine on a stack, each new node hung below the last
    // one of higher priority.
    std::vector<int> spine;
    for (PmToken *token : tokens) {
        const int n = newNode(token);
        int last = -1;
        // Nodes of lower priority than the new one leave the spine here, each already complete, so
        // each is updated before its parent; the last popped becomes the new node's left child.
        while (!spine.empty() && m_nodes[spine.back()].priority < m_nodes[n].priority) {
            last = spine.back();
            spine.pop_back();
            update(last);
        }
        m_nodes[n].left = last;
        if (!spine.empty())
            m_nodes[spine.back()].right = n;
        spine.push_back(n);
    }
    // What remains of the spine is updated from its bottom up; the entry popped last is the root.
    while (!spine.empty()) {
        update(spine.back());
        m_root = spine.back();
        spine.pop_back();
    }
}

int PmTokenRope::newNode(PmToken *token)
{
    // xorshift: the priorities only need to look random.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    const int step = stepOf(token);
    // A lone node: no children, size 1, and balance, lowest and highest all equal to its own step.
    m_nodes.push_back({token, m_seed, -1, -1, 1, step, step, step, step});
    return int(m_nodes.size()) - 1;
}

// The children must already be current. lowest is the least prefix sum ending in the left child,
// at n, or in the right child; highest mirrors it over suffixes. For ( ( ) the steps +1 +1 -1 give
// prefixes 1 2 1, so lowest 1, and suffixes -1 0 1, so highest 1.
void PmTokenRope::update(int n)
{
    Node &node = m_nodes[n];
    const Node *l = node.left >= 0 ? &m_nodes[node.left] : nullptr;
    const Node *r = node.right >= 0 ? &m_nodes[node.right] : nullptr;
    const int leftBalance = l ? l->balance : 0;
    const int rightBalance = r ? r->balance : 0;
    node.size = 1 + (l ? l->size : 0) + (r ? r->size : 0);
    node.balance = leftBalance + node.own + rightBalance;
    int lowest = leftBalance + node.own;
    if (l)
        lowest = std::min(lowest, l->lowest);
    if (r)
        lowest = std::min(lowest, leftBalance + node.own + r->lowest);
    node.lowest = lowest;
    int highest = node.own + rightBalance;
    if (r)
        highest = std::max(highest, r->highest);
    if (l)
        highest = std::max(highest, rightBalance + node.own + l->highest);
    node.highest = highest;
}

// Puts the first k tokens of t in a and the rest in b, updating each node on the path; k at most 0
// leaves all in b, k past the size all in a.
void PmTokenRope::split(int t, int k, int &a, int &b)
{
    if (t < 0) {
        a = b = -1;
        return;
    }
    Node &node = m_nodes[t];
    const int leftSize = node.left >= 0 ? m_nodes[node.left].size : 0;
    if (k <= leftSize) {
        int l = -1;
        split(node.left, k, a, l);
        m_nodes[t].left = l;
        update(t);
        b = t;
    } else {
        int r = -1;
        split(node.right, k - leftSize - 1, r, b);
        m_nodes[t].right = r;
        update(t);
        a = t;
    }
}

// Every token of a comes first. The root of higher priority stays on top and the other side merges
// into its inner child, so heap order holds.
int PmTokenRope::merge(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    if (m_nodes[a].priority > m_nodes[b].priority) {
        const int r = merge(m_nodes[a].right, b);
        m_nodes[a].right = r;
        update(a);
        return a;
    }
    const int l = merge(a, m_nodes[b].left);
    m_nodes[b].left = l;
    update(b);
    return b;
}

// Descends by subtree sizes: index 5 with a left size of 3 goes right as index 1.
int PmTokenRope::nodeAt(int i) const
{
    if (i < 0 || i >= size())
        return -1;
    int t = m_root;
    while (t >= 0) {
        const Node &node = m_nodes[t];
        const int leftSize = node.left >= 0 ? m_nodes[node.left].size : 0;
        if (i < leftSize) {
            t = node.left;
        } else if (i == leftSize) {
            return t;
        } else {
            i -= leftSize + 1;
            t = node.right;
        }
    }
    return -1;
}

PmToken *PmTokenRope::tokenAt(int i) const
{
    const int n = nodeAt(i);
    return n >= 0 ? m_nodes[n].token : nullptr;
}

int PmTokenRope::kindAt(int i) const
{
    const PmToken *token = tokenAt(i);
    return token ? token->kind : TK_ERROR;
}

QString PmTokenRope::textAt(int i) const
{
    const PmToken *token = tokenAt(i);
    return token ? token->text() : QString();
}

// The tree is split after i, searched in its right part and joined back. A token other than
// TK_OPEN gives i itself, and an unmatched one gives -1.
int PmTokenRope::matchingClose(int i)
{
    if (i < 0 || i >= size())
        return -1;
    if (kindAt(i) != TK_OPEN)
        return i;
    // The first token after i at which the running balance, counted from after i, reaches -1.
    int before = -1;
    int after = -1;
    split(m_root, i + 1, before, after);
    int found = -1;
    // For ( a ( b ) ) and i 0 the running balance after i is 0 1 1 0 -1, reaching -1 at offset 4,
    // so the answer is 5.
    if (after >= 0 && m_nodes[after].lowest <= -1) {
        int t = after;
        int sum = 0;
        int index = i + 1;
        while (t >= 0) {
            const Node &node = m_nodes[t];
            const Node *l = node.left >= 0 ? &m_nodes[node.left] : nullptr;
            // Go left while the left subtree alone reaches -1; otherwise add it and this token,
            // and go right only if still above -1.
            if (l && sum + l->lowest <= -1) {
                t = node.left;
                continue;
            }
            const int leftSize = l ? l->size : 0;
            sum += (l ? l->balance : 0) + node.own;
            if (sum <= -1) {
                found = index + leftSize;
                break;
            }
            index += leftSize + 1;
            t = node.right;
        }
    }
    m_root = merge(before, after);
    return found;
}

// Any token other than TK_CLOSE gives -1. For ( ( a ) ) and i 4 the suffix balances from the right
// are -1 -1 0 1, so the answer is 0; the right subtree, nearer to i, is tried first.
int PmTokenRope::matchingOpen(int i)
{
    if (i < 0 || i >= size() || kindAt(i) != TK_CLOSE)
        return -1;
    // The last token before i at which the balance of it and what follows up to i reaches +1.
    int before = -1;
    int after = -1;
    split(m_root, i, before, after);
    int found = -1;
    if (before >= 0 && m_nodes[before].highest >= 1) {
        int t = before;
        int sum = 0;  // balance of what lies right of the subtree, up to i
        int start = 0; // index of the subtree's first token
        while (t >= 0) {
            const Node &node = m_nodes[t];
            const Node *l = node.left >= 0 ? &m_nodes[node.left] : nullptr;
            const Node *r = node.right >= 0 ? &m_nodes[node.right] : nullptr;
            const int leftSize = l ? l->size : 0;
            if (r && sum + r->highest >= 1) {
                start += leftSize + 1;
                t = node.right;
                continue;
            }
            sum += (r ? r->balance : 0) + node.own;
            if (sum >= 1) {
                found = start + leftSize;
                break;
            }
            t = node.left;
        }
    }
    m_root = merge(before, after);
    return found;
}

// A null factory creates and inserts nothing; a power token gets the text ^ first.
PmToken *PmTokenRope::insertToken(int i, int kind, PmTokenFactory *factory)
{
    if (!factory)
        return nullptr;
    PmToken *token = factory->createToken(kind);
    if (kind == TK_POWER)
        token->setText(QStringLiteral("^"));
    insert(i, token);
    return token;
}

PmToken *PmTokenRope::appendToken(int kind, PmTokenFactory *factory)
{
    if (!factory)
        return nullptr;
    PmToken *token = factory->createToken(kind);
    if (kind == TK_POWER)
        token->setText(QStringLiteral("^"));
    else if (kind == TK_ADD)
        token->setText(QStringLiteral("+"));
    insert(size(), token);
    return token;
}

void PmTokenRope::insert(int i, PmToken *token)
{
    const int n = newNode(token);
    int a = -1;
    int b = -1;
    split(m_root, std::clamp(i, 0, size()), a, b);
    m_root = merge(merge(a, n), b);
}

// An index outside the row does nothing. The new token's kind is read afresh, so the balances
// follow it.
void PmTokenRope::set(int i, PmToken *token)
{
    if (i < 0 || i >= size())
        return;
    int a = -1;
    int rest = -1;
    int b = -1;
    int one = -1;
    split(m_root, i, a, rest);
    split(rest, 1, one, b);
    m_nodes[one].token = token;
    m_nodes[one].own = stepOf(token);
    update(one);
    m_root = merge(merge(a, one), b);
}

// Both ends are clamped into the row and into order; an empty range changes nothing.
void PmTokenRope::erase(int from, int to)
{
    from = std::clamp(from, 0, size());
    to = std::clamp(to, from, size());
    if (from == to)
        return;
    int a = -1;
    int rest = -1;
    int gone = -1;
    int b = -1;
    split(m_root, from, a, rest);
    split(rest, to - from, gone, b);
    m_root = merge(a, b);
}

// For 10 tokens, from -3 and count 5 give tokens 0 and 1; a negative count runs to the end. The
// range is split out, read and joined back.
QList<PmToken *> PmTokenRope::mid(int from, int count)
{
    // QList::mid's reading of the arguments: a negative count runs to the end, a part before
    // the row is cut off.
    QList<PmToken *> out;
    if (from >= size())
        return out;
    int to = size();
    if (count >= 0 && qint64(from) + count < size())
        to = int(qint64(from) + count);
    from = std::max(from, 0);
    if (to <= from)
        return out;
    int a = -1;
    int rest = -1;
    int part = -1;
    int b = -1;
    split(m_root, from, a, rest);
    split(rest, to - from, part, b);
    out.reserve(to - from);
    // In order, without recursion.
    std::vector<int> stack;
    int t = part;
    while (t >= 0 || !stack.empty()) {
        while (t >= 0) {
            stack.push_back(t);
            t = m_nodes[t].left;
        }
        t = stack.back();
        stack.pop_back();
        out.append(m_nodes[t].token);
        t = m_nodes[t].right;
    }
    m_root = merge(merge(a, part), b);
    return out;
}

QList<PmToken *> PmTokenRope::toList() const
{
    QList<PmToken *> out;
    out.reserve(size());
    std::vector<int> stack;
    int t = m_root;
    while (t >= 0 || !stack.empty()) {
        while (t >= 0) {
            stack.push_back(t);
            t = m_nodes[t].left;
        }
        t = stack.back();
        stack.pop_back();
        out.append(m_nodes[t].token);
        t = m_nodes[t].right;
    }
    return out;
}

namespace PmPasses {
int ropeRowLength = 256;
}
