// The consent information: what an update answers (status, whether ads may be requested, the
// privacy options) for each region, stored state and scripted outcome, on which thread and
// when, and what the device keeps.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/consent/ConsentRun.h"
#include "sdk/consent/ConsentSettings.h"
#include "tests/sdk/consent/ConsentFixture.h"

namespace consenttest {
namespace {

using sdk::ConsentInformation;
using sdk::ConsentStatus;
using Privacy = sdk::PrivacyOptionsRequirementStatus;

struct UpdateCase {
    const char* name;
    const char* stored;    // consent-state.json, or "" for none
    const char* settings;  // consent.json for the run
    bool reachable;
    bool error;            // the callback receives an error
    ConsentStatus status;  // afterwards
    bool canRequestAds;
    Privacy privacy;
};

class ConsentUpdateTable : public ConsentTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(ConsentUpdateTable, TheAnswerSetsTheStatusAndWhatTheDeviceKeeps) {
    const UpdateCase& c = GetParam();
    if (*c.stored) Stored(c.stored);
    Settings("consent", c.settings);
    Engine();
    engine::Application::SetInternetReachability(
        c.reachable ? engine::NetworkReachability::ReachableViaLocalArea
                    : engine::NetworkReachability::NotReachable);
    Answers answers;
    Update(answers);
    EXPECT_TRUE(answers.received.empty());  // never within the call
    Frames(2);
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalArea);
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received[0].has_value(), c.error);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), c.status);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
    EXPECT_EQ(ConsentInformation::PrivacyOptionsRequirementStatus(), c.privacy);
    EXPECT_EQ(sdk::ConsentStore::Read().status, c.status);  // kept, or left as it was
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentUpdateTable,
    testing::Values(
        UpdateCase{"FirstLaunchOutsideARegion", "", R"({"region": "notRequired"})", true, false,
                   ConsentStatus::NotRequired, true, Privacy::NotRequired},
        UpdateCase{"FirstLaunchInARegion", "", R"({"region": "required"})", true, false,
                   ConsentStatus::Required, false, Privacy::Required},
        UpdateCase{"ConsentKeptFromAnEarlierLaunch",
                   R"({"status": "Obtained", "privacyOptions": "Required", "consented": false})",
                   R"({"region": "required"})", true, false, ConsentStatus::Obtained, true,
                   Privacy::Required},
        UpdateCase{"AnErrorLeavesNoStatus", "", R"({"update": {"error": "Internal error"}})", true,
                   true, ConsentStatus::Unknown, false, Privacy::Unknown},
        UpdateCase{"AnErrorLeavesTheKeptStatus", R"({"status": "NotRequired"})",
                   R"({"update": {"error": "Internal error"}})", true, true,
                   ConsentStatus::NotRequired, true, Privacy::Unknown},
        UpdateCase{"NoNetworkIsAnError", "", R"({"region": "notRequired"})", false, true,
                   ConsentStatus::Unknown, false, Privacy::Unknown},
        UpdateCase{"AnswersOnTheMainThreadAlike", "", R"({"region": "required", "thread": "main"})",
                   true, false, ConsentStatus::Required, false, Privacy::Required}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer comes on the worker thread by default, on the main thread when asked, and at the
// end of the frame in which its delay of real time runs out; a "never" update never answers.
TEST_F(ConsentTest, AnswersComeWhereAndWhenTheSettingsSay) {
    struct Timing {
        const char* settings;
        int answerFrame;  // -1: never
        bool onWorker;
    };
    // 0.5 s is 30 frames: due at the end of the 30th (frame 29), or at the start of the next.
    for (const Timing& t : {Timing{R"({"update": {"delay": 0}})", 0, true},
                            Timing{R"({"update": {"delay": 0.5}})", 29, true},
                            Timing{R"({"thread": "main", "update": {"delay": 0.5}})", 30, false},
                            Timing{R"({"update": {"never": true}})", -1, true}}) {
        SCOPED_TRACE(t.settings);
        Settings("consent", t.settings);
        Answers answers;
        Update(answers);
        int frame = 0;
        for (; frame < 120 && answers.received.empty(); ++frame) Frames(1);
        if (t.answerFrame < 0) {
            EXPECT_TRUE(answers.received.empty());
        } else {
            EXPECT_EQ(frame - 1, t.answerFrame);
            EXPECT_EQ(sdk::SdkRuntime::Current().workerAnswers() > 0, t.onWorker);
        }
        EndEngine();
    }
}

// A test device (its hashed id listed, as the first update logs it) may pick its region; the
// same request from a device that is not listed keeps the settings' region.
TEST_F(ConsentTest, OnlyAListedTestDeviceChoosesItsRegion) {
    Settings("consent", R"({"region": "notRequired"})");
    testsupport::WriteFile(folder / "device-id", "0123456789abcdef0123456789abcdef\n");
    engine::LogCapture log;
    Engine();
    const std::string id = sdk::ConsentDeviceHashedId();
    sdk::ConsentRequestParameters other;
    other.ConsentDebugSettings.DebugGeography = sdk::DebugGeography::EEA;
    other.ConsentDebugSettings.TestDeviceHashedIds = {"NOT-THIS-DEVICE"};
    Answers answers;
    Update(answers, other);
    Frames(1);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hashed id is \"" + id + "\""));
    sdk::ConsentRequestParameters listed = other;
    listed.ConsentDebugSettings.TestDeviceHashedIds = {id};
    Update(answers, listed);
    Frames(1);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
}

