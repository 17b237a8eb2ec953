#include "pmtokenfactory.h"

#include "pmtoken.h"

PmTokenFactory::PmTokenFactory()
{
    m_tokens.reserve(100);
}

PmTokenFactory::~PmTokenFactory()
{
    clear();
}

PmToken *PmTokenFactory::createToken(int kind)
{
    m_tokens.push_back(new PmToken(kind));
    return m_tokens.back();
}

void PmTokenFactory::clear()
{
    for (PmToken *token : m_tokens)
        delete token;
    m_tokens.clear();
}
