// The spectator client's record: the same members as the match client's (the server, the
// board, the two followed players, chat history, clock, match state and dirty flags), in its own
// order. It lives for the whole run; Reset prepares it at the start of every visit, and scores,
// lines, pings and nicks carry over until the server sends new ones. Chat lines, blocks and the
// chat box exist only while the spectator screen is open.
#ifndef RAVELITH_FOLLOWER_H
#define RAVELITH_FOLLOWER_H

#include <SDL.h>
#include <SDL_net.h>

#include "model/board.h"
#include "model/player.h"
#include "platform/font.h"

class chatline;
class settings;
class textbox;

class follower {
public:
    follower();

    // Loads the clock, chat and label fonts (numbers 0, 1 and 2).
    void Initialize();
    // Gives the first followed player the nick; refuses (0) one of more than 20 characters.
    int SetNick(const char* nick);
    // Empties the board and both slot rows, goes back to waiting and flags every area.
    void Reset();
    // One frame of the match screen.
    void Draw();

    class settings* settings;
    IPaddress server;
    Uint32 lastPing;
    font fonts[3];
    player you;
    player enemy;
    Uint8 board[boardBytes];
    Sint32 shootCounter;
    Sint32 winner;
    Uint8 alone;
    Uint32 aloneSince;
    Sint32 timeLeft;
    Sint32 rate;
    Uint8 chatMode;
    chatline* chatHead;
    chatline* chatTail;
    Uint8 chatDirty;
    Uint8 pingDirty;
    Uint8 slotsDirty;
    Uint8 scoreDirty;
    Uint8 boardDirty;
    Uint8 namesDirty;
    Uint8 timerVisible;
    Uint8 blocksDirty;
    textbox* chatBox;
};

extern follower Follower;

#endif
