// The network game screen run on the fake clock with a scripted metaserver and game servers:
// Refresh, the status line's timer, Ping all, picking rows, the arrows, the boxes' focus, and
// many visits that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "browserfixture.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "platform/textbox.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/keys.h"
#include "support/pictures.h"

namespace {

const int refreshX = 580, pingAllX = 700, bottomButtonsY = 540;

// A server that answers each "PING" it hears after a delay, the first `answers` of them.
struct pingserver {
    peer socket;
    int answers = 1;
    Uint32 delay = 0;
    std::vector<Uint32> heard;
    Uint32 answeredAt = 0;  // the tick of its last answer
};

class NetworkScreen : public browsertest {
protected:
    void SetUp() override
    {
        browsertest::SetUp();
        // The references below lay the network background, which has an alpha channel, over a
        // black picture; the screen must hold the same beneath it whatever the last test left.
        SDL_FillRect(Screen.GetSurface(), nullptr, 0);
        // Fewer frames between logic steps keep the tests quick; the ping tests count single
        // milliseconds and set 1.
        fake::Clock.autoStep = 3;
        start = fake::Clock.now;
        // The metaserver answers every request with the answer of the moment.
        EveryTick([this] {
            if (Metaserver().Receive(0) == 0)
                return;
            for (const peerdatagram& d : Metaserver().received)
                if (d.bytes == std::string("GIVELIST", 9))
                    SendToGame(Metaserver(), metaAnswer);
            Metaserver().received.clear();
        });
    }

    // A reference of what the network background shows, in the display's format.
    SDL_Surface* Background()
    {
        SDL_Surface* shown = Screen.GetSurface();
        SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, shown->format->Rmask,
                                                 shown->format->Gmask, shown->format->Bmask, 0);
        Gfx.Blit(copy, Menu.networkBackground, 0, 0);
        return copy;
    }

    // Whether the rectangle of the screen shows what the reference shows there.
    bool SameAs(SDL_Surface* reference, int x, int y, int w, int h)
    {
        SDL_Surface* shown = Screen.GetSurface();
        for (int row = y; row < y + h; row++)
            if (std::memcmp(static_cast<Uint8*>(shown->pixels) + row * shown->pitch + 4 * x,
                            static_cast<Uint8*>(reference->pixels) + row * reference->pitch + 4 * x,
                            static_cast<size_t>(4 * w)) != 0)
                return false;
        return true;
    }

    // The ping column of row j as it should show the text (none for an empty one).
    bool ShowsPing(int j, const char* text)
    {
        SDL_Surface* reference = Background();
        if (text != nullptr)
            ChatFont.Print(reference, text, 747, 168 + 20 * j, font::alignRight);
        const bool same = SameAs(reference, 707, 168 + 20 * j, 42, 19);
        SDL_FreeSurface(reference);
        return same;
    }

    // A LIST answer of twenty servers on ports 9000 to 9019, in that order.
    static std::string TwentyServers()
    {
        std::vector<std::string> entries;
        for (int k = 0; k < 20; k++) {
            listentry e;
            e.port = static_cast<Uint16>(9000 + k);
            entries.push_back(Entry(e));
        }
        return Answer(entries);
    }

    // From the next tick on, the server takes what reaches it and answers as it is set to.
    void Serve(pingserver& s)
    {
        EveryTick([this, &s] {
            if (s.socket.Receive(0) == 0)
                return;
            for (const peerdatagram& d : s.socket.received) {
                EXPECT_EQ(d.bytes, std::string("PING", 5));
                s.heard.push_back(d.at);
                if (static_cast<int>(s.heard.size()) <= s.answers) {
                    const Uint32 at = d.at + s.delay;
                    At(at, [this, &s, at] {
                        SendToGame(s.socket, std::string("PONG", 5));
                        s.answeredAt = at;
                    });
                }
            }
            s.socket.received.clear();
        });
    }

    // Each frame's time and whether its status line shows the ping message or nothing.
    struct frame {
        Uint32 at;
        bool pinging, clear;
    };

