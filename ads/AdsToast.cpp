#include "ads/AdsToast.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"

namespace Base::Ads {

AdsToast* AdsToast::instance = nullptr;

void AdsToast::Awake() {
    instance = this;  // the last one made is the one heard
    Show(content.get(), false);
    SetBar(0);
}

void AdsToast::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsToast::ShowNotice(const std::string& text, float durationAutoHide) {
    if (!instance) {
        engine::Log::Warning("AdsToast NULL");
        return;
    }
    engine::Log::Info("AdsToast ShowNotice");
    instance->DOShow(text, durationAutoHide, false);
}

void AdsToast::ShowLoading(const std::string& text, float durationAutoHide) {
    if (!instance) {
        engine::Log::Warning("AdsToast NULL");
        return;
    }
    engine::Log::Info("AdsToast ShowLoading");
    instance->DOShow(text, durationAutoHide, true);
}

void AdsToast::HideLoading() {
    if (!instance) {
        engine::Log::Warning("AdsToast NULL");
        return;
    }
    engine::Log::Info("AdsToast HideLoading");
    instance->Hide(0.25f);
}

void AdsToast::SetUpdate(const std::string& text, float process, float durationTime, bool showLoadingImage) {
    if (!instance) return;
    AdsToast* t = instance;
    t->Show(t->content.get(), true);
    t->Show(t->loadingObject.get(), showLoadingImage);
    t->ShowText(text);
    t->StopBar();
    t->bar_ = t->StartCoroutine(t->MoveBar(std::clamp(process, 0.f, 1.f), durationTime, false, false));
}

void AdsToast::DOShow(const std::string& text, float durationAutoHide, bool showLoadingImage) {
    if (showLoadingImage && !loadingSpriteInReoucesFolder.empty() && loadingImage) {
        const int count = static_cast<int>(loadingSpriteInReoucesFolder.size());
        const int index = ((loadingSpriteIndex % count) + count) % count;
        loadingImage->SetSprite(loadingSpriteInReoucesFolder[static_cast<std::size_t>(index)]);
        loadingSpriteIndex = index + 1;
    }
    Show(loadingObject.get(), showLoadingImage);
    // The picture's own proportions: a sliced image's preferred size is only its border.
    if (const engine::Sprite* picture = loadingImage ? loadingImage->sprite() : nullptr;
        picture && aspectRatioFitter && picture->size().y > 0)
        aspectRatioFitter->aspectRatio = picture->size().x / picture->size().y;
    std::string shown = text;
    if (shown.empty() && !messages.empty()) {
        const int count = static_cast<int>(messages.size());
        const int index = ((messageIndex % count) + count) % count;
        shown = messages[static_cast<std::size_t>(index)];
        messageIndex = index + 1;
    }
    if (shown.empty()) shown = messageDefault;
    ShowText(shown);
    Show(content.get(), true);
    StopBar();
    bar_ = StartCoroutine(MoveBar(1, durationAutoHide, false, true));
}

void AdsToast::Hide(float durationTime) {
    StopBar();
    if (Bar() >= 1) {
        Finish();
        return;
    }
    bar_ = StartCoroutine(MoveBar(1, durationTime, true, false));
}

bool AdsToast::IsShown() const { return content && content->activeSelf(); }

float AdsToast::Bar() const { return loadingSlider ? loadingSlider->value() : 0.f; }

void AdsToast::SetBar(float v) {
    if (loadingSlider) loadingSlider->SetValue(v);
}

void AdsToast::Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void AdsToast::ShowText(std::string text) {
    if (isToUpperCase)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (message) message->SetText(text);
}

void AdsToast::StopBar() {
    if (bar_) StopCoroutine(bar_);
    bar_ = {};
}

void AdsToast::Finish() {
    SetBar(0);
    Show(loadingObject.get(), false);
    Show(content.get(), false);
}

engine::Routine AdsToast::MoveBar(float target, float seconds, bool realTime, bool hideAtEnd) {
    const float from = Bar();
    // A duration of 0 or less ends at once.
    for (float t = 0; seconds > 0 && t < seconds;) {
        co_await engine::NextFrame{};
        t += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        SetBar(from + (target - from) * std::min(t / seconds, 1.f));
    }
    SetBar(target);
    bar_ = {};
    if (hideAtEnd) Hide(0.25f);
    else if (realTime) Finish();
}

}  // namespace Base::Ads
