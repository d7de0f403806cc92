// The spectator client's handling of the game server's lines, several datagrams an input.
#include "client/follower.h"
#include "support/clientlines.h"

RAVELITH_CLIENT_LINES_TARGET(Follower)
