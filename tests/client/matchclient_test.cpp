// The match client's screen: the player's keys, clicks and chat turned into command lines, step
// by step; what still works while waiting for an opponent; the clock; and the music.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/textbox.h"
#include "visitfixture.h"

namespace {

using steps = std::vector<int>;
using bysteps = std::map<std::string, steps>;

class MatchClient : public visitfixture<game> {};

const SDLKey leftKey = SDLK_LEFT;
const SDLKey rightKey = SDLK_RIGHT;
const SDLKey shootKey = SDLK_RSHIFT;
const SDLKey selectLeftKey = SDLK_COMMA;
const SDLKey selectRightKey = SDLK_PERIOD;
const SDLKey rotateKey = SDLK_UP;
const SDLKey newGameKey = SDLK_F1;

// The areas of the screen's bottom right.
const int newGameX = 600;
const int quitX = 700;
const int areaY = 580;

}

TEST_F(MatchClient, HeldKeysSendAtTheirOwnPace)
{
    const struct {
        std::vector<SDLKey> held;
        int steps;
        bysteps sent;
    } cases[] = {
        // One counter for both directions: with both held only "LEFT" goes out.
        {{leftKey}, 31, {{"LEFT", {1, 16, 31}}}},
        {{rightKey}, 16, {{"RIGHT", {1, 16}}}},
        {{leftKey, rightKey}, 31, {{"LEFT", {1, 16, 31}}}},
        {{shootKey}, 45, {{"SHOOT", {1, 15, 30, 45}}}},
        // Key hits repeat on the 45th step held, then every 7th.
        {{rotateKey}, 59, {{"ROTATE", {1, 45, 52, 59}}}},
        {{selectLeftKey}, 52, {{"SELECTIONLEFT", {1, 45, 52}}}},
        {{selectRightKey}, 52, {{"SELECTIONRIGHT", {1, 45, 52}}}},
        {{newGameKey}, 45, {{"NEWGAME", {1, 45}}}},
        {{leftKey, shootKey, rotateKey}, 15, {{"LEFT", {1}}, {"SHOOT", {1, 15}}, {"ROTATE", {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.held[0]) + std::string(" and ") + std::to_string(c.held.size() - 1) + " more");
        r = std::make_unique<game>();
        r->settings = &options;
        r->server = server.address;
        OpenMatch();
        for (SDLKey k : c.held)
            HoldKey(k);
        EXPECT_EQ(SentBySteps(c.steps), c.sent);
        LetGoAllKeys();
        Close();
    }
}

TEST_F(MatchClient, KeysPlayTheirSounds)
{
    OpenMatch();
    const struct {
        SDLKey key;
        std::vector<std::string> sounds;
    } cases[] = {
        {leftKey, {"browseClick"}}, {rightKey, {"browseClick"}}, {rotateKey, {"rotate"}},
        {selectLeftKey, {"select"}}, {selectRightKey, {"select"}}, {shootKey, {}}, {newGameKey, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        r->you.moveRepeat = 0;
        HoldKey(c.key);
        Step();
        EXPECT_EQ(Sounds(), c.sounds);
        LetGoKey(c.key);
        Step();
        Sent();
    }
}

TEST_F(MatchClient, MovesWaitForTheSharedCounterAndShotsRearmAtOnce)
{
    OpenMatch();
    HoldKey(leftKey);
    HoldKey(shootKey);
    EXPECT_EQ(SentBySteps(3), (bysteps{{"LEFT", {1}}, {"SHOOT", {1}}}));
    // Right after left waits for the counter; a shot after one step without the key goes at once.
    LetGoKey(leftKey);
    LetGoKey(shootKey);
    Step();
    HoldKey(rightKey);
    HoldKey(shootKey);
    EXPECT_EQ(SentBySteps(13), (bysteps{{"RIGHT", {12}}, {"SHOOT", {1}}}));
    EXPECT_EQ(r->you.shot, 1);
}

TEST_F(MatchClient, GameKeysRestOnceTheMatchIsDecidedButNewGameWorksInEveryState)
{
    OpenMatch();
    for (int winner : {-1, 1, 2, 3, 4}) {
        SCOPED_TRACE("winner " + std::to_string(winner));
        r->winner = winner;
        for (SDLKey k : {leftKey, rightKey, shootKey, rotateKey, selectLeftKey, selectRightKey, newGameKey})
            HoldKey(k);
        Step();
        EXPECT_EQ(Sent(), std::vector<std::string>{"NEWGAME"});
        LetGoAllKeys();
        // A click in the new-game area asks twice: when the button goes down and when it comes up.
        Press(newGameX, areaY);
        Step();
        Release();
        Step(3);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"NEWGAME", "NEWGAME"}));
        EXPECT_EQ(r->quit, 0);
    }
}

