// One frame of the match screen, for both client records: what is drawn before the flip, what
// the flip shows, and what the surface holds afterwards for the next frame to build on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/follower.h"
#include "client/game.h"
#include "matchfixture.h"
#include "model/block.h"
#include "model/chatline.h"
#include "model/gamegraphics.h"
#include "platform/screen.h"
#include "platform/textbox.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/pictures.h"

namespace {

// Board cells are 19 pixels square, and column 0 starts at x 46. Column 3 therefore starts at 46 +
// 57 = 103.
int CellX(int column)
{
    return 46 + 19 * column;
}

// Row 0 starts at y 17, so row 5 starts at 17 + 95 = 112.
int CellY(int row)
{
    return 17 + 19 * row;
}

// Whether every pixel of a board cell in a snapshot is `colour`, or the background (halved
// under the overlay's shade when `shaded`).
bool CellIs(const std::string& frame, int column, int row, rgb colour)
{
    // The scan returns false at the first pixel that differs.
    for (int y = CellY(row); y < CellY(row) + 19; y++)
        for (int x = CellX(column); x < CellX(column) + 19; x++)
            if (!(PixelOf(frame, x, y) == colour))
                return false;
    return true;
}

// The background varies over the screen, so each pixel is compared with BackgroundColour at its
// own position.
bool CellIsBackground(const std::string& frame, int column, int row, bool shaded = false)
{
    for (int y = CellY(row); y < CellY(row) + 19; y++)
        for (int x = CellX(column); x < CellX(column) + 19; x++) {
            const rgb want = shaded ? Halved(BackgroundColour(x, y)) : BackgroundColour(x, y);
            if (!(PixelOf(frame, x, y) == want))
                return false;
        }
    return true;
}

// This paints straight onto the screen surface without going through the client. The casts match
// the 16-bit fields of SDL_Rect.
void Fill(int x, int y, int w, int h, rgb colour)
{
    SDL_Surface* s = Screen.GetSurface();
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
}

// This colour is painted into areas so that a pixel still holding it afterwards proves the frame
// neither drew nor restored that spot.
const rgb junk{3, 5, 7};
// The chat box's width is also the right edge of the area the input-line test checks.
const int boxWidth = 300;

// Every test runs once for each record type in recordTypes. A fresh client, with its blocks, chat
// lines and chat box, is built before each test.
template <typename record>
class MatchFrame : public ::testing::Test {
protected:
    // The match pictures are loaded once for the whole suite and released when it ends.
    static void SetUpTestSuite() { LoadMatchPictures(); }
    static void TearDownTestSuite() { GameGraphics.Uninitialize(); }

    void SetUp() override
    {
        client = std::make_unique<record>();
        LoadFonts(*client);
        // Each side gets five blocks, all on the client's board. TearDown deletes them.
        for (int i = 0; i < 5; i++) {
            client->you.blocks[i] = new block(client->board);
            client->enemy.blocks[i] = new block(client->board);
        }
        client->chatHead = new chatline;
        client->chatTail = client->chatHead;
        // The head plus five more lines gives six chat lines, with chatTail on the last. The chat
        // test prints the head at y 434 and the tail at 434 + 75.
        for (int i = 1; i < 6; i++) {
            client->chatTail->next = new chatline;
            client->chatTail = client->chatTail->next;
        }
        // The box draws with the chat font over the game background, at (353, 533).
        client->chatBox = new textbox(&client->fonts[1], GameGraphics.GetBackground(), 353, 533, 0, boxWidth, 99);
        fake::Clock.on = true;
        client->Reset();
        // alone is cleared after Reset so that the frames drawn show the match screen. The first
        // test sets alone to 1 when it wants the waiting picture instead.
        client->alone = 0;
        GameGraphics.DrawBackground();
        fake::ResetFlips();
        // keep makes each flip store its picture, which DrawFrame then reads back.
        fake::Flips.keep = true;
    }

    void TearDown() override
    {
        for (int i = 0; i < 5; i++) {
            delete client->you.blocks[i];
            delete client->enemy.blocks[i];
        }
        // The chat list is walked from its head, and each next pointer is saved before its line is
        // deleted.
        while (client->chatHead != nullptr) {
            chatline* next = client->chatHead->next;
            delete client->chatHead;
            client->chatHead = next;
        }
        delete client->chatBox;
        client.reset();
        // The fake clock and the flip record are reset so that the next test starts from nothing.
        fake::Reset();
        fake::ResetFlips();
    }

