// The match client's and the spectator's records: start values, the own nick, the preparation
// for a match, and the loading of their fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "client/follower.h"
#include "client/game.h"
#include "matchfixture.h"
#include "support/fakesdl.h"
#include "support/tempdir.h"

namespace {

// Every test resets the fake SDL state afterwards, so a clock or mixer set by one test does not
// leak into the next.
template <typename record>
class Record : public ::testing::Test {
protected:
    void TearDown() override { fake::Reset(); }
};

// Each test below runs once for game and once for follower, named by recordNames.
TYPED_TEST_SUITE(Record, recordTypes, recordNames);

}

TYPED_TEST(Record, StartsEmptyWithFreshPlayersAndNoMatchObjects)
{
    auto r = std::make_unique<TypeParam>();
    EXPECT_EQ(r->settings, nullptr);
    EXPECT_EQ(r->server.host, 0u);
    EXPECT_EQ(r->server.port, 0u);
    EXPECT_EQ(r->lastPing, 0u);
    for (int i = 0; i < 3; i++) {
        // A font with type -1 and no image has not been loaded; Initialize sets both.
        EXPECT_EQ(r->fonts[i].type, -1) << "font " << i;
        EXPECT_EQ(r->fonts[i].image, nullptr) << "font " << i;
    }
    // Both players start alike: ping 9999, allowed to shoot, unnamed, with five empty blocks and
    // slots.
    for (player* side : {&r->you, &r->enemy}) {
        EXPECT_EQ(side->ping, 9999);
        EXPECT_EQ(side->canShoot, 1);
        EXPECT_STREQ(side->nick, "");
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(side->blocks[i], nullptr);
            EXPECT_EQ(side->slots[i], 0);
        }
    }
    // ASSERT stops at the first nonzero cell instead of reporting every one of the boardBytes
    // cells.
    for (int i = 0; i < boardBytes; i++)
        ASSERT_EQ(r->board[i], 0) << "cell " << i;
    EXPECT_EQ(r->shootCounter, 0);
    EXPECT_EQ(r->winner, 0);
    EXPECT_EQ(r->alone, 0);
    EXPECT_EQ(r->aloneSince, 0u);
    EXPECT_EQ(r->timeLeft, 0);
    EXPECT_EQ(r->rate, 0);
    EXPECT_EQ(r->chatMode, 0);
    EXPECT_EQ(r->chatHead, nullptr);
    EXPECT_EQ(r->chatTail, nullptr);
    EXPECT_EQ(r->chatBox, nullptr);
    // All eight flags start at 0, timerVisible included.
    const Uint8 flags[] = {r->chatDirty,  r->pingDirty,    r->slotsDirty, r->scoreDirty,
                           r->boardDirty, r->timerVisible, r->namesDirty, r->blocksDirty};
    for (Uint8 f : flags)
        EXPECT_EQ(f, 0);
}

TYPED_TEST(Record, SetNickTakesAtMostTwentyCharacters)
{
    const std::string twenty(20, 'n');
    const struct {
        std::string nick;
        int result;
        std::string shown;
    } cases[] = {
        {"Alice", 1, "Alice"},
        {twenty, 1, twenty},
        {twenty + "x", 0, "Before"},
        {std::string(300, 'z'), 0, "Before"},
        {"", 1, ""},
    };
    // Each case starts from a fresh record named "Before": a nick of 21 or more characters is
    // refused with 0 and leaves that name, while 20 or fewer, the empty one included, replace it.
    for (const auto& c : cases) {
        auto r = std::make_unique<TypeParam>();
        ASSERT_EQ(r->SetNick("Before"), 1);
        EXPECT_EQ(r->SetNick(c.nick.c_str()), c.result) << c.nick;
        EXPECT_EQ(std::string(r->you.nick), c.shown) << c.nick;
        EXPECT_STREQ(r->enemy.nick, "") << "only the own side is named";
    }
}

