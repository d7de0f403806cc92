// A game server's settings record and the reader of its «key = value» settings file.
// Filled by SetDefaults and then Load; nothing else changes it. No screen of the client uses it.
#ifndef RAVELITH_SERVERCONFIG_H
#define RAVELITH_SERVERCONFIG_H

#include <cstdint>

class serverconfig {
public:
    void SetDefaults();
    // Reads the named file over the record. Returns only when the whole file was read; a
    // missing file (exit code 4), a line too long, a value out of range or an unknown key
    // (exit code 3) end the program with a line on standard output.
    void Load(const char* fileName);

    // A fixed field: no NUL when the text has 60 characters or more, so read at most 60.
    char infoLine[60];
    int32_t gameTime;
    int32_t port;
    uint8_t contactMetaserver;
    int32_t timeout;
    int32_t newBlockTime;
    int32_t noShootTime;
    int32_t noShootBoost;
    int32_t pingTimeRate;
    int32_t timeUpdateRate;
    // A secret of the server's file: never written to any output.
    int32_t killCode;
    uint8_t lightning;
};

#endif