    // Draws one frame and gives the picture its flip showed.
    std::string DrawFrame()
    {
        // Counting the frames before the draw lets the check demand exactly one flip. An empty
        // string is returned instead of calling back() when there are no frames.
        const size_t before = fake::Flips.frames.size();
        client->Draw();
        EXPECT_EQ(fake::Flips.frames.size(), before + 1) << "one flip per frame";
        return fake::Flips.frames.empty() ? std::string() : fake::Flips.frames.back();
    }

    // Draws the frame that the flags of Reset ask for, so that later frames start settled.
    void Settle()
    {
        // Its stderr is swallowed so that messages from this first frame do not reach a test's own
        // checks.
        testing::internal::CaptureStderr();
        DrawFrame();
        testing::internal::GetCapturedStderr();
    }

    void Show(block* b, int x, int y, int type, int rotation)
    {
        b->SetX(x);
        b->SetY(y);
        b->SetType(type);
        b->SetRotation(rotation);
        b->SetVisible(1);
    }

    // fonts[0] draws the clock and fonts[1] the chat, which the chat box is built with. fonts[2]
    // draws the nicks, scores, lines and pings.
    font& Clock() { return client->fonts[0]; }
    font& Chat() { return client->fonts[1]; }
    font& Labels() { return client->fonts[2]; }

    std::unique_ptr<record> client;
};

TYPED_TEST_SUITE(MatchFrame, recordTypes, recordNames);

}

TYPED_TEST(MatchFrame, WaitingShowsOnlyTheWaitingPictureAndChangesNoFlag)
{
    auto& r = *this->client;
    r.alone = 1;
    r.winner = -1;
    r.blocksDirty = 1;
    r.chatMode = 1;
    this->Show(r.you.blocks[0], 3, 3, 6, 1);
    // The flags are copied before the draw so they can be compared afterwards; the waiting frame
    // consumes none of them.
    const Uint8 before[] = {r.chatDirty, r.pingDirty,    r.slotsDirty,  r.scoreDirty,
                            r.boardDirty, r.namesDirty, r.timerVisible, r.blocksDirty};

    testing::internal::CaptureStderr();
    const std::string frame = this->DrawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_TRUE(SameArea(frame, Snapshot(GameGraphics.waiting), 0, 799));
    EXPECT_TRUE(SameArea(Snapshot(Screen.GetSurface()), frame, 0, 799)) << "nothing is drawn after the flip";
    // The waiting frame sleeps once, for 50 ms.
    EXPECT_EQ(fake::Clock.delayCalls, 1);
    EXPECT_EQ(fake::Clock.delayed, 50u);
    const Uint8 after[] = {r.chatDirty, r.pingDirty,    r.slotsDirty,  r.scoreDirty,
                           r.boardDirty, r.namesDirty, r.timerVisible, r.blocksDirty};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(after[i], before[i]) << "flag " << i;
    EXPECT_EQ(r.winner, -1);
}

