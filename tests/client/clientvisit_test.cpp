// A visit of the match screen, for both clients: the watchdog, one datagram a step from the
// server alone, the loop of steps and frames, leaving without a word, and what every visit
// creates and releases, a packet that could not be had included.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "client/handshake.h"
#include "model/chatline.h"
#include "platform/keyboard.h"
#include "platform/ticks.h"
#include "support/flips.h"
#include "visitfixture.h"

namespace {

using strings = std::vector<std::string>;
const std::string nul(1, '\0');

template <typename record>
constexpr bool spectator()
{
    return std::is_same<record, follower>::value;
}

// How long the server may stay silent, and the line that says it was.
template <typename record>
Sint32 PingLimit()
{
    return spectator<record>() ? 3000 : 4000;
}

template <typename record>
std::string SilenceLine()
{
    return std::string("Server hasn't pinged us for ") + (spectator<record>() ? "3" : "4") +
           " seconds - disconnecting\n";
}

template <typename record>
class ClientVisit : public visitfixture<record> {
protected:
    // Counts the lines of stderr that say the server fell silent.
    int SilenceLines(const std::string& text)
    {
        int n = 0;
        const std::string line = SilenceLine<record>();
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            n++;
        return n;
    }

    void ExpectReleased()
    {
        record& rec = *this->r;
        EXPECT_EQ(rec.chatHead, nullptr);
        EXPECT_EQ(rec.chatTail, nullptr);
        EXPECT_EQ(rec.chatBox, nullptr);
        EXPECT_EQ(rec.packet, nullptr);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(rec.you.blocks[i], nullptr);
            EXPECT_EQ(rec.enemy.blocks[i], nullptr);
        }
    }
};

TYPED_TEST_SUITE(ClientVisit, recordTypes, recordNames);

}

TYPED_TEST(ClientVisit, TheServerMayBeSilentUpToItsLimit)
{
    const Sint32 limit = PingLimit<TypeParam>();
    for (bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "waiting" : "playing");
        this->r = std::make_unique<TypeParam>();
        this->r->settings = &this->options;
        this->r->server = this->server.address;
        fake::Clock.now = visitStart;
        this->Open();
        if (!waiting)
            this->Line("YOUARETWO");
        // The spectator sleeps 5 ms at the start of every waiting step.
        const Uint32 sleep = spectator<TypeParam>() && waiting ? 5 : 0;
        const int delays = fake::Clock.delayCalls;

        // A ping starts the count again.
        fake::Clock.now = visitStart + limit - 100 - sleep;
        this->Serve("PING 1");
        this->Step();
        const Uint32 pinged = fake::Clock.now;
        EXPECT_EQ(this->r->lastPing, pinged);
        this->Sent();

        fake::Clock.now = pinged + limit - sleep;
        this->Step();
        EXPECT_EQ(this->r->quit, 0) << "silent for exactly the limit";
        EXPECT_EQ(this->Err(), "");
        fake::Clock.now = pinged + limit + 1 - sleep;
        this->Step();
        EXPECT_EQ(this->r->quit, 1) << "silent for a millisecond more";
        this->Step();
        EXPECT_EQ(this->SilenceLines(this->Err()), 2) << "every step that finds the silence says so";
        EXPECT_EQ(this->Sent(), strings{}) << "nothing is sent on leaving";
        if (sleep != 0) {
            EXPECT_EQ(fake::Clock.delayCalls - delays, 4);
        }
        this->Close();
    }
}

TYPED_TEST(ClientVisit, EachStepTakesOneDatagramFromTheServerAlone)
{
    this->Open();
    peer samePlaceOtherPort;
    this->Serve("YOURSCORE 1" + nul);
    this->Serve("YOURSCORE 2" + nul);
    this->Serve("YOURSCORE 9" + nul, &samePlaceOtherPort);
    this->Serve("YOURSCORE 12345" + nul);
    // Without a NUL, and shorter than the datagram before it: nothing of that one is read.
    this->Serve("YOURSCORE 6");
    const int expected[] = {1, 2, 2, 12345, 6, 6};
    for (int score : expected) {
        this->Step();
        EXPECT_EQ(this->r->you.score, score);
    }
}