    // Records every frame from now on in `statusFrames`.
    void WatchTheStatusLine()
    {
        clearLine = Background();
        pingingLine = Background();
        MenuFont.Print(pingingLine, "Pinging servers...", 3, 578, 0);
        fake::Flips.onFlip = [this](SDL_Surface*) {
            statusFrames.push_back(
                {fake::Clock.now, SameAs(pingingLine, 0, 578, 800, 22), SameAs(clearLine, 0, 578, 800, 22)});
        };
    }

    // Each round of Ping all: a frame with the message, then a second without frames, then at once
    // a frame with the line wiped; no burst of logic steps catching up with the second.
    void ExpectPingRounds(int count)
    {
        int rounds = 0;
        for (size_t i = 0; i + 1 < statusFrames.size(); i++)
            if (statusFrames[i].pinging) {
                rounds++;
                const Uint32 gap = statusFrames[i + 1].at - statusFrames[i].at;
                EXPECT_GE(gap, 1000u) << "round " << rounds;
                EXPECT_LT(gap, 1030u) << "round " << rounds;
                EXPECT_TRUE(statusFrames[i + 1].clear) << "round " << rounds;
            }
        EXPECT_EQ(rounds, count);
    }

    void TearDown() override
    {
        fake::Flips.onFlip = nullptr;
        SDL_FreeSurface(clearLine);
        SDL_FreeSurface(pingingLine);
        browsertest::TearDown();
    }

    std::string metaAnswer = Answer({});
    Uint32 start = 0;
    std::vector<frame> statusFrames;
    SDL_Surface* clearLine = nullptr;
    SDL_Surface* pingingLine = nullptr;
};

}

TEST_F(NetworkScreen, RefreshListsTheServersAndTheStatusMessageLasts300Steps)
{
    listentry a, b;
    b.port = 8551;
    std::string noFollowersWord = Entry(b);
    // Word 6 missing: the followers flag reads -1 and its icon shows.
    noFollowersWord.replace(noFollowersWord.find(" 0\x01"), 2, "");
    metaAnswer = Answer({Entry(a), noFollowersWord});
    ClickAt(start + 100, refreshX, bottomButtonsY);
    LeaveAt(start + 2500);
    Visit();
    EXPECT_NE(log.find("Asking for server list.\n2\n"), std::string::npos) << log;
    // The followers icon at (369, 188) on the second row only.
    SDL_Surface* icon = Menu.followersIcon;
    SDL_Surface* reference = Background();
    Gfx.Blit(reference, icon, 369, 168);
    Gfx.Blit(reference, icon, 369, 188);
    EXPECT_TRUE(SameAs(reference, 369, 188, icon->w, icon->h));
    EXPECT_FALSE(SameAs(reference, 369, 168, icon->w, icon->h));
    SDL_FreeSurface(reference);

    // A metaserver name that does not resolve: the message stays for 300 logic steps.
    metaserver::Host = "999.999.999.999";
    SDL_Surface* background = Background();
    std::vector<std::pair<Uint32, bool>> frames;
    fake::Flips.onFlip = [&](SDL_Surface*) { frames.push_back({fake::Clock.now, SameAs(background, 0, 578, 800, 22)}); };
    const Uint32 t = fake::Clock.now;
    ClickAt(t + 100, refreshX, bottomButtonsY);
    LeaveAt(t + 3600);
    Visit();
    fake::Flips.onFlip = nullptr;
    SDL_FreeSurface(background);
    // The message's own flip, then frames with it until the line is wiped.
    Uint32 shownAt = 0, wipedAt = 0;
    for (const auto& f : frames) {
        if (shownAt == 0 && !f.second && f.first > t + 100)
            shownAt = f.first;
        if (shownAt != 0 && wipedAt == 0 && f.second)
            wipedAt = f.first;
    }
    ASSERT_NE(shownAt, 0u);
    ASSERT_NE(wipedAt, 0u);
    EXPECT_GE(wipedAt - shownAt, 2990u) << wipedAt - shownAt;
    EXPECT_LT(wipedAt - shownAt, 3000u) << wipedAt - shownAt;
    EXPECT_EQ(StatusTimer, 0);
}