TYPED_TEST(MatchFrame, NewGameRedrawsTheWholeScreenAndStartsPlaying)
{
    auto& r = *this->client;
    this->Settle();
    r.you.SetNick("Me");
    r.enemy.SetNick("Them");
    // The board is stored row by row with 14 entries per row. Index 5 * 14 + 3 = 73 is therefore
    // column 3 of row 5.
    r.board[5 * 14 + 3] = 4;
    r.you.slots[0] = 1;
    r.chatHead->SetText("hello there");
    r.you.ping = 35;
    // Junk over the whole screen reveals every pixel the frame redraws.
    Fill(0, 0, 800, 600, junk);
    r.winner = -1;

    testing::internal::CaptureStderr();
    const std::string frame = this->DrawFrame();
    // Starting from winner -1, the frame prints this message and sets winner to 0.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "winner==-1!\n");
    EXPECT_EQ(r.winner, 0);
    EXPECT_EQ(r.boardDirty, 0);
    EXPECT_EQ(r.slotsDirty, 0);
    EXPECT_EQ(r.pingDirty, 0);
    EXPECT_EQ(r.chatDirty, 0);
    EXPECT_EQ(r.scoreDirty, 1);

    EXPECT_EQ(PixelOf(frame, 10, 590), BackgroundColour(10, 590)) << "the whole background is drawn";
    EXPECT_TRUE(CellIs(frame, 3, 5, TileColour(4)));
    EXPECT_TRUE(CellIsBackground(frame, 4, 5));
    // Slot 0 of the own row holds a T in rotation 1, whose cell (1, 0) is filled; the frame of
    // the selected slot 0 is the right-hand one, as the player may shoot.
    EXPECT_EQ(PixelOf(frame, 357 + 19 + 9, 299 + 9), TileColour(1));
    EXPECT_EQ(PixelOf(frame, 351, 292), FrameColour(2));

    reference want;
    want.Print(this->Chat(), "hello there", 353, 434, 0);
    EXPECT_TRUE(Shows(frame, want, 353, 434, 797, 527));
    // The opponent's ping is never set here, and it prints as 9999 ms.
    want.Print(this->Labels(), "35 ms", 796, 400, 0x1100).Print(this->Labels(), "9999 ms", 796, 221, 0x1100);
    EXPECT_TRUE(Shows(frame, want, 703, 206, 796, 239));
    EXPECT_TRUE(Shows(frame, want, 703, 384, 796, 417));
    // The nicks are drawn over the fresh background, and their areas are not restored.
    want.Print(this->Labels(), "Them", 574, 93, 0x110).Print(this->Labels(), "Me", 574, 271, 0x110);
    // These checks read the surface after the flip, not the frame that was shown.
    EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), want, 350, 74, 799, 112));
    EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), want, 350, 252, 799, 289));
}

TYPED_TEST(MatchFrame, ClockShowsMinutesBeforeAndSecondsAfterX532)
{
    auto& r = *this->client;
    this->Settle();
    // Hundredths become whole minutes and seconds. 12345 is 123 s, giving 02: and 03. 360000 is
    // 3600 s, giving 60:. 5999 is 59 s. -6100 is -61 s, which the division splits into -01 and
    // -01.
    const struct {
        int hundredths;
        const char* minutes;
        const char* seconds;
    } cases[] = {
        {12345, "02:", "03"},
        {0, "00:", "00"},
        {360000, "60:", "00"},
        {5999, "00:", "59"},
        {-6100, "-01:", "-01"},  // a clock stopped below zero shows as it is
    };
    for (const auto& c : cases) {
        r.timeLeft = c.hundredths;
        const std::string frame = this->DrawFrame();
        reference want;
        // The minutes are printed before x 532 and the seconds after it, each with its own print
        // flags.
        want.Print(this->Clock(), c.minutes, 532, 34, 0x1100).Print(this->Clock(), c.seconds, 532, 34, 0x100);
        EXPECT_TRUE(Shows(frame, want, 323, 0, 692, 73)) << c.hundredths;
        // An empty reference means the area shows nothing but its background.
        reference empty;
        EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), empty, 323, 0, 692, 73))
            << c.hundredths << ": the clock area is restored after the flip";
    }

    r.timerVisible = 0;
    r.timeLeft = 12345;
    // Junk fills the clock area so that a hidden clock can be seen to leave it alone.
    Fill(323, 0, 370, 74, junk);
    const std::string hidden = this->DrawFrame();
    EXPECT_EQ(PixelOf(hidden, 532, 34), junk) << "a hidden clock is neither drawn nor restored";
    EXPECT_EQ(PixelOf(Snapshot(Screen.GetSurface()), 532, 34), junk);
}

