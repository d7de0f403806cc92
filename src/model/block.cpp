#include "model/block.h"

#include "model/board.h"
#include "model/shapes.h"

namespace {

// Shape look-ups by type (not type index); a type that has no shape has no filled cell.
int ShapeCellOf(int blockType, int blockRotation, int column, int row)
{
    if (blockType < 1 || blockType > shapes::typeCount)
        return 0;
    return shapes::Cell(blockType - 1, blockRotation, column, row);
}

int ShapeValueOf(int blockType, int blockRotation, int column, int row)
{
    if (blockType < 1 || blockType > shapes::typeCount)
        return 0;
    return shapes::Value(blockType - 1, blockRotation, column, row);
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
    for (int c = 0; c < shapes::gridSize; c++) {
        for (int r = 0; r < shapes::gridSize; r++) {
            if (!ShapeCellOf(type, rotation, c, r))
                continue;
            const long long boardColumn = static_cast<long long>(column) + c;
            if (boardColumn < 0)
                return 1;
            if (boardColumn >= boardColumns)
                return 2;
        }
    }
    return 0;
}

int block::Collides(int column, int row)
{
    for (int c = 0; c < shapes::gridSize; c++) {
        for (int r = 0; r < shapes::gridSize; r++) {
            if (!ShapeCellOf(type, rotation, c, r))
                continue;
            const long long boardColumn = static_cast<long long>(column) + c;
            const long long boardRow = static_cast<long long>(row) + r;
            if (boardColumn < 0 || boardColumn >= boardColumns || boardRow < 0 || boardRow >= boardRows)
                return 1;
            if (board != nullptr && board[boardRow * boardColumns + boardColumn] != 0)
                return 1;
        }
    }
    return 0;
}

int block::MoveLeft()
{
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
    for (int c = 0; c < shapes::gridSize; c++) {
        for (int r = 0; r < shapes::gridSize; r++) {
            const int value = ShapeValueOf(type, rotation, c, r);
            if (value == 0)
                continue;
            const long long boardColumn = static_cast<long long>(x) + c;
            const long long boardRow = static_cast<long long>(y) + r;
            if (boardColumn < 0 || boardColumn >= boardColumns || boardRow < 0 || boardRow >= boardRows)
                continue;
            if (board != nullptr)
                board[boardRow * boardColumns + boardColumn] = static_cast<unsigned char>(value);
        }
    }
}

void block::StampValue(unsigned char* buffer, unsigned char value)
{
    if (buffer == nullptr)
        return;
    for (int c = 0; c < shapes::gridSize; c++) {
        for (int r = 0; r < shapes::gridSize; r++) {
            if (!ShapeCellOf(type, rotation, c, r))
                continue;
            const long long boardColumn = static_cast<long long>(x) + c;
            const long long boardRow = static_cast<long long>(y) + r;
            if (boardColumn < 0 || boardColumn >= boardColumns || boardRow < 0 || boardRow >= boardRows)
                continue;
            buffer[boardRow * boardColumns + boardColumn] = value;
        }
    }
}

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
