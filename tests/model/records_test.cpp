// The block, player and chat line records, and the board rules of a block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/block.h"
#include "model/board.h"
#include "model/chatline.h"
#include "model/player.h"

// Tests the block, player and chat line records through their accessors, and a block's board rules
// against byte arrays of boardBytes cells, each indexed row * boardColumns + column. A block keeps
// the board pointer it is given, and Collides, Stamp and StampValue work through that pointer.
// CheckSides, MoveLeft and MoveRight depend only on the shape and the sides, so their tests pass
// nullptr or a full board. Placed builds each block at a grid position and then sets its rotation.
// The board's edges are known here only from the expected results: board columns 0 to 13 and rows
// 0 to 27 hold cells.
TEST(Block, BoardConstructorStartsHiddenAtZero)
{
    unsigned char cells[boardBytes] = {};
    block b(cells);
    EXPECT_EQ(b.GetX(), 0);
    EXPECT_EQ(b.GetY(), 0);
    EXPECT_EQ(b.GetRotation(), 0);
    EXPECT_EQ(b.IsVisible(), 0);
    EXPECT_EQ(b.board, cells);

    block placed(5, 7, 3, cells);
    EXPECT_EQ(placed.GetX(), 5);
    EXPECT_EQ(placed.GetY(), 7);
    EXPECT_EQ(placed.GetType(), 3);
    EXPECT_EQ(placed.GetRotation(), 0);
    EXPECT_EQ(placed.IsVisible(), 1);
}

// A type of zero or below is stored as 8, not only reported as 8. SetType(9) is kept, so the tests
// expect no upper limit.
TEST(Block, TypeOfZeroOrBelowReadsAsEightUntilANewTypeIsSet)
{
    block b(nullptr);
    EXPECT_EQ(b.GetType(), 8);
    EXPECT_EQ(b.type, 8);  // stored, not only reported
    EXPECT_EQ(b.GetType(), 8);
    b.SetType(3);
    EXPECT_EQ(b.GetType(), 3);
    b.SetType(-5);
    EXPECT_EQ(b.GetType(), 8);
    b.SetType(9);
    EXPECT_EQ(b.GetType(), 9);
}

TEST(Block, RotationRules)
{
    // A negative rotation, including the most negative int, is stored as 3. Zero and above are
    // kept as given, even past 3.
    const struct {
        int set, read;
    } cases[] = {{-1, 3}, {-2147483647 - 1, 3}, {0, 0}, {3, 3}, {4, 4}, {100, 100}};
    for (const auto& c : cases) {
        block b(nullptr);
        b.SetRotation(c.set);
        EXPECT_EQ(b.GetRotation(), c.read) << c.set;
        EXPECT_EQ(b.rotation, c.read) << c.set;
    }
}

TEST(Block, SettersStoreValuesUnchanged)
{
    block b(nullptr);
    b.SetX(-3);
    b.SetY(40);
    b.SetVisible(1);
    EXPECT_EQ(b.GetX(), -3);
    EXPECT_EQ(b.GetY(), 40);
    EXPECT_EQ(b.IsVisible(), 1);
    b.SetVisible(0);
    EXPECT_EQ(b.IsVisible(), 0);
}

namespace {

// A block of a type and rotation placed with its grid at (column, row) on the given board.
block Placed(unsigned char* cells, int type, int rotation, int column, int row)
{
    // The placing constructor leaves rotation at 0, so the rotation is set afterwards. The
    // returned block still points at cells.
    block b(column, row, type, cells);
    b.SetRotation(rotation);
    return b;
}

}

// CheckSides returns 0 when the shape is on the board, 1 when it is past the left side and 2 when
// it is past the right side. Only filled cells count. Type 6 rotation 1 fills grid columns 0 to 3.
// At column 10 it covers board columns 10 to 13, giving 0. At 11 it reaches column 14, giving 2.
TEST(BlockRules, CheckSides)
{
    const struct {
        int type, rotation, column, result;
    } cases[] = {
        {6, 1, -1, 1}, {6, 1, 0, 0}, {6, 1, 10, 0}, {6, 1, 11, 2},
        {6, 0, -1, 0},  // only grid column 1 is filled
        {6, 0, -2, 1}, {6, 0, 12, 0}, {6, 0, 13, 2},
        {1, 0, 11, 0}, {1, 0, 12, 2},
        {7, 0, -1, 0}, {7, 0, -2, 1}, {7, 0, 11, 0}, {7, 0, 12, 2},
        {0, 0, -5, 0}, {8, 0, 20, 0},  // no shape: nothing lies off the board
        {6, 1, -2147483647 - 1, 1}, {6, 1, 2147483647, 2},
    };
    for (const auto& c : cases) {
        // The block sits at 0,0 because CheckSides tests the column passed to it, not the block's
        // X.
        block b = Placed(nullptr, c.type, c.rotation, 0, 0);
        EXPECT_EQ(b.CheckSides(c.column), c.result) << c.type << "/" << c.rotation << " at " << c.column;
    }
}

