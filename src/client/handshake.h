// Joining a game server, for both clients: channel 0 of NetSocket is bound to the server, one
// request line goes out, and the answer is awaited for 5000 ms. Keeps no state; the caller's
// record keeps the server's address.
#ifndef RAVELITH_HANDSHAKE_H
#define RAVELITH_HANDSHAKE_H

#include <SDL_net.h>

namespace handshake {

// How long the server has to answer, in milliseconds from just after the request.
const Uint32 answerTime = 5000;

// Binds channel 0 to the address alone, copies it into *server, sends the request (the keyword,
// a space and the nick) and waits for the answer. 1 when the server accepted (channel 0 stays bound). 0 when it refused or gave no
// answer: channel 0 is emptied and *error holds the reason (a new[] text; "No answer from
// server." for no answer), or stays null when a refusal carried none.
int Connect(IPaddress address, const char* keyword, const char* nick, IPaddress* server, char** error);

// Reads one answer datagram of `length` bytes (its text ends at the first NUL or at the length):
// 1 for an acceptance, 0 for a refusal (with *error set to its reason, a new[] text, or null
// when none follows), -1 for any other line, which the wait skips.
int Answer(const char* bytes, int length, char** error);

}

#endif
