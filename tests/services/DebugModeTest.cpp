// The hidden developer mode: ten taps on the version label, the stored switch, the panel and
// its buttons, and what the mode changes in analytics and in the fetch.
#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/DebugModeListenner.h"
#include "services/FirebaseRemote.h"
#include "services/VersionInfo.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

class DebugModeTest : public testing::Test {
protected:
    // The member world is built before this body runs, so the version is set after the process
    // state was reset.
    DebugModeTest() { engine::Application::SetVersion("1.0.0", 1); }

    // The debug panel from its template, started.
    DebugMode* Panel() {
        world.Engine();
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("DebugMode"));
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; a missing
        // template is recorded here and null is returned below.
        EXPECT_NE(go, nullptr);
        world.Frames(1);
        return go ? go->GetComponent<DebugMode>() : nullptr;
    }
    engine::GameObject* PanelChild(const std::string& name) {
        // The path starts at the panel's root, so "SlowMotion" is looked up as "Panel/SlowMotion".
        // A wrong name gives null, which the callers dereference unchecked.
        engine::Transform* t = DebugMode::instance->transform()->Find("Panel/" + name);
        return t ? t->gameObject() : nullptr;
    }
    bool PanelShown() {
        return DebugMode::instance->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    // A version label: a text with a button, as the menu has it.
    VersionInfo* Label() {
        world.Engine();
        engine::GameObject* go = engine::GameObject::Create("Version");
        // Kept inactive while the parts are added: on an active object VersionInfo looks for its
        // button as soon as it is added, as the bare label in a later test shows.
        go->SetActive(false);
        go->AddComponent<engine::Text>();
        go->AddComponent<engine::Button>();
        auto* info = go->AddComponent<VersionInfo>();
        go->SetActive(true);
        world.Frames(1);
        return info;
    }
    void Tap(VersionInfo* label, int times) {
        // Raises the click event directly, without pointer input or a frame between the taps.
        for (int i = 0; i < times; ++i) label->button->onClick.Invoke();
    }

    ServiceWorld world;
};

TEST_F(DebugModeTest, TheTenthTapSwitchesTheModeOnForGoodAndTellsTheListenersOnce) {
    DebugMode* panel = Panel();
    VersionInfo* label = Label();
    int raised = 0;
    // The weights tell the calls apart: one "on" gives 1, two give 2, and an "on" with an "off"
    // gives 101. Subscribing after Panel leaves out whatever the panel's start raises.
    DebugMode::OnChanged.Subscribe([&](bool on) { raised += on ? 1 : 100; });
    engine::LogCapture log;
    Tap(label, 9);
    EXPECT_EQ(DebugMode::Count(), 9);
    EXPECT_FALSE(DebugMode::IsOn());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log.Contains("VersionInfo 9 click"));
    EXPECT_FALSE(log.Contains("Debug mode is "));
    Tap(label, 1);
    EXPECT_TRUE(DebugMode::IsOn());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Debug mode is ON"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::DebugModeIsOn, 0), 1);
    EXPECT_EQ(panel->count, 10);
}