TYPED_TEST(ClientVisit, ADatagramIsReadUpToItsThousandAndTwentyFourthByte)
{
    this->Open();
    // No NUL: the 7 is the 1024th byte, the last one a receive takes; a byte beyond it is lost.
    const std::string line = "YOURSCORE " + std::string(1013, '0') + "7";
    ASSERT_EQ(line.size(), 1024u);
    for (const std::string& bytes : {line, line + "8"}) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        this->r->you.score = 0;
        this->Serve(bytes);
        this->Step();
        EXPECT_EQ(this->r->you.score, 7);
    }
}

TYPED_TEST(ClientVisit, APassRunsEveryDueStepBeforeItsFrameAndLeavesAfterIt)
{
    for (int n = 1; n <= 14; n++)
        this->Serve("PING " + std::to_string(n) + nul);
    // The waiting screen's frame takes 50 ms, so the second pass finds steps due: five for the
    // match client, eleven for the spectator, whose waiting steps sleep 5 ms each. Escape, held
    // from the end of the first frame, is seen by the first of them; the others still run, and
    // one more frame is drawn before the screen is left.
    fake::Clock.onTick = [] {
        if (fake::Clock.now >= visitStart + 53)
            HoldKey(SDLK_ESCAPE);
    };
    strings pongs;
    for (int n = 1; n <= (spectator<TypeParam>() ? 12 : 6); n++)
        pongs.push_back("PONG " + std::to_string(n));
    fake::ResetFlips();
    this->Run();
    EXPECT_EQ(this->Sent(), pongs);
    EXPECT_EQ(fake::Flips.count, 2);
    this->ExpectReleased();
    // Channel 0 still names the server.
    const IPaddress* bound = SDLNet_UDP_GetPeerAddress(NetSocket, 0);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->port, this->server.address.port);
    EXPECT_EQ(this->Sent(), strings{});
}

TYPED_TEST(ClientVisit, ThePressInTheQuitAreaLeavesTheMatch)
{
    this->Serve("YOUARETWO" + nul);
    this->Serve("PING 5" + nul);
    this->Press(700, 580);
    this->Run();
    EXPECT_EQ(this->Sent(), strings{"PONG 5"});
    this->ExpectReleased();
}

TYPED_TEST(ClientVisit, ManyVisitsReleaseWhatTheyCreate)
{
    // The sanitizer build's leak check judges this one at the end of the program.
    const std::string board = "BLOCKMAP " + std::string(392, '1') + nul;
    for (int visit = 0; visit < 150; visit++) {
        DrainSocket(NetSocket);
        this->Serve("CONNECTIONACCEPTED" + nul);
        char* error = nullptr;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(this->r->Connect(this->server.address, &error), 1);
        ::testing::internal::GetCapturedStderr();
        for (const std::string& line : {"YOUARETWO" + nul, "CHAT hello there" + nul, "ENEMYNICK Bob" + nul, board,
                                        "YOURBLOCK 0 3 3 1 0" + nul, "PING 3" + nul})
            this->Serve(line);
        Mouse.Reset();
        this->Press(700, 580);
        this->Run();
        this->ExpectReleased();
        this->Err();
        this->Sent();
    }
}

TYPED_TEST(ClientVisit, WithoutAReceivePacketNothingIsReceivedAndTheWaitsEndOnTime)
{
    // Connect: an answer waits, but cannot be read.
    this->Serve("CONNECTIONACCEPTED" + nul);
    fake::failPackets = 1;
    char* error = nullptr;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    fake::Clock.autoStep = 1;
    EXPECT_EQ(this->r->Connect(this->server.address, &error), 0);
    fake::Clock.autoStep = 0;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Err: No answer from server.\n");
    EXPECT_STREQ(error, "No answer from server.");
    delete[] error;
    this->Sent();
    DrainSocket(NetSocket);
    SDLNet_UDP_Bind(NetSocket, 0, &this->server.address);

    // Run: the pings wait unread, and the watchdog ends the visit.
    fake::failPackets = 1;
    this->Serve("PING 1" + nul);
    const Uint32 start = fake::Clock.now;
    this->Run();
    EXPECT_EQ(this->Sent(), strings{});
    EXPECT_GT(fake::Clock.now - start, static_cast<Uint32>(PingLimit<TypeParam>()));
    EXPECT_LT(fake::Clock.now - start, static_cast<Uint32>(PingLimit<TypeParam>()) + 200);
    EXPECT_GE(this->SilenceLines(this->Err()), 1);
    this->ExpectReleased();
}

