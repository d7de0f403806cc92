// A match screen visit under test, for either client record: the screen opened on a scripted
// server peer on 127.0.0.1 that channel 0 names, the fake clock standing still until a test moves
// it, the fake mouse, and the mixer recording the match sounds (each a distinct dummy sample).
#ifndef RAVELITH_TEST_VISITFIXTURE_H
#define RAVELITH_TEST_VISITFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/follower.h"
#include "client/game.h"
#include "client/visit.h"
#include "matchfixture.h"
#include "packetfail.h"
#include "model/gamegraphics.h"
#include "model/gamesounds.h"
#include "platform/mouse.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/keys.h"
#include "support/peer.h"

// The names of the match samples, for reading the mixer's record.
void UseDummySounds();
void ForgetDummySounds();
std::string SoundName(const void* chunk);

// The fake time at which every test begins.
const Uint32 visitStart = 100000;

template <typename record>
class visitfixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadMatchPictures(); }
    static void TearDownTestSuite() { GameGraphics.Uninitialize(); }

    void SetUp() override
    {
        ASSERT_NE(NetSocket, nullptr);
        DrainSocket(NetSocket);
        DrainEvents();
        LetGoAllKeys();
        fake::Reset();
        fake::Clock.on = true;
        fake::Clock.autoStep = 0;
        fake::Clock.now = visitStart;
        fake::Mouse.on = true;
        Mouse.Reset();
        fake::Mixer.on = true;
        fake::Mixer.passThrough = false;
        UseDummySounds();
        client = LoopbackAddressOf(NetSocket);
        options.SetDefaults();
        r = std::make_unique<record>();
        LoadFonts(*r);
        r->settings = &options;
        r->server = server.address;
        SDLNet_UDP_Unbind(NetSocket, 0);
        SDLNet_UDP_Bind(NetSocket, 0, &server.address);
    }

    void TearDown() override
    {
        if (open)
            Close();
        SDLNet_UDP_Unbind(NetSocket, 0);
        DrainSocket(NetSocket);
        LetGoAllKeys();
        DrainEvents();
        Mouse.Reset();
        fake::ResetMixer();
        ForgetDummySounds();
        fake::failPackets = 0;
        fake::Reset();
    }

    void Open()
    {
        ::testing::internal::CaptureStderr();
        visit::Open(*r);
        err += ::testing::internal::GetCapturedStderr();
        open = true;
        fake::Mixer.calls.clear();
    }

    void Close()
    {
        visit::Close(*r);
        open = false;
    }

    // Opens the screen and lets the opponent arrive, as the server's lines would.
    void OpenMatch()
    {
        Open();
        Line("YOUARETWO");
        Sounds();
    }

    // Runs logic steps, keeping what they write on stderr.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; i++) {
            ::testing::internal::CaptureStderr();
            r->Step();
            err += ::testing::internal::GetCapturedStderr();
        }
    }

    // Runs the whole screen, keeping its stderr. A screen still open after `limit` ms of fake
    // time, or after 100000 reads of the keyboard, is made to leave, and the test fails: its quit
    // flag is set and its next step put far ahead of the clock, so that a loop that stopped
    // stepping (its passes still sleep, so the clock moves) or steps without end (the clock
    // stands still, but every step reads the keyboard) ends as well. True when it was made to.
    bool Run(Uint32 limit = 60000)
    {
        const auto script = fake::Clock.onTick;
        const auto pump = fake::onPumpEvents;
        const Uint32 began = fake::Clock.now;
        bool gaveUp = false;
        int pumps = 0;
        const auto giveUp = [&] {
            gaveUp = true;
            r->quit = 1;
            fake::Clock.now = began + 0x40000000;
            r->nextStep = fake::Clock.now + 0x10000000;
        };
        fake::Clock.onTick = [&] {
            if (script)
                script();
            if (!gaveUp && fake::Clock.now - began > limit)
                giveUp();
        };
        fake::onPumpEvents = [&] {
            if (pump)
                pump();
            if (!gaveUp && ++pumps > 100000)
                giveUp();
        };
        ::testing::internal::CaptureStderr();
        r->Run();
        err += ::testing::internal::GetCapturedStderr();
        fake::Clock.onTick = script;
        fake::onPumpEvents = pump;
        EXPECT_FALSE(gaveUp) << "the screen did not end by itself";
        return gaveUp;
    }

    // Applies one line as if it had come from the server.
    void Line(const std::string& text)
    {
        ::testing::internal::CaptureStderr();
        r->HandleLine(text.data(), static_cast<int>(text.size()));
        err += ::testing::internal::GetCapturedStderr();
    }

    // The server sends one datagram of exactly these bytes.
    void Serve(const std::string& bytes, peer* from = nullptr)
    {
        ASSERT_TRUE((from != nullptr ? from : &server)->Send(client, bytes));
        ASSERT_TRUE(WaitForDatagram(NetSocket));
    }

    // Runs logic steps one by one and tells, for each line the server got, in which steps it was
    // sent (counted from 1).
    std::map<std::string, std::vector<int>> SentBySteps(int steps)
    {
        std::map<std::string, std::vector<int>> when;
        for (int i = 1; i <= steps; i++) {
            Step();
            for (const std::string& line : Sent())
                when[line].push_back(i);
        }
        return when;
    }

    // The lines the server got since the last look, without their NULs.
    std::vector<std::string> Sent()
    {
        server.received.clear();
        server.Receive(0);
        std::vector<std::string> texts;
        for (const auto& d : server.received) {
            std::string t = d.bytes;
            if (!t.empty() && t.back() == '\0')
                t.pop_back();
            texts.push_back(t);
        }
        return texts;
    }

    // The samples played since the last look.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> names;
        for (const auto& call : fake::Mixer.Calls("Mix_PlayChannelTimed"))
            names.push_back(SoundName(call.object));
        fake::Mixer.calls.clear();
        return names;
    }

    // What was written on stderr since the last look.
    std::string Err()
    {
        std::string e = err;
        err.clear();
        return e;
    }

    void Press(int x, int y)
    {
        fake::Mouse.x = x;
        fake::Mouse.y = y;
        fake::Mouse.buttons = SDL_BUTTON(1);
    }
    void Release() { fake::Mouse.buttons = 0; }

    settings options;
    std::unique_ptr<record> r;
    peer server;
    IPaddress client;
    bool open = false;
    std::string err;
};

#endif
