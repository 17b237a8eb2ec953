#ifndef PMTOKENFACTORY_H
#define PMTOKENFACTORY_H

#include <cstddef>
#include <vector>

class PmToken;

// Owns every token of one engine. Tokens are made one by one and freed together when the next
// parse begins (clear) or with the engine. The objects of freed tokens are made anew by the next
// parse instead of being allocated again, up to a few thousand.
class PmTokenFactory
{
public:
    PmTokenFactory();
    virtual ~PmTokenFactory();
    PmTokenFactory(const PmTokenFactory &) = delete;
    PmTokenFactory &operator=(const PmTokenFactory &) = delete;

    // A new token of `kind` with empty texts, modifier 0 and the dirty flag set.
    PmToken *createToken(int kind);
    // Frees every token; the reserved room stays.
    void clear();
    int count() const { return int(m_used); }

private:
    std::vector<PmToken *> m_tokens; // the first m_used are in use
    size_t m_used = 0;
};

#endif
