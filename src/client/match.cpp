/*
 * Draws the match screen for either client record, straight from the record's fields. Draw works
 * in a fixed order within one frame: parts flagged dirty are restored from the background and
 * redrawn, the nicks, lines and yes/no marks are drawn on every frame, everything is flipped once,
 * and then the blocks, names and clock are wiped so the next frame draws them on clean ground.
 * Reset and Repaint only set state and flags that the next Draw acts on, and the line handlers
 * raise the same flags.
 */
#include "client/match.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "client/follower.h"
#include "client/game.h"
#include "model/board.h"
#include "model/chatline.h"
#include "model/gamegraphics.h"
#include "model/shapes.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "platform/textbox.h"

namespace {

// Cell (column, row) has its top-left pixel at (46 + 19 × column, 17 + 19 × row), so column 3, row
// 2 lands at (103, 55).
const int boardLeft = 46;
const int boardTop = 17;
const int cellSize = 19;

// Font numbers within a record's fonts.
const int clockFont = 0;
const int chatFont = 1;
const int labelFont = 2;

const int centred = font::centreX | font::centreY;
const int rightCentred = font::alignRight | font::centreY;
const int middle = font::centreY;

// True only in the two states where the result picture is already on screen.
bool OverlayShown(int winner)
{
    return winner == match::wonShown || winner == match::lostShown;
}

void DrawBoard(const Uint8* board)
{
    // Cells are stored row by row, boardColumns to a row.
    for (int row = 0; row < boardRows; row++)
        for (int column = 0; column < boardColumns; column++)
            GameGraphics.DrawCell(boardLeft + cellSize * column, boardTop + cellSize * row,
                                  board[row * boardColumns + column]);
}

// A visible block whose 4 by 4 grid can reach the board. The line handlers show only blocks whose
// filled cells all lie on the board; this keeps the pixel and cell arithmetic in range whatever
// numbers a block holds.
bool Shown(block* b)
{
    if (b == nullptr || !b->IsVisible())
        return false;
    const int x = b->GetX();
    const int y = b->GetY();
    // A grid starting at x = -3 still reaches column 0, so -3 passes and -4 fails; rows work the
    // same way.
    return x > -4 && x < boardColumns && y > -4 && y < boardRows;
}

void DrawBlock(block* b)
{
    if (!Shown(b))
        return;
    // Type and rotation are passed on as stored; Shown limits only the position.
    GameGraphics.DrawShape(boardLeft + cellSize * b->GetX(), boardTop + cellSize * b->GetY(), b->GetType(),
                           b->GetRotation());
}

// Draws the board's own cells again under the filled cells of a visible block.
void EraseBlock(block* b, const Uint8* board)
{
    if (!Shown(b))
        return;
    const int type = b->GetType();
    const int rotation = b->GetRotation();
    // The callback always returns false, so it never reports a cell.
    shapes::ForEachCell(type, rotation, b->GetX(), b->GetY(), [board](long long column, long long row, int) {
        // The board is read only for cells that lie on it.
        if (OnBoard(column, row)) {
            const int c = static_cast<int>(column);
            const int r = static_cast<int>(row);
            GameGraphics.DrawCell(boardLeft + cellSize * c, boardTop + cellSize * r, board[r * boardColumns + c]);
        }
        return false;
    });
}

void PrintNumber(font& f, const char* format, int value, int x, int y, int flags)
{
    // Room for the widest int with its sign, a unit and the NUL.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    f.Print(Screen.GetSurface(), text, x, y, flags);
}

}

