/*
 * Exercises the settings panel on the running menu: what it shows when opened, what its toggles
 * change and when its privacy button can be used. Sound, music and vibration live in static flags
 * and the graphics option in the preference store; the panel turns both into labels and switch
 * images. The tests also follow a change to where it takes effect, in the audio listener, the menu
 * music or the render quality. The privacy tests reuse the same opening steps.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Image.h"
#include "menus/settings/GameSettingControler.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentForm.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

class SettingsPanelTest : public MenuTest {
protected:
    // Opens the panel by sending the menu its button name rather than by a click. Anything a test
    // wants shown at opening has to be set before this call.
    GameSettingControler* Open() {
        engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
        MainMenu* m = OpenMenu();
        m->buttonsargs("Setting");
        return m->SettingPanel->GetComponent<GameSettingControler>();
    }
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // A switch is on when it carries the panel's own on sprite. A missing image counts as off, so
    // only a true result also proves that the image is there.
    static bool On(const GameSettingControler* s, const engine::Ref<engine::Image>& i) {
        return i && i->spriteName() == s->spriteOn;
    }
};

TEST_F(SettingsPanelTest, OpeningShowsEachSetting) {
    // Turned off before opening, so the panel has to read the flag to show music as off beside the
    // sound that is on.
    GameConfiguration::musiconoff = false;
    GameSettingControler* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Label(s->Soundtext), "SOUND ON");
    EXPECT_EQ(Label(s->musictext), "MUSIC OFF");
    EXPECT_EQ(Label(s->vibraText), "VIBRA ON");
    EXPECT_TRUE(On(s, s->imageSound));
    EXPECT_FALSE(On(s, s->imageMusic));
    EXPECT_TRUE(On(s, s->imageVibra));
    EXPECT_FALSE(On(s, s->imageGraphic));  // "WaterHD" is absent: off
}

TEST_F(SettingsPanelTest, TogglesFlipTheirSettingAndLabel) {
    GameSettingControler* s = Open();
    s->VibraControler();
    EXPECT_FALSE(GameConfiguration::vibraonoff);
    EXPECT_EQ(Label(s->vibraText), "VIBRATION OFF");
    s->VibraControler();
    EXPECT_EQ(Label(s->vibraText), "VIBRATION ON");  // not the "VIBRA ON" of the opening
    EXPECT_TRUE(On(s, s->imageVibra));

    s->MusicControler();
    EXPECT_FALSE(GameConfiguration::musiconoff);
    EXPECT_EQ(Label(s->musictext), "MUSIC OFF");
    // The music is given a frame to react, while the flag and label change within the call.
    Frames(1);
    EXPECT_FALSE(MainMenu::Instance->mainmenumusic->isPlaying());  // the menu music follows
    s->MusicControler();
    EXPECT_EQ(Label(s->musictext), "MUSIC ON");
}

TEST_F(SettingsPanelTest, SoundOffSilencesEverythingAtOnce) {
    GameSettingControler* s = Open();
    s->SoundControler();
    EXPECT_FALSE(GameConfiguration::soundonoff);
    // Checked without a frame in between: the pause has to take hold within the toggle call
    // itself.
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(Label(s->Soundtext), "SOUND OFF");
    EXPECT_FALSE(On(s, s->imageSound));
    s->SoundControler();
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(Label(s->Soundtext), "SOUND ON");
}

TEST_F(SettingsPanelTest, TheGraphicsToggleWritesWaterHD) {
    GameSettingControler* s = Open();
    // A stored 7 counts as off just as 0 does, so the toggle writes 1, lights the switch and sets
    // the high level. From 1 it writes 0 and returns to the standard level.
    const struct {
        int before, after;
    } cases[] = {{0, 1}, {1, 0}, {7, 1}};
    for (const auto& c : cases) {
        engine::Preferences::SetInt(PrefKeys::WaterHD, c.before);
        s->HDGraphicControler();
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::WaterHD, -1), c.after) << c.before;
        EXPECT_EQ(On(s, s->imageGraphic), c.after == 1) << c.before;
        EXPECT_EQ(engine::RenderQuality::level(), c.after == 1
                                                      ? engine::RenderQualityLevel::High
                                                      : engine::RenderQualityLevel::Standard)
            << c.before;
    }
}

TEST_F(SettingsPanelTest, TheStoredGraphicsOptionSetsTheRenderQualityAtMenuStart) {
    const struct {
        std::optional<int> stored;  // none: absent
        bool high;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {7, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored)
            engine::Preferences::SetInt(PrefKeys::WaterHD, *c.stored);
        else
            engine::Preferences::DeleteKey(PrefKeys::WaterHD);
        // The other quality beforehand, as a run that had it set otherwise.
        engine::RenderQuality::SetLevel(c.high ? engine::RenderQualityLevel::Standard
                                               : engine::RenderQualityLevel::High);
        // The settings panel stays closed here: starting the menu alone has to apply the stored
        // option.
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_EQ(engine::RenderQuality::level(),
                  c.high ? engine::RenderQualityLevel::High : engine::RenderQualityLevel::Standard);
    }
}

TEST_F(SettingsPanelTest, ThePanelsButtonsWork) {
    GameSettingControler* s = Open();
    Click("Canvas/Settings/Box/Sound/Toggle");
    EXPECT_FALSE(GameConfiguration::soundonoff);
    Click("Canvas/Settings/Box/Back");
    // Back deactivates the panel without destroying it, so the pointer held here still serves
    // after the reopening below.
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // Reopened, it shows the current state.
    MainMenu::Instance->buttonsargs("Setting");
    EXPECT_EQ(Label(s->Soundtext), "SOUND OFF");
}

// The Privacy button: usable only when the consent rules ask for privacy options; where they
// do, it opens the options form over the panel, and the player closes it again.
struct PrivacyCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* stored;  // the device's consent state, or "" for none
    bool usable;
};

class PrivacyButtonTest : public SettingsPanelTest, public testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyButtonTest, UsableOnlyWhereThePrivacyOptionsAreRequired) {
    const PrivacyCase& c = GetParam();
    // An empty text writes no file at all, which is a different case from a file that says
    // "NotRequired".
    if (*c.stored) {
        std::filesystem::create_directories(data / "sdk");
        testsupport::WriteFile(data / "sdk/consent-state.json", c.stored);
    }
    GameSettingControler* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->privacyButton);
    EXPECT_EQ(s->privacyButton->interactable(), c.usable);
    // Clicked in every case: on an unusable button the click must open nothing, which the check
    // below covers.
    Click("Canvas/Settings/Box/Privacy");
    Frames(2);
    EXPECT_EQ(sdk::ConsentForm::IsShowing(), c.usable);
    if (!c.usable) return;
    Click("ConsentForm/Box/Options/Close");
    Frames(2);
    EXPECT_FALSE(sdk::ConsentForm::IsShowing());
    // The button has to survive one use, since the steps below open the form again.
    EXPECT_TRUE(s->privacyButton->interactable());
    EXPECT_TRUE(Shown(s->gameObject()));
    // Escape closes the form only: the panel beneath stays open.
    Click("Canvas/Settings/Box/Privacy");
    Frames(2);
    ASSERT_TRUE(sdk::ConsentForm::IsShowing());
    Key("escape");
    Frames(2);
    EXPECT_FALSE(sdk::ConsentForm::IsShowing());
    EXPECT_TRUE(Shown(s->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(
    ConsentStates, PrivacyButtonTest,
    testing::Values(PrivacyCase{"NothingKept", "", false},
                    PrivacyCase{"OutsideARegion", R"({"status": "NotRequired", "privacyOptions": "NotRequired"})", false},
                    PrivacyCase{"ConsentGivenInARegion",
                                R"({"status": "Obtained", "privacyOptions": "Required", "consented": true})", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menumain
