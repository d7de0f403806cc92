// The text box: what typing may put in it (character rules, maximum length, the width rule with
// the cursor), Backspace, how it is drawn plain and masked, and the area it restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/textbox.h"
#include "support/fontfiles.h"
#include "support/keys.h"
#include "support/pictures.h"
#include "support/tempdir.h"

namespace {

// Advances in font 2 (spacing 3): 'a' 7, '_' 8, '*' 12, and 'b' 10, so that a typed character
// and its asterisk differ in width.
int BoxWidths(int code)
{
    switch (code) {
    case 'a': return 4;
    case 'b': return 7;
    case '_': return 5;
    case '*': return 9;
    default: return FixtureWidth(code);
    }
}

class TextBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        LetGoAllKeys();
        DrainEvents();
        Keyboard.Init();
        strip = WriteFontFiles(2, BoxWidths);
        testing::internal::CaptureStderr();
        boxFont.Initialize(2);
        testing::internal::GetCapturedStderr();
        // Every pixel of the background tells its place, and none looks like a glyph.
        background = MakeSurface(800, 600, [](int px, int py) {
            return rgb{static_cast<Uint8>(px), static_cast<Uint8>(py), static_cast<Uint8>(250 - (px >> 8))};
        });
        ShowBackground();
    }
    void TearDown() override
    {
        LetGoAllKeys();
        DrainEvents();
        Keyboard.Init();
        SDL_FreeSurface(background);
    }

    void ShowBackground() { Gfx.Blit(Screen.GetSurface(), background, 0, 0); }

    // The screen as it looks with the text printed over the background.
    std::string Rendered(const char* shown, int x, int y, int flags)
    {
        ShowBackground();
        boxFont.Print(Screen.GetSurface(), shown, x, y, flags);
        const std::string s = Snapshot(Screen.GetSurface());
        ShowBackground();
        return s;
    }

    // Runs input steps until the queue has been read empty, and a few more.
    static void Steps(textbox& box, int count, bool digits = false)
    {
        for (int i = 0; i < count; i++) {
            if (digits)
                box.HandleDigits();
            else
                box.HandleInput();
        }
    }

    tempdir dir;
    fontstrip strip;
    font boxFont;
    SDL_Surface* background = nullptr;
};

}

TEST_F(TextBox, StartsEmptyWithSpacesAllowedAndUnmasked)
{
    textbox any(&boxFont, background, 10, 20, 0, 300, 30);
    EXPECT_EQ(any.length, 0);
    EXPECT_STREQ(any.GetText(), "");
    EXPECT_EQ(any.GetText(), any.text);
    EXPECT_EQ(any.noSpaces, 0);
    EXPECT_EQ(any.masked, 0);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(any.text[i], 0) << i;

    textbox nick(&boxFont, background, 10, 20, 0, 300, 30, 1);
    EXPECT_EQ(nick.noSpaces, 1);
    nick.SetMasked(1);
    EXPECT_EQ(nick.masked, 1);
}

