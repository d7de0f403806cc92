// One visit of the match screen, the same for the match client and the spectator client on their
// records (`game`, `follower`): what the screen creates when it opens and releases when it
// closes, the loop of 10 ms logic steps and frames, and the receive of one datagram a step. The
// record's own Step holds what differs between the two clients.
#ifndef RAVELITH_VISIT_H
#define RAVELITH_VISIT_H

#include <SDL.h>

namespace visit {

// Prepares the record for a new match and creates what the visit needs: the record is reset, the
// match music faded in, six empty chat lines, the own nick, ten invisible blocks, the receive
// packet and the chat box; the clock, the watchdog and the step times start now.
template <typename record>
void Open(record& r);

// Each pass sleeps 3 ms, runs every logic step that is due (all of them, however late the pass
// is), then draws one frame; it ends after the frame of the pass that set the quit flag.
template <typename record>
void Loop(record& r);

// Releases what Open created and clears the record's pointers to it. Nothing is sent: channel 0
// stays bound to the server.
template <typename record>
void Close(record& r);

// Takes at most one datagram off the socket and applies it when it came from the record's server.
template <typename record>
void Receive(record& r);

// Sends the chat box's text as a chat line when it is not empty; either way chat mode ends.
template <typename record>
void SendChat(record& r);

// Whether the server has been silent for longer than `limit` milliseconds; says so on stderr.
template <typename record>
bool Silent(record& r, Sint32 limit, int seconds);

}

#endif