TYPED_TEST(MatchFrame, BlocksShowAtTheFlipAndAreGoneAfterIt)
{
    auto& r = *this->client;
    r.board[10 * 14 + 5] = 3;
    this->Settle();
    this->Show(r.you.blocks[0], 4, 9, 6, 1);    // the I lying in grid row 1: board row 10, columns 4-7
    this->Show(r.enemy.blocks[2], 0, 20, 7, 0);  // the O: columns 1-2, rows 21-22
    this->Show(r.you.blocks[3], 10, 10, 0, 0);   // a type of 0 reads as 8, which has no shape
    this->Show(r.enemy.blocks[4], 2147483647, -2147483647 - 1, 6, 1);  // nowhere near the board
    r.you.blocks[1]->SetX(9);                   // hidden: neither drawn nor erased
    r.you.blocks[1]->SetType(7);
    // The 38 pixels cover two cells each way, columns 10-11 and rows 1-2. The hidden O at x 9
    // would fill columns 10-11.
    Fill(CellX(10), CellY(1), 38, 38, junk);

    const std::string frame = this->DrawFrame();
    for (int column = 4; column <= 7; column++)
        EXPECT_TRUE(CellIs(frame, column, 10, TileColour(6))) << column;
    EXPECT_TRUE(CellIsBackground(frame, 4, 9)) << "empty cells of the shape's grid are left alone";
    for (int column = 1; column <= 2; column++)
        for (int row = 21; row <= 22; row++)
            EXPECT_TRUE(CellIs(frame, column, row, TileColour(7))) << column << "," << row;
    EXPECT_TRUE(CellIs(frame, 10, 1, junk));
    // The block of type 0 at (10, 10) draws nothing, so cell (11, 11) stays background.
    EXPECT_TRUE(CellIsBackground(frame, 11, 11));

    // After the flip, each block's cells go back to whatever the board holds there.
    const std::string after = Snapshot(Screen.GetSurface());
    EXPECT_TRUE(CellIs(after, 5, 10, TileColour(3))) << "the board's own tile comes back";
    for (int column : {4, 6, 7})
        EXPECT_TRUE(CellIsBackground(after, column, 10)) << column;
    for (int column = 1; column <= 2; column++)
        for (int row = 21; row <= 22; row++)
            EXPECT_TRUE(CellIsBackground(after, column, row)) << column << "," << row;
    EXPECT_TRUE(CellIs(after, 10, 1, junk));
    EXPECT_TRUE(CellIs(after, 11, 2, junk));
}

TYPED_TEST(MatchFrame, BlocksAgainstTheLeftWallOrTheTopShowAndAreErased)
{
    auto& r = *this->client;
    // Index 12 * 14 + 1 = 169 is column 1 of row 12.
    r.board[12 * 14 + 1] = 5;  // under a cell of the O at the wall
    this->Settle();
    // Each grid's column 0 or row 0 is empty, so the grid hangs off the board by one.
    const struct {
        bool own;
        int slot, x, y, type, rotation;
        std::vector<std::pair<int, int>> cells;  // the board cells (column, row) it fills
    } blocks[] = {
        {true, 0, -1, 10, 7, 0, {{0, 11}, {1, 11}, {0, 12}}},        // the O; (1, 12) holds the board's 5
        {true, 1, -1, 14, 6, 0, {{0, 14}, {0, 15}, {0, 16}, {0, 17}}},  // the standing I
        {true, 2, -1, 19, 1, 3, {{0, 19}, {0, 20}, {1, 20}, {0, 21}}},  // the T in rotation 3
        {false, 0, 3, -1, 2, 1, {{3, 0}, {4, 0}, {4, 1}, {5, 1}}},    // the Z in rotation 1
        {false, 1, 8, -1, 7, 0, {{9, 0}, {10, 0}, {9, 1}, {10, 1}}},  // the O at the top
    };
    for (const auto& b : blocks)
        this->Show((b.own ? r.you : r.enemy).blocks[b.slot], b.x, b.y, b.type, b.rotation);

    const std::string frame = this->DrawFrame();
    const std::string after = Snapshot(Screen.GetSurface());
    for (const auto& b : blocks) {
        for (const auto& cell : b.cells) {
            SCOPED_TRACE(testing::Message() << "type " << b.type << " at " << b.x << "," << b.y << ": cell "
                                            << cell.first << "," << cell.second);
            EXPECT_TRUE(CellIs(frame, cell.first, cell.second, TileColour(b.type)));
            EXPECT_TRUE(CellIsBackground(after, cell.first, cell.second));
        }
    }
    // In the frame, the O covers the board's tile.
    EXPECT_TRUE(CellIs(frame, 1, 12, TileColour(7)));
    EXPECT_TRUE(CellIs(after, 1, 12, TileColour(5))) << "the board's own tile comes back";
}

