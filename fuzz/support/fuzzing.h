// What every fuzz target shares: a scratch folder of its own as the working directory, the
// program's display on SDL's dummy video driver, writing an input out as a file, and the check
// that stops the run with a finding when a property the program relies on does not hold.
#ifndef RAVELITH_FUZZ_FUZZING_H
#define RAVELITH_FUZZ_FUZZING_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzzing {

// Makes a fresh folder under /tmp the working directory; it is removed when the process ends.
void EnterScratchFolder();

// SDL's video part on the dummy driver with the program's 800x600x32 display. Without the timer
// part: its idle thread would only take time from the fuzzing.
void StartVideo();

// Runs the call with the source tree as the working directory, where the program's own pictures
// and fonts are, and goes back afterwards.
void InSourceTree(const std::function<void()>& call);

void WriteFile(const std::string& name, const uint8_t* data, size_t size);

// The datagrams of an input to a line target: the bytes between one '\n' and the next (any
// other byte, NULs included, belongs to the datagram), each cut to what the receive packet
// takes. Each is handed over in a buffer of exactly its length, so that reading past it is
// caught; the handler returns false to take no more.
void ForEachDatagram(const uint8_t* data, size_t size, size_t packetBytes,
                     const std::function<bool(const char*, int)>& handle);

// Aborts with the message when the property does not hold, so libFuzzer records the input.
void Check(bool holds, const char* what);

}

#endif