TEST_F(NetworkScreen, PingAllTimesTheFirstListedServerOfEachAddress)
{
    fake::Clock.autoStep = 1;
    pingserver fast, silent;
    fast.delay = 37;
    silent.answers = 0;
    listentry a, twin, quiet;
    a.port = twin.port = SDL_SwapBE16(fast.socket.address.port);
    quiet.port = SDL_SwapBE16(silent.socket.address.port);
    metaAnswer = Answer({Entry(a), Entry(twin), Entry(quiet)});
    Serve(fast);
    Serve(silent);
    ClickAt(start + 100, refreshX, bottomButtonsY);
    ClickAt(start + 2000, pingAllX, bottomButtonsY);
    LeaveAt(start + 4000);
    Visit();
    // Both entries of the one address were pinged; the answer counts for the first only.
    ASSERT_EQ(fast.heard.size(), 2u);
    ASSERT_EQ(silent.heard.size(), 1u);
    ASSERT_NE(fast.answeredAt, 0u);
    // Each "PING" is heard one tick after the time it was sent at.
    const std::string shown = std::to_string(fast.answeredAt - (fast.heard[0] - 1));
    EXPECT_EQ(shown, "38");
    EXPECT_TRUE(ShowsPing(0, shown.c_str()));
    EXPECT_TRUE(ShowsPing(1, nullptr));
    EXPECT_TRUE(ShowsPing(2, nullptr));
}

TEST_F(NetworkScreen, AnAnswerInTheSameMillisecondShowsNoPing)
{
    fake::Clock.autoStep = 1;
    pingserver s;
    listentry a;
    a.port = SDL_SwapBE16(s.socket.address.port);
    metaAnswer = Answer({Entry(a)});
    EveryTick([this, &s] {
        if (s.socket.Receive(0) == 0 || !s.heard.empty())
            return;
        s.heard.push_back(s.socket.received[0].at);
        SendToGame(s.socket, std::string("PONG", 5));
        // Back to the millisecond the "PING" left in, so that the answer arrives within it.
        fake::Clock.now -= 3;
    });
    ClickAt(start + 100, refreshX, bottomButtonsY);
    ClickAt(start + 2000, pingAllX, bottomButtonsY);
    LeaveAt(start + 4000);
    Visit();
    ASSERT_EQ(s.heard.size(), 1u);
    EXPECT_TRUE(ShowsPing(0, nullptr));
}

TEST_F(NetworkScreen, PingAllWithoutAPacketHearsNothing)
{
    pingserver s;
    listentry a;
    a.port = SDL_SwapBE16(s.socket.address.port);
    metaAnswer = Answer({Entry(a)});
    EveryTick([this, &s] {
        if (s.socket.Receive(0) > 0 && s.heard.empty()) {
            s.heard.push_back(fake::Clock.now);
            SendToGame(s.socket, std::string("PONG", 5));
        }
    });
    std::vector<Uint32> flips;
    fake::Flips.onFlip = [&flips](SDL_Surface*) { flips.push_back(fake::Clock.now); };
    ClickAt(start + 100, refreshX, bottomButtonsY);
    At(start + 1900, [] { failPackets = true; });
    ClickAt(start + 2000, pingAllX, bottomButtonsY);
    LeaveAt(start + 4000);
    Visit();
    ASSERT_EQ(s.heard.size(), 1u);
    EXPECT_TRUE(ShowsPing(0, nullptr));
    // The second of waiting still passed without a frame.
    Uint32 longestGap = 0;
    for (size_t i = 1; i < flips.size(); i++)
        longestGap = std::max(longestGap, flips[i] - flips[i - 1]);
    EXPECT_GE(longestGap, 1000u);
}

TEST_F(NetworkScreen, KeepsDrawingWhenTheTickCounterWraps)
{
    fake::Clock.now = 0xffffffffu - 1000;
    start = fake::Clock.now;
    int flipsAfterWrap = 0;
    fake::Flips.onFlip = [&flipsAfterWrap](SDL_Surface*) { flipsAfterWrap += fake::Clock.now < 100000 ? 1 : 0; };
    LeaveAt(start + 1500);
    // A loop whose logic stopped would never leave: end the test program rather than hang.
    At(start + 30000, [] {
        std::fprintf(stderr, "The network game screen did not leave after the tick counter wrapped.\n");
        std::abort();
    });
    Visit();
    EXPECT_GT(flipsAfterWrap, 50);
    EXPECT_LT(fake::Clock.now - start, 1700u);
}

