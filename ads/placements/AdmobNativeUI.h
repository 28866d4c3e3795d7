#pragma once
// A native ad shown inside the game's own widgets: it loads through the SDK's native-ad loader,
// fills the headline, body, icon, AdChoices logo, main image, call to action, advertiser and
// the store block (store, price, rating bar), registers those widgets with the SDK (so its
// clicks and impressions count) and keeps the ad fresh: a reload after the reload time, half a
// second after a click and, up to reloadMax times, 15 s × the count after a failure. Every
// change of its status goes to the ads manager; clicks and paid impressions are counted in the
// preference store per placement and game state.
//
// SDK events come on any thread; each handler only hands its work to the main-thread queue.
// An answer that finds the view gone, disabled or holding another loader releases what it
// brings.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"

namespace engine {
class AspectRatioFitter;
class GameObject;
class Image;
class RectTransform;
class Text;
struct UiTexture;
}  // namespace engine

namespace sdk {
class AdLoader;
class NativeAd;
struct AdValue;
}  // namespace sdk

namespace Base::Ads {

class AdmobNativeUI : public engine::Behaviour {
public:
    static constexpr const char* adUnitIdTest = "ca-app-pub-3940256099942544/2247696110";
    // Failures are retried this many seconds × their count apart.
    static constexpr int kRetryStep = 15;
    // A remote reload time above a day is taken as a day.
    static constexpr int kMaxReloadSeconds = 24 * 60 * 60;

    std::string TAG = "ADMOB NATIVE ";
    std::string _adUnitIdAndroid, _adUnitIdIPhone;
    std::string placementName = "default", itemName = "default";
    AdType adType = AdType::Native;
    bool autoLoadOnStart = false;
    bool isAutoReload = false;
    int timeAutoReload = 15;       // (s) replaced by the remote reload time when that is positive
    int timeAutoReloadDelay = 5;   // (s) real time to the first load with autoLoadOnStart
    bool isShowOnLoaded = true;
    bool onClickReload = true;
    std::function<void()> onClick;
    bool isTest = false;

    engine::Ref<engine::GameObject> containter;  // shown while an ad is displayed
    engine::Ref<engine::Text> adHeadLine;
    int adHeadLineMaxLenght = 24;
    engine::Ref<engine::Text> advertiser;
    engine::Ref<engine::Text> adBody;
    int adBodyMaxLenght = 256;
    engine::Ref<engine::Image> adIcon;
    std::string adIconSprite;  // the placeholder's sprite name
    engine::Ref<engine::AspectRatioFitter> adIconAspectRatioFitter;
    engine::Vector2 iconMaxSize{50, 50};
    engine::Ref<engine::Image> adChoice;
    engine::Ref<engine::Image> adImage;
    std::string adImageSprite;
    engine::Ref<engine::AspectRatioFitter> adImageAspectRatioFitter;
    // The image's touch box: its height becomes the native banner height.
    engine::Ref<engine::RectTransform> adImageCollider;
    engine::Vector2 adImageMaxSize{200, 200};
    engine::Ref<engine::GameObject> callToAction;
    engine::Ref<engine::Text> callToActionText;
    engine::Ref<engine::GameObject> installGroup;
    engine::Ref<engine::Image> starRatingFill;
    engine::Ref<engine::Text> store;
    engine::Ref<engine::Text> price;
    int reloadMax = 3;

