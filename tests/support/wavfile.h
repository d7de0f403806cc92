// WAV files made by the tests: 44100 Hz, 16-bit, stereo, every sample the same value, so a
// sample's length and loudness tell which file it came from.
#ifndef RAVELITH_TEST_WAVFILE_H
#define RAVELITH_TEST_WAVFILE_H

#include <SDL.h>

#include <string>

// Writes `frames` stereo frames, making the folders on the way.
void WriteWav(const std::string& file, int frames, Sint16 value = 0);

#endif
