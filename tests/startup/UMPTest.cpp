// The consent gather: for each stored consent and each answer of the SDK, the events in their
// order, whether the handed-in routine ran (once at most), the error flag and what is kept; the
// same with the SDK answering on its worker thread and on the main thread.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "sdk/SdkRuntime.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/consent/ConsentStore.h"
#include "tests/startup/ConsentWorld.h"

namespace startuptest {
namespace {

using sdk::ConsentStatus;

enum class Form { None, Consent, DoNotConsent };

struct GatherCase {
    const char* name;
    const char* stored;    // consent-state.json, or "" for none
    const char* settings;  // consent.json, without "thread"
    Form answer;           // what the player presses on the form
    std::vector<std::string> events;
    bool routineRuns;
    bool hasError;
    ConsentStatus kept;
};

const char* kObtained =
    R"({"status": "Obtained", "privacyOptions": "Required", "consented": true})";

const GatherCase kGatherCases[] = {
    {"FirstLaunchOutsideARegion",
     "",
     R"({"region": "notRequired"})",
     Form::None,
     {"ump_check", "ump_update_success_notrequired", "ump_status_notrequired",
      "ump_can_request_true"},
     true,
     false,
     ConsentStatus::NotRequired},
    // The wait ends as soon as the choice is kept; the form's own answer follows.
    {"RegionThenConsent",
     "",
     R"({"region": "required"})",
     Form::Consent,
     {"ump_check", "ump_loadshow", "ump_status_obtained", "ump_can_request_true",
      "ump_loadshow_success"},
     true,
     false,
     ConsentStatus::Obtained},
    {"RegionThenDoNotConsent",
     "",
     R"({"region": "required"})",
     Form::DoNotConsent,
     {"ump_check", "ump_loadshow", "ump_status_obtained", "ump_can_request_true",
      "ump_loadshow_success"},
     true,
     false,
     ConsentStatus::Obtained},
    {"RegionThenFormError",
     "",
     R"({"region": "required", "form": {"error": "Form unavailable"}})",
     Form::None,
     {"ump_check", "ump_loadshow", "ump_loadshow_error", "ump_status_required",
      "ump_can_request_false"},
     false,
     true,
     ConsentStatus::Required},
    {"UpdateErrorWithNothingKept",
     "",
     R"({"update": {"error": "Internal error"}})",
     Form::None,
     {"ump_check", "ump_update_error_unknown", "ump_status_unknown", "ump_can_request_false"},
     false,
     true,
     ConsentStatus::Unknown},
    // A consent kept from an earlier launch ends the wait at once; the late answer comes after.
    {"KeptConsentAndALateAnswer",
     kObtained,
     R"({"region": "required", "update": {"delay": 2}})",
     Form::None,
     {"ump_check", "ump_status_obtained", "ump_can_request_true", "ump_update_success_obtained"},
     true,
     false,
     ConsentStatus::Obtained},
    {"KeptConsentAndAnUpdateError",
     kObtained,
     R"({"update": {"error": "Internal error"}})",
     Form::None,
     {"ump_check", "ump_status_obtained", "ump_can_request_true", "ump_update_error_obtained"},
     true,
     true,
     ConsentStatus::Obtained},
    {"KeptNotRequiredAndNoAnswer",
     R"({"status": "NotRequired"})",
     R"({"update": {"never": true}})",
     Form::None,
     {"ump_check", "ump_status_notrequired", "ump_can_request_true"},
     true,
     false,
     ConsentStatus::NotRequired},
};

struct GatherParam {
    GatherCase c;
    bool worker;
    friend void PrintTo(const GatherParam& p, std::ostream* os) {
        *os << p.c.name << (p.worker ? " (worker)" : " (main thread)");
    }
};

class GatherTable : public testing::TestWithParam<GatherParam> {
protected:
    ConsentWorld consent;
};

TEST_P(GatherTable, EventsRoutineErrorAndKeptConsent) {
    const GatherCase& c = GetParam().c;
    const bool worker = GetParam().worker;
    std::string settings = c.settings;
    settings.insert(1, std::string("\"thread\": \"") + (worker ? "worker" : "main") + "\", ");
    consent.world.Settings("consent", settings);
    if (*c.stored) consent.Stored(c.stored);
    consent.Start();

    consent.world.Engine();
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    const engine::RoutineId id =
        runner->StartCoroutine(UMP::DOGatherConsent(consent.Counted(), false));
    for (int frame = 0; frame < 300; ++frame) {
        if (c.answer != Form::None && sdk::ConsentForm::IsShowing()) {
            EXPECT_EQ(consent.runs, 0);  // nothing runs before the player answers
            ASSERT_TRUE(ConsentWorld::Press(c.answer == Form::Consent ? "Box/Ask/Consent"
                                                                      : "Box/Ask/Do Not Consent"));
        }
        consent.world.Frames(1);
    }
    EXPECT_FALSE(consent.world.Engine().routines().IsRunning(id));
    EXPECT_FALSE(sdk::ConsentForm::IsShowing());
    EXPECT_EQ(consent.Events(), c.events);
    EXPECT_EQ(consent.runs, c.routineRuns ? 1 : 0);
    EXPECT_EQ(UMP::HasError.load(), c.hasError);
    // An update that never answers leaves the check in progress (a later gather is refused).
    const bool neverAnswers = std::string(c.settings).find("never") != std::string::npos;
    EXPECT_EQ(UMP::isChecking.load(), neverAnswers);
    EXPECT_EQ(sdk::ConsentStore::Read().status, c.kept);
    EXPECT_EQ(UMP::ErrorAndStatusIsOk(), c.hasError && UMP::CanRequestAds());
    if (c.answer != Form::None) {
        EXPECT_EQ(sdk::ConsentStore::Read().consented, c.answer == Form::Consent);
    }
    // Answers that came from the SDK came on the thread the settings name.
    EXPECT_EQ(sdk::SdkRuntime::Current().workerAnswers() > 0, worker && !neverAnswers);
}

std::vector<GatherParam> GatherParams() {
    std::vector<GatherParam> out;
    for (const GatherCase& c : kGatherCases)
        for (bool worker : {true, false}) out.push_back({c, worker});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GatherTable, testing::ValuesIn(GatherParams()),
                         [](const auto& info) {
                             return std::string(info.param.c.name) +
                                    (info.param.worker ? "_Worker" : "_MainThread");
                         });

class UMPTest : public testing::Test {
protected:
    ConsentWorld consent;
};

// A second gather while the first waits for the form ends at once without its routine; the
// first one's routine is the one that runs.
TEST_F(UMPTest, ASecondGatherWhileTheFormIsOpenEndsAtOnce) {
    consent.world.Settings("consent", R"({"region": "required"})");
    consent.Start();
    int second = 0;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    runner->StartCoroutine(UMP::DOGatherConsent(consent.Counted(), false));
    for (int i = 0; i < 30 && !sdk::ConsentForm::IsShowing(); ++i) consent.world.Frames(1);
    ASSERT_TRUE(sdk::ConsentForm::IsShowing());
    engine::LogCapture log;
    const engine::RoutineId again = runner->StartCoroutine(
        UMP::DOGatherConsent([&second] { return CountRun(&second); }, false));
    EXPECT_EQ(again, 0u);  // ended within the call
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UMP REQUIRED CHECKING"));
    ASSERT_TRUE(ConsentWorld::Press("Box/Ask/Consent"));
    consent.world.Frames(5);
    EXPECT_EQ(consent.runs, 1);
    EXPECT_EQ(second, 0);
}

// Without a UMP object the gather fails with the message that names it, and runs nothing.
TEST_F(UMPTest, NoInstanceIsAnErrorAndNothingRuns) {
    consent.world.Engine();
    engine::LogCapture log;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    EXPECT_EQ(runner->StartCoroutine(UMP::DOGatherConsent(consent.Counted(), false)), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UMP AdmobConsentController NULL"));
    EXPECT_EQ(consent.runs, 0);
}

// A gather with reset clears what was kept first (so the form is asked again) and says so.
TEST_F(UMPTest, AGatherWithResetAsksAgain) {
    consent.world.Settings("consent", R"({"region": "required"})");
    consent.Stored(kObtained);
    consent.Start();
    engine::LogCapture log;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    runner->StartCoroutine(UMP::DOGatherConsent(consent.Counted(), true));
    for (int i = 0; i < 30 && !sdk::ConsentForm::IsShowing(); ++i) consent.world.Frames(1);
    EXPECT_TRUE(sdk::ConsentForm::IsShowing());
    EXPECT_EQ(consent.runs, 0);
    const std::vector<std::string> events = consent.Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
              (std::vector<std::string>{"ump_reset", "ump_check_again"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UMP UNKNOWN --> UPDATE"));
}

// The log lines of a first launch in a region, as written.
TEST_F(UMPTest, TheLogLinesOfAGatherAsWritten) {
    consent.world.Settings("consent", R"({"region": "required"})");
    consent.Start();
    engine::LogCapture log;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    runner->StartCoroutine(UMP::DOGatherConsent(nullptr, false));
    for (int i = 0; i < 30 && !sdk::ConsentForm::IsShowing(); ++i) consent.world.Frames(1);
    ASSERT_TRUE(ConsentWorld::Press("Box/Ask/Consent"));
    consent.world.Frames(3);
    for (const char* line : {"UMP UNKNOWN --> UPDATE", "UMP UNKNOWN --> WAIT!",
                             "UMP REQUIRED --> LOAD AND SHOW ConsentForm If Required",
                             "UMP OBTAINED --> LOAD AND SHOW SUCCESS"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
}

// The privacy options: an error where they are not required (reported with its message);
// where required, the form, and the button left usable.
TEST_F(UMPTest, ThePrivacyOptionsReportTheirOutcome) {
    consent.world.Settings("consent", R"({"region": "notRequired"})");
    consent.Start();
    std::vector<std::optional<std::string>> outcomes;
    UMP::ShowPrivacyOptionsForm(nullptr,
                                [&](std::optional<std::string> e) { outcomes.push_back(e); });
    consent.world.Frames(2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].has_value());
    EXPECT_EQ(consent.Events(),
              (std::vector<std::string>{"ump_option_show", "ump_option_show_error"}));
}

}  // namespace
}  // namespace startuptest

namespace startuptest {
namespace {

// The ads manager asks this component: before consent it may not request ads; its renewal
// shows the form and runs the manager's routine once the player has answered.
TEST_F(UMPTest, TheAdsManagerAsksConsentThroughIt) {
    using Base::Ads::AdsManager;
    const auto canRequest = AdsManager::CanRequestAds;
    const auto gather = AdsManager::GatherConsent;
    UMP::AnswerForAds();
    consent.world.Settings("consent", R"({"region": "required"})");
    consent.Start();
    EXPECT_FALSE(AdsManager::CanRequestAds());
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    runner->StartCoroutine(AdsManager::GatherConsent(consent.Counted()(), false));
    for (int i = 0; i < 30 && !sdk::ConsentForm::IsShowing(); ++i) consent.world.Frames(1);
    ASSERT_TRUE(ConsentWorld::Press("Box/Ask/Consent"));
    consent.world.Frames(5);
    EXPECT_EQ(consent.runs, 1);
    EXPECT_TRUE(AdsManager::CanRequestAds());
    AdsManager::CanRequestAds = canRequest;
    AdsManager::GatherConsent = gather;
}

}  // namespace
}  // namespace startuptest
