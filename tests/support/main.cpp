#include <gtest/gtest.h>

#include "support/headless.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // SDL's audio and timer threads exist: a death test must start a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new headless);
    return RUN_ALL_TESTS();
}
