// The service's start-up (dependency check, analytics, remote defaults) and its fetch, under
// every way the SDK can answer: what each status ends as, what the caller is told, which events
// reach analytics and whether the configuration record takes the remote value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/FirebaseRemote.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

using Base::FirebaseManager;
using Base::FirebaseRemote;
using S = Base::FirebaseStatus;

struct Row {
    const char* name;
    const char* firebase;  // settings/firebase.json for the run
    bool online;
    // The last two are compared right after Init, but status only after the late frames. So a
    // dependency check answering after 3 s ends as Available although analytics, whose wait had
    // ended, stays Initialing.
    S status, analytic, remoteAfterInit;
    // A list, so that a caller told twice, or not at all, fails the row.
    std::vector<S> told;  // what the fetch's caller is told
    // Can differ from what the caller was told: with cancelled defaults the caller hears Faulted
    // while the status stays Canceled.
    S remoteAfterGet;
    // The complete list in order, in the lower case that reaches the SDK. It stays empty when
    // analytics did not start, even if the fetch succeeds.
    std::vector<std::string> events;
    // Stands for three effects that go together: the reward becomes 800, the values are activated
    // once and the save file exists.
    bool recordChanged;
    const char* logged;  // a line the run must log
};

const std::vector<std::string> kChecking = {"dofetchremotedata_checking"};
// Puts the two events common to every started fetch before the outcome, so one outcome gives a
// list of three. The row without internet stops before "fetching" and spells out its own list.
std::vector<std::string> Fetch(std::vector<std::string> outcome) {
    std::vector<std::string> e = {"dofetchremotedata_checking", "dofetchremotedata_fetching"};
    e.insert(e.end(), outcome.begin(), outcome.end());
    return e;
}

// The values are positional and several neighbours share the type S, so the compiler would not
// notice two statuses swapped. A late failure lists the time-out event twice.
const Row kRows[] = {
    {"as shipped",
     "{}",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::Success},
     S::Success,
     Fetch({"dofetchremotedata_success"}),
     true,
     "Firebase DoFetchRemoteData Remote data loaded and ready"},
    {"dependencies unavailable",
     R"({"dependencyCheck": {"status": "UnavailableOther"}})",
     true,
     S::Checking,
     S::Initialing,
     S::Initialing,
     {S::Faulted},
     S::Initialing,
     {},
     false,
     "Firebase CheckDependencies: UnavailableOther"},
    {"dependency check late",
     R"({"dependencyCheck": {"latency": 3}})",
     true,
     S::Available,
     S::Initialing,
     S::Initialing,
     {S::Faulted},
     S::Initialing,
     {},
     false,
     "Firebase NULL"},
    {"dependency check without a task",
     R"({"dependencyCheck": {"status": "noTask"}})",
     true,
     S::Checking,
     S::Initialing,
     S::Initialing,
     {S::Faulted},
     S::Initialing,
     {},
     false,
     "Firebase CheckDependencies: task NULL"},
    // Analytics is off, but the remote values still come.
    {"enabling collection throws",
     R"({"enableCollectionThrows": true})",
     true,
     S::Available,
     S::UnkownError,
     S::Completed,
     {S::Success},
     S::Success,
     {},
     true,
     "Firebase Analytics Initialized analytics collection cannot"},
    {"defaults fault",
     R"({"remoteConfig": {"setDefaults": {"outcome": "faults", "errors": [{"code": 5, "message": "bad key"}]}}})",
     true,
     S::Available,
     S::Initialized,
     S::Faulted,
     {S::Faulted},
     S::Faulted,
     {},
     false,
     "Error.5: bad key"},
    {"defaults cancelled",
     R"({"remoteConfig": {"setDefaults": {"outcome": "cancelled"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Canceled,
     {S::Faulted},
     S::Canceled,
     {},
     false,
     "Firebase RemoteConfig SetDefaultsAsync Canceled"},
    {"defaults never end",
     R"({"remoteConfig": {"setDefaults": {"outcome": "neverEnds"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Initialing,
     {S::Faulted},
     S::Initialing,
     {},
     false,
     "Firebase NULL"},
    {"defaults throw",
     R"({"remoteConfig": {"setDefaults": {"outcome": "throws"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Faulted,
     {S::Faulted},
     S::Faulted,
     {},
     false,
     "Firebase RemoteConfig Initialized defaults refused"},
    {"no internet",
     "{}",
     false,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::NoInternet},
     S::NoInternet,
     {"dofetchremotedata_checking", "dofetchremotedata_nointernet"},
     false,
     "Firebase DoFetchRemoteData NoInternet"},
    {"fetch throttled",
     R"({"remoteConfig": {"fetch": {"outcome": "throttled"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::TimeOut},
     S::TimeOut,
     Fetch({"dofetchremotedata_timeout"}),
     false,
     "LastFetchStatus.Failure: Throttled -> until "},
    {"fetch error",
     R"({"remoteConfig": {"fetch": {"outcome": "error"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::UnkownError},
     S::UnkownError,
     Fetch({"dofetchremotedata_unkownerror"}),
     false,
     "LastFetchStatus.Failure:  Error -> Unknown reason"},
    {"fetch fails otherwise",
     R"({"remoteConfig": {"fetch": {"outcome": "otherFailure"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::UnAvailable},
     S::UnAvailable,
     Fetch({"dofetchremotedata_unavailable"}),
     false,
     "LastFetchStatus.Failure: Unknown"},
    {"fetch pending",
     R"({"remoteConfig": {"fetch": {"outcome": "pending"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::Pending},
     S::Pending,
     Fetch({"dofetchremotedata_pending"}),
     false,
     "Latest Fetch call still pending."},
    {"fetch never ends",
     R"({"remoteConfig": {"fetch": {"outcome": "neverEnds"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::TimeOut},
     S::TimeOut,
     Fetch({"dofetchremotedata_timeout"}),
     false,
     "Firebase DoFetchRemoteData TimeOut 2.5"},
    {"fetch throws",
     R"({"remoteConfig": {"fetch": {"outcome": "throws"}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::UnkownError},
     S::UnkownError,
     Fetch({"dofetchremotedata_unkownerror"}),
     false,
     "DoFetchRemoteData FirebaseException: the fetch was refused"},
    // A late success is not even activated.
    {"success after the time-out",
     R"({"remoteConfig": {"fetch": {"latency": 3}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::TimeOut},
     S::TimeOut,
     Fetch({"dofetchremotedata_timeout"}),
     false,
     "Firebase DoFetchRemoteData Fetch completed successfully!"},
    // A late failure logs the status the routine took once more.
    {"failure after the time-out",
     R"({"remoteConfig": {"fetch": {"outcome": "error", "latency": 3}}})",
     true,
     S::Available,
     S::Initialized,
     S::Completed,
     {S::TimeOut},
     S::TimeOut,
     Fetch({"dofetchremotedata_timeout", "dofetchremotedata_timeout"}),
     false,
     "Error -> Unknown reason"},
};

