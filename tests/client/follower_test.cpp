// The spectator's screen: no game commands whatever is pressed, its quit area, chat, the
// waiting steps, the lines that end its visit, and the server it answers after a match played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textbox.h"
#include "support/flips.h"
#include "visitfixture.h"

namespace {

using strings = std::vector<std::string>;
// std::string(1, '\0') is needed here because a literal "\0" would turn into an empty string. It
// is appended to each served line so that the datagram carries its closing NUL.
const std::string nul(1, '\0');

// Everything the tests use (r, options, server, Serve, Step, Sent, and the key and mouse helpers)
// comes from visitfixture<follower>. This class only gives the suite its name.
class Spectator : public visitfixture<follower> {};

}

TEST_F(Spectator, SendsNoGameCommandWhateverIsPressedOrClicked)
{
    OpenMatch();
    for (SDLKey k : {SDLK_LEFT, SDLK_RIGHT, SDLK_RSHIFT, SDLK_COMMA, SDLK_PERIOD, SDLK_UP, SDLK_F1})
        HoldKey(k);
    // A hundred steps, with button 1 down on the odd ones, give fifty presses and fifty releases
    // at (600, 580). That point is left of the quit area, whose left edge the next test puts at x
    // 653.
    for (int i = 0; i < 100; i++) {
        fake::Mouse.x = 600;
        fake::Mouse.y = 580;
        fake::Mouse.buttons = i % 2 ? SDL_BUTTON(1) : 0;
        // The ping served halfway through shows that the network side still runs while the keys
        // are held. Its number comes back in the pong.
        if (i == 50)
            Serve("PING 50" + nul);
        Step();
    }
    // Sent() gives only what was sent since its last call. ChatsLikeThePlayer expects it empty at
    // its end, after the CHAT line was already taken.
    EXPECT_EQ(Sent(), strings{"PONG 50"});
    EXPECT_EQ(r->quit, 0);
    EXPECT_EQ(Sounds(), strings{});
}

// The quit area spans x 653 to 799 and y 561 to 599, both inclusive. The cases with 652, 800, 560
// and 600 each sit one pixel outside an edge.
TEST_F(Spectator, TheQuitAreaAnswersAPressOrAReleaseInChatModeToo)
{
    const struct {
        int x, y;
        bool chat;
        bool quit;
    } cases[] = {
        {653, 561, false, true}, {799, 599, false, true}, {700, 580, true, true},
        {652, 580, false, false}, {700, 560, false, false}, {700, 600, false, false}, {800, 580, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.chat ? " in chat mode" : ""));
        // A fresh follower for each case keeps the quit of an earlier case from carrying over. Its
        // settings and server are set again before OpenMatch.
        r = std::make_unique<follower>();
        r->settings = &options;
        r->server = server.address;
        OpenMatch();
        r->chatMode = c.chat;
        Mouse.Reset();
        fake::Mouse.x = c.x;
        fake::Mouse.y = c.y;
        // The edge of a release counts as much as that of a press.
        fake::Mouse.buttons = SDL_BUTTON(1);
        // The edge is read while the button is down, so the step that follows sees only the
        // release.
        Mouse.ButtonEdge(0);
        fake::Mouse.buttons = 0;
        Step();
        EXPECT_EQ(r->quit, c.quit ? 1 : 0);
        // Each case closes what its OpenMatch opened before the next case builds its own record.
        Close();
    }
}