TEST(BlockRules, CollidesWithTheEdgesAndUsedCells)
{
    unsigned char cells[boardBytes] = {};
    // Row 20, column 5 is index 20 * boardColumns + 5.
    cells[20 * boardColumns + 5] = 2;  // one used cell in column 5, row 20
    // Type 6 rotation 0 fills grid column 1, rows 0 to 3. At column 4 its cells fall in board
    // column 5, so start rows 17 to 20 reach the used cell and rows 16 and 21 miss it. At row 24
    // the lowest cell is on row 27, which is free. At row 25 that cell reaches row 28, which
    // collides. Extreme ints are expected to collide rather than wrap onto the board.
    const struct {
        int type, rotation, column, row, result;
    } cases[] = {
        {6, 0, 0, 24, 0}, {6, 0, 0, 25, 1}, {6, 0, 0, -1, 1}, {6, 0, 0, 0, 0},
        {6, 0, -1, 0, 0}, {6, 0, -2, 0, 1}, {6, 0, 12, 0, 0}, {6, 0, 13, 0, 1},
        {6, 0, 4, 17, 1}, {6, 0, 4, 20, 1}, {6, 0, 4, 16, 0}, {6, 0, 4, 21, 0},
        {6, 0, 3, 17, 0},  // column 4 of the board is free
        {6, 1, 2, 19, 1}, {6, 1, 2, 18, 0}, {6, 1, 1, 19, 0},
        {6, 1, 0, 26, 0}, {6, 1, 0, 27, 1},
        {6, 0, 0, 2147483647, 1}, {6, 0, -2147483647 - 1, 0, 1},
    };
    for (const auto& c : cases) {
        // Collides tests the column and row it is given, not the block's own 0,0.
        block b = Placed(cells, c.type, c.rotation, 0, 0);
        EXPECT_EQ(b.Collides(c.column, c.row), c.result)
            << c.type << "/" << c.rotation << " at " << c.column << "," << c.row;
    }
}

TEST(BlockRules, MovesStopAtTheSidesWhateverTheBoardHolds)
{
    unsigned char cells[boardBytes];
    // Every cell is marked used, so a move that succeeds shows that moves check only the sides.
    std::memset(cells, 1, sizeof cells);  // a full board does not stop a move
    block b = Placed(cells, 6, 1, 1, 0);
    EXPECT_EQ(b.MoveLeft(), 1);
    EXPECT_EQ(b.GetX(), 0);
    // The horizontal piece already touches column 0. The move returns 0 and leaves X as it was.
    EXPECT_EQ(b.MoveLeft(), 0);
    EXPECT_EQ(b.GetX(), 0);
    b.SetX(9);
    EXPECT_EQ(b.MoveRight(), 1);
    EXPECT_EQ(b.GetX(), 10);
    EXPECT_EQ(b.MoveRight(), 0);
    EXPECT_EQ(b.GetX(), 10);
}

TEST(BlockRules, StampWritesOnlyCellsOnTheBoard)
{
    unsigned char cells[boardBytes] = {};
    // Board columns 12 to 15 on row 1 are covered. Only 12 and 13 lie on the board and receive the
    // type value 6.
    block b = Placed(cells, 6, 1, 12, 0);
    b.Stamp();
    for (int i = 0; i < boardBytes; i++) {
        const bool expected = i == 1 * boardColumns + 12 || i == 1 * boardColumns + 13;
        EXPECT_EQ(cells[i], expected ? 6 : 0) << "cell " << i;
    }

    // Sixteen spare bytes follow the board, so a write below the last row lands inside the array
    // where the test can see it.
    unsigned char bottom[boardBytes + 16] = {};
    block off = Placed(bottom, 6, 0, 13, 26);  // its column is board column 14: nothing on the board
    off.Stamp();
    for (int i = 0; i < boardBytes + 16; i++)
        EXPECT_EQ(bottom[i], 0) << i;
    // The filled grid column lands on board column 13, rows 26 to 29. Only rows 26 and 27 are
    // written.
    block edge = Placed(bottom, 6, 0, 12, 26);
    edge.Stamp();
    for (int i = 0; i < boardBytes + 16; i++) {
        const bool expected = i == 26 * boardColumns + 13 || i == 27 * boardColumns + 13;
        EXPECT_EQ(bottom[i], expected ? 6 : 0) << i;
    }
}

TEST(BlockRules, StampValueWritesTheValueAtTheSameCells)
{
    unsigned char cells[boardBytes] = {};
    unsigned char buffer[boardBytes] = {};
    block b = Placed(cells, 1, 0, -1, 26);  // T: row 27 x 0..1 after the cut, row 28 is off
    // StampValue writes the given value into another buffer at the same cells where Stamp writes
    // the type.
    b.StampValue(buffer, 200);
    b.Stamp();
    int written = 0;
    for (int i = 0; i < boardBytes; i++) {
        EXPECT_EQ(buffer[i] != 0, cells[i] != 0) << i;
        if (buffer[i] != 0) {
            EXPECT_EQ(buffer[i], 200);
            EXPECT_EQ(cells[i], 1);
            written++;
        }
    }
    EXPECT_EQ(written, 2);
    EXPECT_EQ(buffer[27 * boardColumns + 0], 200);
    EXPECT_EQ(buffer[27 * boardColumns + 1], 200);
}

