/*
 * Turns one text line from the game server into changes on a client record. Apply reads the first
 * space-separated field as the keyword and hands the line to a handler, which reads numbered
 * fields with Field and, where it checks limits, checks them all before storing anything. The
 * handlers only set values and raise the record's dirty flags (board, slots, chat, score, ping,
 * names), which match::Draw later acts on. Sounds play only while an opponent is present, and a
 * PING is answered on the server channel at once.
 */
#include "client/lines.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "client/follower.h"
#include "client/game.h"
#include "client/match.h"
#include "model/block.h"
#include "model/board.h"
#include "model/chatline.h"
#include "model/gamesounds.h"
#include "model/player.h"
#include "model/shapes.h"
#include "platform/net.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "platform/util.h"

namespace lines {

namespace {

// Characters of a board line: 28 rows of 14 cells.
const size_t boardCharacters = boardBytes;
// A chat text must be shorter than this.
const size_t chatLimit = 512;
// Waiting longer than this before the opponent arrives is greeted with a sound.
const Sint32 greetAfter = 3000;
// The ping that stands for "not measured yet".
const int unknownPing = 9999;

// Field n of the line, counting the keyword as field 0; in "YOURBLOCK 2 5 7 3 1", field 2 is 5.
int Field(const char* line, int n)
{
    return util::FieldInt(line, ' ', n);
}

// Both ends count: InRange(4, 0, 4) holds.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Whether every filled cell of the shape, with its 4 by 4 grid at column x and row y, lies on
// the board.
bool ShapeOnBoard(int type, int rotation, int x, int y)
{
    // The callback answers true for a cell off the board, and a true result from ForEachCell is
    // read as "some filled cell is off", so a shape at x = -1 whose leftmost grid column is empty
    // still passes.
    const bool off = shapes::ForEachCell(type, rotation, x, y,
                                         [](long long column, long long row, int) { return !OnBoard(column, row); });
    return !off;
}

// "…BLOCK i x y type rotation": the whole line is checked before anything is stored.
void ShowBlock(player& side, const char* line)
{
    const int index = Field(line, 1);
    const int x = Field(line, 2);
    const int y = Field(line, 3);
    const int type = Field(line, 4);
    const int rotation = Field(line, 5);
    // A negative rotation is shown as rotation 3.
    const int shownRotation = rotation < 0 ? 3 : rotation;
    // The index must name one of the player's blocks, and the type must lie in 1..typeCount, so
    // type 0 is never shown as a block; the on-board test uses shownRotation.
    if (!InRange(index, 0, player::blockCount - 1) || !InRange(type, 1, shapes::typeCount) || shownRotation > 3 ||
        !ShapeOnBoard(type, shownRotation, x, y))
        return;
    block* b = side.blocks[index];
    // A null slot drops the line.
    if (b == nullptr)
        return;
    b->SetX(x);
    b->SetY(y);
    b->SetType(type);
    b->SetRotation(rotation);
    b->SetVisible(1);
}

template <typename record>
void DeleteBlock(record& r, player& side, const char* line)
{
    const int index = Field(line, 1);
    // An index outside 0..blockCount-1 drops the line without flagging the board.
    if (!InRange(index, 0, player::blockCount - 1))
        return;
    if (side.blocks[index] != nullptr)
        side.blocks[index]->SetVisible(0);
    // The board is flagged even when the slot holds no block, so the next frame redraws the cells
    // from the board.
    r.boardDirty = 1;
}

template <typename record>
void SetBoard(record& r, const char* line)
{
    char* cells = util::GetRest(line, ' ', 1);
    // A text shorter than boardCharacters is dropped whole, and a longer one gives only its first
    // boardCharacters characters. Each character is stored as its value less '0', so "3" becomes
    // cell value 3.
    if (cells != nullptr && std::strlen(cells) >= boardCharacters) {
        for (size_t k = 0; k < boardCharacters; k++)
            r.board[k] = static_cast<Uint8>(cells[k] - '0');
        r.boardDirty = 1;
    }
    // delete[] of a null result does nothing.
    delete[] cells;
}

// "…SLOTS a b c d e selection type": five slot types, the selection, and a type that then
// replaces the one in the selected slot.
template <typename record>
void SetSlots(record& r, player& side, const char* line)
{
    int types[player::slotCount];
    // All five types and the replacement are checked before the first one is stored, so one bad
    // value leaves the old row untouched.
    for (int i = 0; i < player::slotCount; i++) {
        types[i] = Field(line, 1 + i);
        if (!InRange(types[i], 0, shapes::typeCount))
            return;
    }
    const int replacement = Field(line, 7);
    if (!InRange(replacement, 0, shapes::typeCount))
        return;
    for (int i = 0; i < player::slotCount; i++)
        side.slots[i] = static_cast<unsigned char>(types[i]);
    side.SetSelection(Field(line, 6));
    // Field 6 goes to the player record as it is, and the replacement goes into whatever slot
    // GetSelection then reports; with "YOURSLOTS 1 2 3 4 5 2 7" and the selection kept as 2, the
    // row becomes 1 2 7 4 5.
    side.slots[side.GetSelection()] = static_cast<unsigned char>(replacement);
    r.slotsDirty = 1;
}

template <typename record>
void AddChat(record& r, const char* line)
{
    char* text = util::GetRest(line, ' ', 1);
    // Texts of 512 characters or more are dropped, and they are not logged either.
    if (text != nullptr && std::strlen(text) < chatLimit) {
        // The history is a fixed-length list built by visit::Open: the newest line is appended at
        // the tail and the head removed, so its length stays the same. Without a list, the text is
        // only logged, though the chat is still flagged.
        if (r.chatHead != nullptr && r.chatTail != nullptr) {
            chatline* newest = new chatline;
            r.chatTail->next = newest;
            r.chatTail = newest;
            chatline* oldest = r.chatHead;
            r.chatHead = oldest->next;
            delete oldest;
            newest->SetText(text);
        }
        std::fprintf(stderr, "CHAT: %s\n", Escaped(text).c_str());
        r.chatDirty = 1;
    }
    delete[] text;
}

template <typename record>
void SetLines(record& r, player& side, const char* line)
{
    const int count = Field(line, 1);
    // The fossil sound marks a rise in the count, such as 3 to 5, and never plays while waiting
    // alone; an equal or lower count is stored silently.
    if (count > side.lines && !r.alone)
        Play(GameSounds.fossil);
    side.lines = count;
    r.scoreDirty = 1;
}

template <typename record>
void SetClock(record& r, const char* line)
{
    const int left = Field(line, 1);
    // 9999 means no PINGTIME has come yet, so nothing is subtracted. With a ping of 200 ms and
    // 6000 left, the clock is set to 6000 - 10 = 5990.
    if (r.you.ping == unknownPing)
        r.timeLeft = left;
    else
        // Half the round trip, in hundredths of a second, has already passed.
        r.timeLeft = Difference(left, static_cast<Uint32>(r.you.ping) / 20);
    // Field 2 is the rate, the amount ClockStep takes off timeLeft per call.
    r.rate = Field(line, 2);
    r.timerVisible = 1;
}

template <typename record>
void Result(record& r, int result, Mix_Chunk* sound)
{
    // The sound plays only when the state changes, so a repeated YOUWON while winner is still won
    // stays silent.
    if (r.winner != result && !r.alone)
        Play(sound);
    r.winner = result;
}

template <typename record>
void OpponentArrived(record& r)
{
    // Only the first YOUARETWO after a wait does anything; later ones return here.
    if (!r.alone)
        return;
    // Repaint comes first because the screen still holds the waiting picture.
    match::Repaint(r);
    r.alone = 0;
    // The greeting sounds only after more than 3000 ms alone. aloneSince is cleared after it, and
    // the 0 then blocks a second greeting.
    if (r.aloneSince != 0 && ticks::Since(SDL_GetTicks(), r.aloneSince) > greetAfter) {
        Play(GameSounds.notAlone);
        r.aloneSince = 0;
    }
}

template <typename record>
void SetEnemyNick(record& r, const char* line)
{
    char* nick = util::GetField(line, ' ', 1);
    if (nick != nullptr) {
        // A nick of more than 20 characters is refused and the shown one stays.
        r.enemy.SetNick(nick);
        std::fprintf(stderr, "Set enemy nick to '%s'\n", Escaped(nick).c_str());
    }
    delete[] nick;
    // Names are flagged even when the line has no nick field.
    r.namesDirty = 1;
}

template <typename record>
void Event(record& r, const char* line)
{
    const int number = Field(line, 1);
    // Events 0 and 1 both play the launch sound and flag the slot rows; any other number is only
    // logged.
    if (number == 0 || number == 1) {
        if (!r.alone)
            Play(GameSounds.launch);
        r.slotsDirty = 1;
    } else {
        std::fprintf(stderr, "Can't play sound for event %d: no such event\n", number);
    }
}

}

std::string Text(const char* bytes, int length)
{
    // A length of 0 or less from TextLength gives an empty string, so no string is built from a
    // negative size.
    const int size = net::TextLength(bytes, length);
    return size > 0 ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

std::string Escaped(const char* text)
{
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; p++) {
        // Only bytes below 0x20 are escaped: a newline, 0x0a, becomes the four characters \x0a,
        // while 0x7f and bytes above it are copied as they are.
        if (*p < 0x20) {
            shown += "\\x";
            shown += digits[*p >> 4];
            shown += digits[*p & 0x0f];
        } else {
            shown += static_cast<char>(*p);
        }
    }
    return shown;
}

void Play(Mix_Chunk* sample)
{
    sound::PlaySample(-1, sample, 0);
}

Sint32 Difference(Sint32 a, Sint64 b)
{
    // The subtraction is done in 64 bits, so Difference(INT32_MIN, 1) yields INT32_MIN instead of
    // wrapping around.
    const Sint64 d = static_cast<Sint64>(a) - b;
    if (d > INT32_MAX)
        return INT32_MAX;
    if (d < INT32_MIN)
        return INT32_MIN;
    return static_cast<Sint32>(d);
}

Sint32 ClockStep(Sint32 timeLeft, Sint32 rate)
{
    const Sint32 left = Difference(timeLeft, rate);
    // For example, timeLeft 5 with rate 8 gives -3, which is held at 0.
    return left < 0 ? 0 : left;
}

template <typename record>
int Apply(record& r, const char* line)
{
    char* first = util::GetField(line, ' ', 0);
    // A line with no first field counts as unknown.
    if (first == nullptr)
        return 0;
    // The keyword is copied before its buffer is freed, and the comparisons below read the copy.
    const std::string keyword = first;
    delete[] first;

    if (keyword == "YOURBLOCKDELETED")
        DeleteBlock(r, r.you, line);
    else if (keyword == "ENEMYBLOCKDELETED")
        DeleteBlock(r, r.enemy, line);
    else if (keyword == "BLOCKMAP")
        SetBoard(r, line);
    else if (keyword == "YOURSLOTS")
        SetSlots(r, r.you, line);
    else if (keyword == "ENEMYSLOTS")
        SetSlots(r, r.enemy, line);
    else if (keyword == "PING") {
        // Every PING resets the time that visit::Silent measures from.
        r.lastPing = SDL_GetTicks();
        char pong[24];
        // "PONG " plus the widest int and the NUL take 17 bytes, within the 24 here; the number
        // read from the PING is sent back.
        std::snprintf(pong, sizeof pong, "PONG %d", Field(line, 1));
        net::SendText(NetSocket, net::serverChannel, pong);
        r.pingDirty = 1;
    } else if (keyword == "YOURBLOCK")
        ShowBlock(r.you, line);
    else if (keyword == "ENEMYBLOCK")
        ShowBlock(r.enemy, line);
    else if (keyword == "YOUNOSHOOT")
        r.you.canShoot = 0;
    else if (keyword == "ENEMYNOSHOOT")
        r.enemy.canShoot = 0;
    else if (keyword == "YOUCANSHOOT")
        r.you.canShoot = 1;
    else if (keyword == "ENEMYCANSHOOT")
        r.enemy.canShoot = 1;
    else if (keyword == "YOUNEWGAME")
        r.you.newGame = 1;
    else if (keyword == "ENEMYNEWGAME")
        r.enemy.newGame = 1;
    else if (keyword == "YOUNONEWGAME")
        r.you.newGame = 0;
    else if (keyword == "ENEMYNONEWGAME")
        r.enemy.newGame = 0;
    else if (keyword == "CHAT")
        AddChat(r, line);
    else if (keyword == "YOURSCORE" || keyword == "ENEMYSCORE") {
        (keyword[0] == 'Y' ? r.you : r.enemy).score = Field(line, 1);
        r.scoreDirty = 1;
    } else if (keyword == "YOURLINES")
        SetLines(r, r.you, line);
    else if (keyword == "ENEMYLINES")
        SetLines(r, r.enemy, line);
    else if (keyword == "PINGTIME") {
        // Field 1 is the own ping and field 2 the opponent's. The ping area is not flagged here,
        // so the values reach the screen the next time something flags it, such as the next PING.
        r.you.ping = Field(line, 1);
        r.enemy.ping = Field(line, 2);
    } else if (keyword == "TIMELEFT")
        SetClock(r, line);
    else if (keyword == "NEWGAME")
        r.winner = match::newGameAnnounced;
    else if (keyword == "YOUWON")
        Result(r, match::won, GameSounds.win);
    else if (keyword == "YOULOST")
        Result(r, match::lost, GameSounds.lose);
    else if (keyword == "YOUAREALONE") {
        // aloneSince feeds the 3000 ms greeting check in OpponentArrived.
        r.alone = 1;
        r.aloneSince = SDL_GetTicks();
    } else if (keyword == "YOUARETWO")
        OpponentArrived(r);
    else if (keyword == "ENEMYNICK")
        SetEnemyNick(r, line);
    else if (keyword == "EVENT")
        Event(r, line);
    else
        return 0;
    // Every known keyword returns 1, even when its handler dropped the line.
    return 1;
}

// Only these two record types are instantiated, so Apply links for no others.
template int Apply<game>(game&, const char*);
template int Apply<follower>(follower&, const char*);

}
