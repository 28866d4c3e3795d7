// Call lists that scenes bind where no widget offers a place: when an object is shown, and
// when a key goes down.
#include "UiTestFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/KeyCalls.h"
#include "engine/ui/OnEnableCalls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"

namespace uitest {
namespace {

class SceneCallListsTest : public UiTest {
protected:
    // A scene with a label the calls write to, built from its file as a scene would be (two
    // roots: paths start with a root's name).
    std::vector<GameObject*> Build(const std::string& components) {
        auto json = Json::parse(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]},
                {"name": "Panel", "active": false, "components": [{"type": "RectTransform"}, )" +
                                components + R"(]}]},
            {"name": "Camera"}]})");
        return ObjectBuilder::BuildScene(json, "calls");
    }
    static Text* Label() { return GameObject::Find("Canvas/Label")->GetComponent<Text>(); }
};

TEST_F(SceneCallListsTest, OnEnableCallsRunEachTimeTheObjectIsShown) {
    Build(R"({"type": "OnEnableCalls", "onEnable": [
        {"target": "Canvas/Label", "method": "Text.SetText", "argument": "shown"}]})");
    EXPECT_EQ(Label()->text(), "");  // built off: nothing yet
    GameObject* panel = GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject();
    panel->SetActive(true);
    EXPECT_EQ(Label()->text(), "shown");
    Label()->SetText("");
    panel->SetActive(false);
    EXPECT_EQ(Label()->text(), "");
    panel->SetActive(true);
    EXPECT_EQ(Label()->text(), "shown");
    // A disabled component runs its list when enabled.
    auto* calls = panel->GetComponent<OnEnableCalls>();
    calls->SetEnabled(false);
    Label()->SetText("");
    calls->SetEnabled(true);
    EXPECT_EQ(Label()->text(), "shown");
}

TEST_F(SceneCallListsTest, KeyCallsRunOnTheKeyGoingDownWhileTheObjectIsOn) {
    Build(R"({"type": "KeyCalls", "key": "2", "onKeyDown": [
        {"target": "Canvas/Label", "method": "Text.SetText", "argument": "two"}]})");
    GameObject* panel = GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject();
    Input::InjectKey("2", true);
    Frame();
    EXPECT_EQ(Label()->text(), "");  // the object is off
    Input::InjectKey("2", false);
    Frame();
    panel->SetActive(true);
    Frame();
    Input::InjectKey("2", true);
    Frame();
    EXPECT_EQ(Label()->text(), "two");
    Label()->SetText("");
    Frame(3);  // held: once, on the way down
    EXPECT_EQ(Label()->text(), "");
    Input::InjectKey("2", false);
    Frame();
}

TEST_F(SceneCallListsTest, AKeyNoKeyboardHasIsReportedWhenItWakes) {
    LogCapture log;
    Build(R"({"type": "KeyCalls", "key": "spacebar"})");
    GameObject::Find("Canvas")->transform()->Find("Panel")->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no key is named \"spacebar\""));
}

}  // namespace
}  // namespace uitest
