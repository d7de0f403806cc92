// One moving block of a player: its place on the board, type, rotation and whether it is shown,
// with the board rules of the game server. Set from the server's lines; created for each match
// screen visit by the client, which also owns the board the block points to.
#ifndef RAVELITH_BLOCK_H
#define RAVELITH_BLOCK_H

class block {
public:
    explicit block(unsigned char* ownerBoard);
    block(int column, int row, int blockType, unsigned char* ownerBoard);
    ~block();

    int GetX();
    int GetY();
    // A type of 0 or below is replaced by 8 and stored: the block then reads 8 until a new type
    // is set.
    int GetType();
    // A negative rotation is replaced by 3 and stored; one above 3 is returned unchanged.
    int GetRotation();
    void SetX(int column);
    void SetY(int row);
    void SetType(int blockType);
    void SetRotation(int blockRotation);
    void SetVisible(int shown);
    int IsVisible();

    // Board rules, looked up with the block's own type and rotation. CheckSides gives 1 when a
    // filled cell at that grid column would lie left of the board, 2 right of it, else 0.
    int CheckSides(int column);
    // 1 when a filled cell with the grid at (column, row) lies off the board or on a used cell.
    int Collides(int column, int row);
    int MoveLeft();
    int MoveRight();
    // Writes the type number (Stamp) or a value (StampValue, into a board-sized buffer) at
    // every filled cell that lies on the board.
    void Stamp();
    void StampValue(unsigned char* buffer, unsigned char value);
    // Board row of the top or bottom filled cell in the shape's leftmost filled column; -1 when
    // the shape has no filled cell.
    int LeftColumnTop();
    int LeftColumnBottom();

    int x;
    int y;
    int type;
    int rotation;
    unsigned char* board;
    unsigned char visible;
};

#endif
