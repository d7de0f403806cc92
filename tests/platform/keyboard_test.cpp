// The keyboard: key hits with auto-repeat counted in calls, typed characters with the Nordic
// letters, and the keys that work on every screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/fakesdl.h"
#include "support/fakewindow.h"
#include "support/keys.h"

namespace {

const Uint32 startFlags = SDL_HWSURFACE | SDL_DOUBLEBUF;

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keys are let go and the queue is emptied before Init, so no test inherits a held key or
        // a waiting event from the one before.
        LetGoAllKeys();
        DrainEvents();
        Keyboard.Init();
    }
    void TearDown() override
    {
        LetGoAllKeys();
        DrainEvents();
        Keyboard.Init();
        // The fake's hooks and counters are cleared after Init, so a hook such as onPumpEvents set
        // by a test cannot run during this cleanup's own calls.
        fake::Reset();
        if (Screen.flags != startFlags)
            Screen.SetMode(800, 600, 32, startFlags);
    }

    // The calls, counted from 1, on which KeyHit reports a hit over `calls` consecutive calls.
    static std::vector<int> HitsOver(SDLKey key, int calls)
    {
        // Calls are numbered from 1, so a key held from the start reports its first hit as 1.
        std::vector<int> hits;
        for (int i = 1; i <= calls; i++) {
            if (Keyboard.KeyHit(key) == 1)
                hits.push_back(i);
        }
        return hits;
    }

    // How many times the display was switched while `what` ran.
    template <typename F>
    static int TogglesDuring(F what)
    {
        testing::internal::CaptureStderr();
        what();
        const std::string said = testing::internal::GetCapturedStderr();
        // Each "Changing screen mode..\n" on stderr counts as one switch. The search resumes one
        // byte past the last match, so back-to-back messages are each counted.
        int toggles = 0;
        for (size_t at = said.find("Changing screen mode..\n"); at != std::string::npos;
             at = said.find("Changing screen mode..\n", at + 1))
            toggles++;
        return toggles;
    }
};

}

TEST_F(Keys, HeldKeyHitsAtOnceThenAfterFortyFourCallsThenEverySeventh)
{
    HoldKey(SDLK_LEFT);
    // Traced: call 1 hits, calls 2 to 44 are quiet, call 45 hits, then every 7th call after that,
    // which gives 52 and 59 within 60 calls.
    EXPECT_EQ(HitsOver(SDLK_LEFT, 60), (std::vector<int>{1, 45, 52, 59}));

    // Held for a long time the rhythm stays every 7th call and the counter stays in its byte.
    Keyboard.Init();
    std::vector<int> expected{1};
    // The last expected hit is 1998, because 45 + 7·279 = 1998 and the next one would be 2005.
    for (int call = 45; call <= 2000; call += 7)
        expected.push_back(call);
    std::vector<int> hits;
    for (int i = 1; i <= 2000; i++) {
        if (Keyboard.KeyHit(SDLK_LEFT) == 1)
            hits.push_back(i);
        // This is checked on every call, so a counter that climbs past 44 is caught at the very
        // call where it does so.
        ASSERT_LE(Keyboard.repeat[SDLK_LEFT], 44) << "call " << i;
    }
    EXPECT_EQ(hits, expected);
}

TEST_F(Keys, OneCallWithTheKeyUpStartsTheCountAgain)
{
    // Length of the first held run; after it the key is up for exactly one call.
    for (int firstRun : {1, 2, 44, 45, 51, 52, 100}) {
        SCOPED_TRACE(firstRun);
        Keyboard.Init();
        HoldKey(SDLK_a);
        HitsOver(SDLK_a, firstRun);
        LetGoKey(SDLK_a);
        // One call that finds the key up returns no hit and zeroes its counter. The next press is
        // then a fresh one.
        EXPECT_EQ(Keyboard.KeyHit(SDLK_a), 0);
        EXPECT_EQ(Keyboard.repeat[SDLK_a], 0);
        HoldKey(SDLK_a);
        EXPECT_EQ(HitsOver(SDLK_a, 52), (std::vector<int>{1, 45, 52}));
    }
}

TEST_F(Keys, KeysAreCountedEachOnItsOwn)
{
    HoldKey(SDLK_LEFT);
    // LEFT has had 30 calls; RIGHT's hit must not move LEFT's count. The 15 calls that follow are
    // LEFT's calls 31 to 45, so only the 15th hits.
    HitsOver(SDLK_LEFT, 30);
    HoldKey(SDLK_RIGHT);
    EXPECT_EQ(Keyboard.KeyHit(SDLK_RIGHT), 1);
    EXPECT_EQ(HitsOver(SDLK_LEFT, 15), (std::vector<int>{15}));
}

