// What the analytics backend receives for every event the game logs: names cut at 32 code
// points, lower-cased by ASCII rules whatever the locale, "ı" as "i" and "." as "_"; parameter
// keys lower-cased, texts in snake case unless they hold "_", flags and enums by name, numbers
// widened.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "ads/vocabulary/AdType.h"
#include "engine/core/Log.h"
#include "services/EventNaming.h"
#include "services/FirebaseRemote.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

using Base::EventParams;

TEST(EventNaming, EveryEventOfTheCatalogueArrivesAsTheBackendExpectsIt) {
    const struct {
        const char* passed;
        // Apart from case, dots, the dotless i and the length, a name arrives spelled as it was
        // passed, so a row must repeat unusual spellings letter by letter.
        const char* received;
    } catalogue[] = {
        // Menus, progression and the service.
        {"First_Start", "first_start"},
        {"ClickPlayNow", "clickplaynow"},
        {"ClickLetGo", "clickletgo"},
        {"UnlockAllLevel", "unlockalllevel"},
        {"UnlockBike", "unlockbike"},
        {"RatesUs1", "ratesus1"},
        {"RatesUs5", "ratesus5"},
        {"DoFetchRemoteData_Checking", "dofetchremotedata_checking"},
        {"DoFetchRemoteData_Fetching", "dofetchremotedata_fetching"},
        {"DoFetchRemoteData_Success", "dofetchremotedata_success"},
        {"DoFetchRemoteData_TimeOut", "dofetchremotedata_timeout"},
        {"DoFetchRemoteData_NoInternet", "dofetchremotedata_nointernet"},
        {"DoFetchRemoteData_Faulted", "dofetchremotedata_faulted"},
        {"DoFetchRemoteData_UnkownError", "dofetchremotedata_unkownerror"},
        {"DoFetchRemoteData_UnAvailable", "dofetchremotedata_unavailable"},
        {"DoFetchRemoteData_Pending", "dofetchremotedata_pending"},
        {"set_user_property", "set_user_property"},
        // The ride.
        {"x_play_start_count_0", "x_play_start_count_0"},
        {"x_play_start_count_9", "x_play_start_count_9"},
        {"ts_startlevel", "ts_startlevel"},
        {"WinLevel1", "winlevel1"},
        {"Replay", "replay"},
        {"ReviveByCoinShow", "revivebycoinshow"},
        {"ReviveShow", "reviveshow"},
        {"ReviveBack", "reviveback"},
        // Start-up and consent, whose callers land later.
        {"year_confirm_show", "year_confirm_show"},
        {"year_confirm_click", "year_confirm_click"},
        {"year_confirm_click_none", "year_confirm_click_none"},
        {"year_confirm_auto_close", "year_confirm_auto_close"},
        {"ad_manganger_init", "ad_manganger_init"},
        {"load_scene_main", "load_scene_main"},
        {"load_scene_game", "load_scene_game"},
        {"active_scene_game", "active_scene_game"},
        {"iau_show", "iau_show"},
        {"iau_click_update", "iau_click_update"},
        {"iau_click_later", "iau_click_later"},
        {"ump_check", "ump_check"},
        {"ump_check_again", "ump_check_again"},
        {"ump_status_Obtained", "ump_status_obtained"},
        {"ump_can_request_True", "ump_can_request_true"},
        {"ump_can_request_False", "ump_can_request_false"},
        {"ump_update_error_Required", "ump_update_error_required"},
        {"ump_update_success_NotRequired", "ump_update_success_notrequired"},
        {"ump_loadshow", "ump_loadshow"},
        {"ump_loadshow_success", "ump_loadshow_success"},
        {"ump_loadshow_error", "ump_loadshow_error"},
        {"ump_option_show", "ump_option_show"},
        {"ump_option_show_success", "ump_option_show_success"},
        {"ump_option_show_error", "ump_option_show_error"},
        {"ump_reset", "ump_reset"},
        // Ads.
        {"ad_inter_showsuccess", "ad_inter_showsuccess"},
        {"ad_reward_loadavaiable", "ad_reward_loadavaiable"},
        {"ad_inter_reward", "ad_inter_reward"},
        {"ad_success", "ad_success"},
        {"ad_success_01", "ad_success_01"},
        {"ad_success_99", "ad_success_99"},
        {"ad_init_exception", "ad_init_exception"},
        // Long, dotted and Turkish names.
        {"ThisEventNameIsFortyCharactersLongXXXXXX", "thiseventnameisfortycharacterslo"},
        {"Exactly32CharactersLongEventName", "exactly32characterslongeventname"},
        {"menu.open.Settings", "menu_open_settings"},
        {"Kılıç", "kiliç"},
        // 40 two-byte characters: 32 are kept (64 bytes), none cut in half, none lower-cased
        // (not ASCII).
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},
        {"AbcdefghijklmnopqrstuvwxyzABCDEı.x", "abcdefghijklmnopqrstuvwxyzabcdei"},
    };
    // The cut counts characters, not bytes. In the last row 26 letters and "ABCDE" make 31, the
    // two-byte "ı" is the 32nd and becomes "i", and ".x" is dropped. A name of exactly 32
    // characters stays whole.
    for (const auto& e : catalogue)
        EXPECT_EQ(services::EventName(e.passed), e.received) << e.passed;
    // A Turkish locale lower-cases "I" to "ı" elsewhere; here the rules are ASCII's.
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8")) {
        EXPECT_EQ(services::EventName("ClickLetGo_TITLE"), "clickletgo_title");
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_ALL, "C");
    }
}

