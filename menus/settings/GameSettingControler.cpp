/*
 * Keeps the settings panel's sprites and labels in step with the stored flags. OnEnable redraws
 * every toggle from GameConfiguration and GraphicsOption, and each click handler flips its value
 * and then redraws only its own widgets. Sound also drives the audio listener directly, while
 * graphics goes through GraphicsOption, which stores and applies the choice. The ad shown in
 * OnEnable is taken down in OnDisable.
 */
#include "menus/settings/GameSettingControler.h"

#include "ads/AdsManager.h"
#include "data/GameConfiguration.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/settings/GraphicsOption.h"
#include "startup/UMP.h"

using Base::Ads::AdsManager;

namespace {
// Labels are optional: an unset Ref is skipped, so a panel without one still works.
void Label(const engine::Ref<engine::Text>& t, const char* text) {
    if (t) t->SetText(text);
}
}  // namespace

// Like Label, tolerates an unset image, so a toggle still changes its setting when its icon is
// missing.
void GameSettingControler::Set(const engine::Ref<engine::Image>& image, bool on) const {
    if (image) image->SetSprite(on ? spriteOn : spriteOf);
}

void GameSettingControler::OnEnable() {
    AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter, {24, 12});
    Set(imageGraphic, GraphicsOption::StoredOn());
    // Sets the listener's pause state again as well as the label, so opening the panel brings the
    // audio into line with the flag.
    if (GameConfiguration::soundonoff) {
        engine::AudioListener::SetPause(false);
        Label(Soundtext, "SOUND ON");
    } else {
        engine::AudioListener::SetPause(true);
        Label(Soundtext, "SOUND OFF");
    }
    Set(imageSound, GameConfiguration::soundonoff);
    Set(imageMusic, GameConfiguration::musiconoff);
    Label(musictext, GameConfiguration::musiconoff ? "MUSIC ON" : "MUSIC OFF");
    Set(imageVibra, GameConfiguration::vibraonoff);
    Label(vibraText, GameConfiguration::vibraonoff ? "VIBRA ON" : "VIBRA OFF");
    if (privacyButton) privacyButton->SetInteractable(UMP::PrivacyOptionsRequired());
}

void GameSettingControler::PrivacyClick() {
    UMP::ShowPrivacyOptionsForm(privacyButton.get(), nullptr);
}

void GameSettingControler::OnDisable() { AdsManager::HideMrec(); }

void GameSettingControler::SoundControler() {
    GameConfiguration::soundonoff = !GameConfiguration::soundonoff;
    // Sound off silences everything at once, music included.
    engine::AudioListener::SetPause(!GameConfiguration::soundonoff);
    Set(imageSound, GameConfiguration::soundonoff);
    Label(Soundtext, GameConfiguration::soundonoff ? "SOUND ON" : "SOUND OFF");
}

void GameSettingControler::MusicControler() {
    // Only the flag and widgets change here; unlike the sound toggle, this one does not touch the
    // audio listener.
    GameConfiguration::musiconoff = !GameConfiguration::musiconoff;
    Set(imageMusic, GameConfiguration::musiconoff);
    Label(musictext, GameConfiguration::musiconoff ? "MUSIC ON" : "MUSIC OFF");
}

void GameSettingControler::VibraControler() {
    GameConfiguration::vibraonoff = !GameConfiguration::vibraonoff;
    Set(imageVibra, GameConfiguration::vibraonoff);
    Label(vibraText, GameConfiguration::vibraonoff ? "VIBRATION ON" : "VIBRATION OFF");
}

void GameSettingControler::HDGraphicControler() {
    // The new value comes from the stored option, not from the sprite, and is kept in a local so
    // that what is stored and what is drawn agree.
    const bool on = !GraphicsOption::StoredOn();
    GraphicsOption::Set(on);
    Set(imageGraphic, on);
}

void GameSettingControler::BackClick(bool check) {
    if (bg2) bg2->SetActive(check);
}
