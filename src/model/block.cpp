/*
 * Applies a block's shape to a board. Shape cells come from shapes::ForEachCell at the block's
 * grid position; the side and collision tests read the board, and Stamp and StampValue write to
 * it, skipping any cell off the board. The type and rotation getters repair out-of-range values in
 * place, and the left-column scans read the shape grid directly.
 */
#include "model/block.h"

#include "model/board.h"
#include "model/shapes.h"

namespace {

// Shape look-ups by type (not type index); a type that has no shape has no filled cell.
int ShapeCellOf(int blockType, int blockRotation, int column, int row)
{
    // Types count from 1, so type 1 is index 0; anything outside 1 to typeCount counts as empty.
    if (blockType < 1 || blockType > shapes::typeCount)
        return 0;
    return shapes::Cell(blockType - 1, blockRotation, column, row);
}

}

block::block(unsigned char* ownerBoard) : x(0), y(0), type(0), rotation(0), board(ownerBoard), visible(0) {}

block::block(int column, int row, int blockType, unsigned char* ownerBoard)
    : x(column), y(row), type(blockType), rotation(0), board(ownerBoard), visible(1)
{
}

block::~block() {}

int block::GetX()
{
    return x;
}

int block::GetY()
{
    return y;
}

int block::GetType()
{
    if (type <= 0)
        type = 8;
    return type;
}

int block::GetRotation()
{
    if (rotation < 0)
        rotation = 3;
    return rotation;
}

void block::SetX(int column)
{
    x = column;
}

void block::SetY(int row)
{
    y = row;
}

void block::SetType(int blockType)
{
    type = blockType;
}

void block::SetRotation(int blockRotation)
{
    rotation = blockRotation;
}

void block::SetVisible(int shown)
{
    visible = static_cast<unsigned char>(shown);
}

int block::IsVisible()
{
    return visible;
}

int block::CheckSides(int column)
{
    // The grid is four columns wide and the board fourteen: no shape lies off both sides at once.
    int side = 0;
    // Row 0 is enough because only columns are tested. The callback's true ends the walk, so side
    // keeps the answer for the first cell found off the board.
    shapes::ForEachCell(type, rotation, column, 0, [&side](long long boardColumn, long long, int) {
        side = boardColumn < 0 ? 1 : boardColumn >= boardColumns ? 2 : 0;
        return side != 0;
    });
    return side;
}

int block::Collides(int column, int row)
{
    const bool hit = shapes::ForEachCell(type, rotation, column, row, [this](long long c, long long r, int) {
        // OnBoard is tested first, so the board is indexed only inside its 392 bytes; with no
        // board, only the edges collide.
        return !OnBoard(c, r) || (board != nullptr && board[r * boardColumns + c] != 0);
    });
    return hit ? 1 : 0;
}

int block::MoveLeft()
{
    // Only the sides are tested here, not used cells; the limit check keeps x - 1 from
    // overflowing.
    if (x == -2147483647 - 1 || CheckSides(x - 1) != 0)
        return 0;
    x--;
    return 1;
}

int block::MoveRight()
{
    if (x == 2147483647 || CheckSides(x + 1) != 0)
        return 0;
    x++;
    return 1;
}

void block::Stamp()
{
    if (board == nullptr)
        return;
    shapes::ForEachCell(type, rotation, x, y, [this](long long c, long long r, int value) {
        if (OnBoard(c, r))
            board[r * boardColumns + c] = static_cast<unsigned char>(value);
        return false;
    });
}

void block::StampValue(unsigned char* buffer, unsigned char value)
{
    if (buffer == nullptr)
        return;
    shapes::ForEachCell(type, rotation, x, y, [buffer, value](long long c, long long r, int) {
        if (OnBoard(c, r))
            buffer[r * boardColumns + c] = value;
        return false;
    });
}

// Columns are scanned left to right and rows top down. With y at 5 and the first filled cell in
// column 1 at row 2, the result is 7.
int block::LeftColumnTop()
{
    for (int c = 0; c < shapes::gridSize; c++)
        for (int r = 0; r < shapes::gridSize; r++)
            if (ShapeCellOf(type, rotation, c, r))
                return y + r;
    return -1;
}

int block::LeftColumnBottom()
{
    for (int c = 0; c < shapes::gridSize; c++)
        for (int r = shapes::gridSize - 1; r >= 0; r--)
            if (ShapeCellOf(type, rotation, c, r))
                return y + r;
    return -1;
}