TEST_F(NetworkScreen, PicksRowsAndScrollsWithTheArrows)
{
    metaAnswer = TwentyServers();
    std::vector<std::string> ports;
    const auto notePort = [&ports](Uint32) { ports.push_back(Menu.portBox->GetText()); };
    ClickAt(start + 100, refreshX, bottomButtonsY);
    const Uint32 t = start + 2000;
    // Row 3, then row 0 after the down arrow was held for 20 steps (one row at once, one more
    // after 15 steps), then row 0 after the arrow was held long enough to reach the end.
    ClickAt(t, 100, 168 + 60 + 19);
    At(t + 100, [&] { notePort(0); });
    At(t + 200, [] { fake::Mouse.x = 760, fake::Mouse.y = 480, fake::Mouse.buttons = SDL_BUTTON(1); });
    At(t + 450, [] { fake::Mouse.buttons = 0; });
    ClickAt(t + 500, 13, 168);
    At(t + 600, [&] { notePort(0); });
    At(t + 700, [] { fake::Mouse.x = 772, fake::Mouse.y = 473, fake::Mouse.buttons = SDL_BUTTON(1); });
    At(t + 1700, [] { fake::Mouse.buttons = 0; });
    ClickAt(t + 1800, 752, 187);
    At(t + 1900, [&] { notePort(0); });
    // The up arrow, once; then presses that pick nothing: left of the list, and the pick band's
    // line above row 0.
    ClickAt(t + 2000, 760, 160);
    ClickAt(t + 2100, 12, 200);
    ClickAt(t + 2200, 100, 167);
    At(t + 2300, [&] { notePort(0); });
    ClickAt(t + 2400, 100, 168);
    At(t + 2500, [&] { notePort(0); });
    LeaveAt(t + 3000);
    Visit();
    EXPECT_EQ(ports, (std::vector<std::string>{"9003", "9002", "9004", "9004", "9003"}));
    EXPECT_STREQ(Menu.hostBox->GetText(), "localhost");
}

TEST_F(NetworkScreen, FocusByTabAndByMovingThePointer)
{
    const Uint32 t = start + 100;
    const auto tab = [this](Uint32 at) {
        At(at, [] { PressKey(SDLK_TAB); });
        At(at + 15, [] { ReleaseKey(SDLK_TAB); });
    };
    const auto type = [this](Uint32 at, const char* text) { At(at, [text] { TypeChars(text); }); };
    // Typed before any box has the focus: dropped.
    type(t, "z");
    tab(t + 100);
    type(t + 200, "ab");
    At(t + 300, [] { fake::Mouse.x = 200, fake::Mouse.y = 120; });
    type(t + 400, "n");
    // Tab moves on from the nick box while the pointer rests on it.
    tab(t + 500);
    type(t + 600, "m");
    tab(t + 700);
    type(t + 800, "7x8");
    tab(t + 900);
    type(t + 1000, "c");
    LeaveAt(t + 1200);
    Visit();
    EXPECT_STREQ(Menu.hostBox->GetText(), "abc");
    EXPECT_STREQ(Menu.nickBox->GetText(), "Playern");
    EXPECT_STREQ(Menu.maskedBox->text, "m");
    EXPECT_STREQ(Menu.portBox->GetText(), "78");
}

TEST_F(NetworkScreen, EachVisitReleasesWhatItMade)
{
    // The sanitizer build's leak check judges; each visit lists, pings and leaves.
    metaAnswer = Answer({Entry(listentry()), Entry(listentry()), Entry(listentry())});
    for (int visit = 0; visit < 12; visit++) {
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 50, refreshX, bottomButtonsY);
        if (visit % 2 == 0)
            ClickAt(t + 1700, pingAllX, bottomButtonsY);
        LeaveAt(t + 2900);
        Visit();
        EXPECT_NE(log.find("\n3\n"), std::string::npos) << "visit " << visit;
    }
}

