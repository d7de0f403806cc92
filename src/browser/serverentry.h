// One game server of the network game screen's list, as the metaserver reported it: address and
// port, its numbers and two texts, the name shown for it and the ping measured for it. The
// entries form a doubly linked list after a head entry that holds no server. An entry owns its
// four texts; whoever takes it off the list deletes it.
#ifndef RAVELITH_SERVERENTRY_H
#define RAVELITH_SERVERENTRY_H

#include <SDL.h>
#include <SDL_net.h>

class serverentry {
public:
    // Not linked forward: the caller sets the previous entry's next to the new one.
    explicit serverentry(serverentry* previous);
    // Links the neighbours to each other and frees the texts.
    ~serverentry();
    serverentry(const serverentry&) = delete;
    serverentry& operator=(const serverentry&) = delete;

    // The server's address as SDL_net takes it.
    IPaddress Address() const;

    Uint32 host;  // network byte order
    Uint16 port;  // network byte order
    char* text2;
    char* text1;
    Sint32 count;
    Sint32 minutes;
    Sint32 lightning;
    Sint32 dedicated;
    Sint32 followers;
    serverentry* next;
    serverentry* prev;
    char* name;
    char* shortName;
    Sint32 ping;  // milliseconds; 0 when none was measured
    Uint32 pingSent;
};

#endif
