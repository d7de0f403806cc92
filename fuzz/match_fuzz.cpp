// The match client's handling of the game server's lines, several datagrams an input.
#include "client/game.h"
#include "support/clientlines.h"

RAVELITH_CLIENT_LINES_TARGET(Game)