TEST_F(NetworkScreen, PingAllHearsOnlyListedServersAndOnlyForOneSecond)
{
    fake::Clock.autoStep = 1;
    // Per round of Ping all, the delay after which each server answers the "PING" it heard.
    struct answering {
        peer socket;
        std::vector<Uint32> delays;
        std::vector<Uint32> heard, answered;
    } first, second;
    first.delays = {136, 37};
    // Inside the second on the first round, just past it on the second.
    second.delays = {949, 1100};
    // Not listed: the same address as both servers, another port.
    peer stranger;
    listentry a, b;
    a.port = SDL_SwapBE16(first.socket.address.port);
    b.port = SDL_SwapBE16(second.socket.address.port);
    metaAnswer = Answer({Entry(a), Entry(b)});
    for (answering* s : {&first, &second})
        EveryTick([this, s, &first, &stranger] {
            if (s->socket.Receive(0) == 0)
                return;
            for (const peerdatagram& d : s->socket.received) {
                const size_t round = s->heard.size();
                s->heard.push_back(d.at);
                if (round >= s->delays.size())
                    continue;
                const Uint32 at = d.at + s->delays[round];
                At(at, [this, s, at] {
                    SendToGame(s->socket, std::string("PONG", 5));
                    s->answered.push_back(at);
                });
                // After the first server's answer, within the second.
                if (s == &first)
                    At(d.at + 600, [this, &stranger] { SendToGame(stranger, std::string("PONG", 5)); });
            }
            s->socket.received.clear();
        });
    WatchTheStatusLine();
    std::vector<bool> roundOne;
    ClickAt(start + 100, refreshX, bottomButtonsY);
    ClickAt(start + 2000, pingAllX, bottomButtonsY);
    At(start + 3500, [&] {
        roundOne = {ShowsPing(0, std::to_string(first.answered[0] - (first.heard[0] - 1)).c_str()),
                    ShowsPing(1, std::to_string(second.answered[0] - (second.heard[0] - 1)).c_str())};
    });
    ClickAt(start + 4000, pingAllX, bottomButtonsY);
    LeaveAt(start + 6000);
    Visit();
    ASSERT_EQ(first.heard.size(), 2u);
    ASSERT_EQ(second.heard.size(), 2u);
    ASSERT_EQ(first.answered.size(), 2u);
    EXPECT_EQ(roundOne, (std::vector<bool>{true, true}));
    // The second round: the shorter ping over nothing of the longer one, and the late answer
    // leaving the ping of the round before.
    EXPECT_TRUE(ShowsPing(0, std::to_string(first.answered[1] - (first.heard[1] - 1)).c_str()));
    EXPECT_TRUE(ShowsPing(1, std::to_string(second.answered[0] - (second.heard[0] - 1)).c_str()));
    ExpectPingRounds(2);
}

namespace {

// Where the tick counter wraps: to 0, and to the negative half of its signed value.
class PingAllAcrossAWrap : public NetworkScreen, public ::testing::WithParamInterface<Uint32> {};

}

// Ping all clicked less than a second before the wrap: an answer that comes after it still
// counts, and the wait still ends a second after it began.
TEST_P(PingAllAcrossAWrap, HearsAnswersAfterItAndStillWaitsOneSecond)
{
    const Uint32 wrap = GetParam();
    fake::Clock.autoStep = 1;
    fake::Clock.now = wrap - 2300;
    start = fake::Clock.now;
    pingserver s;
    s.delay = 600;
    listentry a;
    a.port = SDL_SwapBE16(s.socket.address.port);
    metaAnswer = Answer({Entry(a)});
    Serve(s);
    WatchTheStatusLine();
    ClickAt(start + 100, refreshX, bottomButtonsY);
    ClickAt(start + 2000, pingAllX, bottomButtonsY);
    LeaveAt(start + 4000);
    Visit();
    ASSERT_EQ(s.heard.size(), 1u);
    // The "PING" left within the second before the wrap and the answer came after it.
    EXPECT_LT(wrap - s.heard[0], 1000u);
    EXPECT_LT(s.answeredAt - wrap, 1000u);
    EXPECT_EQ(s.answeredAt - (s.heard[0] - 1), 601u);
    EXPECT_TRUE(ShowsPing(0, "601"));
    ExpectPingRounds(1);
}

