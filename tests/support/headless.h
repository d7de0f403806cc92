// Brings SDL up once per test program, headless: dummy video and audio drivers, the program's
// 800x600x32 display, audio with eight channels, SDL_net and the program's UDP socket.
#ifndef RAVELITH_TEST_HEADLESS_H
#define RAVELITH_TEST_HEADLESS_H

#include <gtest/gtest.h>

class headless : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Sets the dummy drivers for this process and the processes it starts.
void UseDummyDrivers();

#endif