TEST_F(Keys, LockKeysNeverHitAndKeepTheirCounters)
{
    for (SDLKey key : {SDLK_NUMLOCK, SDLK_CAPSLOCK, SDLK_SCROLLOCK}) {
        SCOPED_TRACE(key);
        // The counter is preset to 7 so that any reset or increment shows. The key is then held,
        // let go and held again, and never hits.
        Keyboard.repeat[key] = 7;
        for (Uint8 state : {1, 0, 1}) {
            KeyStateTable()[key] = state;
            EXPECT_TRUE(HitsOver(key, 50).empty());
            EXPECT_EQ(Keyboard.repeat[key], 7);
        }
    }
}

TEST_F(Keys, IsDownReadsTheStateAndLeavesTheCountAlone)
{
    EXPECT_EQ(Keyboard.IsDown(SDLK_UP), 0);
    HoldKey(SDLK_UP);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(Keyboard.IsDown(SDLK_UP), 1);
    EXPECT_EQ(Keyboard.KeyHit(SDLK_UP), 1);
    for (int i = 0; i < 100; i++)
        Keyboard.IsDown(SDLK_UP);
    // IsDown has advanced nothing. KeyHit's call 1 hit, so these are its calls 2 to 45, and only
    // the 44th of them hits.
    EXPECT_EQ(HitsOver(SDLK_UP, 44), (std::vector<int>{44}));
}

TEST_F(Keys, ResetRepeatGivesAHeldKeyAFreshHit)
{
    HoldKey(SDLK_SPACE);
    HitsOver(SDLK_SPACE, 10);
    // ResetRepeat must leave hitCount as it is, whereas Init below zeroes it.
    Keyboard.hitCount[SDLK_SPACE] = 1;
    Keyboard.ResetRepeat();
    EXPECT_EQ(Keyboard.hitCount[SDLK_SPACE], 1);
    EXPECT_EQ(Keyboard.KeyHit(SDLK_SPACE), 1);

    HitsOver(SDLK_SPACE, 10);
    Keyboard.Init();
    EXPECT_EQ(Keyboard.hitCount[SDLK_SPACE], 0);
    EXPECT_EQ(Keyboard.KeyHit(SDLK_SPACE), 1);
}

// KeyHit brings in the window system's news itself: where nothing else takes events (typing
// in the chat), the key it asks about is seen only because it pumps before reading the key.
TEST_F(Keys, KeyHitSeesAKeyThatOnlyAPumpBringsIn)
{
    // What the window system holds for Escape, reaching the key table only at a pump.
    Uint8 windowSays = 0;
    // The key table changes only when KeyHit pumps. With states 1, 1, 0, 1 the second call is a
    // held repeat with no hit, and the call that finds the key up restarts the count.
    fake::onPumpEvents = [&] { KeyStateTable()[SDLK_ESCAPE] = windowSays; };
    std::vector<int> got;
    for (Uint8 state : {1, 1, 0, 1}) {
        windowSays = state;
        got.push_back(Keyboard.KeyHit(SDLK_ESCAPE));
    }
    EXPECT_EQ(got, (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(Keys, KeyNumbersOutsideTheTableReportNothingAndTouchNothing)
{
    // Every counter at 1, a value that each operation would change if it reached the byte.
    std::memset(Keyboard.repeat, 1, sizeof Keyboard.repeat);
    std::memset(Keyboard.hitCount, 1, sizeof Keyboard.hitCount);
    const std::string repeatBefore(reinterpret_cast<char*>(Keyboard.repeat), sizeof Keyboard.repeat);
    const std::string hitsBefore(reinterpret_cast<char*>(Keyboard.hitCount), sizeof Keyboard.hitCount);
    // The pointer is kept as well, so a call that swapped in another state table would also be
    // caught.
    Uint8* const stateBefore = Keyboard.keyState;

    // The numbers lie past the table's end or below zero. Each is tried three times, so a counter
    // would have had time to move.
    for (int key : {323, 324, 400, 512, 65535, -1, -323}) {
        SCOPED_TRACE(key);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(Keyboard.IsDown(key), 0);
            EXPECT_EQ(Keyboard.KeyHit(key), 0);
            EXPECT_EQ(Keyboard.KeyEdge(key), 0);
            EXPECT_EQ(Keyboard.EverySecondHit(key), 0);
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Keyboard.repeat), sizeof Keyboard.repeat), repeatBefore);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Keyboard.hitCount), sizeof Keyboard.hitCount), hitsBefore);
    EXPECT_EQ(Keyboard.keyState, stateBefore);

    // The last key of the table still works.
    Keyboard.Init();
    // The highest index that is still inside the table must keep working.
    KeyStateTable()[SDLK_LAST - 1] = 1;
    EXPECT_EQ(Keyboard.IsDown(SDLK_LAST - 1), 1);
    EXPECT_EQ(Keyboard.KeyHit(SDLK_LAST - 1), 1);
}