INSTANTIATE_TEST_SUITE_P(Ticks, PingAllAcrossAWrap, ::testing::Values(0u, 0x80000000u),
                         [](const ::testing::TestParamInfo<Uint32>& wrapAt) {
                             return std::string(wrapAt.param == 0 ? "ToZero" : "ToNegative");
                         });

TEST_F(NetworkScreen, RefreshShowsTheNewListFromItsTop)
{
    metaAnswer = TwentyServers();
    ClickAt(start + 100, refreshX, bottomButtonsY);
    // Three rows down with the arrow, then Refresh again and a pick of the top row.
    At(start + 2000, [] { fake::Mouse.x = 760, fake::Mouse.y = 480, fake::Mouse.buttons = SDL_BUTTON(1); });
    At(start + 2350, [] { fake::Mouse.buttons = 0; });
    ClickAt(start + 2400, 100, 170);
    std::string scrolled;
    At(start + 2500, [&] { scrolled = Menu.portBox->GetText(); });
    ClickAt(start + 2600, refreshX, bottomButtonsY);
    ClickAt(start + 4500, 100, 170);
    LeaveAt(start + 4700);
    Visit();
    EXPECT_EQ(scrolled, "9003");
    EXPECT_STREQ(Menu.portBox->GetText(), "9000");
}

namespace {

const char* longName = "a-rather-long-name-for-a-game-server-of-ours.example.org";

// The first address looked up is given a name too wide for its column, every later one a short
// one.
int lookups = 0;
const char* LongNameFirst(const IPaddress*)
{
    return lookups++ == 0 ? longName : "localhost";
}

}