TYPED_TEST(Record, ResetStartsAMatchWaitingAndKeepsWhatTheLastMatchShowed)
{
    auto r = std::make_unique<TypeParam>();
    // What a finished match leaves behind.
    for (int i = 0; i < boardBytes; i++)
        r->board[i] = static_cast<Uint8>(1 + i % 7);
    for (int i = 0; i < 5; i++) {
        r->you.slots[i] = static_cast<Uint8>(i + 1);
        r->enemy.slots[i] = static_cast<Uint8>(7 - i);
    }
    r->you.score = 1200;
    r->enemy.score = 800;
    r->you.lines = 12;
    r->enemy.lines = 8;
    r->you.ping = 35;
    r->enemy.ping = 60;
    r->you.canShoot = 0;
    r->enemy.newGame = 1;
    r->you.SetSelection(3);
    r->SetNick("Me");
    r->enemy.SetNick("Them");
    r->shootCounter = 7;
    r->winner = 4;
    r->alone = 0;
    r->timeLeft = 555;
    r->rate = 2;
    r->chatMode = 1;
    r->lastPing = 4242;
    r->timerVisible = 0;
    r->blocksDirty = 0;

    // The fake clock is switched on so Reset's start time can be checked: aloneSince must take its
    // value 123456.
    fake::Clock.on = true;
    fake::Clock.now = 123456;
    r->Reset();

    // Reset clears the board, both slot rows, the shot counter and the winner, and marks the match
    // as waiting alone.
    for (int i = 0; i < boardBytes; i++)
        ASSERT_EQ(r->board[i], 0) << "cell " << i;
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(r->you.slots[i], 0);
        EXPECT_EQ(r->enemy.slots[i], 0);
    }
    EXPECT_EQ(r->shootCounter, 0);
    EXPECT_EQ(r->winner, 0);
    EXPECT_EQ(r->alone, 1);
    EXPECT_EQ(r->timerVisible, 1);
    EXPECT_EQ(r->aloneSince, 123456u);
    // Six of the flags are raised; timerVisible is checked apart, and blocksDirty stays 0 below.
    const Uint8 flagged[] = {r->chatDirty, r->pingDirty, r->slotsDirty, r->scoreDirty, r->boardDirty, r->namesDirty};
    for (Uint8 f : flagged)
        EXPECT_EQ(f, 1);

    // Scores, lines, pings, shooting, the new-game wish, the selection, nicks, clock, rate, chat
    // mode and last ping all come through Reset unchanged.
    EXPECT_EQ(r->you.score, 1200);
    EXPECT_EQ(r->enemy.score, 800);
    EXPECT_EQ(r->you.lines, 12);
    EXPECT_EQ(r->enemy.lines, 8);
    EXPECT_EQ(r->you.ping, 35);
    EXPECT_EQ(r->enemy.ping, 60);
    EXPECT_EQ(r->you.canShoot, 0);
    EXPECT_EQ(r->enemy.newGame, 1);
    EXPECT_EQ(r->you.GetSelection(), 3);
    EXPECT_STREQ(r->you.nick, "Me");
    EXPECT_STREQ(r->enemy.nick, "Them");
    EXPECT_EQ(r->timeLeft, 555);
    EXPECT_EQ(r->rate, 2);
    EXPECT_EQ(r->chatMode, 1);
    EXPECT_EQ(r->lastPing, 4242u);
    EXPECT_EQ(r->blocksDirty, 0);
}

TYPED_TEST(Record, InitializeLoadsTheClockChatAndLabelFontsInThatOrder)
{
    auto r = std::make_unique<TypeParam>();
    tempdir dir;
    WriteMatchFonts();
    testing::internal::CaptureStderr();
    r->Initialize();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string files[] = {"fonts/font116.png", "fonts/chatfont.png", "fonts/onwood.png"};
    // Each search starts where the last font's file message was found, so the three fonts must be
    // announced and loaded in the order 0, 1, 2, each message followed by its own file.
    size_t from = 0;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(r->fonts[i].type, i);
        EXPECT_NE(r->fonts[i].image, nullptr);
        const size_t at = said.find("Inititializing font as: " + std::to_string(i) + "\n", from);
        ASSERT_NE(at, std::string::npos) << said;
        const size_t loaded = said.find("Loaded file \"" + files[i] + "\"", at);
        ASSERT_NE(loaded, std::string::npos) << said;
        from = loaded;
    }
}
