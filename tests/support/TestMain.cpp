#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

// Tests read the log through LogCapture; the console copy would only add noise.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(std::getenv("KS_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