TEST_F(DebugModeTest, ARestartWithTheStoredModeStartsInDebugModeAndLateListenersMatchIt) {
    // Stored and subscribed to before Panel, because the panel's start is what reads the switch
    // and tells the listeners.
    engine::Preferences::SetInt(PrefKeys::DebugModeIsOn, 1);
    bool told = false;
    DebugMode::OnChanged.Subscribe([&](bool on) { told = on; });
    Panel();
    EXPECT_TRUE(told);  // the panel's start
    EXPECT_TRUE(PanelShown());
    // A scene's listener made later shows its debug content at once.
    engine::GameObject* content = engine::GameObject::Create("Debug Content");
    // Hidden at first, so that being shown below can only come from the listener.
    content->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The calls must be filled in before the listener wakes; it acts on activation, as the check
    // right after runs no frame.
    holder->SetActive(false);
    auto* listener = holder->AddComponent<DebugModeListenner>();
    listener->debugIsOn.calls.push_back({content, "SetActive", "true"});
    listener->debugIsOff.calls.push_back({content, "SetActive", "false"});
    holder->SetActive(true);
    EXPECT_TRUE(content->activeSelf());
    DebugMode::SetIsOn(false);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(DebugMode::Count(), 0);
    // The content is an object of its own, not a child of the holder, so it can still be inspected
    // afterwards.
    engine::Destroy(holder);
    world.Frames(1);
    DebugMode::SetIsOn(true);  // a destroyed listener is no longer called
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(DebugModeTest, WithoutALivePanelTapsAreNotCounted) {
    VersionInfo* label = Label();
    engine::LogCapture log;
    // Twelve is past the ten that switch the mode on, so counted taps would show in both checks
    // below.
    Tap(label, 12);
    EXPECT_EQ(DebugMode::Count(), 0);
    EXPECT_FALSE(DebugMode::IsOn());
    EXPECT_FALSE(DebugMode::IsSlowMotion());
    EXPECT_FALSE(DebugMode::IsAutoPlay());
    DebugMode::ShowHideButtons("ShowHide", false);  // no panel: nothing to do
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DebugModeTest, TheSwitchesAndTheNitroButtonDoWhatTheySay) {
    world.Data();
    Panel();
    DebugMode::SetIsOn(true);
    auto* slow = PanelChild("SlowMotion")->GetComponent<engine::Toggle>();
    slow->SetIsOn(true);
    EXPECT_TRUE(DebugMode::IsSlowMotion());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The new scale shows in deltaTime only with the next frame: 1/60 s times 0.5.
    world.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60.0f);
    slow->SetIsOn(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    PanelChild("AutoPlay")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(DebugMode::IsAutoPlay());

    // Hiding: every button but the switch itself, and the panel's backing.
    PanelChild("ShowHide")->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_TRUE(PanelChild("ShowHide")->activeSelf());
    for (const char* name : {"SlowMotion", "AutoPlay", "Nitro99"})
        EXPECT_FALSE(PanelChild(name)->activeSelf()) << name;
    // The backing is the image on the panel's first child. It is hidden through its alpha, 0
    // against 0.1, so one pointer serves both checks.
    auto* backing =
        DebugMode::instance->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(backing->color.a, 0.0f);
    PanelChild("ShowHide")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(PanelChild("Nitro99")->activeSelf());
    EXPECT_FLOAT_EQ(backing->color.a, 0.1f);

    // Compared with the amount before the click, so the test does not depend on what a new profile
    // holds.
    const int nitro = DataManager::UserData()->nitro;
    PanelChild("Nitro99")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(DataManager::UserData()->nitro, nitro + 99);
}

TEST_F(DebugModeTest, APanelWithoutItsPartsOrAProfileLogsAndGoesOn) {
    world.Engine();
    auto* bare = engine::GameObject::Create("Bare Panel")->AddComponent<DebugMode>();
    // Assigned before the frame that starts the panel, so that the start finds a button to listen
    // to.
    bare->Nitro99 = engine::GameObject::Create("Nitro")->AddComponent<engine::Button>();
    world.Frames(1);
    engine::LogCapture log;
    DebugMode::ShowHideButtons("ShowHide", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DebugMode: the panel has no first child"));
    bare->Nitro99->onClick.Invoke();  // no data manager, no profile
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nitro99 has no profile"));
    engine::GameObject::Create("Label")->AddComponent<VersionInfo>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VersionInfo: 'Label' has no button"));
}

TEST_F(DebugModeTest, TheVersionLabelShowsTheVersionAndTheBuildOfTheLoadedDataManager) {
    VersionInfo* label = Label();
    EXPECT_EQ(label->version->text(), "VERSION 1.0.0 [0]");  // no data manager yet
    // Loading sets the build to 1, and the label follows without being touched by the test.
    world.Data();                                            // its load tells the label
    EXPECT_EQ(label->version->text(), "VERSION 1.0.0 [1]");
}

TEST_F(DebugModeTest, InDebugModeEventsAreNotSentDirectCallsAreAndTheFetchIgnoresTheCache) {
    world.Data();
    world.Service();
    world.Run(Base::FirebaseRemote::Init());
    world.Run(Base::FirebaseRemote::Get());  // fills the cache
    Panel();
    DebugMode::SetIsOn(true);
    // Taken after the first fetch, whose own events are already in the log and must not count.
    const std::size_t before = world.Events().size();
    Base::FirebaseManager::LogEvent("ClickPlayNow");
    EXPECT_EQ(world.Events().size(), before);
    Base::FirebaseManager::LogLevelStart(3, "Level3");
    Base::FirebaseManager::LogTutorial(0, false, 4);
    const auto events = world.Events();
    // One event from the level start and two from the tutorial call make three; the swallowed
    // ClickPlayNow adds none.
    ASSERT_EQ(events.size(), before + 3);
    EXPECT_EQ(events[before], "level_start");
    EXPECT_EQ(events[before + 1], "tutorial_begin");
    EXPECT_EQ(events[before + 2], "tutotial_0_4");

    // Get fetches only from Completed; the first fetch left Success, from which it would report
    // Faulted.
    Base::FirebaseManager::RemoteStatus = Base::FirebaseStatus::Completed;  // as a new run would be
    world.Run(Base::FirebaseRemote::Get());
    const auto fetches = world.Logged("remote-config", "fetch");
    ASSERT_EQ(fetches.size(), 2u);
    // The first fetch ran with the mode off and accepts values up to 12 hours old. The second asks
    // for 0 hours, so it goes to the network although the cache was just filled.
    EXPECT_EQ(fetches[0]["cacheExpirationHours"], 12);
    EXPECT_EQ(fetches[1]["cacheExpirationHours"], 0);
    EXPECT_EQ(fetches[1]["served"], "network");
}

}  // namespace
}  // namespace servicetest
