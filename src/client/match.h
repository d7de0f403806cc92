// What the match client and the spectator client do alike on their records (`game`, `follower`),
// whose members share names and meanings: preparing a record for a match, the own nick, and one
// frame of the match screen. Keeps no state of its own; everything it reads and changes is the
// record's.
#ifndef RAVELITH_MATCH_H
#define RAVELITH_MATCH_H

namespace match {

// The match state, kept in a record's `winner`: a plain Sint32, so that a state the frame does
// not know is still held and compared as a number. The next frame lays the result picture of
// won or lost and makes it the shown state, two more.
enum state { newGameAnnounced = -1, playing = 0, won = 1, lost = 2, wonShown = 3, lostShown = 4 };

// Whether the pointer is on the match screen's quit area, (653, 561) to (799, 599) with every
// edge inside; both clients leave by it alike.
bool InQuitArea(int x, int y);

// Empties the board and both slot rows, clears the shoot counter and the match state, shows the
// waiting picture from the next frame on, flags every area for redrawing and notes when the
// waiting began. Scores, lines, pings, nicks and the rest carry over.
template <typename record>
void Reset(record& r);

// Gives the own (bottom) side the nick; a nick of more than 20 characters is refused with 0.
template <typename record>
int SetNick(record& r, const char* nick);

// Lays the match background over the whole screen and flags the board, chat history, pings, slot
// rows and scores for redrawing: what the screen needs when it comes back from the waiting picture
// or a new game is announced.
template <typename record>
void Repaint(record& r);

// Draws one frame of the match screen from the record and flips once; while waiting alone it
// shows only the waiting picture and then waits 50 ms.
template <typename record>
void Draw(record& r);

}

#endif
