// What every fuzz target shares: a scratch folder of its own as the working directory, the
// program's display on SDL's dummy video driver, writing an input out as a file, and the check
// that stops the run with a finding when a property the program relies on does not hold.
#ifndef RAVELITH_FUZZ_FUZZING_H
#define RAVELITH_FUZZ_FUZZING_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Makes a fresh folder under /tmp the working directory; it is removed when the process ends.
void EnterScratchFolder();

// SDL's video part on the dummy driver with the program's 800x600x32 display.
void StartVideo();

void WriteFile(const std::string& name, const uint8_t* data, size_t size);

// Aborts with the message when the property does not hold, so libFuzzer records the input.
void Check(bool holds, const char* what);

}

#endif