TYPED_TEST(MatchFrame, TheFrameThatLaysTheResultKeepsBlocksAndClockUnderIt)
{
    // Each kind restarts from Reset, so the overlay of the first kind does not carry into the
    // second.
    for (int kind : {1, 2}) {
        auto& r = *this->client;
        r.Reset();
        r.alone = 0;
        GameGraphics.DrawBackground();
        this->Settle();
        r.timeLeft = 12345;
        this->Show(r.you.blocks[0], 0, 0, 7, 0);  // columns 1-2, rows 1-2; column 1 lies under the shade
        // A winner of 1 or 2 lays the result on the next frame and moves winner to kind + 2.
        r.winner = kind;

        const std::string frame = this->DrawFrame();
        EXPECT_EQ(r.winner, kind + 2);
        EXPECT_EQ(PixelOf(frame, markerX, markerY), MarkerColour(kind)) << kind;
        EXPECT_TRUE(CellIs(frame, 2, 1, TileColour(7))) << kind;
        EXPECT_TRUE(CellIs(frame, 1, 1, Halved(TileColour(7)))) << kind;
        EXPECT_TRUE(CellIsBackground(frame, 0, 0, true)) << kind;

        EXPECT_TRUE(SameArea(Snapshot(Screen.GetSurface()), frame, 0, 799)) << kind << ": neither blocks nor clock are erased";
        reference want;
        // 12345 hundredths read as 02:03.
        want.Print(this->Clock(), "02:", 532, 34, 0x1100).Print(this->Clock(), "03", 532, 34, 0x100);
        EXPECT_TRUE(Shows(frame, want, 323, 0, 692, 73)) << kind;
    }
}

TYPED_TEST(MatchFrame, BoardUpdateUnderTheOverlayRedrawsBlocksAndLaysItAgain)
{
    auto& r = *this->client;
    this->Settle();
    this->Show(r.you.blocks[0], 0, 0, 7, 0);
    r.winner = 1;
    this->DrawFrame();

    // Without a board update the overlay frames draw no blocks and no clock.
    this->Show(r.you.blocks[0], 5, 0, 7, 0);  // now columns 6-7, rows 1-2
    // 600000 hundredths would read 100:00, so seeing 00:00 proves the clock was not drawn again.
    r.timeLeft = 600000;
    const std::string still = this->DrawFrame();
    EXPECT_TRUE(CellIsBackground(still, 6, 1));
    EXPECT_TRUE(CellIs(still, 1, 1, Halved(TileColour(7)))) << "the old picture stays";
    reference clock;
    clock.Print(this->Clock(), "00:", 532, 34, 0x1100).Print(this->Clock(), "00", 532, 34, 0x100);
    EXPECT_TRUE(Shows(still, clock, 323, 0, 692, 73));

    // A board update under the overlay redraws the board and the blocks, then lays the overlay
    // again, and winner stays 3.
    r.board[0] = 2;
    r.boardDirty = 1;
    const std::string updated = this->DrawFrame();
    EXPECT_EQ(r.blocksDirty, 0);
    EXPECT_EQ(r.winner, 3);
    EXPECT_TRUE(CellIs(updated, 0, 0, Halved(TileColour(2)))) << "the new cell, shaded once";
    EXPECT_TRUE(CellIsBackground(updated, 1, 1, true)) << "the old block's cells come from the board";
    EXPECT_TRUE(CellIsBackground(updated, 2, 1));
    EXPECT_TRUE(CellIs(updated, 6, 1, TileColour(7))) << "the block is drawn again";
    EXPECT_EQ(PixelOf(updated, markerX, markerY), MarkerColour(1));
    EXPECT_TRUE(SameArea(Snapshot(Screen.GetSurface()), updated, 0, 799)) << "the blocks stay under the overlay";
}