TEST(StartAndFetchFaults, EachAnswerOfTheSdkEndsAsTheRowSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Made inside the loop, so its destructor resets the process state and removes the engine
        // before the next row.
        ServiceWorld world;
        // The settings must be written before Data, which makes the engine and the SDK runtime
        // that read them.
        world.Settings("firebase", row.firebase);
        // 800 differs from the record's default of 500, so the reward shows whether the remote
        // value was taken.
        world.Settings("remote-config", R"({"rewardByAd": 800})");
        if (!row.online) world.Settings("device", R"({"reachability": "NotReachable"})");
        engine::LogCapture log;
        DataManager* data = world.Data();
        (void)data;
        world.Service();
        const int initFrames = world.Run(FirebaseRemote::Init());
        // Two waits, for the dependency check and for the defaults, of 2.5 s at 60 frames a second
        // make 300 frames, with 2 to spare. A routine that never ended would use up Run's 1000
        // frames and fail here.
        EXPECT_LE(initFrames, 2 * 150 + 2);  // each wait is bounded by 2.5 s
        EXPECT_EQ(FirebaseManager::AnalyticStatus, row.analytic);
        // Checked before the fetch, which writes its own outcome into the same status.
        EXPECT_EQ(FirebaseManager::RemoteStatus, row.remoteAfterInit);

        std::vector<S> told;
        // Called directly instead of through Get, so that the callback can record what it is told
        // before binding.
        world.Run(FirebaseManager::DoFetchRemoteData(
            [&](S s) {
                told.push_back(s);
                // Bind is handed every status, not just Success; the rows that fail prove that it
                // then leaves the record alone.
                FirebaseRemote::Bind(s);
            },
            FirebaseRemote::kCacheExpirationHours, FirebaseRemote::kTimeOut));
        // An answer with a latency of 3 s comes after the 2.5 s time-out but within these frames.
        // The checks below thus also show that it neither calls the callback again nor changes the
        // record.
        world.Frames(240);  // late answers come within 4 s
        EXPECT_EQ(FirebaseManager::Status(), row.status);
        EXPECT_EQ(told, row.told);
        EXPECT_EQ(FirebaseManager::RemoteStatus, row.remoteAfterGet);
        EXPECT_EQ(world.Events(), row.events);
        EXPECT_EQ(DataManager::GameConfig()->rewardByAd(), row.recordChanged ? 800 : 500);
        EXPECT_TRUE(log.Contains(row.logged)) << row.logged;
        // A late success is never activated; a bound record is saved.
        EXPECT_EQ(world.Logged("remote-config", "activate").size(), row.recordChanged ? 1u : 0u);
        // Loading the default records writes no save file, so a file here can only come from the
        // binding.
        EXPECT_EQ(std::filesystem::exists(world.folder / "com.kickstand.game.gd"),
                  row.recordChanged);
    }
}

