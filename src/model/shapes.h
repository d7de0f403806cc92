// The block shape table (7 types by 4 rotations by a 4 by 4 grid) and the look-ups on it.
// The table is constant program data; the look-ups keep no state.
#ifndef RAVELITH_SHAPES_H
#define RAVELITH_SHAPES_H

namespace shapes {

const int typeCount = 7;
const int rotationCount = 4;
const int gridSize = 4;
const int tableSize = typeCount * rotationCount * gridSize * gridSize;

// Byte of type t (1 to 7), rotation o, row r, column c at (t - 1) * 64 + o * 16 + r * 4 + c:
// 0 for an empty cell, else the type number, which is also the tile drawn for the cell.
extern const unsigned char shapetable[tableSize];

// The table byte for a type index (type - 1, 0 to 6), rotation, column and row; 0 for any
// argument outside the table.
int Value(int typeIndex, int rotation, int column, int row);
// 1 when that byte is non-zero, else 0.
int Cell(int typeIndex, int rotation, int column, int row);

// Calls place(column, row, value) for each filled cell of the shape of a type (1 to 7) and
// rotation with its grid's top left at column x and row y, row by row from the top and left to
// right in a row: column and row are the cell's board place, worked out in 64 bits so that no
// place overflows, whether it lies on the board or not; value is its table byte. A type or
// rotation outside the table has no filled cell. Stops at the first place that returns true,
// and then returns true; false when every call returned false.
template <typename visitor>
bool ForEachCell(int type, int rotation, long long x, long long y, visitor place)
{
    if (type < 1 || type > typeCount)
        return false;
    for (int row = 0; row < gridSize; row++) {
        for (int column = 0; column < gridSize; column++) {
            const int value = Value(type - 1, rotation, column, row);
            if (value != 0 && place(x + column, y + row, value))
                return true;
        }
    }
    return false;
}

// Extents of the filled cells of a type (1 to 7) in a rotation (0 to 3); -1 for a type or
// rotation outside those ranges.
int FirstColumn(int type, int rotation);
int LastColumn(int type, int rotation);
int FirstRow(int type, int rotation);
int LastRow(int type, int rotation);

// Pixel offsets of the middle of the filled cells in a grid of 19-pixel cells:
// 19 * first + (19 * (last - first)) / 2.
int CenterX(int type, int rotation);
int CenterY(int type, int rotation);

}

#endif
