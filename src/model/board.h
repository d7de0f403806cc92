// The size of a match board: 28 rows of 14 columns, one byte per cell, row-major from the top.
// A board is a plain array of boardBytes bytes owned by a client record; the cell in column c
// and row r is byte r * boardColumns + c, holding a tile number (0 for an empty cell).
#ifndef RAVELITH_BOARD_H
#define RAVELITH_BOARD_H

const int boardColumns = 14;
const int boardRows = 28;
const int boardBytes = boardColumns * boardRows;

// Whether the cell in column c and row r lies on the board; wide enough for a block's grid
// placed anywhere an int reaches.
inline bool OnBoard(long long column, long long row)
{
    return column >= 0 && column < boardColumns && row >= 0 && row < boardRows;
}

#endif