namespace match {

bool InQuitArea(int x, int y)
{
    return x >= 653 && x <= 799 && y >= 561 && y <= 599;
}

template <typename record>
void Reset(record& r)
{
    // sizeof covers the whole arrays, so every cell and every slot becomes 0.
    std::memset(r.board, 0, sizeof r.board);
    std::memset(r.you.slots, 0, sizeof r.you.slots);
    std::memset(r.enemy.slots, 0, sizeof r.enemy.slots);
    r.shootCounter = 0;
    r.winner = playing;
    r.timerVisible = 1;
    // While alone is set, Draw shows only the waiting picture; it stays set until YOUARETWO
    // arrives.
    r.alone = 1;
    r.chatDirty = 1;
    r.pingDirty = 1;
    r.slotsDirty = 1;
    r.scoreDirty = 1;
    r.boardDirty = 1;
    r.namesDirty = 1;
    // OpponentArrived reads this start time to decide on the greeting.
    r.aloneSince = SDL_GetTicks();
}

template <typename record>
int SetNick(record& r, const char* nick)
{
    // The player record refuses a nick of more than 20 characters itself.
    return r.you.SetNick(nick);
}

template <typename record>
void Repaint(record& r)
{
    // Names and blocks are not flagged, because nicks and lines are printed on every frame anyway
    // and blocks are drawn on every frame without a result picture.
    GameGraphics.DrawBackground();
    r.boardDirty = 1;
    r.chatDirty = 1;
    r.pingDirty = 1;
    r.slotsDirty = 1;
    r.scoreDirty = 1;
}

template <typename record>
void Draw(record& r)
{
    if (r.alone) {
        // Nothing else is drawn here, and the flags stay raised until play begins.
        GameGraphics.DrawWaiting();
        SDL_Flip(Screen.GetSurface());
        SDL_Delay(50);
        return;
    }

    if (r.winner == newGameAnnounced) {
        // The -1 state is used up here: a full repaint, then back to playing.
        std::fprintf(stderr, "winner==-1!\n");
        Repaint(r);
        r.winner = playing;
    }

    if (r.boardDirty) {
        DrawBoard(r.board);
        // Redrawing the board covers the result picture, so for states 3 and 4 the blocks and
        // picture are flagged to be laid again below.
        if (r.winner >= wonShown)
            r.blocksDirty = 1;
        r.boardDirty = 0;
    }

    if (r.slotsDirty) {
        GameGraphics.RestoreArea(350, 113, 799, 205);
        GameGraphics.RestoreArea(350, 291, 799, 382);
        for (int i = 0; i < 5; i++)
            GameGraphics.DrawShape(357 + 90 * i, 121, r.enemy.slots[i], 1);
        for (int i = 0; i < 5; i++)
            GameGraphics.DrawShape(357 + 90 * i, 299, r.you.slots[i], 1);
        // The frame sits 7 pixels left of and 8 above the shape it marks (350 against 357, 113
        // against 121); its style is canShoot + 1, so 1 or 2.
        GameGraphics.DrawSelection(350 + 90 * r.enemy.selection, 113, r.enemy.canShoot + 1);
        GameGraphics.DrawSelection(350 + 90 * r.you.selection, 291, r.you.canShoot + 1);
        r.slotsDirty = 0;
    }

    GameGraphics.DrawYesNo(448, 566, r.enemy.newGame != 0 ? 1 : 0);
    GameGraphics.DrawYesNo(481, 566, r.you.newGame != 0 ? 1 : 0);

    font& labels = r.fonts[labelFont];
    labels.Print(Screen.GetSurface(), r.enemy.nick, 574, 93, centred);
    labels.Print(Screen.GetSurface(), r.you.nick, 574, 271, centred);

    if (r.scoreDirty) {
        GameGraphics.RestoreArea(350, 203, 559, 239);
        GameGraphics.RestoreArea(567, 203, 696, 239);
        GameGraphics.RestoreArea(350, 381, 559, 421);
        GameGraphics.RestoreArea(567, 381, 696, 421);
        PrintNumber(labels, "%d", r.enemy.score, 558, 221, rightCentred);
        PrintNumber(labels, "%d", r.you.score, 558, 400, rightCentred);
        // Set again, never cleared, and meant so: the lines below are printed on every frame into
        // the areas that only this step restores, so it has to run on every frame too.
        r.scoreDirty = 1;
    }

    PrintNumber(labels, "%d", r.enemy.lines, 693, 221, rightCentred);
    PrintNumber(labels, "%d", r.you.lines, 693, 400, rightCentred);

    if (r.pingDirty) {
        GameGraphics.RestoreArea(703, 206, 796, 239);
        GameGraphics.RestoreArea(703, 384, 796, 417);
        PrintNumber(labels, "%d ms", r.enemy.ping, 796, 221, rightCentred);
        PrintNumber(labels, "%d ms", r.you.ping, 796, 400, rightCentred);
        r.pingDirty = 0;
    }

    // The box is cleared on every frame and drawn only in chat mode, so leaving chat mode removes
    // it on the next frame.
    r.chatBox->Clear();
    if (r.chatMode)
        r.chatBox->Draw(1);

    if (r.chatDirty) {
        GameGraphics.RestoreArea(353, 434, 797, 527);
        chatline* line = r.chatHead;
        for (int k = 0; k < 6 && line != nullptr; k++, line = line->next)
            r.fonts[chatFont].Print(Screen.GetSurface(), line->GetText(), 353, 434 + 15 * k, 0);
        r.chatDirty = 0;
    }

    if (!OverlayShown(r.winner) && r.timerVisible) {
        // timeLeft counts hundredths of a second, so 12345 shows "02:" right-aligned to x = 532
        // and "03" starting there.
        PrintNumber(r.fonts[clockFont], "%.2d:", r.timeLeft / 6000, 532, 34, rightCentred);
        PrintNumber(r.fonts[clockFont], "%.2d", (r.timeLeft / 100) % 60, 532, 34, middle);
    }

    // Blocks are drawn on every frame without the result picture. Once the picture is up, they are
    // drawn only when flagged, and the picture is laid again over them; the shown state less 2
    // gives back won or lost.
    if (r.blocksDirty || !OverlayShown(r.winner)) {
        for (int i = 0; i < 5; i++) {
            DrawBlock(r.you.blocks[i]);
            DrawBlock(r.enemy.blocks[i]);
        }
        if (OverlayShown(r.winner))
            GameGraphics.DrawResult(r.winner - (wonShown - won));
        r.blocksDirty = 0;
    }

    // The first frame after YOUWON or YOULOST lays the picture and moves the state up by 2, from
    // won (1) to wonShown (3), so later frames skip this step.
    if (r.winner == won || r.winner == lost) {
        GameGraphics.DrawResult(r.winner);
        r.winner += wonShown - won;
    }

    SDL_Flip(Screen.GetSurface());

    // After the flip, the board's cells are redrawn under the blocks, so the next frame draws them
    // at their new places without trails; while the result picture is up, the blocks stay.
    if (!OverlayShown(r.winner)) {
        for (int i = 0; i < 5; i++) {
            EraseBlock(r.you.blocks[i], r.board);
            EraseBlock(r.enemy.blocks[i], r.board);
        }
    }

    if (r.namesDirty) {
        // The areas are restored after the flip, so the old nick is gone before the next frame
        // prints the current one.
        GameGraphics.RestoreArea(350, 74, 799, 112);
        GameGraphics.RestoreArea(350, 252, 799, 289);
        r.namesDirty = 0;
    }

    // The clock area is restored after each frame that shows it, so every frame prints the clock
    // on clean background.
    if (!OverlayShown(r.winner) && r.timerVisible)
        GameGraphics.RestoreArea(323, 0, 692, 73);
}

// Only game and follower are instantiated.
template void Reset<game>(game&);
template void Reset<follower>(follower&);
template int SetNick<game>(game&, const char*);
template int SetNick<follower>(follower&, const char*);
template void Repaint<game>(game&);
template void Repaint<follower>(follower&);
template void Draw<game>(game&);
template void Draw<follower>(follower&);

}