    template <typename F>
    static void Reflect(F& f) {
        f("_adUnitIdAndroid", &AdmobNativeUI::_adUnitIdAndroid);
        f("_adUnitIdIPhone", &AdmobNativeUI::_adUnitIdIPhone);
        f("placementName", &AdmobNativeUI::placementName);
        f("itemName", &AdmobNativeUI::itemName);
        f("autoLoadOnStart", &AdmobNativeUI::autoLoadOnStart);
        f("isAutoReload", &AdmobNativeUI::isAutoReload);
        f("timeAutoReload", &AdmobNativeUI::timeAutoReload);
        f("timeAutoReloadDelay", &AdmobNativeUI::timeAutoReloadDelay);
        f("isShowOnLoaded", &AdmobNativeUI::isShowOnLoaded);
        f("onClickReload", &AdmobNativeUI::onClickReload);
        f("isTest", &AdmobNativeUI::isTest);
        f("containter", &AdmobNativeUI::containter);
        f("adHeadLine", &AdmobNativeUI::adHeadLine);
        f("adHeadLineMaxLenght", &AdmobNativeUI::adHeadLineMaxLenght);
        f("advertiser", &AdmobNativeUI::advertiser);
        f("adBody", &AdmobNativeUI::adBody);
        f("adBodyMaxLenght", &AdmobNativeUI::adBodyMaxLenght);
        f("adIcon", &AdmobNativeUI::adIcon);
        f("adIconSprite", &AdmobNativeUI::adIconSprite);
        f("adIconAspectRatioFitter", &AdmobNativeUI::adIconAspectRatioFitter);
        f("iconMaxSize", &AdmobNativeUI::iconMaxSize);
        f("adChoice", &AdmobNativeUI::adChoice);
        f("adImage", &AdmobNativeUI::adImage);
        f("adImageSprite", &AdmobNativeUI::adImageSprite);
        f("adImageAspectRatioFitter", &AdmobNativeUI::adImageAspectRatioFitter);
        f("adImageCollider", &AdmobNativeUI::adImageCollider);
        f("adImageMaxSize", &AdmobNativeUI::adImageMaxSize);
        f("callToAction", &AdmobNativeUI::callToAction);
        f("callToActionText", &AdmobNativeUI::callToActionText);
        f("installGroup", &AdmobNativeUI::installGroup);
        f("starRatingFill", &AdmobNativeUI::starRatingFill);
        f("store", &AdmobNativeUI::store);
        f("price", &AdmobNativeUI::price);
        f("reloadMax", &AdmobNativeUI::reloadMax);
    }

    // Run-time state.
    std::shared_ptr<sdk::NativeAd> nativeAd;
    std::shared_ptr<sdk::AdLoader> adLoader;
    int reloadCount = 0;                // failures since the last success
    double timeStartLoad = 0;           // (s, real time) of the last load request
    double lastTimeLoaded = -std::numeric_limits<double>::infinity();
    double timeToReload = 30;           // (s) set to timeAutoReload when first enabled
    std::function<void(AdType, AdEvent)> onResult;  // of the latest DOLoadAd

    // The test id with isTest, else the current platform's.
    std::string adUnitId() const;
    void SetAdUnitId(const std::string& id);
    AdEvent status() const { return status_; }
    // Stores a changed status and reports it to the ads manager.
    void SetStatus(AdEvent value);

    float totalClick() const;
    void SetTotalClick(float value);
    float totalShowSuccess() const;
    void SetTotalShowSuccess(float value);
    float clickRate() const { return totalClick() / totalShowSuccess(); }

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void DelayReloadAd(float seconds);
    void CancelReloadAd();
    // Loads for a caller that wants an answer within timeOut seconds (of game time).
    engine::Routine DOLoadAd(std::function<void(AdType, AdEvent)> result, std::string id, std::string placement,
                             std::string item, float timeOut, bool showOnLoaded, bool autoReload);

    // Whether an ad is on screen in the widgets.
    bool shown() const;
    // A shown ad is being replaced: its place stays taken until the answer.
    bool refreshing() const { return refreshing_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Cancel();
    void HandleLoaded(const std::shared_ptr<sdk::AdLoader>& from, std::shared_ptr<sdk::NativeAd> ad);
    void HandleFailed(const std::shared_ptr<sdk::AdLoader>& from, bool hasError, const std::string& message);
    void HandlePaid(const std::shared_ptr<sdk::NativeAd>& from, const sdk::AdValue& value);
    void HandleClicked(const std::shared_ptr<sdk::AdLoader>& from);
    void OnAdsOffChanged(bool off);
    void Render();
    void ShowIcon();
    void ShowImage();
    void ShowPlaceholders();
    void Register();
    std::string Upper(const std::string& text) const;
    std::string CounterKey(const char* counter) const;

    AdEvent status_ = AdEvent::None;
    bool enabledOnce_ = false;
    bool iconPlaceholder_ = true;  // the icon widget shows its placeholder
    bool refreshing_ = false;
    std::vector<engine::RoutineId> reloads_;
    std::shared_ptr<sdk::NativeAd> paidHeard_;  // the ad whose paid event is subscribed
    engine::EventToken vipToken_ = 0, removedAdsToken_ = 0, stateToken_ = 0;
};

}  // namespace Base::Ads
