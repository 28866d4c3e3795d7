#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console copy would only add noise.
    engine::Log::SetConsoleEnabled(std::getenv("KS_TEST_LOG") != nullptr);
    // Every test program keeps its preferences and files in a folder of its own: never in the
    // player's data folder, and never shared with the test programs running beside it.
    testsupport::TempFolder data;
    engine::Application::SetPersistentDataPath(data.path());
    const int result = RUN_ALL_TESTS();
    engine::Preferences::Close();
    return result;
}
