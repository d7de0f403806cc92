// UDP text datagrams on the program's only socket, NetSocket: start and stop of SDL_net,
// sending one line per datagram, and the one receive that every listener polls with.
// Stateless apart from NetSocket, which lives for the whole run.
#ifndef RAVELITH_NET_H
#define RAVELITH_NET_H

#include <SDL_net.h>

// Opened once by main, never closed; channel 31 is a one-shot peer (SendTextTo).
extern UDPsocket NetSocket;

namespace net {

// The channel of NetSocket that holds the game server: bound by a connect of either client, to
// one address at a time, and left bound after the connection ends until the next connect.
const int serverChannel = 0;

// Bytes of the packet that the match and spectator clients receive a game server's datagrams
// into: a line of at most 1023 characters and its NUL. The metaserver query and the server ping
// take sizes of their own.
const int packetSize = 1024;

int Init();
int Quit();

// Sends the text and its NUL as one datagram to every address bound to the channel.
// 1 when at least one datagram left, 0 otherwise (no address bound, or the send failed).
int SendText(UDPsocket socket, int channel, const char* text);

// Binds channel 31 to the address for this one send, sends, and empties channel 31 again.
int SendTextTo(UDPsocket socket, const IPaddress* address, const char* text);

// The four bytes of a network-order IPv4 address in wire order: a.b.c.d of its dotted form.
void SplitAddress(Uint32 host, Uint8* a, Uint8* b, Uint8* c, Uint8* d);

// A port as held in an IPaddress, in the host's byte order.
Uint16 NetToHost16(Uint16 value);

// The length of a datagram's text, the one cut that every receiver makes: its bytes up to the
// first NUL, or all `length` of them when none is NUL; 0 for no bytes. Every reader of a
// received datagram takes its bytes and received length, and cuts them here.
int TextLength(const char* bytes, int length);

// One poll of the socket into the receiver's packet. When a datagram waited and its source
// host and port both equal the peer's, returns its text as a new NUL-terminated array
// (delete[]) and stores the text's length in *length when length is not null: the payload cut
// by TextLength at its received length; the packet itself is never read past it. Returns null
// when nothing waited, when the datagram came from anyone else (it is taken off the socket and
// dropped), or when the packet is null. A null peer accepts any sender, for a receiver that
// matches packet->address against several peers itself.
char* ReceiveText(UDPsocket socket, UDPpacket* packet, const IPaddress* peer, int* length = nullptr);
}

#endif
