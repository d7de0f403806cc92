// The state lines that a game server sends to both clients, applied to a client record (`game`
// or `follower`, whose members share names and meanings): blocks, board, slots, pings, chat,
// scores, lines, the clock, the match state, waiting, the opponent's nick and events. A line that
// carries a value the record cannot hold (a block off the board, a slot type above 7, a short
// board) is dropped whole: nothing of it is stored. Keeps no state of its own.
#ifndef RAVELITH_LINES_H
#define RAVELITH_LINES_H

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace lines {

// The text of a datagram of `length` bytes, as net::TextLength cuts it.
std::string Text(const char* bytes, int length);

// The text as the diagnostic lines show peer text: each byte below 0x20 written as \x and two
// lower-case hex digits, every other byte as it is.
std::string Escaped(const char* text);

// Plays a match sample once on the first free channel.
void Play(Mix_Chunk* sample);

// a - b in the range of a 32-bit int, without overflowing on the way.
Sint32 Difference(Sint32 a, Sint64 b);

// The match clock after one logic step: the time left less the rate, never below 0.
Sint32 ClockStep(Sint32 timeLeft, Sint32 rate);

// Applies one line of the lines both clients know; 1 when its keyword is one of them (applied,
// or dropped for breaking a limit), 0 when the keyword is none of them.
template <typename record>
int Apply(record& r, const char* line);

}

#endif