TEST_F(Keys, ReadCharTakesEventsUpToTheFirstKeyDownOnly)
{
    PushMotion(10, 20);
    PushKeyDown(SDLK_a, 'a');
    PushKeyDown(SDLK_b, 'b');
    // The motion event ahead of 'a' is taken and gives nothing. The key-down for 'b' must remain
    // queued.
    EXPECT_EQ(Keyboard.ReadChar(), 97);
    std::vector<SDL_Event> left = QueuedEvents();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].type, SDL_KEYDOWN);
    EXPECT_EQ(left[0].key.keysym.unicode, 'b');

    EXPECT_EQ(Keyboard.ReadChar(), 98);
    // With the queue empty, ReadChar returns 0 at once.
    EXPECT_EQ(Keyboard.ReadChar(), 0);

    // Events that are not key-downs are all taken and give nothing.
    PushMotion(1, 1);
    ReleaseKey(SDLK_a);
    PushEvent(SDL_USEREVENT);
    // The motion event, the key release and the user event are all taken, and none of them gives a
    // character.
    EXPECT_EQ(Keyboard.ReadChar(), 0);
    EXPECT_TRUE(QueuedEvents().empty());
}

TEST_F(Keys, ReadCharMapsCharactersToFontCodes)
{
    struct row {
        SDLKey key;
        Uint16 unicode;
        int code;
    };
    // DELETE and Å both come out as 127. Characters with no glyph, including one whose low byte
    // matches Å's, give 0, so the whole code is compared and not just its low byte.
    const row rows[] = {
        {SDLK_LSHIFT, 0, 0},     // a key without a character
        {SDLK_LEFT, 0, 0},
        {SDLK_SPACE, ' ', 32},
        {SDLK_z, 'Z', 90},
        {SDLK_DELETE, 127, 127},
        {SDLK_WORLD_0, 0x80, 0},
        {SDLK_e, 0xE9, 0},       // é has no glyph
        {SDLK_WORLD_1, 0xC5, 127},  // Å
        {SDLK_WORLD_2, 0xC4, 128},  // Ä
        {SDLK_WORLD_3, 0xD6, 129},  // Ö
        {SDLK_WORLD_4, 0xE5, 130},  // å
        {SDLK_WORLD_5, 0xE4, 131},  // ä
        {SDLK_WORLD_6, 0xF6, 132},  // ö
        {SDLK_WORLD_7, 0xFF, 0},
        {SDLK_WORLD_8, 0x1C5, 0},   // a character whose low byte is Å's
        {SDLK_WORLD_9, 0x263A, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.unicode);
        PushKeyDown(r.key, r.unicode);
        // The 'x' behind each row shows that ReadChar took exactly one key-down.
        PushKeyDown(SDLK_x, 'x');
        EXPECT_EQ(Keyboard.ReadChar(), r.code);
        std::vector<SDL_Event> left = QueuedEvents();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].key.keysym.unicode, 'x');
        DrainEvents();
    }
}

TEST_F(Keys, UpdateAndPumpAndUpdateDropEveryEvent)
{
    TypeChars("hello");
    PushMotion(3, 4);
    PushEvent(SDL_USEREVENT);
    Keyboard.Update();
    EXPECT_TRUE(QueuedEvents().empty());

    TypeChars("abc");
    Keyboard.PumpAndUpdate();
    EXPECT_TRUE(QueuedEvents().empty());
    // The typed characters were taken by the update, so nothing remains for ReadChar.
    EXPECT_EQ(Keyboard.ReadChar(), 0);
}

