// The tracking authorisation stand-in: a request asks only while undecided, answers with the
// scripted choice after its delay (or never), and the answer stays for the run.
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/TrackingAuthorization.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

using sdk::TrackingAuthorization;
using S = sdk::TrackingAuthorizationStatus;

class TrackingStandInTest : public StandInTest {};

TEST_F(TrackingStandInTest, ARequestAsksOnlyWhileUndecided) {
    struct Case {
        const char* settings;
        int answerFrame;  // frames run until the answer; -1: never
        S answer;
    };
    // On the main thread: at the start of the frame after the one in which the delay ran out.
    for (const Case& c :
         {Case{R"({"answer": "Denied", "delay": 0.5})", 31, S::Denied},
          Case{R"({"answer": "Authorized"})", 2, S::Authorized},
          Case{R"({"status": "Restricted", "answer": "Authorized"})", 2, S::Restricted},
          Case{R"({"never": true})", -1, S::NotDetermined}}) {
        SCOPED_TRACE(c.settings);
        Settings("tracking", c.settings);
        Engine();
        std::vector<S> answers;
        TrackingAuthorization::RequestTrackingAuthorization([&](S s) { answers.push_back(s); });
        int frame = 0;
        for (; frame < 120 && answers.empty(); ++frame) Frames(1);
        if (c.answerFrame < 0) {
            EXPECT_TRUE(answers.empty());
        } else {
            EXPECT_EQ(frame, c.answerFrame);
            EXPECT_EQ(answers, std::vector<S>{c.answer});
        }
        EXPECT_EQ(TrackingAuthorization::GetTrackingAuthorizationStatus(), c.answer);
        // A second request does not ask again: it answers at once with the status.
        if (c.answerFrame >= 0) {
            answers.clear();
            TrackingAuthorization::RequestTrackingAuthorization([&](S s) { answers.push_back(s); });
            Frames(2);
            EXPECT_EQ(answers, std::vector<S>{c.answer});
        }
        EndEngine();
    }
}

TEST_F(TrackingStandInTest, BadSettingsAreNamed) {
    Settings("tracking", R"({"answer": "Maybe"})");
    engine::LogCapture log;
    EXPECT_EQ(sdk::TrackingSettings::Load().answer, S::Authorized);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field answer"));
}

}  // namespace
}  // namespace sdktest