TEST_F(TextBox, TypingFollowsTheCharacterRules)
{
    struct row {
        const char* name;
        Uint8 noSpaces;
        int maxLength;
        bool digits;
        std::vector<Uint16> typed;  // characters of the key-down events, in order
        std::string want;
    };
    const std::vector<row> rows = {
        {"any character", 0, 255, false, {'H', 'i', ' ', 't', 'o', '!', '~'}, "Hi to!~"},
        {"spaces refused", 1, 20, false, {'a', ' ', 'b', ' '}, "ab"},
        {"control codes and keys without a character", 0, 255, false, {13, 10, 9, 27, 1, 31, 0, 'x'}, "x"},
        {"characters the fonts do not carry", 0, 255, false, {0xE9, 0x20AC, 0xFF, 'y'}, "y"},
        {"Nordic letters and 127", 0, 255, false, {127, 0xC5, 0xC4, 0xD6, 0xE5, 0xE4, 0xF6},
         std::string("\x7f\x7f\x80\x81\x82\x83\x84")},
        {"at most 20", 1, 20, false, std::vector<Uint16>(25, 'a'), std::string(20, 'a')},
        {"digits only", 0, 5, true, {'1', 'a', ' ', '-', '2', '.', '3', 0xC5, '0', '9', '8'}, "12309"},
        {"digits only ignore the no-spaces flag", 1, 5, true, {'4', ' ', '2'}, "42"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        DrainEvents();
        textbox box(&boxFont, background, 10, 20, 0, 790, r.maxLength, r.noSpaces);
        for (Uint16 u : r.typed)
            PushKeyDown(SDLK_a, u);
        Steps(box, static_cast<int>(r.typed.size()) + 2, r.digits);
        EXPECT_EQ(std::string(box.GetText()), r.want);
        EXPECT_EQ(box.length, static_cast<int>(r.want.size()));
    }
}

TEST_F(TextBox, EachStepTakesOneCharacter)
{
    textbox box(&boxFont, background, 10, 20, 0, 790, 255);
    TypeChars("abc");
    box.HandleInput();
    EXPECT_STREQ(box.GetText(), "a");
    EXPECT_EQ(QueuedEvents().size(), 2u);
    box.HandleInput();
    box.HandleInput();
    EXPECT_STREQ(box.GetText(), "abc");
}

TEST_F(TextBox, TextCursorAndNewCharacterMustFitTheWidth)
{
    struct row {
        const char* name;
        int width;
        Uint8 masked;
        Uint16 third;
        int wantLength;
    };
    // Two characters in the box, then a third: text + '_' + the new character.
    const row rows[] = {
        {"equal is accepted", 14 + 8 + 7, 0, 'a', 3},
        {"one more is refused", 14 + 8 + 7 - 1, 0, 'a', 2},
        {"the new character's own width counts", 14 + 8 + 7, 0, 'b', 2},
        {"masked: asterisks are measured, equal", 24 + 8 + 12, 1, 'a', 3},
        {"masked: asterisks are measured, one more", 24 + 8 + 12 - 1, 1, 'a', 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        DrainEvents();
        textbox box(&boxFont, background, 10, 20, 0, r.width, 255);
        box.SetMasked(r.masked);
        PushKeyDown(SDLK_a, 'a');
        PushKeyDown(SDLK_a, 'a');
        PushKeyDown(SDLK_a, r.third);
        Steps(box, 4);
        EXPECT_EQ(box.length, r.wantLength);
    }
}

TEST_F(TextBox, BackspaceAndACharacterInOneStep)
{
    // A box for any character: only the Backspace acts; the key-down waits for the next step.
    textbox any(&boxFont, background, 10, 20, 0, 790, 255);
    any.SetText("abc");
    TypeChars("x");
    HoldKey(SDLK_BACKSPACE);
    any.HandleInput();
    EXPECT_STREQ(any.GetText(), "ab");
    EXPECT_EQ(any.length, 2);
    ASSERT_EQ(QueuedEvents().size(), 1u);
    EXPECT_EQ(QueuedEvents()[0].key.keysym.unicode, 'x');
    // Still held: the repeat does not hit again on the next call.
    any.HandleInput();
    EXPECT_STREQ(any.GetText(), "abx");
    LetGoKey(SDLK_BACKSPACE);

    // The digits box reads a character in the same step.
    DrainEvents();
    Keyboard.Init();
    textbox port(&boxFont, background, 10, 20, 0, 790, 5);
    port.SetText("12");
    TypeChars("3");
    HoldKey(SDLK_BACKSPACE);
    port.HandleDigits();
    EXPECT_STREQ(port.GetText(), "13");
    EXPECT_TRUE(QueuedEvents().empty());
}

TEST_F(TextBox, BackspaceOnAnEmptyBoxLeavesItEmpty)
{
    for (bool digits : {false, true}) {
        SCOPED_TRACE(digits);
        LetGoAllKeys();
        Keyboard.Init();
        textbox box(&boxFont, background, 10, 20, 0, 790, 5);
        HoldKey(SDLK_BACKSPACE);
        Steps(box, 1, digits);
        EXPECT_EQ(box.length, 0);
        EXPECT_STREQ(box.GetText(), "");
        // After the Backspace, a typed character still goes to position 0.
        LetGoKey(SDLK_BACKSPACE);
        TypeChars("7");
        Steps(box, 1, digits);
        EXPECT_STREQ(box.GetText(), "7");
    }
}

TEST_F(TextBox, SetTextKeepsAtMost255CharactersAndIgnoresTheLimits)
{
    textbox box(&boxFont, background, 10, 20, 0, 40, 5);
    // Given length and the length kept, around the limit.
    const int lengths[][2] = {{254, 254}, {255, 255}, {256, 255}, {300, 255}};
    for (const auto& l : lengths) {
        SCOPED_TRACE(l[0]);
        std::string given(l[0], 'q');
        given.back() = 'r';
        box.SetText(given.c_str());
        EXPECT_EQ(box.length, l[1]);
        EXPECT_EQ(std::string(box.GetText()), given.substr(0, l[1]));
    }

    box.SetText("hi");
    EXPECT_STREQ(box.GetText(), "hi");
    EXPECT_EQ(box.length, 2);

    // Longer and wider than the box allows: kept, nothing more is typed, Backspace still works.
    box.SetText("abcdefgh");
    EXPECT_EQ(box.length, 8);
    TypeChars("z");
    box.HandleInput();
    EXPECT_STREQ(box.GetText(), "abcdefgh");
    HoldKey(SDLK_BACKSPACE);
    box.HandleInput();
    EXPECT_STREQ(box.GetText(), "abcdefg");
}

TEST_F(TextBox, TypingNeverOutgrowsTheBuffer)
{
    for (int maxLength : {256, 300}) {
        SCOPED_TRACE(maxLength);
        DrainEvents();
        textbox box(&boxFont, background, 0, 20, 0, 100000, maxLength);
        box.SetText(std::string(255, 'a').c_str());
        TypeChars("bcd");
        Steps(box, 4);
        EXPECT_EQ(box.length, 256);
        EXPECT_EQ(std::string(box.GetText()), std::string(255, 'a') + "b");
    }
}

TEST_F(TextBox, DrawShowsTheTextOrAsterisksWithTheCursor)
{
    struct row {
        Uint8 masked;
        int focused;
        const char* shown;
    };
    const row rows[] = {
        {0, 0, "a b"},
        {0, 1, "a b_"},
        {1, 0, "***"},
        {1, 1, "***_"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.shown);
        textbox box(&boxFont, background, 158, 113, 0, 160, 20);
        box.SetText("a b");
        box.SetMasked(r.masked);
        const std::string want = Rendered(r.shown, 158, 113, 0);
        box.Draw(r.focused);
        EXPECT_TRUE(Snapshot(Screen.GetSurface()) == want);
        ShowBackground();
    }

    // The flags go to the font, and an empty focused box shows the cursor alone.
    textbox centred(&boxFont, background, 400, 300, 0x110, 200, 20);
    const std::string want = Rendered("_", 400, 300, 0x110);
    centred.Draw(1);
    EXPECT_TRUE(Snapshot(Screen.GetSurface()) == want);

    // Shown without the cursor, the text is placed by the flags too.
    for (Uint8 masked : {0, 1}) {
        SCOPED_TRACE(masked);
        ShowBackground();
        centred.SetText("ab");
        centred.SetMasked(masked);
        const std::string wantPlain = Rendered(masked != 0 ? "**" : "ab", 400, 300, 0x110);
        centred.Draw(0);
        EXPECT_TRUE(Snapshot(Screen.GetSurface()) == wantPlain);
    }
}

TEST_F(TextBox, ClearRestoresTheBoxAreaFromTheBackground)
{
    SDL_Surface* s = Screen.GetSurface();
    // Flags 0: exactly the box's width and the font's height, from the same place.
    textbox plain(&boxFont, background, 158, 58, 0, 606, 255);
    FillSurface(s, rgb{9, 9, 9});
    const std::string before = Snapshot(s);
    plain.Clear();
    const diffarea d = Difference(s, before, Snapshot(s));
    EXPECT_EQ(d.count, 606 * 25);
    EXPECT_EQ(d.left, 158);
    EXPECT_EQ(d.right, 158 + 605);
    EXPECT_EQ(d.top, 58);
    EXPECT_EQ(d.bottom, 58 + 24);
    EXPECT_EQ(PixelAt(s, 158, 58), PixelAt(background, 158, 58));
    EXPECT_EQ(PixelAt(s, 763, 82), PixelAt(background, 763, 82));

    // With 0x100 the area is raised by half the font height, as the text is.
    textbox raised(&boxFont, background, 100, 200, 0x100, 50, 255);
    FillSurface(s, rgb{9, 9, 9});
    const std::string before2 = Snapshot(s);
    raised.Clear();
    const diffarea d2 = Difference(s, before2, Snapshot(s));
    EXPECT_EQ(d2.top, 200 - 12);
    EXPECT_EQ(d2.bottom, 200 - 12 + 24);
    EXPECT_EQ(d2.left, 100);
    EXPECT_EQ(d2.count, 50 * 25);

    // For every alignment, Clear takes away what Draw put on the screen.
    for (int flags : {0, 0x10, 0x100, 0x110, 0x1000, 0x1100}) {
        SCOPED_TRACE(flags);
        ShowBackground();
        const std::string clean = Snapshot(s);
        textbox box(&boxFont, background, 400, 300, flags, 80, 255);
        TypeChars("abababababab");
        Steps(box, 13);
        ASSERT_GT(box.length, 5);
        box.Draw(1);
        ASSERT_FALSE(Snapshot(s) == clean);
        box.Clear();
        EXPECT_TRUE(Snapshot(s) == clean);
        DrainEvents();
    }
}
