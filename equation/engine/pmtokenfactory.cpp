#include "pmtokenfactory.h"

#include "pmtoken.h"

PmTokenFactory::PmTokenFactory()
{
    m_tokens.reserve(100);
}

namespace {

// Token objects kept for the next parse at most: a huge text once parsed does not keep its
// tokens' memory for the engine's life.
constexpr size_t tokensKept = 4096;

} // namespace

PmTokenFactory::~PmTokenFactory()
{
    for (PmToken *token : m_tokens)
        delete token;
}

PmToken *PmTokenFactory::createToken(int kind)
{
    if (m_used < m_tokens.size()) {
        PmToken *token = m_tokens[m_used++];
        token->reset(kind);
        return token;
    }
    m_tokens.push_back(new PmToken(kind));
    m_used = m_tokens.size();
    return m_tokens.back();
}

void PmTokenFactory::clear()
{
    for (size_t i = tokensKept; i < m_tokens.size(); ++i)
        delete m_tokens[i];
    if (m_tokens.size() > tokensKept)
        m_tokens.resize(tokensKept);
    m_used = 0;
}
