// The update dialog: the check on each platform, the dialog drawn from its template and left
// through its buttons (pressed, or by keys and the pad), and what each press reports.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "startup/InAppUpdate.h"
#include "startup/StartupModule.h"
#include "tests/services/ServiceWorld.h"

namespace startuptest {
namespace {

using P = engine::Platform;

class InAppUpdateTest : public testing::Test {
protected:
    InAppUpdateTest() { RegisterStartupComponents(); }
    ~InAppUpdateTest() override { engine::PlatformInfo::Set(P::Other); }

    InAppUpdate* Dialog(servicetest::ServiceWorld& w) {
        engine::Engine& e = w.Engine();
        if (!e.GetSystem<engine::InputSystem>())
            e.AddSystem(std::make_unique<engine::InputSystem>());
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("InAppUpdate"));
        return go ? go->GetComponent<InAppUpdate>() : nullptr;
    }
    static engine::GameObject* Part(InAppUpdate* d, const char* path) {
        engine::Transform* t = d->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Key(servicetest::ServiceWorld& w, const char* key) {
        engine::Input::InjectKey(key, true);
        w.Frames(1);
        engine::Input::InjectKey(key, false);
        w.Frames(1);
    }

    servicetest::ServiceWorld world;
};

// Android makes no store query and reports nothing; the others report no update, warn, and
// leave the update button unusable.
TEST_F(InAppUpdateTest, TheCheckOnEachPlatform) {
    for (P platform : {P::Android, P::iOS, P::macOS, P::Other}) {
        SCOPED_TRACE(std::string(engine::PlatformInfo::Name(platform)));
        servicetest::ServiceWorld run;
        RegisterStartupComponents();
        engine::PlatformInfo::Set(platform);
        InAppUpdate* dialog = Dialog(run);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->IsOpen());  // hidden from the start
        engine::LogCapture log;
        std::optional<bool> reported;
        run.Run(dialog->CheckForUpdate([&](bool a) { reported = a; }));
        const bool android = platform == P::Android;
        EXPECT_EQ(reported.has_value(), !android);
        EXPECT_FALSE(reported.value_or(false));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "IN_APP_UPDATE NOT SUPPORT PLATFORM"),
                  !android);
        EXPECT_EQ(dialog->updateButton->interactable(), android);
    }
}

// The dialog's buttons on each platform: what is reported, whether it closes, and the routine
// that showed it ends once it does.
TEST_F(InAppUpdateTest, TheButtonsReportAndCloseTheDialog) {
    struct Case {
        P platform;
        bool force;
        const char* press;  // "Update" or "Later", or a key
        const char* reported;
    };
    for (const Case& c :
         {Case{P::Other, false, "Later", "later"}, Case{P::Other, false, "Update", "not_available"},
          Case{P::Android, false, "Update", "not_available"},
          Case{P::Android, true, "Update", "not_available"},
          Case{P::iOS, false, "enter", "not_available"}}) {
        SCOPED_TRACE(std::string(engine::PlatformInfo::Name(c.platform)) + " " + c.press);
        servicetest::ServiceWorld run;
        RegisterStartupComponents();
        run.Service();
        Base::FirebaseManager::AnalyticStatus = Base::FirebaseStatus::Initialized;
        engine::PlatformInfo::Set(c.platform);
        InAppUpdate* dialog = Dialog(run);
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> reports;
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
        const engine::RoutineId shown = runner->StartCoroutine(
            dialog->DOShow([&](const std::string& r) { reports.push_back(r); }, c.force));
        run.Frames(1);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(Part(dialog, "Content/Box/Later")->activeSelf(), !c.force);
        if (std::string(c.press) == "Update" || std::string(c.press) == "Later") {
            engine::EventSystem::Click(
                Part(dialog, (std::string("Content/Box/") + c.press).c_str()));
        } else {
            Key(run, "down");  // the focus starts at Update
            Key(run, c.press);
        }
        run.Frames(3);
        EXPECT_EQ(reports, std::vector<std::string>{c.reported});
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_FALSE(run.Engine().routines().IsRunning(shown));
        const std::string clicked =
            std::string(c.reported) == "later" ? "iau_click_later" : "iau_click_update";
        EXPECT_EQ(run.Events(), (std::vector<std::string>{"iau_show", clicked}));
    }
}

// Starting an update is not supported anywhere: the error comes at the end of the frame.
TEST_F(InAppUpdateTest, StartingAnUpdateReportsThatThePlatformIsNotSupported) {
    InAppUpdate* dialog = Dialog(world);
    ASSERT_NE(dialog, nullptr);
    engine::LogCapture log;
    std::vector<std::string> reports;
    world.Run(dialog->UpdateApp([&](const std::string& e) { reports.push_back(e); }));
    EXPECT_EQ(reports, std::vector<std::string>{"Not support platform"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "IN_APP_UPDATE NOT SUPPORT PLATFORM"));
    EXPECT_EQ(dialog->updateStatus->text(), "It's take a few seconds...");
}

}  // namespace
}  // namespace startuptest
