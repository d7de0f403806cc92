// Join and Follow from the network game screen against a scripted game server on 127.0.0.1:
// the nick saved first, hosts that do not resolve, refusals and silence on the status line, the
// port tried, and the browser as it was when the match screen returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browser/menu.h"
#include "browserfixture.h"
#include "client/follower.h"
#include "client/game.h"
#include "model/gamegraphics.h"
#include "model/gamesounds.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/net.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/textbox.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/keys.h"
#include "support/pictures.h"

namespace {

const int joinX = 720, followX = 610, topButtonsY = 120;

class JoinAndFollow : public browsertest {
protected:
    void SetUp() override
    {
        browsertest::SetUp();
        fake::Clock.autoStep = 3;
        start = fake::Clock.now;
        // The server answers the first request it hears with `reply`, when there is one.
        EveryTick([this] {
            if (server.Receive(0) == 0)
                return;
            for (const peerdatagram& d : server.received) {
                requests.push_back(d.bytes);
                if (!reply.empty() && requests.size() == 1)
                    SendToGame(server, reply);
            }
            server.received.clear();
        });
    }

    // The boxes as the player would have filled them.
    void Boxes(const char* host, const char* port)
    {
        Menu.hostBox->SetText(host);
        Menu.portBox->SetText(port);
    }
    std::string ServerPort() { return std::to_string(SDL_SwapBE16(server.address.port)); }

    // Whether the status line shows the message over the network background.
    bool StatusShows(const std::string& message)
    {
        SDL_Surface* shown = Screen.GetSurface();
        SDL_Surface* reference = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, shown->format->Rmask,
                                                      shown->format->Gmask, shown->format->Bmask, 0);
        Gfx.Blit(reference, Menu.networkBackground, 0, 0);
        if (!message.empty())
            MenuFont.Print(reference, message.c_str(), 3, 578, 0);
        bool same = true;
        for (int row = 578; row < 600 && same; row++)
            same = std::memcmp(static_cast<Uint8*>(shown->pixels) + row * shown->pitch,
                               static_cast<Uint8*>(reference->pixels) + row * reference->pitch, 3200) == 0;
        SDL_FreeSurface(reference);
        return same;
    }

    peer server;
    std::string reply;
    std::vector<std::string> requests;
    Uint32 start = 0;
};

}

TEST_F(JoinAndFollow, SaveTheNickEvenWhenTheHostDoesNotResolve)
{
    for (int x : {joinX, followX}) {
        SCOPED_TRACE(x == joinX ? "Join" : "Follow");
        std::remove("client.dat");
        Menu.nickBox->SetText(x == joinX ? "Joiner" : "Follower");
        Boxes("999.999.999.999", "8550");
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, x, topButtonsY);
        bool shown = false, stillShown = false, wiped = false;
        At(t + 200, [&] { shown = StatusShows("Couldn't resolve host!"); });
        At(t + 3100, [&] { stillShown = StatusShows("Couldn't resolve host!"); });
        At(t + 3200, [&] { wiped = StatusShows(""); });
        LeaveAt(t + 3300);
        Visit();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(stillShown);
        EXPECT_TRUE(wiped);
        settings saved;
        testing::internal::CaptureStderr();
        saved.Load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_STREQ(saved.nick, x == joinX ? "Joiner" : "Follower");
        EXPECT_TRUE(requests.empty());
    }
}

TEST_F(JoinAndFollow, ARefusalOrSilenceStaysInTheBrowser)
{
    const std::string r199(199, 'r');
    // Each status is looked at a while after the answer (or, for silence, the five seconds)
    // and again after three more seconds: a message of its own is gone by then.
    const struct {
        const char* what;
        std::string reply;
        std::string status;
        Uint32 lookAt;
        bool stays;
    } cases[] = {
        {"a reason of 199 characters", "CONNECTIONDENIED " + r199 + '\0', "Couldn't connect: " + r199, 500, false},
        {"a reason of 200 characters", "CONNECTIONDENIED " + r199 + "r" + '\0', "Trying to connect...", 500, true},
        {"no reason", std::string("CONNECTIONDENIED", 17), "Trying to connect...", 500, true},
        {"server full", std::string("CONNECTIONDENIED Server full.", 30), "Couldn't connect: Server full.", 500, false},
        {"no answer", "", "Couldn't connect: No answer from server.", 5400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        reply = c.reply;
        std::remove("client.dat");
        Menu.nickBox->SetText("Tester");
        Boxes("127.0.0.1", ServerPort().c_str());
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, joinX, topButtonsY);
        bool shown = false, later = false;
        At(t + c.lookAt, [&] { shown = StatusShows(c.status); });
        At(t + c.lookAt + 3100, [&] { later = StatusShows(c.stays ? c.status : ""); });
        LeaveAt(t + c.lookAt + 3200);
        fake::Mixer.calls.clear();
        Visit();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(later);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], std::string("CONNECT Tester", 15));
        settings saved;
        saved.Load();
        EXPECT_STREQ(saved.nick, "Tester");
        // No match: the music was left alone.
        EXPECT_EQ(fake::Mixer.Count("Mix_FadeInMusic"), 0);
        EXPECT_EQ(fake::Mixer.Count("Mix_FadeOutMusic"), 0);
    }
}

