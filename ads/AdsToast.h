#pragma once
// The small overlay that tells the player what the ads are doing: a notice after an ad, a
// loading panel while one is prepared, the splash's progress steps. The progress bar is also
// the display timer: a notice stays up until the bar has filled (in game time, so it waits
// while an ad pauses the game), and the hide fills the rest of it in real time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Base::Ads {

class AdsToast : public engine::Behaviour {
public:
    static AdsToast* instance;
    static constexpr const char* messageDefault =
        "We apologize for any inconvenience the advertisement may cause!";

    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    std::vector<std::string> loadingSpriteInReoucesFolder;  // so spelled
    int loadingSpriteIndex = 0;
    engine::Ref<engine::Text> message;
    bool isToUpperCase = false;
    std::vector<std::string> messages;
    int messageIndex = 0;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<engine::Slider> loadingSlider;

    template <typename F>
    static void Reflect(F& f) {
        f("loadingImage", &AdsToast::loadingImage)("aspectRatioFitter", &AdsToast::aspectRatioFitter);
        f("loadingSpriteInReoucesFolder", &AdsToast::loadingSpriteInReoucesFolder);
        f("loadingSpriteIndex", &AdsToast::loadingSpriteIndex)("message", &AdsToast::message);
        f("isToUpperCase", &AdsToast::isToUpperCase)("messages", &AdsToast::messages);
        f("messageIndex", &AdsToast::messageIndex)("content", &AdsToast::content);
        f("loadingObject", &AdsToast::loadingObject)("loadingSlider", &AdsToast::loadingSlider);
    }

    void Awake() override;
    void OnDestroy() override;

    static void ShowNotice(const std::string& text, float durationAutoHide);
    static void ShowLoading(const std::string& text, float durationAutoHide);
    static void HideLoading();
    static void SetUpdate(const std::string& text, float process, float durationTime, bool showLoadingImage);

    void DOShow(const std::string& text, float durationAutoHide, bool showLoadingImage);
    void Hide(float durationTime);
    bool IsShown() const;

private:
    float Bar() const;
    void SetBar(float v);
    void Show(engine::GameObject* go, bool on);
    void ShowText(std::string text);
    void StopBar();
    void Finish();
    // The bar moves to target over seconds of game or real time, then runs done.
    engine::Routine MoveBar(float target, float seconds, bool realTime, bool hideAtEnd);

    engine::RoutineId bar_ = {};
};

}  // namespace Base::Ads