TEST(EventNaming, ParametersAreConvertedByTheirType) {
    using V = Base::EventValue;
    // Snake case puts "_" before each capital but the first and none before a digit: "ABC" gives
    // "a_b_c" and "Level1Done" gives "level1_done". "level_12" already holds "_" and stays as it
    // is.
    const struct {
        const char* key;
        // The type held here chooses the conversion, so texts are wrapped in std::string and
        // integers name their width.
        V value;
        // Keys are only lower-cased, never put in snake case: "totalPlay" becomes "totalplay",
        // while the text "StartGame" becomes "start_game".
        const char* name;
        // Written in the widened types: a 32-bit 3 is expected as a 64-bit 3, and 0.1f as the
        // double nearest to that float, about 0.1000000015, which is not equal to 0.1.
        sdk::Parameter::ValueType expected;  // what the SDK is handed
    } cases[] = {
        {"placement", std::string("StartGame"), "placement", std::string("start_game")},
        {"item", std::string("level_12"), "item", std::string("level_12")},
        {"x", std::string("ABC"), "x", std::string("a_b_c")},
        {"x", std::string("HomeVideo"), "x", std::string("home_video")},
        {"x", std::string("Level1Done"), "x", std::string("level1_done")},
        {"x", std::string("Kılıç"), "x", std::string("kiliç")},
        {"Bike", std::int32_t{3}, "bike", std::int64_t{3}},
        {"totalPlay", std::int64_t{1} << 40, "totalplay", std::int64_t{1} << 40},
        {"value", 0.1f, "value", static_cast<double>(0.1f)},
        {"value", 0.25, "value", 0.25},
        {"internet", true, "internet", std::string("True")},
        {"internet", false, "internet", std::string("False")},
        {"type", Base::EnumParam(Base::Ads::AdType::RewardInter), "type",
         std::string("RewardInter")},
    };
    for (const auto& c : cases) {
        auto p = services::EventParameter(c.key, c.value);
        // Stops the test on an empty result, which the lines below could not dereference.
        ASSERT_TRUE(p) << c.key;
        EXPECT_EQ(p->name, c.name);
        EXPECT_EQ(p->value, c.expected) << c.key;
    }
    // Without a key or without a value there is no parameter at all, rather than an empty one.
    EXPECT_FALSE(services::EventParameter("", std::string("x")));
    EXPECT_FALSE(services::EventParameter("level", std::monostate{}));
}

TEST(EventNaming, LogEventSendsTheShapedEventWithItsParametersInOrder) {
    ServiceWorld world;
    world.Service();
    // Events are sent only once Init has started analytics. It does so without a data manager too,
    // so none is made here.
    world.Run(Base::FirebaseRemote::Init());
    // Three parameters go in and two come out: "Missing" holds no value and is left out, and the
    // others keep their order.
    Base::FirebaseManager::LogEvent(
        "UnlockBike",
        EventParams{
            {"Bike", 4}, {"Missing", std::monostate{}}, {"Placement", std::string("HomeVideo")}});
    Base::FirebaseManager::LogEvent("Replay", EventParams{});
    engine::LogCapture log;
    // An empty name is warned about and not sent, which is why two events are expected below and
    // not three.
    Base::FirebaseManager::LogEvent("");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "eventName IsNullOrEmpty"));
    const auto events = world.Logged("firebase", "logEvent");
    ASSERT_EQ(events.size(), 2u);
    // Compared as text, so the order counts as well: the keys of each object come out
    // alphabetically, the parameters in the order passed.
    EXPECT_EQ(
        events[0].dump(),
        R"({"call":"logEvent","name":"unlockbike","params":[{"name":"bike","type":"int","value":4},)"
        R"({"name":"placement","type":"text","value":"home_video"}],"sdk":"firebase"})");
    // An event without parameters still carries the list, empty rather than absent.
    EXPECT_EQ(events[1]["params"], engine::Json::array());
}

}  // namespace
}  // namespace servicetest
