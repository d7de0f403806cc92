#include "support/clientlines.h"

#include <cstring>
#include <string>

#include <SDL_mixer.h>

#include "client/follower.h"
#include "client/game.h"
#include "client/lines.h"
#include "client/visit.h"
#include "model/block.h"
#include "model/board.h"
#include "model/chatline.h"
#include "model/gamegraphics.h"
#include "model/gamesounds.h"
#include "model/shapes.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "platform/ticks.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/fuzzing.h"

namespace clientlines {

namespace {

const size_t chatLines = 6;
const char boardKeyword[] = "BLOCKMAP";

settings options;
// Stand-ins for the match samples: the fake mixer only records which one was played.
Mix_Chunk samples[8];
Mix_Chunk* gamesounds::* const sampleMembers[8] = {
    &gamesounds::browseClick, &gamesounds::rotate, &gamesounds::launch, &gamesounds::select,
    &gamesounds::fossil,      &gamesounds::notAlone, &gamesounds::win,  &gamesounds::lose};

void CheckSide(player& side)
{
    for (int i = 0; i < player::slotCount; i++)
        fuzzing::Check(side.slots[i] <= 7, "every slot holds 0 to 7");
    fuzzing::Check(side.selection <= 4, "the selection is 0 to 4");
    for (int i = 0; i < player::blockCount; i++) {
        block* b = side.blocks[i];
        fuzzing::Check(b != nullptr, "the visit has its five blocks a side");
        if (!b->visible)
            continue;
        // Read as the frame reads them: a negative rotation is shown, and stored, as 3.
        const int type = b->GetType();
        const int rotation = b->GetRotation();
        fuzzing::Check(type >= 1 && type <= 7, "a visible block has type 1 to 7");
        fuzzing::Check(rotation >= 0 && rotation <= 3, "a visible block has rotation 0 to 3");
        for (int row = 0; row < shapes::gridSize; row++) {
            for (int column = 0; column < shapes::gridSize; column++) {
                if (!shapes::Cell(type - 1, rotation, column, row))
                    continue;
                const long x = static_cast<long>(b->GetX()) + column;
                const long y = static_cast<long>(b->GetY()) + row;
                fuzzing::Check(x >= 0 && x < boardColumns && y >= 0 && y < boardRows,
                               "every cell of a visible block lies on the board");
            }
        }
    }
}

template <typename record>
void CheckRecord(record& r, const unsigned char* board, bool clockRan)
{
    CheckSide(r.you);
    CheckSide(r.enemy);
    fuzzing::Check(std::memcmp(r.board, board, boardBytes) == 0, "the board is what the last BLOCKMAP gave");
    size_t count = 0;
    chatline* last = nullptr;
    for (chatline* c = r.chatHead; c != nullptr && count <= chatLines; c = c->next) {
        fuzzing::Check(std::memchr(c->text, '\0', sizeof c->text) != nullptr, "a chat text ends within its field");
        fuzzing::Check(std::strlen(c->text) <= 99, "a chat text has at most 99 characters");
        last = c;
        count++;
    }
    fuzzing::Check(count == chatLines && last == r.chatTail, "the chat list holds six lines");
    fuzzing::Check(!clockRan || r.timeLeft >= 0, "the clock is never negative after a step that ran it");
}

// A board line as the protocol defines it: the keyword as field 0, and at least 392 characters
// after the first space, of which the first 392 are the cells. Updates the board it is given.
void ReadBoardLine(const std::string& text, unsigned char* board)
{
    const size_t keyword = sizeof boardKeyword - 1;
    if (text.compare(0, keyword, boardKeyword) != 0 || text.size() <= keyword || text[keyword] != ' ')
        return;
    if (text.size() - keyword - 1 < static_cast<size_t>(boardBytes))
        return;
    for (int k = 0; k < boardBytes; k++)
        board[k] = static_cast<unsigned char>(text[keyword + 1 + k] - '0');
}

}

template <typename record>
void Start(record& r)
{
    fuzzing::StartVideo();
    if (SDLNet_Init() != 0 || (NetSocket = SDLNet_UDP_Open(0)) == nullptr) {
        std::fprintf(stderr, "SDL_net: %s\n", SDLNet_GetError());
        std::abort();
    }
    // The program's own pictures and fonts.
    fuzzing::InSourceTree([&r] {
        GameGraphics.Initialize();
        r.Initialize();
    });

    fake::Clock.on = true;
    fake::Clock.autoStep = 0;
    fake::Mixer.on = true;
    fake::Mixer.passThrough = false;
    for (int i = 0; i < 8; i++)
        GameSounds.*sampleMembers[i] = &samples[i];
    // The stand-ins are not the mixer's to free when the program's sounds are released at exit.
    std::atexit([] {
        for (Mix_Chunk* gamesounds::*member : sampleMembers)
            GameSounds.*member = nullptr;
    });
    options.SetDefaults();
    r.settings = &options;
}

template <typename record>
void Visit(record& r, const uint8_t* data, size_t size)
{
    fake::Clock.now = 100000;
    fake::Mixer.calls.clear();
    // What carries over from one visit to the next starts afresh for every input.
    r.you = player();
    r.enemy = player();
    visit::Open(r);
    unsigned char board[boardBytes];
    std::memcpy(board, r.board, boardBytes);
    CheckRecord(r, board, false);

    fuzzing::ForEachDatagram(data, size, net::packetSize, [&r, &board](const char* datagram, int length) {
        r.HandleLine(datagram, length);
        ReadBoardLine(std::string(datagram, strnlen(datagram, static_cast<size_t>(length))), board);
        // The clock runs in a step only while a match is being played.
        const bool clockRuns = !r.alone && r.winner == 0;
        r.Step();
        fake::Clock.now += ticks::stepTime;
        CheckRecord(r, board, clockRuns);
        // The visit ends with the step that set the quit flag.
        return !r.quit;
    });
    // One frame from what the datagrams left; a frame after each would cost most of the time.
    r.Draw();
    CheckRecord(r, board, false);
    visit::Close(r);
}

template void Start<game>(game&);
template void Start<follower>(follower&);
template void Visit<game>(game&, const uint8_t*, size_t);
template void Visit<follower>(follower&, const uint8_t*, size_t);

}