TEST_F(MatchClient, TheAreasReachToTheirEdges)
{
    const struct {
        int x, y;
        bool newGame, quit;
        bool chat = false;     // in chat mode
        bool keyHeld = false;  // the new-game key is pressed in the same step
    } cases[] = {
        {518, 561, true, false}, {652, 599, true, false}, {517, 580, false, false}, {600, 560, false, false},
        {653, 561, false, true}, {799, 599, false, true}, {700, 560, false, false}, {700, 600, false, false},
        // Both areas answer in chat mode too.
        {600, 580, true, false, true}, {700, 580, false, true, true},
        // A press in the new-game area asks once, whatever the key does in that step.
        {600, 580, true, false, false, true}, {600, 580, true, false, true, true},
        {700, 580, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.chat ? " in chat mode" : "") +
                     (c.keyHeld ? " with the key" : ""));
        r = std::make_unique<game>();
        r->settings = &options;
        r->server = server.address;
        OpenMatch();
        r->chatMode = c.chat;
        if (c.keyHeld)
            HoldKey(newGameKey);
        Mouse.Reset();
        Press(c.x, c.y);
        Step();
        EXPECT_EQ(Sent(), c.newGame ? std::vector<std::string>{"NEWGAME"} : std::vector<std::string>{});
        EXPECT_EQ(r->quit, c.quit ? 1 : 0);
        Release();
        LetGoAllKeys();
        Close();
    }
}