TEST_F(JoinAndFollow, ThePortBoxGivesTheLow16BitsOfItsNumber)
{
    const struct {
        const char* box;
        Uint16 port;
    } cases[] = {{"", 65535}, {"70000", 4464}, {"8x", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Boxes("127.0.0.1", c.box);
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, joinX, topButtonsY);
        LeaveAt(t + 5500);
        Visit();
        EXPECT_EQ(Game.server.host, MakeAddress(127, 0, 0, 1, 0).host);
        EXPECT_EQ(net::NetToHost16(Game.server.port), c.port);
    }
}

TEST_F(JoinAndFollow, TheBrowserComesBackAsItWasAfterAMatch)
{
    // The spectator's waiting steps sleep 5 ms each: a clock that also moves 3 ms per reading
    // would never let its loop catch up.
    fake::Clock.autoStep = 1;
    GameGraphics.Initialize();
    listentry e;
    e.port = SDL_SwapBE16(server.address.port);
    e.text1 = "our server";
    listentry other = e;
    other.port = 1;
    const std::string answer = Answer({Entry(other), Entry(e), Entry(other)});
    EveryTick([this, answer] {
        if (Metaserver().Receive(0) > 0) {
            Metaserver().received.clear();
            SendToGame(Metaserver(), answer);
        }
    });
    for (int x : {joinX, followX}) {
        SCOPED_TRACE(x == joinX ? "Join" : "Follow");
        requests.clear();
        reply = std::string("CONNECTIONACCEPTED", 19);
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, 580, 540);
        // Row 1, then the pointer onto the nick box, which takes the focus.
        ClickAt(t + 1800, 400, 168 + 20 + 5);
        At(t + 1900, [] { fake::Mouse.x = 200, fake::Mouse.y = 120; });
        std::string before;
        At(t + 1990, [&] { before = Snapshot(Screen.GetSurface()); });
        At(t + 1995, [x] { fake::Mouse.x = x, fake::Mouse.y = topButtonsY; });
        ClickAt(t + 2000, x, topButtonsY);
        // The match screen is left with Escape while waiting for an opponent.
        At(t + 2500, [] { HoldKey(SDLK_ESCAPE); });
        At(t + 2700, [] { LetGoKey(SDLK_ESCAPE); });
        At(t + 3500, [] { fake::Mouse.x = 200, fake::Mouse.y = 120; });
        std::string after;
        At(t + 3600, [&] { after = Snapshot(Screen.GetSurface()); });
        LeaveAt(t + 3700);
        fake::Mixer.calls.clear();
        Visit();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].rfind(x == joinX ? "CONNECT Player" : "FOLLOW Player", 0), 0u) << requests[0];
        EXPECT_NE(log.find("Got in!"), std::string::npos);
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(after.empty());
        // The boxes with the picked server and the focused nick, the list with its highlight and
        // the status line: all as before; only the pressed button differs. The network
        // background carries an alpha channel, so each blit of it may differ by a level from
        // the last where the screen held something else beneath.
        for (const auto& area : std::vector<std::vector<int>>{{0, 36, 800, 56}, {0, 92, 560, 51}, {0, 148, 800, 347},
                                                               {0, 578, 800, 22}}) {
            int worst = 0;
            for (int y = area[1]; y < area[1] + area[3]; y++)
                for (int i = 4 * (800 * y + area[0]); i < 4 * (800 * y + area[0] + area[2]); i++)
                    worst = std::max(worst, std::abs(static_cast<Uint8>(before[i]) - static_cast<Uint8>(after[i])));
            EXPECT_LE(worst, 2) << "area at y " << area[1];
        }
        EXPECT_STREQ(Menu.portBox->GetText(), ServerPort().c_str());
        // The menu music faded back in, looping.
        const std::vector<fake::mixercall> fadeIns = fake::Mixer.Calls("Mix_FadeInMusic");
        ASSERT_FALSE(fadeIns.empty());
        EXPECT_EQ(fadeIns.back().object, Menu.music);
        EXPECT_EQ(fadeIns.back().a, -1);
        EXPECT_EQ(fadeIns.back().b, 300);
    }
    GameGraphics.Uninitialize();
}

