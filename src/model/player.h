// One side of a match as the client knows it: five blocks, five slots, the selected slot, the
// shot flags, score, lines, ping, the new-game wish and the nick. Lives for the whole run with
// its owning client record; only the slots are cleared before a match, the rest keep their last
// values until the server changes them. The blocks are created for each match screen visit.
#ifndef RAVELITH_PLAYER_H
#define RAVELITH_PLAYER_H

#include "model/block.h"

class player {
public:
    static const int slotCount = 5;
    static const int blockCount = 5;
    static const int nickLength = 20;

    player();

    // Refuses a text of more than 20 characters (result 0, nick unchanged); else stores it and
    // gives 1.
    int SetNick(const char* text);
    const char* GetNick();
    // Stores (number mod 256) mod 5.
    void SetSelection(int number);
    int GetSelection();

    block* blocks[blockCount];
    unsigned char slots[slotCount];
    int moveRepeat;
    unsigned char shot;
    unsigned char canShoot;
    int score;
    int lines;
    int ping;
    int newGame;
    unsigned char selection;
    char nick[24];
};

#endif