TEST(StartAndFetchFaults, GetBeforeInitAndASecondGetReportFaultedWithoutFetching) {
    ServiceWorld world;
    world.Data();
    world.Service();
    std::vector<S> told;
    auto get = [&] {
        // The outcomes pile up in told over all three calls, so each check also covers the earlier
        // ones.
        world.Run(FirebaseManager::DoFetchRemoteData([&](S s) { told.push_back(s); }, 12, 2.5f));
    };
    engine::LogCapture log;
    get();
    EXPECT_EQ(told, (std::vector<S>{S::Faulted}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Firebase NULL"));
    world.Run(FirebaseRemote::Init());
    get();
    get();
    // The first fetch leaves the status at Success, and a fetch starts only from Completed, so the
    // last call is turned away with Faulted.
    EXPECT_EQ(told, (std::vector<S>{S::Faulted, S::Success, S::Faulted}));
    // Three calls, but a single request to the SDK.
    EXPECT_EQ(world.Logged("remote-config", "fetch").size(), 1u);
}

TEST(StartAndFetchFaults, WithoutAServiceOrARecordNothingBreaks) {
    ServiceWorld world;
    engine::LogCapture log;
    world.Engine();
    // Zero frames means the routine had already ended when StartCoroutine returned, without
    // waiting for anything.
    EXPECT_EQ(world.Run(FirebaseRemote::Init()), 0);  // no service: "NULL" and done
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Firebase NULL"));
    EXPECT_EQ(FirebaseManager::Status(), S::Faulted);
    world.Service();
    // No configuration record: analytics starts, no defaults are registered, nothing is bound.
    world.Run(FirebaseRemote::Init());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no configuration record"));
    EXPECT_EQ(FirebaseManager::AnalyticStatus, S::Initialized);
    // The remote side stays at Initialing because there were no defaults to register, while
    // analytics does not depend on the record.
    EXPECT_EQ(FirebaseManager::RemoteStatus, S::Initialing);
    // Called by hand with Success, the one status that binds, to reach the absent record; the
    // problem is logged and not thrown at the caller.
    FirebaseRemote::Bind(S::Success);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "no configuration record to bind"));
    EXPECT_TRUE(log.Contains("Remote Status: Initialing"));  // the status is logged either way
}

TEST(StartAndFetchFaults, TheTimeOutsCountUnscaledFrameTime) {
    ServiceWorld world;
    world.Settings("firebase", R"({"remoteConfig": {"fetch": {"outcome": "neverEnds"}}})");
    world.Data();
    world.Service();
    world.Run(FirebaseRemote::Init());
    // Set after Init, so only the fetch runs in stopped time. A time-out adding up scaled time
    // would gain 0 per frame, and Run would give up at 1000 frames.
    engine::Time::SetTimeScale(0);  // an ad pausing the game holds no time-out
    const int frames = world.Run(FirebaseRemote::Get());
    // Put back by hand, as ServiceWorld::ResetProcess does not touch the time scale.
    engine::Time::SetTimeScale(1);
    // The margin of 2 allows for the frame in which the wait starts and for rounding in the summed
    // frame times.
    EXPECT_NEAR(frames, 150, 2);  // 2.5 s of 1/60 s frames
    EXPECT_EQ(FirebaseManager::RemoteStatus, S::TimeOut);
}

}  // namespace
}  // namespace servicetest