TEST_F(Keys, EscapeWithF10EndsTheProgramFromUpdate)
{
    // The user event is there so that Update takes an event, because the quit keys are checked
    // only then.
    EXPECT_EXIT(
        {
            HoldKey(SDLK_ESCAPE);
            HoldKey(SDLK_F10);
            PushEvent(SDL_USEREVENT);
            Keyboard.Update();
        },
        ::testing::ExitedWithCode(1), "^Quitting..\n$");
}

TEST_F(Keys, EscapeWithF10EndsTheProgramFromReadCharBeforeTheCharacterIsGiven)
{
    // Had ReadChar returned, the child would print "read" and exit with 7. Exit code 1 with only
    // the quit line proves it ended before giving the character.
    EXPECT_EXIT(
        {
            PressKey(SDLK_ESCAPE, 27);
            PressKey(SDLK_F10, 0);
            const int c = Keyboard.ReadChar();
            std::fprintf(stderr, "read %d\n", c);
            std::exit(7);
        },
        ::testing::ExitedWithCode(1), "^Quitting..\n$");
}

TEST_F(Keys, ClosingTheWindowEndsTheProgram)
{
    EXPECT_EXIT(
        {
            PushEvent(SDL_QUIT);
            Keyboard.Update();
        },
        ::testing::ExitedWithCode(1), "^Quitting..\n$");
    // SDL_QUIT is queued ahead of the key-down, so ReadChar ends the program before it reaches
    // 'a'.
    EXPECT_EXIT(
        {
            PushEvent(SDL_QUIT);
            PushKeyDown(SDLK_a, 'a');
            Keyboard.ReadChar();
        },
        ::testing::ExitedWithCode(1), "^Quitting..\n$");
}

TEST_F(Keys, QuitLeavesFullScreen)
{
    // The atexit handler runs after Quit, so its line shows the flags Quit left the screen with.
    EXPECT_EXIT(
        {
            Screen.SetMode(800, 600, 32, startFlags | SDL_FULLSCREEN);
            std::atexit([] { std::fprintf(stderr, "flags %x\n", static_cast<unsigned>(Screen.flags)); });
            Keyboard.Quit();
        },
        ::testing::ExitedWithCode(1), "^Quitting..\nflags 1\n$");
}

