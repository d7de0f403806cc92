// One visit of the match screen driven by fuzz input, for either client record (`game`,
// `follower`): the input's datagrams (fuzzing::ForEachDatagram) each go through the record's
// HandleLine with their exact length, followed by one logic step; after each,
// and after the one frame drawn at the end, what the frame relies on must hold:
// - every visible block lies on the board, with type 1 to 7 and rotation 0 to 3;
// - every slot holds 0 to 7, and each selection is 0 to 4;
// - the board holds what the last accepted BLOCKMAP line gave (empty before the first);
// - the chat list still has six lines, each text at most 99 characters;
// - the match clock is never negative after a logic step that ran it (while it stands still, a
//   TIMELEFT line may leave it negative, and the frame shows it so).
#ifndef RAVELITH_FUZZ_CLIENTLINES_H
#define RAVELITH_FUZZ_CLIENTLINES_H

#include <cstddef>
#include <cstdint>

namespace clientlines {

// Brings up the dummy display, the program's socket (nothing is ever sent off it: channel 0
// stays unbound), the fake clock and mixer, and loads the match pictures and the record's fonts
// from the source tree.
template <typename record>
void Start(record& r);

template <typename record>
void Visit(record& r, const uint8_t* data, size_t size);

}

// The two entry points of a line target on one of the program's client records.
#define RAVELITH_CLIENT_LINES_TARGET(record)                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                         \
    {                                                                          \
        clientlines::Start(record);                                            \
        return 0;                                                              \
    }                                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)    \
    {                                                                          \
        clientlines::Visit(record, data, size);                                \
        return 0;                                                              \
    }

#endif
