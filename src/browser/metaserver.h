// The metaserver's side of the server list: where it is, and the reading of one "LIST" answer
// into the list's entries, each named by a reverse lookup of its address. Stateless apart from
// the two globals below, which the program sets once and never changes.
#ifndef RAVELITH_METASERVER_H
#define RAVELITH_METASERVER_H

#include <SDL_net.h>

class serverentry;

namespace metaserver {

// The built-in host name, asked on this port.
extern const char* Host;
const Uint16 port = 8855;

// The reverse lookup of an entry's address: a name, or null when there is none.
extern const char* (*ReverseLookup)(const IPaddress* address);

// Deletes every entry after the head; the head's next ends null.
void EmptyList(serverentry* head);

// One received datagram of `length` bytes, read up to its first NUL. When its first word is
// "LIST" it is an answer: the list after the head is rebuilt from its entries, `count` counts
// them, and 1 is returned. Anything else leaves the list alone and gives 0.
int ReadAnswer(const char* bytes, int length, serverentry* head, int* count);

// The entry's address, port, numbers and texts from one entry of an answer.
void ReadEntry(serverentry* entry, const char* entryText);

// The shown name from a looked-up name (shortened when wider than the name column), or the
// dotted address when the lookup gave none.
void Name(serverentry* entry, const char* lookedUp);

}

#endif