TYPED_TEST(MatchFrame, UnderTheOverlayTheOtherItemsAreDrawnAsTheirFlagsSay)
{
    auto& r = *this->client;
    this->Settle();
    r.winner = 2;
    this->DrawFrame();
    // A winner of 2 becomes 4 once the result is laid.
    ASSERT_EQ(r.winner, 4);

    // What arrives while the lose picture is shown. The junk stands for the overlay's own
    // picture over the slot rows, the pings and the chat history.
    r.enemy.SetNick("Them");
    r.you.SetNick("Me");
    r.enemy.score = 56;
    r.you.score = 1234;
    r.enemy.lines = 19;
    r.you.lines = 7;
    r.enemy.newGame = 1;
    r.you.ping = 35;
    r.enemy.ping = 120;
    r.you.slots[0] = 6;
    r.you.canShoot = 0;
    r.enemy.canShoot = 1;
    r.chatHead->SetText("good game");
    // The fills cover the two slot rows, the two ping areas and the chat history.
    Fill(350, 113, 450, 90, junk);
    Fill(350, 291, 450, 90, junk);
    Fill(703, 206, 94, 34, junk);
    Fill(703, 384, 94, 34, junk);
    Fill(353, 434, 445, 94, junk);

    reference want;
    want.Print(this->Labels(), "Them", 574, 93, 0x110).Print(this->Labels(), "Me", 574, 271, 0x110);
    want.Print(this->Labels(), "56", 558, 221, 0x1100).Print(this->Labels(), "1234", 558, 400, 0x1100);
    want.Print(this->Labels(), "19", 693, 221, 0x1100).Print(this->Labels(), "7", 693, 400, 0x1100);
    want.Print(this->Labels(), "120 ms", 796, 221, 0x1100).Print(this->Labels(), "35 ms", 796, 400, 0x1100);
    want.Print(this->Chat(), "good game", 353, 434, 0);

    // Without flags only the items of every frame are drawn.
    const std::string unflagged = this->DrawFrame();
    EXPECT_TRUE(Shows(unflagged, want, 350, 74, 799, 112)) << "nick";
    EXPECT_TRUE(Shows(unflagged, want, 350, 252, 799, 289)) << "nick";
    EXPECT_TRUE(Shows(unflagged, want, 350, 203, 696, 239)) << "scores and lines";
    EXPECT_TRUE(Shows(unflagged, want, 350, 381, 696, 421)) << "scores and lines";
    // The icon at x 448 follows the opponent's newGame and the one at 481 the own side's. Here the
    // opponent's 1 gives IconColour(1); in the scores test the own 2 gives it.
    EXPECT_EQ(PixelOf(unflagged, 448 + 14, 566 + 14), IconColour(1));
    EXPECT_EQ(PixelOf(unflagged, 481 + 14, 566 + 14), IconColour(0));
    // Junk is still present at the slot preview, the top slot row, the ping areas and the chat
    // history. That shows none of them were drawn without their flags.
    for (const auto& at : {std::make_pair(357 + 19 + 9, 299 + 19 + 9), std::make_pair(750, 150),
                           std::make_pair(750, 220), std::make_pair(750, 400), std::make_pair(500, 480)})
        EXPECT_EQ(PixelOf(unflagged, at.first, at.second), junk) << at.first << "," << at.second;

    // With their flags the slot rows, the pings and the chat history come as well.
    r.slotsDirty = 1;
    r.pingDirty = 1;
    r.chatDirty = 1;
    const std::string flagged = this->DrawFrame();
    EXPECT_EQ(r.winner, 4);
    EXPECT_TRUE(Shows(flagged, want, 703, 206, 796, 239)) << "ping";
    EXPECT_TRUE(Shows(flagged, want, 703, 384, 796, 417)) << "ping";
    EXPECT_TRUE(Shows(flagged, want, 353, 434, 797, 527)) << "chat history";
    for (int c = 0; c < 4; c++)
        EXPECT_EQ(PixelOf(flagged, 357 + 19 * c + 9, 299 + 19 + 9), TileColour(6)) << c;
    EXPECT_EQ(PixelOf(flagged, 750, 150), BackgroundColour(750, 150)) << "the top slot row is restored";
    // The own side may not shoot and the other side may, so their frames take colours 1 and 2.
    EXPECT_EQ(PixelOf(flagged, 350, 291), FrameColour(1)) << "the own selection frame";
    EXPECT_EQ(PixelOf(flagged, 350, 113), FrameColour(2)) << "the other selection frame";
}