TEST_F(Keys, TheQuitKeysAreOnlyCheckedWhenAnEventIsTaken)
{
    // With nothing queued, Update, PumpAndUpdate and ReadChar take no event and never check
    // Escape+F10. PollKeyDown takes events without checking them. The child therefore reaches exit
    // 7.
    EXPECT_EXIT(
        {
            HoldKey(SDLK_ESCAPE);
            HoldKey(SDLK_F10);
            Keyboard.Update();
            Keyboard.PumpAndUpdate();
            const int c = Keyboard.ReadChar();
            // Taking events without the global keys.
            PushEvent(SDL_USEREVENT);
            PushKeyDown(SDLK_a, 'a');
            const int down = Keyboard.PollKeyDown();
            std::fprintf(stderr, "still here %d %d\n", c, down);
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "^still here 0 1\n$");
}

TEST_F(Keys, EscapeWithLeftCtrlIconifiesOncePerEventTaken)
{
    HoldKey(SDLK_ESCAPE);
    HoldKey(SDLK_LCTRL);
    int before = fake::iconifyCalls;
    // With no event queued, Update iconifies nothing even though both keys are held.
    Keyboard.Update();
    EXPECT_EQ(fake::iconifyCalls, before);

    PushEvent(SDL_USEREVENT);
    PushMotion(5, 5);
    PushEvent(SDL_USEREVENT);
    Keyboard.Update();
    // Three events taken means three iconify calls.
    EXPECT_EQ(fake::iconifyCalls, before + 3);

    before = fake::iconifyCalls;
    PushMotion(5, 5);
    PushKeyDown(SDLK_a, 'a');
    PushKeyDown(SDLK_b, 'b');
    // ReadChar takes the motion event and 'a' and leaves 'b', which makes two calls.
    EXPECT_EQ(Keyboard.ReadChar(), 'a');
    EXPECT_EQ(fake::iconifyCalls, before + 2);

    // Either key alone does nothing.
    for (SDLKey alone : {SDLK_ESCAPE, SDLK_LCTRL}) {
        LetGoAllKeys();
        HoldKey(alone);
        before = fake::iconifyCalls;
        PushEvent(SDL_USEREVENT);
        Keyboard.Update();
        EXPECT_EQ(fake::iconifyCalls, before);
    }
}

TEST_F(Keys, HeldF12SwitchesOnceAndAgainAtTheFortyFifthEvent)
{
    HoldKey(SDLK_F12);
    // With no event taken, F12 is neither counted nor acted on.
    EXPECT_EQ(TogglesDuring([] { Keyboard.Update(); }), 0);
    EXPECT_EQ(Keyboard.repeat[SDLK_F12], 0);
    EXPECT_EQ(Screen.flags, startFlags);

    // The first event hits and switches to full screen. The second is a repeat with no hit.
    EXPECT_EQ(TogglesDuring([] {
                  PushEvent(SDL_USEREVENT);
                  PushEvent(SDL_USEREVENT);
                  Keyboard.Update();
              }),
              1);
    EXPECT_EQ(Screen.flags, startFlags | SDL_FULLSCREEN);

    // Setting the mode lets go of every key in SDL's table, so a key that SDL still reports
    // held is written again here. Its first hit has been reported; it is counted per event.
    HoldKey(SDLK_F12);
    // Setting the counter to 1 marks the first hit as already reported. Events 2 to 44 then bring
    // it to 44 without a switch.
    Keyboard.repeat[SDLK_F12] = 1;
    EXPECT_EQ(TogglesDuring([] {
                  for (int i = 2; i <= 44; i++)
                      PushEvent(SDL_USEREVENT);
                  Keyboard.Update();
              }),
              0);
    EXPECT_EQ(Keyboard.repeat[SDLK_F12], 44);
    // The 45th event, taken by ReadChar.
    EXPECT_EQ(TogglesDuring([] {
                  PushKeyDown(SDLK_a, 'a');
                  PushKeyDown(SDLK_b, 'b');
                  EXPECT_EQ(Keyboard.ReadChar(), 'a');
              }),
              1);
    EXPECT_EQ(Screen.flags, startFlags);
}

TEST_F(Keys, KeyEdgeReportsPressAndReleaseOnce)
{
    struct row {
        Uint8 held;
        int result;
    };
    // Each row gives the state written before a call and what KeyEdge returns. The call that first
    // finds the key held gives 255, the call that first finds it up gives 1, and every other call
    // gives 0.
    const row rows[] = {{0, 0}, {1, 255}, {1, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 255}, {0, 1}};
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        KeyStateTable()[SDLK_RETURN] = rows[i].held;
        EXPECT_EQ(Keyboard.KeyEdge(SDLK_RETURN), rows[i].result) << "call " << i;
    }
}

TEST_F(Keys, EverySecondHitReportsEveryOtherHit)
{
    HoldKey(SDLK_TAB);
    std::vector<int> reported;
    for (int i = 1; i <= 80; i++) {
        if (Keyboard.EverySecondHit(SDLK_TAB) == 1)
            reported.push_back(i);
    }
    // KeyHit hits on calls 1, 45, 52, 59, 66, 73, 80.
    EXPECT_EQ(reported, (std::vector<int>{45, 59, 73}));
}

TEST_F(Keys, PollKeyDownTakesEventsUpToAKeyDown)
{
    // An empty queue gives 0 without waiting.
    EXPECT_EQ(Keyboard.PollKeyDown(), 0);

    PushMotion(1, 2);
    PushEvent(SDL_USEREVENT);
    PushKeyDown(SDLK_q, 'q');
    PushKeyDown(SDLK_w, 'w');
    // The motion and user events are taken and passed over, and the key-down for 'q' ends the
    // poll.
    EXPECT_EQ(Keyboard.PollKeyDown(), 1);
    std::vector<SDL_Event> left = QueuedEvents();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].key.keysym.unicode, 'w');
    DrainEvents();

    ReleaseKey(SDLK_q);
    // A key release is taken but does not count as a key-down.
    EXPECT_EQ(Keyboard.PollKeyDown(), 0);
    EXPECT_TRUE(QueuedEvents().empty());
}

TEST_F(Keys, WaitKeyReturnsOnceAKeyDownIsTaken)
{
    PushMotion(1, 2);
    PushKeyDown(SDLK_q, 'q');
    PushKeyDown(SDLK_w, 'w');
    // WaitKey takes the motion event and the key-down for 'q', then stops, leaving 'w' in the
    // queue.
    Keyboard.WaitKey();
    std::vector<SDL_Event> left = QueuedEvents();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].key.keysym.unicode, 'w');
}