TEST_F(MatchClient, ChatWithReturnAsTheChatKey)
{
    OpenMatch();
    // The press that opens chat mode neither sends nor closes it.
    PressKey(SDLK_RETURN, '\r');
    Step();
    EXPECT_EQ(r->chatMode, 1);
    ReleaseKey(SDLK_RETURN);
    Step();
    TypeChars("hi  yo");
    Step(6);
    EXPECT_STREQ(r->chatBox->GetText(), "hi  yo");
    // Game keys and the new-game key type nothing and send nothing in chat mode.
    HoldKey(leftKey);
    HoldKey(newGameKey);
    Step();
    LetGoKey(leftKey);
    LetGoKey(newGameKey);
    PressKey(SDLK_RETURN, '\r');
    Step();
    EXPECT_EQ(Sent(), std::vector<std::string>{"CHAT hi  yo"});
    EXPECT_EQ(r->chatMode, 0);
    ReleaseKey(SDLK_RETURN);
    Step();

    // An empty line is not sent, and Return still ends chat mode.
    PressKey(SDLK_RETURN, '\r');
    Step();
    ReleaseKey(SDLK_RETURN);
    Step();
    PressKey(SDLK_RETURN, '\r');
    Step();
    EXPECT_EQ(r->chatMode, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(MatchClient, ReturnKeptHeldClosesChatOnItsRepeat)
{
    OpenMatch();
    r->chatBox->SetText("stale");
    HoldKey(SDLK_RETURN);
    Step();
    EXPECT_STREQ(r->chatBox->GetText(), "") << "a new chat line starts empty";
    Step(42);
    EXPECT_EQ(r->chatMode, 1);
    Step();
    EXPECT_EQ(r->chatMode, 0) << "reported again 43 steps after it opened chat mode";
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(MatchClient, TheChatKeysOwnCharacterIsNotTyped)
{
    options.keys[settings::chatKey] = SDLK_t;
    OpenMatch();
    PressKey(SDLK_t, 't');
    Step();
    ReleaseKey(SDLK_t);
    EXPECT_EQ(r->chatMode, 1);
    Step(3);
    EXPECT_STREQ(r->chatBox->GetText(), "");
}

TEST_F(MatchClient, EscapeEndsChatModeFirstAndTheScreenOnItsRepeat)
{
    OpenMatch();
    PressKey(SDLK_RETURN, '\r');
    Step();
    ReleaseKey(SDLK_RETURN);
    TypeChars("kept");
    Step(4);
    HoldKey(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(r->chatMode, 0);
    EXPECT_EQ(r->quit, 0);
    EXPECT_STREQ(r->chatBox->GetText(), "kept");
    Step(43);
    EXPECT_EQ(r->quit, 0);
    Step();
    EXPECT_EQ(r->quit, 1) << "Escape held is reported again in its 45th step";
}

TEST_F(MatchClient, WhileWaitingOnlyEscapeTheWatchdogAndTheServerAct)
{
    Open();
    ASSERT_EQ(r->alone, 1);
    for (SDLKey k : {leftKey, rightKey, shootKey, rotateKey, selectLeftKey, selectRightKey, newGameKey, SDLK_RETURN})
        HoldKey(k);
    r->timeLeft = 500;
    r->rate = 1;
    for (int i = 0; i < 100; i++) {
        fake::Mouse.buttons = i % 2 ? SDL_BUTTON(1) : 0;
        fake::Mouse.x = i % 4 < 2 ? newGameX : quitX;
        fake::Mouse.y = areaY;
        Step();
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(r->chatMode, 0);
    EXPECT_EQ(r->quit, 0);
    EXPECT_EQ(r->timeLeft, 500) << "the clock stands still";
    EXPECT_EQ(Sounds(), std::vector<std::string>{});

    Serve("PING 9");
    Step();
    EXPECT_EQ(Sent(), std::vector<std::string>{"PONG 9"});

    // In chat mode too, Escape leaves the waiting screen.
    LetGoAllKeys();
    r->chatMode = 1;
    HoldKey(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(r->quit, 1);
}

TEST_F(MatchClient, TheClockRunsOnlyWhileTheMatchIsPlayed)
{
    OpenMatch();
    Line("PINGTIME 200 50");
    Line("TIMELEFT 600 1");
    EXPECT_EQ(r->timeLeft, 590);
    Step(10);
    EXPECT_EQ(r->timeLeft, 580);
    r->winner = 3;
    Step(10);
    EXPECT_EQ(r->timeLeft, 580);
    r->winner = 0;
    Line("TIMELEFT 2 5");
    Step();
    EXPECT_EQ(r->timeLeft, 0) << "never below 0";
    // Values far out of range neither wrap nor go below 0.
    Line("TIMELEFT -2147483000 2000000000");
    Step();
    EXPECT_EQ(r->timeLeft, 0);
    Line("PINGTIME 9999 0");
    Line("TIMELEFT 2147483000 -2000000000");
    Step();
    EXPECT_EQ(r->timeLeft, 2147483647);
}

TEST_F(MatchClient, OpeningFadesTheMatchMusicIn)
{
    // Any address will do for the music: the mixer's record keeps only its value.
    Mix_Music* match = reinterpret_cast<Mix_Music*>(&options);
    const struct {
        int playing;
        std::vector<std::string> calls;
    } cases[] = {
        {1, {"Mix_FadeOutMusic", "Mix_FadeInMusic"}},
        {0, {"Mix_FadeOutMusic", "Mix_PlayingMusic", "Mix_FadeInMusic"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("music playing " + std::to_string(c.playing));
        fake::Mixer.calls.clear();
        fake::Mixer.musicPlaying = c.playing;
        GameSounds.music = match;
        visit::Open(*r);
        GameSounds.music = nullptr;
        std::vector<std::string> names;
        for (const auto& call : fake::Mixer.calls)
            names.push_back(call.function);
        EXPECT_EQ(names, c.calls);
        EXPECT_EQ(fake::Mixer.calls.front().a, 300);
        const auto in = fake::Mixer.Calls("Mix_FadeInMusic");
        ASSERT_EQ(in.size(), 1u);
        EXPECT_EQ(in[0].object, match);
        EXPECT_EQ(in[0].a, -1);
        EXPECT_EQ(in[0].b, 300);
        visit::Close(*r);
    }
}
