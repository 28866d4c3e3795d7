// The menu's version label, with the services started as the build starts them: it names the
// version and build, and ten taps on it open the debug panel over the menu.
#include "flow/SceneFlow.h"
#include "engine/ui/Text.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class VersionLabelTest : public MenuTest {};

TEST_F(VersionLabelTest, TenTapsOnTheMenusVersionOpenTheDebugPanel) {
    Preferences::SetString(PrefKeys::LastClaim,
                           ClaimClock::Format(ClaimClock::Now()));  // no daily reward
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    ASSERT_TRUE(
        harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 3.0));
    Frames(2);
    engine::GameObject* label = Object("Canvas/Home/Version");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "VERSION 1.0.0 [1]");
    engine::Transform* panel = DebugMode::instance->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    for (int i = 0; i < 10; ++i) Click("Canvas/Home/Version");
    EXPECT_TRUE(DebugMode::IsOn());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::DebugModeIsOn, 0), 1);
    // The panel's nitro button reaches the profile the data manager loaded.
    engine::EventSystem::Click(panel->Find("Nitro99")->gameObject());
    EXPECT_EQ(DataManager::UserData()->nitro, 99);
}

}  // namespace
}  // namespace menumain
