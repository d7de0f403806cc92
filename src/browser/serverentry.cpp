/*
 * Builds, unlinks and frees server list entries, and packs an entry's stored host and port into an
 * IPaddress.
 */
#include "browser/serverentry.h"

serverentry::serverentry(serverentry* previous)
    : host(0), port(0), text2(nullptr), text1(nullptr), count(0), minutes(0), lightning(0), dedicated(0), followers(0),
      next(nullptr), prev(previous), name(nullptr), shortName(nullptr), ping(0), pingSent(0)
{
}

serverentry::~serverentry()
{
    // The neighbours are spliced together first, so the rest of the list stays linked.
    if (next != nullptr)
        next->prev = prev;
    if (prev != nullptr)
        prev->next = next;
    delete[] text1;
    delete[] text2;
    delete[] name;
    delete[] shortName;
}

IPaddress serverentry::Address() const
{
    IPaddress address;
    address.host = host;
    address.port = port;
    return address;
}
