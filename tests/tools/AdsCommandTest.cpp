// kickstand-cli ads settings: the record as the game reads it, with its network combination.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace ads_command_test {

TEST(AdsCommand, SettingsPrintTheRecordWithItsCombinationAndNoKey) {
    testsupport::TempFolder scratch;
    auto r = testsupport::RunProgram(KS_CLI_PATH, {"ads", "settings"}, scratch / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    auto shipped = nlohmann::json::parse(r.out);
    EXPECT_EQ(shipped["flagsNetWork"], 5);
    EXPECT_EQ(shipped["adsNetWork"], nlohmann::json::array({"ADMOB", "IRON"}));
    EXPECT_EQ(shipped["useBanner"], "ADMOB");
    EXPECT_EQ(r.out.find("kS7pQ2mV9sLr4TbN8wYc3Z"), std::string::npos);

    testsupport::WriteFile(scratch / "max.json", R"({"adsNetWork": ["MAX", "ADMOB"], "bannerPosition": "TopCenter"})");
    r = testsupport::RunProgram(KS_CLI_PATH, {"ads", "settings", "--settings", scratch / "max.json"}, scratch / "stderr");
    ASSERT_EQ(r.exit, 0) << r.err;
    auto max = nlohmann::json::parse(r.out);
    EXPECT_EQ(max["flagsNetWork"], 6);
    EXPECT_EQ(max["bannerPosition"], "TopCenter");
    EXPECT_EQ(max["autoReLoadMax"], 3);  // what the file leaves out keeps its default
}

}  // namespace ads_command_test
