// What the browser tests share: the menu loaded from the program's art in a fresh folder, the fake
// clock with actions scripted at given ticks, a metaserver peer on this process's own loopback
// address at the metaserver port, and LIST answers written as the metaserver writes them.
#ifndef RAVELITH_TEST_BROWSERFIXTURE_H
#define RAVELITH_TEST_BROWSERFIXTURE_H

#include <SDL_net.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/peer.h"
#include "support/tempdir.h"

// While set, every SDLNet_AllocPacket of the program fails.
extern bool failPackets;
// While above 0, every SDLNet_ResolveHost of the program takes this many milliseconds of fake
// time and then fails, as a lookup that waits for a name server in vain.
extern Uint32 lookupFailsAfter;

// One entry of a LIST answer: the address and port in the host's order and the other words.
struct listentry {
    std::string ip = "127.0.0.1";
    Uint16 port = 8550;
    int dedicated = 0, lightning = 0, minutes = 5, count = 2, followers = 0;
    std::string text1 = "one", text2 = "two";
};
std::string Entry(const listentry& e);
// "LIST ", the entries each after a 0x02, and the closing NUL.
std::string Answer(const std::vector<std::string>& entries);

class browsertest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the action when the fake clock first reaches the tick; SDL_GetTicks does not move
    // the clock while an action runs.
    void At(Uint32 tick, std::function<void()> action);
    // Runs the action at every tick from now on, as At does.
    void EveryTick(std::function<void()> action);
    // Presses the left button at (x, y) at the tick and lets go of it there 30 ms later.
    void ClickAt(Uint32 tick, int x, int y);
    // Clicks Back at the tick.
    void LeaveAt(Uint32 tick) { ClickAt(tick, 60, 540); }
    // Sends the bytes from the peer to the program's socket and waits until they are there.
    void SendToGame(peer& from, const std::string& bytes);

    // This process's own loopback address (never 127.0.0.1), so that test programs running at
    // once each have their own metaserver port; in the host's order, and dotted.
    static Uint32 MetaHost();
    static std::string MetaName();
    // A peer on the metaserver's address and port, made by the first call.
    peer& Metaserver();

    // One visit of the network game screen, with what it writes on stderr in `log`.
    void Visit();

    tempdir folder;
    std::string log;

private:
    struct scripted {
        Uint32 tick;
        std::function<void()> action;
        bool done;
    };
    std::vector<scripted> script;
    std::vector<std::function<void()>> everyTick;
    std::unique_ptr<peer> meta;
    std::string metaName;
};

#endif
