#pragma once
// The settings panel: sound, music, vibration and high-quality graphics toggles, each shown
// as an on or off sprite and, for the first three, a label, and the privacy options button,
// usable only when the consent rules ask for privacy options. While the panel is open it
// carries a rectangle ad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class GameSettingControler : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imageSound, imageMusic, imageGraphic, imageVibra;
    engine::Ref<engine::Text> Soundtext, musictext, vibraText;
    std::string spriteOn = "icon:check";  // sprite names
    std::string spriteOf = "icon:close";
    engine::Ref<engine::GameObject> bg2;
    engine::Ref<engine::Button> privacyButton;

    template <typename F> static void Reflect(F& f) {
        f("imageSound", &GameSettingControler::imageSound);
        f("imageMusic", &GameSettingControler::imageMusic);
        f("imageGraphic", &GameSettingControler::imageGraphic);
        f("imageVibra", &GameSettingControler::imageVibra);
        f("Soundtext", &GameSettingControler::Soundtext);
        f("musictext", &GameSettingControler::musictext);
        f("vibraText", &GameSettingControler::vibraText);
        f("spriteOn", &GameSettingControler::spriteOn);
        f("spriteOf", &GameSettingControler::spriteOf);
        f("bg2", &GameSettingControler::bg2);
        f("privacyButton", &GameSettingControler::privacyButton);
    }

    void OnEnable() override;   // the panel is shown
    void OnDisable() override;  // the panel is hidden

    void SoundControler();
    void MusicControler();
    void VibraControler();
    void HDGraphicControler();
    void PrivacyClick();
    void BackClick(bool check);

private:
    void Set(const engine::Ref<engine::Image>& image, bool on) const;
};
