// Edges of a visit of the match screen, for both clients: what a new visit starts from and what
// it keeps, the music change while an earlier fade-out still runs, a logic step due on the very
// millisecond of the pass, the chat line's length and width, reading a line within its length,
// and the spectator's clock while it waits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/textbox.h"
#include "support/flips.h"
#include "visitfixture.h"

namespace {

using strings = std::vector<std::string>;

template <typename record>
class VisitEdges : public visitfixture<record> {};

TYPED_TEST_SUITE(VisitEdges, recordTypes, recordNames);

}

TYPED_TEST(VisitEdges, ANewVisitStartsItsOwnClockButShowsTheLastOpponentUntilToldOtherwise)
{
    // What an earlier visit left: a running clock, chat mode, the leave flag, an old ping, and
    // the opponent it showed.
    TypeParam& rec = *this->r;
    rec.enemy.SetNick("Bob");
    rec.enemy.score = 40;
    rec.enemy.lines = 3;
    rec.enemy.ping = 120;
    rec.timeLeft = 500;
    rec.rate = 3;
    rec.chatMode = 1;
    rec.quit = 1;
    rec.lastPing = 7;
    fake::Clock.now = visitStart + 1234;
    this->Open();
    EXPECT_EQ(rec.timeLeft, 0);
    EXPECT_EQ(rec.rate, 0);
    EXPECT_EQ(rec.chatMode, 0);
    EXPECT_EQ(rec.quit, 0);
    EXPECT_EQ(rec.lastPing, visitStart + 1234);
    EXPECT_STREQ(rec.enemy.nick, "Bob");
    EXPECT_EQ(rec.enemy.score, 40);
    EXPECT_EQ(rec.enemy.lines, 3);
    EXPECT_EQ(rec.enemy.ping, 120);
    this->Line("YOUARETWO");
    this->Step(5);
    EXPECT_EQ(rec.timeLeft, 0);
    EXPECT_EQ(rec.quit, 0) << "the watchdog counts from the opening";
}

TYPED_TEST(VisitEdges, TheMatchMusicWaitsForAFadeOutStillRunning)
{
    // Any address will do for the music: the mixer's record keeps only its value.
    Mix_Music* match = reinterpret_cast<Mix_Music*>(&this->options);
    fake::Mixer.musicPlaying = 1;
    fake::Mixer.fadeRefusals = 2;
    const Uint32 delayed = fake::Clock.delayed;
    GameSounds.music = match;
    ::testing::internal::CaptureStderr();
    visit::Open(*this->r);
    ::testing::internal::GetCapturedStderr();
    this->open = true;
    GameSounds.music = nullptr;
    std::vector<std::string> names;
    for (const auto& call : fake::Mixer.calls)
        names.push_back(call.function);
    EXPECT_EQ(names, (strings{"Mix_FadeOutMusic", "Mix_PlayingMusic", "Mix_FadeOutMusic", "Mix_PlayingMusic",
                              "Mix_FadeOutMusic", "Mix_FadeInMusic"}));
    EXPECT_EQ(fake::Clock.delayed - delayed, 200u) << "100 ms before each further try";
}

TYPED_TEST(VisitEdges, AStepIsDueOnItsVeryMillisecond)
{
    this->OpenMatch();
    HoldKey(SDLK_ESCAPE);
    // The pass sleeps 3 ms and so reaches the next step's time exactly: that step runs, sees
    // Escape, and the first frame is the last.
    this->r->nextStep = fake::Clock.now + 3;
    fake::ResetFlips();
    ::testing::internal::CaptureStderr();
    visit::Loop(*this->r);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fake::Flips.count, 1);
}

TYPED_TEST(VisitEdges, AChatLineHoldsAtMost99Characters)
{
    this->OpenMatch();
    TypeParam& rec = *this->r;
    // Narrow characters, so that the box's width leaves room for more than 99.
    font& chat = rec.fonts[1];
    ASSERT_LE(100 * chat.CharWidth('.') + chat.CharWidth('_'), rec.chatBox->width);
    PressKey(SDLK_RETURN, '\r');
    this->Step();
    ReleaseKey(SDLK_RETURN);
    ASSERT_EQ(rec.chatMode, 1);
    // A few characters at a time, so that SDL's event queue never fills.
    for (int typed = 0; typed < 105; typed += 5) {
        TypeChars(".....");
        this->Step(5);
    }
    PressKey(SDLK_RETURN, '\r');
    this->Step();
    EXPECT_EQ(this->Sent(), strings{"CHAT " + std::string(99, '.')});
}

TYPED_TEST(VisitEdges, TheOwnNickNarrowsTheChatLine)
{
    // The same wide characters typed behind a short and a long own nick: the row of 443 pixels
    // holds the nick, its brackets and the line, so the long nick leaves the shorter line.
    int shown[2];
    const std::string nicks[2] = {"P", std::string(20, 'W')};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE("own nick " + nicks[i]);
        std::strcpy(this->options.nick, nicks[i].c_str());
        this->r = std::make_unique<TypeParam>();
        LoadFonts(*this->r);
        this->r->settings = &this->options;
        this->r->server = this->server.address;
        this->OpenMatch();
        TypeParam& rec = *this->r;
        this->r->chatMode = 1;
        for (int typed = 0; typed < 100; typed += 5) {
            TypeChars("WWWWW");
            this->Step(5);
        }
        PressKey(SDLK_RETURN, '\r');
        this->Step();
        ReleaseKey(SDLK_RETURN);
        const strings sent = this->Sent();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].compare(0, 5, "CHAT "), 0);
        font& chat = rec.fonts[1];
        shown[i] = chat.TextWidth(sent[0].c_str() + 5);
        const int row = chat.TextWidth(rec.you.nick) + chat.TextWidth("<>") + shown[i] + chat.CharWidth('_');
        EXPECT_LE(row, 443);
        EXPECT_GT(row + chat.CharWidth('W'), 443) << "the line stops only where the row is full";
        this->Close();
    }
}

TYPED_TEST(VisitEdges, ALineIsReadOnlyWithinItsReceivedLength)
{
    this->OpenMatch();
    // The bytes after the received length belong to no datagram.
    const std::string bytes = "YOURSCORE 123PING 7";
    this->r->HandleLine(bytes.data(), 11);
    EXPECT_EQ(this->r->you.score, 1);
    this->r->HandleLine(bytes.data() + 13, 5);
    EXPECT_EQ(this->Sent(), strings{"PONG -1"});
}

class SpectatorWaiting : public visitfixture<follower> {};

TEST_F(SpectatorWaiting, TheClockStandsStillUntilTheSecondPlayerArrives)
{
    Open();
    r->timeLeft = 500;
    r->rate = 1;
    Step(10);
    EXPECT_EQ(r->timeLeft, 500);
    Line("YOUARETWO");
    Step(10);
    EXPECT_EQ(r->timeLeft, 490);
}