TEST_F(NetworkScreen, RowsShowTheirColumnsUnderTheHighlightAndAreWipedWhenTheListChanges)
{
    lookups = 0;
    metaserver::ReverseLookup = LongNameFirst;
    std::vector<listentry> servers(3);
    servers[0].port = 8601, servers[0].dedicated = 1, servers[0].minutes = 12, servers[0].count = 3;
    servers[0].text1 = "alpha", servers[0].text2 = "beta";
    servers[1].port = 8602, servers[1].lightning = 1, servers[1].minutes = 0, servers[1].count = 0;
    servers[1].followers = 1, servers[1].text1 = "x", servers[1].text2 = "centred";
    servers[2].port = 65000, servers[2].dedicated = servers[2].lightning = servers[2].followers = 1;
    servers[2].minutes = 123, servers[2].count = 1, servers[2].text1 = "third", servers[2].text2 = "row";
    metaAnswer = Answer({Entry(servers[0]), Entry(servers[1]), Entry(servers[2])});
    // The long name as the list shortens it.
    serverentry named(nullptr);
    metaserver::Name(&named, longName);
    ASSERT_NE(named.shortName, nullptr);
    // The list area as the rows of the servers from `first` on should show it, with the
    // highlight on row `selected` (-1 none); only the first server of the first list has the
    // long name.
    const std::string shortened = named.shortName;
    const auto rowsShown = [&](const std::vector<listentry>& list, size_t first, int selected) {
        SDL_Surface* reference = Background();
        for (size_t k = first; k < list.size() && k < first + 16; k++) {
            const int j = static_cast<int>(k - first), y = 168 + 20 * j;
            const listentry& e = list[k];
            if (j == selected)
                Gfx.BlitRect(reference, Menu.selectionImage, 16, 167 + 20 * j, 756, 20, 0, 20 * j);
            ChatFont.Print(reference, &list == &servers && k == 0 ? shortened.c_str() : "localhost", 290, y,
                           font::alignRight);
            ChatFont.Print(reference, std::to_string(e.port).c_str(), 334, y, font::alignRight);
            if (e.dedicated)
                Gfx.Blit(reference, Menu.dedicatedIcon, 337, y);
            if (e.lightning)
                Gfx.Blit(reference, Menu.lightningIcon, 353, y);
            if (e.followers)
                Gfx.Blit(reference, Menu.followersIcon, 369, y);
            ChatFont.Print(reference, (std::to_string(e.minutes) + "min").c_str(), 427, y, font::alignRight);
            ChatFont.Print(reference, std::to_string(e.count).c_str(), 473, y, font::alignRight);
            ChatFont.Print(reference, e.text1.c_str(), 521, y, font::alignRight);
            ChatFont.Print(reference, e.text2.c_str(), 615, y, font::centreX);
        }
        // Left of the scroll bar; a restore over other pixels may differ by a level (the
        // background has an alpha channel).
        SDL_Surface* shown = Screen.GetSurface();
        int worst = 0;
        for (int y = 148; y < 494; y++)
            for (int x = 13; x < 751; x++) {
                const rgb a = PixelAt(shown, x, y), b = PixelAt(reference, x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        SDL_FreeSurface(reference);
        return worst;
    };

    ClickAt(start + 100, refreshX, bottomButtonsY);
    ClickAt(start + 1800, 400, 170);
    std::string pickedHost;
    At(start + 1900, [&] { pickedHost = Menu.hostBox->GetText(); });
    // Row 2 picked after row 0: the old highlight is wiped.
    ClickAt(start + 2000, 400, 210);
    int threeRows = -1, oneRow = -1, scrolled = -1;
    At(start + 2200, [&] { threeRows = rowsShown(servers, 0, 2); });
    // A list of one: the rows of the old one are gone, and the kept selection has no row.
    const std::vector<listentry> second = {servers[1]};
    At(start + 2300, [&] { metaAnswer = Answer({Entry(second[0])}); });
    ClickAt(start + 2400, refreshX, bottomButtonsY);
    At(start + 4100, [&] { oneRow = rowsShown(second, 0, -1); });
    // Twenty, scrolled down by one: the list area is wiped before the rows are drawn again.
    std::vector<listentry> twenty(20);
    std::vector<std::string> entries;
    for (int k = 0; k < 20; k++) {
        twenty[k].port = static_cast<Uint16>(9000 + k);
        entries.push_back(Entry(twenty[k]));
    }
    At(start + 4200, [&] { metaAnswer = Answer(entries); });
    ClickAt(start + 4300, refreshX, bottomButtonsY);
    ClickAt(start + 6000, 760, 480);
    At(start + 6200, [&] { scrolled = rowsShown(twenty, 1, 1); });
    LeaveAt(start + 6300);
    Visit();
    EXPECT_EQ(pickedHost, longName);
    EXPECT_LE(threeRows, 2);
    EXPECT_LE(oneRow, 2);
    EXPECT_LE(scrolled, 2);
}

TEST_F(NetworkScreen, ThePointerFocusesTheBoxWhoseAreaItMovesInto)
{
    // Just inside and just outside each box's area; -1: no box takes the typed text.
    const struct {
        int x, y, box;
    } cases[] = {
        {150, 37, 0},  {773, 87, 0},  {149, 60, -1}, {774, 60, -1}, {400, 36, -1}, {400, 88, -1},
        {150, 92, 1},  {324, 142, 1}, {324, 143, -1}, {325, 120, -1},
        {333, 92, 2},  {455, 142, 2}, {332, 120, -1}, {456, 120, -1},
        {465, 92, 3},  {555, 142, 3}, {464, 120, -1}, {556, 120, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        textbox* boxes[4] = {Menu.hostBox, Menu.nickBox, Menu.maskedBox, Menu.portBox};
        for (textbox* box : boxes)
            box->SetText("");
        const Uint32 t = fake::Clock.now;
        At(t + 50, [&c] { fake::Mouse.x = c.x, fake::Mouse.y = c.y; });
        At(t + 100, [] { TypeChars("4"); });
        LeaveAt(t + 200);
        Visit();
        for (int i = 0; i < 4; i++)
            EXPECT_STREQ(i == 2 ? boxes[i]->text : boxes[i]->GetText(), i == c.box ? "4" : "") << "box " << i;
    }
}