TEST_F(Spectator, ChatsLikeThePlayer)
{
    OpenMatch();
    EXPECT_STREQ(r->you.nick, "Player") << "the own nick until the server names the first player";
    // The second argument is the character the key types, here the carriage return of Return.
    PressKey(SDLK_RETURN, '\r');
    Step();
    EXPECT_EQ(r->chatMode, 1) << "the press that opens chat mode does not close it";
    ReleaseKey(SDLK_RETURN);
    TypeChars("gg wp");
    Step(6);
    PressKey(SDLK_RETURN, '\r');
    Step();
    ReleaseKey(SDLK_RETURN);
    EXPECT_EQ(Sent(), strings{"CHAT gg wp"});
    EXPECT_EQ(r->chatMode, 0);
    // One step with Return released lies between leaving chat mode and opening it again.
    Step();

    // Escape in chat mode only ends chat mode; the next one leaves.
    PressKey(SDLK_RETURN, '\r');
    Step();
    ReleaseKey(SDLK_RETURN);
    PressKey(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(r->chatMode, 0);
    EXPECT_EQ(r->quit, 0);
    ReleaseKey(SDLK_ESCAPE);
    // Escape is released and a step is run, so that the next press arrives as a press of its own.
    Step();
    PressKey(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(r->quit, 1);
    // Neither ending chat mode nor leaving sends anything to the server.
    EXPECT_EQ(Sent(), strings{});
}

TEST_F(Spectator, TheChatKeyIsTheBoundOneAndItsCharacterIsNotTyped)
{
    // The key is bound before OpenMatch, so the match starts with t as the chat key.
    options.keys[settings::chatKey] = SDLK_t;
    OpenMatch();
    PressKey(SDLK_RETURN, '\r');
    Step();
    ReleaseKey(SDLK_RETURN);
    EXPECT_EQ(r->chatMode, 0) << "Return is no chat key when another is bound";
    Step();
    PressKey(SDLK_t, 't');
    Step();
    ReleaseKey(SDLK_t);
    EXPECT_EQ(r->chatMode, 1);
    Step(3);
    // The t that opened chat mode does not end up in the box.
    EXPECT_STREQ(r->chatBox->GetText(), "");
    TypeChars("ok");
    Step(3);
    EXPECT_STREQ(r->chatBox->GetText(), "ok") << "what is typed after the key is taken";
}

// Open without a match leaves the spectator waiting. Each waiting step sleeps once for 5 ms, so
// three steps give three delay calls and 15 ms.
TEST_F(Spectator, WaitingStepsSleepAndOneEscapeLeavesEvenInChatMode)
{
    Open();
    r->chatMode = 1;
    const int delays = fake::Clock.delayCalls;
    const Uint32 before = fake::Clock.now;
    Step(3);
    EXPECT_EQ(fake::Clock.delayCalls - delays, 3);
    EXPECT_EQ(fake::Clock.now - before, 15u);
    EXPECT_EQ(r->quit, 0);
    PressKey(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(r->quit, 1);
}

TEST_F(Spectator, NoPlayerToFollowEndsTheVisitAfterThePass)
{
    // While waiting, a frame takes 50 ms and every step 5: the second pass runs eleven steps,
    // the one that reads the line among them, and draws one more frame.
    for (const char* line : {"PING 1", "YOUARENONE", "PING 2", "PING 3", "PING 4", "PING 5", "PING 6", "PING 7",
                                    "PING 8", "PING 9", "PING 10", "PING 11", "PING 12", "PING 13"})
        Serve(std::string(line) + nul);
    // The flip count starts from zero, so only the frames drawn during Run are counted.
    fake::ResetFlips();
    Run();
    EXPECT_EQ(fake::Flips.count, 2);
    strings pongs;
    // PINGs 12 and 13 get no answer, because the visit ends before they are read.
    for (int n = 1; n <= 11; n++)
        pongs.push_back("PONG " + std::to_string(n));
    EXPECT_EQ(Sent(), pongs);
    EXPECT_EQ(Err(), "Don't want to follow zero players. Disconnecting.\n");
}

// A game record first joins the peer first, then the spectator joins server. The datagrams both
// handshakes left behind are thrown away before the match starts.
TEST_F(Spectator, FollowingAfterAMatchAnswersOnlyTheNewServer)
{
    peer first;
    auto player = std::make_unique<game>();
    player->settings = &options;
    char* error = nullptr;
    ::testing::internal::CaptureStderr();
    Serve("CONNECTIONACCEPTED" + nul, &first);
    ASSERT_EQ(player->Connect(first.address, &error), 1);
    Serve("CONNECTIONACCEPTED" + nul);
    ASSERT_EQ(r->Connect(server.address, &error), 1);
    ::testing::internal::GetCapturedStderr();
    first.Receive(50);
    first.received.clear();
    // This discards the spectator's own handshake request, so the later check sees only the
    // match's lines.
    Sent();

    OpenMatch();
    Serve("PING 1" + nul, &first);
    Serve("PING 2" + nul);
    // Two steps read both pings: one from the first peer and one from the server.
    Step(2);
    r->chatMode = 1;
    r->chatBox->SetText("hello");
    PressKey(SDLK_RETURN, '\r');
    Step();
    EXPECT_EQ(Sent(), (strings{"PONG 2", "CHAT hello"}));
    first.Receive(50);
    EXPECT_TRUE(first.received.empty()) << "the server of the match played hears nothing more";
}
