// The match client's record: the server, the board, both players, the chat history, the clock,
// the match state and the dirty flags that tell the frame what to redraw. It lives for the whole
// run; Reset prepares it at the start of every match, and scores, lines, pings and nicks carry
// over until the server sends new ones. Chat lines, blocks and the chat box exist only while the
// match screen is open.
#ifndef RAVELITH_GAME_H
#define RAVELITH_GAME_H

#include <SDL.h>
#include <SDL_net.h>

#include "model/board.h"
#include "model/player.h"
#include "platform/font.h"

class chatline;
class settings;
class textbox;

class game {
public:
    game();

    // Loads the clock, chat and label fonts (numbers 0, 1 and 2).
    void Initialize();
    // Gives the own side the nick; refuses (0) one of more than 20 characters.
    int SetNick(const char* nick);
    // Empties the board and both slot rows, goes back to waiting and flags every area.
    void Reset();
    // Joins the server at the address (see handshake.h): 1 accepted, 0 refused or no answer,
    // with the reason in *error (a new[] text the caller deletes, or null for a bare refusal).
    int Connect(IPaddress address, char** error);
    // Runs the match screen until it is left; call it only after Connect gave 1.
    void Run();
    // One frame of the match screen.
    void Draw();

    // One 10 ms logic step of the screen, waiting or not.
    void Step();
    // Applies one received datagram of `length` bytes from the server; its text ends at its
    // first NUL or at the length. Lines that break a limit are dropped whole.
    void HandleLine(const char* bytes, int length);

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
    Uint32 aloneSince;
    textbox* chatBox;

    // For the length of one visit: the time of the next logic step, the flag that ends the
    // visit after its frame, and the receive packet (null when it could not be allocated).
    Uint32 nextStep;
    Uint8 quit;
    UDPpacket* packet;
};

extern game Game;

#endif
