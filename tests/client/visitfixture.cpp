/*
 * Points each of the eight GameSounds members at its own dummy chunk, so SoundName can turn an
 * address from the mixer's record back into a sample name. ForgetDummySounds clears those members
 * again.
 */
#include "visitfixture.h"

namespace {

// Stand-ins for the samples: the mixer's record keeps only their addresses.
Mix_Chunk dummies[8];

struct named {
    Mix_Chunk* gamesounds::*member;
    const char* name;
};
const named samples[] = {
    {&gamesounds::browseClick, "browseClick"}, {&gamesounds::rotate, "rotate"}, {&gamesounds::launch, "launch"},
    {&gamesounds::select, "select"},           {&gamesounds::fossil, "fossil"}, {&gamesounds::notAlone, "notAlone"},
    {&gamesounds::win, "win"},                 {&gamesounds::lose, "lose"},
};

}

void UseDummySounds()
{
    // dummies[i] pairs with samples[i], and SoundName relies on the same index.
    for (int i = 0; i < 8; i++)
        GameSounds.*samples[i].member = &dummies[i];
}

void ForgetDummySounds()
{
    for (const named& s : samples)
        GameSounds.*s.member = nullptr;
}

std::string SoundName(const void* chunk)
{
    for (int i = 0; i < 8; i++)
        if (chunk == &dummies[i])
            return samples[i].name;
    // Any address outside dummies, null included, reads as "unknown".
    return "unknown";
}