TEST_F(JoinAndFollow, TheMenuMusicWaitsForAFadeOutStillRunningAfterAMatch)
{
    fake::Clock.autoStep = 1;
    GameGraphics.Initialize();
    reply = std::string("CONNECTIONACCEPTED", 19);
    Boxes("127.0.0.1", ServerPort().c_str());
    const Uint32 t = fake::Clock.now;
    ClickAt(t + 100, joinX, topButtonsY);
    // While the match screen waits for an opponent, its music's fade-in is made to take long:
    // the browser's fade-out is refused twice before it is taken.
    At(t + 500, [] { fake::Mixer.fadeRefusals = 2; });
    At(t + 600, [] { HoldKey(SDLK_ESCAPE); });
    At(t + 800, [] { LetGoKey(SDLK_ESCAPE); });
    LeaveAt(t + 2000);
    fake::Mixer.calls.clear();
    Visit();
    GameGraphics.Uninitialize();
    ASSERT_EQ(requests.size(), 1u);
    // From the match music's fade-in on, as the browser brings the menu music back.
    std::vector<std::string> after;
    bool matchMusic = false;
    for (const fake::mixercall& c : fake::Mixer.calls) {
        if (c.function == "Mix_FadeInMusic" && c.object == GameSounds.music) {
            matchMusic = true;
            continue;
        }
        if (matchMusic)
            after.push_back(c.function + (c.function == "Mix_FadeOutMusic" ? " " + std::to_string(c.result) : ""));
    }
    EXPECT_EQ(after, (std::vector<std::string>{"Mix_FadeOutMusic 0", "Mix_PlayingMusic", "Mix_FadeOutMusic 0",
                                               "Mix_PlayingMusic", "Mix_FadeOutMusic 1", "Mix_FadeInMusic"}));
    const std::vector<fake::mixercall> fadeIns = fake::Mixer.Calls("Mix_FadeInMusic");
    ASSERT_FALSE(fadeIns.empty());
    EXPECT_EQ(fadeIns.back().object, Menu.music);
}

TEST_F(JoinAndFollow, TheWaitForAServerIsNotCaughtUpWithAfterwards)
{
    // A server that never answers: Join waits its five seconds, Follow the same.
    for (int x : {joinX, followX}) {
        SCOPED_TRACE(x == joinX ? "Join" : "Follow");
        requests.clear();
        reply.clear();
        Boxes("127.0.0.1", ServerPort().c_str());
        std::vector<Uint32> flips;
        fake::Flips.onFlip = [&flips](SDL_Surface*) { flips.push_back(fake::Clock.now); };
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, x, topButtonsY);
        LeaveAt(t + 6000);
        Visit();
        fake::Flips.onFlip = nullptr;
        ASSERT_EQ(requests.size(), 1u);
        // The wait between the flips of "Trying to connect..." and of the message, then the
        // next frame at once.
        size_t wait = 1;
        for (size_t i = 1; i < flips.size(); i++)
            if (flips[i] - flips[i - 1] > flips[wait] - flips[wait - 1])
                wait = i;
        EXPECT_GE(flips[wait] - flips[wait - 1], 5000u);
        EXPECT_LT(flips[wait] - flips[wait - 1], 5050u);
        ASSERT_LT(wait + 1, flips.size());
        EXPECT_LT(flips[wait + 1] - flips[wait], 30u);
    }
}

TEST_F(JoinAndFollow, ASlowLookupThatFailsIsNotCaughtUpWithAfterwards)
{
    // Five seconds without an answer from the name server: "Couldn't resolve host!" is still
    // shown for its three seconds after them. A burst of the steps missed meanwhile would wipe it
    // long before the end of those seconds.
    lookupFailsAfter = 5000;
    for (int x : {joinX, followX}) {
        SCOPED_TRACE(x == joinX ? "Join" : "Follow");
        Boxes("no such host", "8550");
        const Uint32 t = fake::Clock.now;
        ClickAt(t + 100, x, topButtonsY);
        bool shown = false, stillShown = false, wiped = false;
        At(t + 5200, [&] { shown = StatusShows("Couldn't resolve host!"); });
        At(t + 7900, [&] { stillShown = StatusShows("Couldn't resolve host!"); });
        At(t + 8300, [&] { wiped = StatusShows(""); });
        LeaveAt(t + 8400);
        Visit();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(stillShown);
        EXPECT_TRUE(wiped);
        EXPECT_TRUE(requests.empty());
    }
}
