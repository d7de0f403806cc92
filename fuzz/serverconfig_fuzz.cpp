// A game server's settings file as any bytes: serverconfig::Load either reads it whole, leaving
// every member within the values it accepts, or ends the program with exit code 3.
#include <cstring>

#include "model/serverconfig.h"
#include "support/exitguard.h"
#include "support/fuzzing.h"

namespace {

// Inclusive at both ends: Within(60, 1, 60) holds, Within(0, 1, 60) does not.
bool Within(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::WriteFile("server.cfg", data, size);
    // Defaults come first, so members the file never names still hold values the checks below must
    // accept.
    serverconfig* c = new serverconfig;
    c->SetDefaults();
    // A code of -1 stands for a Load that returned; any other code is the exit code it ended the
    // program with.
    const int code = exitguard::Guarded([c] { c->Load("server.cfg"); });
    fuzzing::Check(code == -1 || code == 3, "a file that exists is read whole or ends with exit code 3");
    if (code == -1) {
        // A gametime of -1 is the unset value and passes alongside 1 to 60.
        fuzzing::Check(c->gameTime == -1 || Within(c->gameTime, 1, 60), "gametime is unset or 1 to 60");
        fuzzing::Check(Within(c->port, 0, 65535), "port is 0 to 65535");
        fuzzing::Check(c->contactMetaserver <= 1, "contactmetaserver is 0 or 1");
        fuzzing::Check(Within(c->timeout, 500, 30000), "timeout is 500 to 30000");
        fuzzing::Check(Within(c->newBlockTime, 0, 6000), "newblocktime is 0 to 6000");
        fuzzing::Check(Within(c->noShootTime, 500, 60000), "noshoottime is 500 to 60000");
        fuzzing::Check(c->noShootBoost >= 1, "noshootboost is 1 or above");
        fuzzing::Check(c->pingTimeRate >= 1, "pingtimerate is 1 or above");
        fuzzing::Check(c->timeUpdateRate >= 1, "timeupdaterate is 1 or above");
        fuzzing::Check(c->lightning <= 1, "lightning is 0 or 1");
    }
    // The record is freed after either outcome, so each input starts from a fresh one.
    delete c;
    return 0;
}