// Reset forgets what the device kept; a kept state survives a new run; a bad state file is
// named with its field and counts as none.
TEST_F(ConsentTest, TheDeviceKeepsTheConsentUntilReset) {
    Settings("consent", R"({"region": "required"})");
    Stored(R"({"status": "Obtained", "privacyOptions": "Required", "consented": true})");
    Engine();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(std::filesystem::exists(sdk::ConsentStore::File()));
    EXPECT_EQ(Logged("consent", "reset").size(), 1u);
    EndEngine();
    EXPECT_EQ(sdk::ConsentStore::Read(), sdk::StoredConsent{});

    for (const char* bad : {R"({"status": "Maybe"})", R"({"consented": "yes"})", "{not json",
                            R"({"status": "Obtained", "extra": 1})"}) {
        SCOPED_TRACE(bad);
        Stored(bad);
        engine::LogCapture log;
        EXPECT_EQ(sdk::ConsentStore::Read(), sdk::StoredConsent{});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "consent-state.json"));
    }
}

// A state that cannot be kept is an error; the run goes on with the answer, and the next launch
// asks again.
TEST_F(ConsentTest, AnUnwritableStateIsReportedAndTheNextLaunchAsksAgain) {
    Settings("consent", R"({"region": "notRequired"})");
    std::filesystem::create_directories(sdk::ConsentStore::File() +
                                        "/blocked");  // a folder in its place
    engine::LogCapture log;
    Answers answers;
    Update(answers);
    Frames(1);
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_FALSE(answers.received[0].has_value());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the next launch asks again"));
    EndEngine();
    std::filesystem::remove_all(sdk::ConsentStore::File());
    Engine();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
}

// A bad settings file is named with its field; the stand-in keeps its defaults (a consent
// region, answers on the worker thread at once).
TEST_F(ConsentTest, BadSettingsAreNamedAndTheDefaultsKept) {
    for (const auto& [json, field] : std::vector<std::pair<const char*, const char*>>{
             {R"({"region": "moon"})", "field region"},
             {R"({"update": {"delay": -1}})", "field update.delay"},
             {R"({"form": {"delay": "soon"}})", "field form.delay"},
             {R"({"privacyForm": {"error": 3}})", "field privacyForm.error"},
             {R"({"updates": {}})", "field updates"}}) {
        SCOPED_TRACE(json);
        Settings("consent", json);
        engine::LogCapture log;
        const sdk::ConsentSettings s = sdk::ConsentSettings::Load();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sdk/consent.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field));
        EXPECT_EQ(s.region, sdk::ConsentSettings::Region::Required);
        EXPECT_EQ(s.thread, sdk::ConsentSettings::Thread::Worker);
        EXPECT_EQ(s.update.delay, 0);
    }
}

}  // namespace
}  // namespace consenttest
