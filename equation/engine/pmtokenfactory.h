#ifndef PMTOKENFACTORY_H
#define PMTOKENFACTORY_H

#include <vector>

class PmToken;

// Owns every token of one engine. Tokens are made one by one and freed together when the next
// parse begins (clear) or with the engine.
class PmTokenFactory
{
public:
    PmTokenFactory();
    virtual ~PmTokenFactory();
    PmTokenFactory(const PmTokenFactory &) = delete;
    PmTokenFactory &operator=(const PmTokenFactory &) = delete;

    // A new token of `kind` with empty texts, modifier 0 and the dirty flag set.
    PmToken *createToken(int kind);
    // Deletes every token; the reserved room stays.
    void clear();
    int count() const { return int(m_tokens.size()); }

private:
    std::vector<PmToken *> m_tokens;
};

#endif