// LeftColumnTop and LeftColumnBottom give the block's Y plus the first and last filled row of its
// leftmost filled column. They give -1 when there is no shape, as with type 8 or rotation 4. For
// type 4 rotation 2 the leftmost filled column is 1, rows 0 to 2, so at Y 10 the results are 10
// and 12.
TEST(BlockRules, LeftColumnTopAndBottom)
{
    const struct {
        int type, rotation, top, bottom;
    } cases[] = {
        {1, 0, 1, 1},  // T: column 0 holds only row 1
        {1, 1, 1, 1},
        {3, 0, 0, 1},  // S: column 0 rows 0 and 1
        {4, 2, 0, 2},  // L: column 1 rows 0 to 2
        {6, 0, 0, 3},
        {6, 1, 1, 1},
        {7, 0, 1, 2},
        {8, 0, -1, -1},
        {1, 4, -1, -1},
    };
    for (const auto& c : cases) {
        block b = Placed(nullptr, c.type, c.rotation, 3, 10);
        const int top = c.top < 0 ? -1 : 10 + c.top;
        const int bottom = c.bottom < 0 ? -1 : 10 + c.bottom;
        EXPECT_EQ(b.LeftColumnTop(), top) << c.type << "/" << c.rotation;
        EXPECT_EQ(b.LeftColumnBottom(), bottom) << c.type << "/" << c.rotation;
    }
}

TEST(Player, StartValues)
{
    player p;
    EXPECT_EQ(p.ping, 9999);
    EXPECT_EQ(p.canShoot, 1);
    EXPECT_EQ(p.GetSelection(), 0);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.lines, 0);
    EXPECT_EQ(p.newGame, 0);
    EXPECT_EQ(p.moveRepeat, 0);
    EXPECT_EQ(p.shot, 0);
    EXPECT_STREQ(p.GetNick(), "");
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(p.blocks[i], nullptr);
        EXPECT_EQ(p.slots[i], 0);
    }
}

// SetNick returns 1 and stores a nick of up to 20 characters. A longer nick returns 0 and leaves
// the stored nick as it was.
TEST(Player, SetNickRefusesMoreThanTwentyCharacters)
{
    player p;
    const std::string twenty(20, 'a');
    EXPECT_EQ(p.SetNick(twenty.c_str()), 1);
    EXPECT_EQ(std::string(p.GetNick()), twenty);
    EXPECT_EQ(p.SetNick(std::string(21, 'b').c_str()), 0);
    EXPECT_EQ(std::string(p.GetNick()), twenty);
    EXPECT_EQ(p.SetNick(std::string(500, 'c').c_str()), 0);
    EXPECT_EQ(std::string(p.GetNick()), twenty);
    EXPECT_EQ(p.SetNick("Bo"), 1);
    EXPECT_STREQ(p.GetNick(), "Bo");  // terminated: nothing of the longer nick remains
    EXPECT_EQ(p.SetNick(""), 1);
    EXPECT_STREQ(p.GetNick(), "");
}

TEST(Player, SetSelectionKeepsZeroToFour)
{
    // The expected values match the number's low byte taken modulo 5. For example, 263 has low
    // byte 7, which gives 2. Minus 1 has low byte 255, which gives 0.
    const struct {
        int number, stored;
    } cases[] = {{0, 0}, {4, 4}, {5, 0}, {7, 2}, {9, 4}, {-1, 0}, {255, 0}, {256, 0}, {260, 4}, {263, 2},
                 {-2147483647 - 1, 0}, {2147483647, 0}};
    for (const auto& c : cases) {
        player p;
        p.SetSelection(c.number);
        EXPECT_EQ(p.GetSelection(), c.stored) << c.number;
    }
}

TEST(Chatline, StartsEmptyWithNoNextLine)
{
    chatline line;
    EXPECT_EQ(line.next, nullptr);
    for (char ch : line.text)
        EXPECT_EQ(ch, 0);
}

TEST(Chatline, SetTextKeepsAtMost99Characters)
{
    const struct {
        size_t length, kept;
    } cases[] = {{0, 0}, {1, 1}, {98, 98}, {99, 99}, {100, 99}, {150, 99}};
    for (const auto& c : cases) {
        chatline line;
        // Each case first stores a 100-character text, so any leftover characters would show after
        // the shorter one.
        line.SetText(std::string(100, 'z').c_str());
        std::string text;
        for (size_t i = 0; i < c.length; i++)
            text += static_cast<char>('a' + i % 26);
        line.SetText(text.c_str());
        EXPECT_EQ(std::string(line.GetText()), text.substr(0, c.kept)) << c.length;
        // Byte 99 stays zero whatever the input length.
        EXPECT_EQ(line.text[99], 0);
    }
}
