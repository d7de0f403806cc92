#include "model/shapes.h"

namespace shapes {

// One line per type and rotation: rows 0 to 3 from the top, four columns each from the left.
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

namespace {

bool ValidShape(int type, int rotation)
{
    return type >= 1 && type <= typeCount && rotation >= 0 && rotation < rotationCount;
}

}

int Value(int typeIndex, int rotation, int column, int row)
{
    if (typeIndex < 0 || typeIndex >= typeCount || rotation < 0 || rotation >= rotationCount || column < 0
        || column >= gridSize || row < 0 || row >= gridSize)
        return 0;
    return shapetable[typeIndex * 64 + rotation * 16 + row * 4 + column];
}

int Cell(int typeIndex, int rotation, int column, int row)
{
    return Value(typeIndex, rotation, column, row) != 0 ? 1 : 0;
}

int FirstColumn(int type, int rotation)
{
    if (!ValidShape(type, rotation))
        return -1;
    for (int c = 0; c < gridSize; c++)
        for (int r = 0; r < gridSize; r++)
            if (Cell(type - 1, rotation, c, r))
                return c;
    return -1;
}

int LastColumn(int type, int rotation)
{
    if (!ValidShape(type, rotation))
        return -1;
    for (int c = gridSize - 1; c >= 0; c--)
        for (int r = 0; r < gridSize; r++)
            if (Cell(type - 1, rotation, c, r))
                return c;
    return -1;
}

int FirstRow(int type, int rotation)
{
    if (!ValidShape(type, rotation))
        return -1;
    for (int r = 0; r < gridSize; r++)
        for (int c = 0; c < gridSize; c++)
            if (Cell(type - 1, rotation, c, r))
                return r;
    return -1;
}

int LastRow(int type, int rotation)
{
    if (!ValidShape(type, rotation))
        return -1;
    for (int r = gridSize - 1; r >= 0; r--)
        for (int c = 0; c < gridSize; c++)
            if (Cell(type - 1, rotation, c, r))
                return r;
    return -1;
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
