// The consent forms as the player meets them: drawn over the game, answered by mouse, touch,
// keys or gamepad, the answer kept, and the callbacks and log lines that follow.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/sdk/consent/ConsentFixture.h"

namespace consenttest {
namespace {

using sdk::ConsentForm;
using sdk::ConsentInformation;
using sdk::ConsentStatus;

class ConsentFormTest : public ConsentTest {
protected:
    // A first launch in a consent region, the update answered, the form asked for and shown.
    void AskInARegion(Answers& form, const char* thread = "worker") {
        Settings("consent", std::string(R"({"region": "required", "thread": ")") + thread + "\"}");
        Answers update;
        Update(update);
        Frames(1);
        ASSERT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
        ConsentForm::LoadAndShowConsentFormIfRequired(form.Callback());
        ASSERT_TRUE(UntilFormShows());
        ASSERT_TRUE(Visible("Box/Ask"));
        ASSERT_FALSE(Visible("Box/Options"));
    }
    std::vector<std::string> Outcomes() const {
        std::vector<std::string> out;
        for (const auto& line : Logged("consent", "formDismissed")) out.push_back(line["outcome"]);
        return out;
    }
};

// Each way of answering the question: what is kept, and the callback with no error after.
TEST_F(ConsentFormTest, EachDeviceAnswersTheQuestionAndTheChoiceIsKept) {
    struct Way {
        const char* name;
        bool consented;
        std::function<void(ConsentFormTest&)> answer;
    };
    const std::vector<Way> ways = {
        {"mouse on Consent", true, [](ConsentFormTest& t) { t.ClickAt("Box/Ask/Consent"); }},
        {"touch on Do not consent", false,
         [](ConsentFormTest& t) { t.TapAt("Box/Ask/Do Not Consent"); }},
        // Keys and the pad start at "Do not consent".
        {"Enter", false,
         [](ConsentFormTest& t) {
             t.Key("down");
             t.Key("enter");
         }},
        {"pad up to Consent, A", true,
         [](ConsentFormTest& t) {
             t.Pad("dpdown");
             t.Pad("dpup");
             t.Pad("a");
         }},
        {"options: switch on, save", true,
         [](ConsentFormTest& t) {
             t.ClickAt("Box/Ask/Manage");
             t.ClickAt("Box/Options/Personalised");
             t.ClickAt("Box/Options/Save");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Answers form;
        AskInARegion(form);
        way.answer(*this);
        EXPECT_FALSE(ConsentForm::IsShowing());
        EXPECT_EQ(Form(), nullptr);  // no form object is active
        Frames(1);
        ASSERT_EQ(form.received.size(), 1u);
        EXPECT_FALSE(form.received[0].has_value());
        EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(ConsentInformation::CanRequestAds());
        EXPECT_EQ(sdk::ConsentStore::Read().consented, way.consented);
        EXPECT_EQ(Outcomes(), std::vector<std::string>{way.consented ? "consent" : "doNotConsent"});
        EndEngine();
        std::filesystem::remove(sdk::ConsentStore::File());
        std::filesystem::remove(sdk::AnalyticsLog::File());
    }
}

// The consent form wants an answer: its options' Close and Escape go back to the question.
TEST_F(ConsentFormTest, TheQuestionCannotBeClosedUnanswered) {
    Answers form;
    AskInARegion(form);
    Key("escape");
    EXPECT_TRUE(ConsentForm::IsShowing());
    ClickAt("Box/Ask/Manage");
    EXPECT_TRUE(Visible("Box/Options"));
    ClickAt("Box/Options/Close");
    EXPECT_TRUE(Visible("Box/Ask"));
    ClickAt("Box/Ask/Manage");
    Pad("b");
    EXPECT_TRUE(Visible("Box/Ask"));
    Frames(5);
    EXPECT_TRUE(form.received.empty());
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
}

// Nothing behind the form takes a press while it is up.
TEST_F(ConsentFormTest, TheFormCoversTheGame) {
    Engine();
    engine::GameObject* canvas = engine::GameObject::Create("Game");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* behind = engine::GameObject::Create("Behind");
    behind->transform()->SetParent(canvas->transform(), false);
    auto* rect = behind->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    behind->AddComponent<engine::Image>();
    int presses = 0;
    behind->AddComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });
    Answers form;
    AskInARegion(form);
    const engine::Vector2 corner{5, 5};
    engine::Input::InjectPointer(corner, 0, true);
    Frames(1);
    engine::Input::InjectPointer(corner, 0, false);
    Frames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(ConsentForm::IsShowing());
}

// Outside a region, or with consent kept, there is no form and the callback comes at once;
// a load error comes after its delay; a "never" form never answers.
TEST_F(ConsentFormTest, WhenTheFormIsNotShown) {
    struct Case {
        const char* settings;
        const char* stored;
        bool error;
        bool answers;
    };
    for (const Case& c :
         {Case{R"({"region": "notRequired"})", "", false, true},
          Case{R"({"region": "required"})", R"({"status": "Obtained"})", false, true},
          Case{R"({"form": {"error": "Form unavailable", "delay": 0.2}})", "", true, true},
          Case{R"({"form": {"never": true}})", "", false, false}}) {
        SCOPED_TRACE(c.settings);
        if (*c.stored) Stored(c.stored);
        Settings("consent", c.settings);
        Answers update, form;
        Update(update);
        Frames(1);
        ConsentForm::LoadAndShowConsentFormIfRequired(form.Callback());
        Frames(30);
        EXPECT_FALSE(ConsentForm::IsShowing());
        ASSERT_EQ(form.received.size(), c.answers ? 1u : 0u);
        if (c.answers) {
            EXPECT_EQ(form.received[0].has_value(), c.error);
        }
        if (c.error) {
            EXPECT_EQ(form.received[0]->Message, "Form unavailable");
        }
        EndEngine();
        std::filesystem::remove(sdk::ConsentStore::File());
    }
}

// The privacy options: refused where they are not required; otherwise shown on the options
// page with the kept choice, changed by saving, left as it was by closing.
TEST_F(ConsentFormTest, ThePrivacyOptionsChangeOrKeepTheChoice) {
    Engine();
    Answers refused;
    ConsentForm::ShowPrivacyOptionsForm(refused.Callback());
    Frames(1);
    ASSERT_EQ(refused.received.size(), 1u);
    ASSERT_TRUE(refused.received[0].has_value());
    EXPECT_FALSE(ConsentForm::IsShowing());
    EndEngine();

    Stored(R"({"status": "Obtained", "privacyOptions": "Required", "consented": true})");
    Engine();
    Answers closed;
    ConsentForm::ShowPrivacyOptionsForm(closed.Callback());
    ASSERT_TRUE(UntilFormShows());
    EXPECT_TRUE(Visible("Box/Options"));
    EXPECT_FALSE(Visible("Box/Ask"));
    ASSERT_NE(Form("Box/Options/Personalised"), nullptr);
    EXPECT_TRUE(Form("Box/Options/Personalised")->GetComponent<engine::Toggle>()->isOn());
    Key("escape");
    Frames(1);
    ASSERT_EQ(closed.received.size(), 1u);
    EXPECT_FALSE(closed.received[0].has_value());
    EXPECT_EQ(sdk::ConsentStore::Read().consented, true);

    Answers saved;
    ConsentForm::ShowPrivacyOptionsForm(saved.Callback());
    ASSERT_TRUE(UntilFormShows());
    // The first key focuses Close; the switch is two further up, Save between them.
    Key("up");
    Key("up");
    Key("up");
    Key("enter");
    ASSERT_TRUE(ConsentForm::IsShowing());
    EXPECT_FALSE(Form("Box/Options/Personalised")->GetComponent<engine::Toggle>()->isOn());
    ClickAt("Box/Options/Save");
    Frames(1);
    ASSERT_EQ(saved.received.size(), 1u);
    EXPECT_EQ(sdk::ConsentStore::Read().consented, false);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
}

}  // namespace
}  // namespace consenttest
