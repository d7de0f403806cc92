#include "client/match.h"

#include <cstring>

#include <SDL.h>

#include "client/follower.h"
#include "client/game.h"

namespace match {

template <typename record>
void Reset(record& r)
{
    std::memset(r.board, 0, sizeof r.board);
    std::memset(r.you.slots, 0, sizeof r.you.slots);
    std::memset(r.enemy.slots, 0, sizeof r.enemy.slots);
    r.shootCounter = 0;
    r.winner = 0;
    r.timerVisible = 1;
    r.alone = 1;
    r.chatDirty = 1;
    r.pingDirty = 1;
    r.slotsDirty = 1;
    r.scoreDirty = 1;
    r.boardDirty = 1;
    r.namesDirty = 1;
    r.aloneSince = SDL_GetTicks();
}

template <typename record>
int SetNick(record& r, const char* nick)
{
    if (std::strlen(nick) > 20)
        return 0;
    return r.you.SetNick(nick);
}

template void Reset<game>(game&);
template void Reset<follower>(follower&);
template int SetNick<game>(game&, const char*);
template int SetNick<follower>(follower&, const char*);

}
