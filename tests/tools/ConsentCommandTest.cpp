// kickstand-cli consent: the consent kept on a data folder as one JSON line, a bad state named,
// and the reset after which the next launch asks again.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace consent_command_test {

// Takes one data folder through the life of its consent file and runs the program at each stage:
// no file, a valid file, a reset, a file with a bad status and an unknown argument. The order
// matters, since each stage starts from what the one before left on disk.
TEST(ConsentCommand, PrintsTheKeptConsentAndResetsIt) {
    testsupport::TempFolder data;
    const std::string dir = data.path();
    auto r = testsupport::RunProgram(KS_CLI_PATH, {"consent", "--data-dir", dir}, data / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["status"], "Unknown");

    std::filesystem::create_directories(data / "sdk");
    testsupport::WriteFile(
        data / "sdk/consent-state.json",
        R"({"status": "Obtained", "privacyOptions": "Required", "consented": false})");
    r = testsupport::RunProgram(KS_CLI_PATH, {"consent", "--data-dir", dir}, data / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    // Compares the raw text, because parsing would hide a change in key order, spacing or the
    // final newline.
    EXPECT_EQ(r.out,
              "{\"status\":\"Obtained\",\"privacyOptions\":\"Required\",\"consented\":false}\n");

    r = testsupport::RunProgram(KS_CLI_PATH, {"consent", "reset", "--data-dir", dir},
                                data / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    // The reset deletes the file itself, which brings back the first stage, where the status reads
    // Unknown.
    EXPECT_FALSE(std::filesystem::exists(data / "sdk/consent-state.json"));

    testsupport::WriteFile(data / "sdk/consent-state.json", R"({"status": "Sure"})");
    r = testsupport::RunProgram(KS_CLI_PATH, {"consent", "--data-dir", dir}, data / "stderr");
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("consent-state.json: field status"), std::string::npos) << r.err;
    // Even with exit code 2 the command prints a line, and the bad status is shown as Unknown.
    EXPECT_EQ(nlohmann::json::parse(r.out)["status"], "Unknown");

    r = testsupport::RunProgram(KS_CLI_PATH, {"consent", "forget", "--data-dir", dir},
                                data / "stderr");
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("unknown argument 'forget'"), std::string::npos) << r.err;
}

}  // namespace consent_command_test
