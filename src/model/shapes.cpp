#include "model/shapes.h"

namespace shapes {

// One line per type and rotation: rows 0 to 3 from the top, four columns each from the left.
// clang-format off
const unsigned char shapetable[tableSize] = {
    // type 1, rotation 0
    0,0,0,0, 1,1,1,0, 0,1,0,0, 0,0,0,0,
    // type 1, rotation 1
    0,1,0,0, 1,1,0,0, 0,1,0,0, 0,0,0,0,
    // type 1, rotation 2
    0,1,0,0, 1,1,1,0, 0,0,0,0, 0,0,0,0,
    // type 1, rotation 3
    0,1,0,0, 0,1,1,0, 0,1,0,0, 0,0,0,0,
    // type 2, rotation 0
    0,2,0,0, 2,2,0,0, 2,0,0,0, 0,0,0,0,
    // type 2, rotation 1
    0,0,0,0, 2,2,0,0, 0,2,2,0, 0,0,0,0,
    // type 2, rotation 2
    0,2,0,0, 2,2,0,0, 2,0,0,0, 0,0,0,0,
    // type 2, rotation 3
    0,0,0,0, 2,2,0,0, 0,2,2,0, 0,0,0,0,
    // type 3, rotation 0
    3,0,0,0, 3,3,0,0, 0,3,0,0, 0,0,0,0,
    // type 3, rotation 1
    0,0,0,0, 0,3,3,0, 3,3,0,0, 0,0,0,0,
    // type 3, rotation 2
    3,0,0,0, 3,3,0,0, 0,3,0,0, 0,0,0,0,
    // type 3, rotation 3
    0,0,0,0, 0,3,3,0, 3,3,0,0, 0,0,0,0,
    // type 4, rotation 0
    4,4,0,0, 0,4,0,0, 0,4,0,0, 0,0,0,0,
    // type 4, rotation 1
    0,0,4,0, 4,4,4,0, 0,0,0,0, 0,0,0,0,
    // type 4, rotation 2
    0,4,0,0, 0,4,0,0, 0,4,4,0, 0,0,0,0,
    // type 4, rotation 3
    0,0,0,0, 4,4,4,0, 4,0,0,0, 0,0,0,0,
    // type 5, rotation 0
    0,5,5,0, 0,5,0,0, 0,5,0,0, 0,0,0,0,
    // type 5, rotation 1
    0,0,0,0, 5,5,5,0, 0,0,5,0, 0,0,0,0,
    // type 5, rotation 2
    0,5,0,0, 0,5,0,0, 5,5,0,0, 0,0,0,0,
    // type 5, rotation 3
    5,0,0,0, 5,5,5,0, 0,0,0,0, 0,0,0,0,
    // type 6, rotation 0
    0,6,0,0, 0,6,0,0, 0,6,0,0, 0,6,0,0,
    // type 6, rotation 1
    0,0,0,0, 6,6,6,6, 0,0,0,0, 0,0,0,0,
    // type 6, rotation 2
    0,6,0,0, 0,6,0,0, 0,6,0,0, 0,6,0,0,
    // type 6, rotation 3
    0,0,0,0, 6,6,6,6, 0,0,0,0, 0,0,0,0,
    // type 7, rotation 0
    0,0,0,0, 0,7,7,0, 0,7,7,0, 0,0,0,0,
    // type 7, rotation 1
    0,0,0,0, 0,7,7,0, 0,7,7,0, 0,0,0,0,
    // type 7, rotation 2
    0,0,0,0, 0,7,7,0, 0,7,7,0, 0,0,0,0,
    // type 7, rotation 3
    0,0,0,0, 0,7,7,0, 0,7,7,0, 0,0,0,0,
};
// clang-format on

namespace {

bool ValidShape(int type, int rotation)
{
    return type >= 1 && type <= typeCount && rotation >= 0 && rotation < rotationCount;
}

}

int Value(int typeIndex, int rotation, int column, int row)
{
    if (typeIndex < 0 || typeIndex >= typeCount || rotation < 0 || rotation >= rotationCount || column < 0 ||
        column >= gridSize || row < 0 || row >= gridSize)
        return 0;
    return shapetable[typeIndex * 64 + rotation * 16 + row * 4 + column];
}

int Cell(int typeIndex, int rotation, int column, int row)
{
    return Value(typeIndex, rotation, column, row) != 0 ? 1 : 0;
}

namespace {

// Columns and rows of the filled cells of a shape, all -1 where there is no shape.
struct extent {
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
};

extent Extent(int type, int rotation)
{
    extent e;
    if (!ValidShape(type, rotation))
        return e;
    for (int r = 0; r < gridSize; r++) {
        for (int c = 0; c < gridSize; c++) {
            if (!Cell(type - 1, rotation, c, r))
                continue;
            if (e.firstColumn < 0 || c < e.firstColumn)
                e.firstColumn = c;
            if (c > e.lastColumn)
                e.lastColumn = c;
            if (e.firstRow < 0)
                e.firstRow = r;
            e.lastRow = r;
        }
    }
    return e;
}

}

int FirstColumn(int type, int rotation)
{
    return Extent(type, rotation).firstColumn;
}

int LastColumn(int type, int rotation)
{
    return Extent(type, rotation).lastColumn;
}

int FirstRow(int type, int rotation)
{
    return Extent(type, rotation).firstRow;
}

int LastRow(int type, int rotation)
{
    return Extent(type, rotation).lastRow;
}

int CenterX(int type, int rotation)
{
    const int first = FirstColumn(type, rotation);
    const int last = LastColumn(type, rotation);
    return 19 * first + (19 * (last - first)) / 2;
}

int CenterY(int type, int rotation)
{
    const int first = FirstRow(type, rotation);
    const int last = LastRow(type, rotation);
    return 19 * first + (19 * (last - first)) / 2;
}

}