TYPED_TEST(MatchFrame, SlotRowsShowThePreviewsAndTheFrameOfWhoMayShoot)
{
    auto& r = *this->client;
    this->Settle();
    const Uint8 own[5] = {6, 0, 0, 0, 7};
    const Uint8 other[5] = {0, 2, 0, 0, 0};
    for (int i = 0; i < 5; i++) {
        r.you.slots[i] = own[i];
        r.enemy.slots[i] = other[i];
    }
    r.you.SetSelection(4);
    r.you.canShoot = 0;
    r.enemy.SetSelection(1);
    r.enemy.canShoot = 1;
    r.slotsDirty = 1;
    // Junk covers both slot rows, so a restored row shows background everywhere.
    Fill(350, 113, 450, 93, junk);
    Fill(350, 291, 450, 92, junk);

    const std::string frame = this->DrawFrame();
    EXPECT_EQ(r.slotsDirty, 0);
    // The I in rotation 1 fills grid row 1 of the preview at (357, 299).
    for (int c = 0; c < 4; c++)
        EXPECT_EQ(PixelOf(frame, 357 + 19 * c + 9, 299 + 19 + 9), TileColour(6)) << c;
    EXPECT_EQ(PixelOf(frame, 357 + 9, 299 + 9), BackgroundColour(357 + 9, 299 + 9));
    EXPECT_EQ(PixelOf(frame, 447 + 40, 299 + 40), BackgroundColour(447 + 40, 299 + 40)) << "an empty slot";
    EXPECT_EQ(PixelOf(frame, 799, 382), BackgroundColour(799, 382)) << "the whole row is restored";
    // Slots are 90 pixels apart. Selection 4's frame lies at 350 + 4 * 90 = 710, and selection 1's
    // at 440.
    EXPECT_EQ(PixelOf(frame, 350 + 360, 291), FrameColour(1)) << "may not shoot: the left frame";
    EXPECT_EQ(PixelOf(frame, 350, 291), BackgroundColour(350, 291));
    // The Z in rotation 1 fills grid cell (0, 1) of the preview at (447, 121).
    EXPECT_EQ(PixelOf(frame, 447 + 9, 121 + 19 + 9), TileColour(2));
    EXPECT_EQ(PixelOf(frame, 350 + 90, 113), FrameColour(2)) << "may shoot: the right frame";
    EXPECT_EQ(PixelOf(frame, 350, 113), BackgroundColour(350, 113));
}

TYPED_TEST(MatchFrame, ScoresLinesAndIconsEveryFramePingsAndChatWhenFlagged)
{
    auto& r = *this->client;
    this->Settle();
    r.you.score = 1234;
    // A negative score prints with its sign.
    r.enemy.score = -5;
    r.you.lines = 7;
    r.enemy.lines = 19;
    r.you.ping = 35;
    r.enemy.ping = 120;
    r.you.newGame = 2;
    r.chatHead->SetText("oldest");
    r.chatTail->SetText("newest  line");

    const std::string unflagged = this->DrawFrame();
    reference old;
    // The pings still show the 9999 ms drawn by the settled frame, and the chat area shows no text
    // yet.
    old.Print(this->Labels(), "9999 ms", 796, 221, 0x1100).Print(this->Labels(), "9999 ms", 796, 400, 0x1100);
    EXPECT_TRUE(Shows(unflagged, old, 703, 206, 796, 239)) << "pings wait for their flag";
    EXPECT_TRUE(Shows(unflagged, old, 353, 434, 797, 527)) << "so does the chat";

    r.pingDirty = 1;
    r.chatDirty = 1;
    const std::string frame = this->DrawFrame();
    EXPECT_EQ(r.scoreDirty, 1) << "the scores stay flagged";
    EXPECT_EQ(r.pingDirty, 0);
    EXPECT_EQ(r.chatDirty, 0);
    reference want;
    want.Print(this->Labels(), "-5", 558, 221, 0x1100).Print(this->Labels(), "1234", 558, 400, 0x1100);
    want.Print(this->Labels(), "19", 693, 221, 0x1100).Print(this->Labels(), "7", 693, 400, 0x1100);
    want.Print(this->Labels(), "120 ms", 796, 221, 0x1100).Print(this->Labels(), "35 ms", 796, 400, 0x1100);
    want.Print(this->Chat(), "oldest", 353, 434, 0).Print(this->Chat(), "newest  line", 353, 434 + 75, 0);
    // The last column tells whether the area is drawn in every frame, flag or not.
    const int areas[][5] = {{350, 203, 559, 239, 1}, {567, 203, 696, 239, 1}, {350, 381, 559, 421, 1},
                            {567, 381, 696, 421, 1}, {703, 206, 796, 239, 0}, {703, 384, 796, 417, 0},
                            {353, 434, 797, 527, 0}};
    for (const auto& a : areas) {
        EXPECT_TRUE(Shows(frame, want, a[0], a[1], a[2], a[3])) << a[0] << "," << a[1];
        // Areas drawn every frame already show the new values without flags. The flagged areas
        // show them only after their flags are set.
        EXPECT_EQ(static_cast<bool>(Shows(unflagged, want, a[0], a[1], a[2], a[3])), a[4] == 1) << a[0] << "," << a[1];
    }
    EXPECT_EQ(PixelOf(frame, 448 + 14, 566 + 14), IconColour(0));
    EXPECT_EQ(PixelOf(frame, 481 + 14, 566 + 14), IconColour(1));

    // A changed score shows at once, its old digits gone.
    r.you.score = 8;
    const std::string next = this->DrawFrame();
    reference eight;
    eight.Print(this->Labels(), "8", 558, 400, 0x1100);
    // The own score area shows just 8.
    EXPECT_TRUE(Shows(next, eight, 350, 381, 559, 421));
}