TYPED_TEST(ClientVisit, TheTickCounterWrappingAroundStopsNothing)
{
    // The visit opens 100 ms before the counter wraps.
    fake::Clock.now = 0xFFFFFFFFu - 99;
    this->Open();
    this->Line("YOUARETWO");
    fake::Clock.now += 50;
    this->Step();
    EXPECT_EQ(this->r->quit, 0) << "50 ms of silence before the wrap";
    fake::Clock.now += 150;
    this->Step();
    EXPECT_EQ(this->r->quit, 0) << "200 ms of silence across the wrap";
    fake::Clock.now = this->r->lastPing + PingLimit<TypeParam>() + 1;
    this->Step();
    EXPECT_EQ(this->r->quit, 1);

    const struct {
        Uint32 now, target;
        bool reached;
    } cases[] = {
        {5, 0xFFFFFFFBu, true}, {0xFFFFFFFBu, 5, false}, {100, 100, true}, {99, 100, false}, {0x80000000u, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ticks::Reached(c.now, c.target), c.reached) << c.now << " against " << c.target;
}

TYPED_TEST(ClientVisit, TheLoopStepsOnAcrossTheTickCounterWrap)
{
    // The screen opens just before the counter wraps: 200 ms before, so that a step falls due on
    // the wrap's very millisecond, or 201 ms before, so that the wrap falls between two steps.
    // The server pings every 500 ms, the last time 1500 ms after the opening, and then falls
    // silent; or the player holds Escape after 1100 ms. A loop that stops stepping or steps
    // without end is made to end after 20 s, or after 100000 reads of the keyboard.
    const Sint32 limit = PingLimit<TypeParam>();
    const struct {
        const char* what;
        bool escape;
        int pongs;
        Uint32 leftAfter, leftBefore;  // the visit ends within these times since the opening
    } cases[] = {
        {"the server falls silent", false, 4, 1500 + static_cast<Uint32>(limit), 1550 + static_cast<Uint32>(limit)},
        {"Escape", true, 3, 1100, 1150},
    };
    for (Uint32 before : {200u, 201u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", opened " + std::to_string(before) + " ms before the wrap");
            const Uint32 start = 0u - before;
            fake::Clock.now = start;
            this->Serve("YOUARETWO" + nul);
            int pings = 0;
            fake::Clock.onTick = [&] {
                const Uint32 since = fake::Clock.now - start;
                if (pings < 4 && since >= 500u * pings) {
                    pings++;
                    this->Serve("PING " + std::to_string(pings) + nul);
                }
                if (c.escape && since >= 1100)
                    HoldKey(SDLK_ESCAPE);
            };
            const bool madeToEnd = this->Run(20000);
            fake::Clock.onTick = nullptr;
            LetGoKey(SDLK_ESCAPE);
            EXPECT_FALSE(madeToEnd) << "the loop stalled at the wrap";
            strings pongs;
            for (int n = 1; n <= c.pongs; n++)
                pongs.push_back("PONG " + std::to_string(n));
            EXPECT_EQ(this->Sent(), pongs);
            EXPECT_GE(fake::Clock.now - start, c.leftAfter);
            EXPECT_LT(fake::Clock.now - start, c.leftBefore);
            EXPECT_EQ(this->SilenceLines(this->Err()) > 0, !c.escape);
            DrainSocket(NetSocket);
        }
    }
}