TYPED_TEST(MatchFrame, NewNickOverlapsTheOldOneForOneFlip)
{
    auto& r = *this->client;
    r.enemy.SetNick("Alice");
    this->Settle();
    reference alice;
    alice.Print(this->Labels(), "Alice", 574, 93, 0x110);
    // After this frame, Alice stays on the surface.
    this->DrawFrame();
    EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), alice, 350, 74, 799, 112));

    r.enemy.SetNick("Bob");
    r.namesDirty = 1;
    // The new nick is drawn over the old one without clearing, so the frame shows both. Afterwards
    // both nick areas are back to background.
    const std::string both = this->DrawFrame();
    reference overlapped;
    overlapped.Print(this->Labels(), "Alice", 574, 93, 0x110).Print(this->Labels(), "Bob", 574, 93, 0x110);
    EXPECT_TRUE(Shows(both, overlapped, 350, 74, 799, 112));
    reference empty;
    EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), empty, 350, 74, 799, 112));
    EXPECT_TRUE(Shows(Snapshot(Screen.GetSurface()), empty, 350, 252, 799, 289));
    EXPECT_EQ(r.namesDirty, 0);

    // The next frame draws only Bob, on the restored area.
    const std::string alone = this->DrawFrame();
    reference bob;
    bob.Print(this->Labels(), "Bob", 574, 93, 0x110);
    EXPECT_TRUE(Shows(alone, bob, 350, 74, 799, 112));
}

TYPED_TEST(MatchFrame, ChatInputShowsOnlyInChatModeWithItsCursor)
{
    auto& r = *this->client;
    this->Settle();
    // The input line is one chat-font line high.
    const int height = this->Chat().Height();
    r.chatBox->SetText("hi there");
    r.chatMode = 1;
    const std::string typing = this->DrawFrame();
    reference want;
    // The text is followed by an underscore cursor.
    want.Print(this->Chat(), "hi there_", 353, 533, 0);
    EXPECT_TRUE(Shows(typing, want, 353, 533, 353 + boxWidth - 1, 533 + height - 1));

    r.chatMode = 0;
    const std::string blank = this->DrawFrame();
    reference empty;
    EXPECT_TRUE(Shows(blank, empty, 353, 533, 353 + boxWidth - 1, 533 + height - 1));
}

TYPED_TEST(MatchFrame, BlocksAreDrawnByIndexOwnBlockFirst)
{
    auto& r = *this->client;
    this->Settle();
    // Block i of the own side is drawn before block i of the opponent, which is drawn before
    // block i + 1 of the own side: where two overlap, the later one shows.
    this->Show(r.you.blocks[0], 0, 0, 7, 0);    // O: columns 1-2, rows 1-2
    this->Show(r.enemy.blocks[0], 0, 0, 6, 1);  // I lying in row 1, columns 0-3
    this->Show(r.enemy.blocks[1], 6, 4, 6, 0);  // I standing in column 7, rows 4-7
    this->Show(r.you.blocks[2], 6, 4, 1, 0);    // T: row 5 columns 6-8, row 6 column 7

    const std::string frame = this->DrawFrame();
    for (int column : {1, 2})
        EXPECT_TRUE(CellIs(frame, column, 1, TileColour(6))) << column;
    for (int column : {1, 2})
        EXPECT_TRUE(CellIs(frame, column, 2, TileColour(7))) << column;
    for (int row : {5, 6})
        EXPECT_TRUE(CellIs(frame, 7, row, TileColour(1))) << row;
    for (int row : {4, 7})
        EXPECT_TRUE(CellIs(frame, 7, row, TileColour(6))) << row;

    // After the flip, every cell the blocks covered is background again, overlaps included.
    const std::string after = Snapshot(Screen.GetSurface());
    for (int column = 0; column <= 3; column++)
        for (int row = 1; row <= 2; row++)
            EXPECT_TRUE(CellIsBackground(after, column, row)) << column << "," << row;
    for (int row = 4; row <= 7; row++)
        EXPECT_TRUE(CellIsBackground(after, 7, row)) << row;
}
