#pragma once
// The SDK's native ad: its assets (texts, rating, icon, AdChoices logo and main images as
// pictures), the registration of the game's own widgets that show them (a press of the pointer
// or a touch on a registered, active widget counts as a click on the ad), its paid event
// (once a widget is registered, at the script's paid offset) and its release.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/AdValue.h"
#include "sdk/ads/AdsSdkSettings.h"

namespace engine {
class GameObject;
struct UiTexture;
}  // namespace engine

namespace sdk {

class AdLoader;

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    NativeAd(std::string unitId, AdUnitScript script, std::weak_ptr<AdLoader> loader);
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    std::shared_ptr<engine::UiTexture> GetIconTexture() const { return icon_; }
    std::shared_ptr<engine::UiTexture> GetAdChoicesLogoTexture() const { return adChoices_; }
    std::vector<std::shared_ptr<engine::UiTexture>> GetImageTextures() const { return images_; }
    // NaN when the ad has no rating.
    double GetStarRating() const;
    std::string GetHeadlineText() const { return script_.native.headline; }
    std::string GetBodyText() const { return script_.native.body; }
    std::string GetCallToActionText() const { return script_.native.callToAction; }
    std::string GetAdvertiserText() const { return script_.native.advertiser; }
    std::string GetPrice() const { return script_.native.price; }
    std::string GetStore() const { return script_.native.store; }
    std::string GetResponseInfo() const;

    // Each answers whether the widget was registered (refused: none, or the ad is destroyed).
    bool RegisterIconImageGameObject(engine::GameObject* widget);
    bool RegisterHeadlineTextGameObject(engine::GameObject* widget);
    bool RegisterBodyTextGameObject(engine::GameObject* widget);
    bool RegisterCallToActionGameObject(engine::GameObject* widget);
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* widget);
    bool RegisterAdvertiserTextGameObject(engine::GameObject* widget);
    bool RegisterStoreGameObject(engine::GameObject* widget);
    bool RegisterPriceGameObject(engine::GameObject* widget);
    // The number of widgets registered.
    int RegisterImageGameObjects(const std::vector<engine::GameObject*>& widgets);

    engine::Event<const AdValue&> OnPaidEvent;
    // Throws SdkError when the settings say Destroy throws.
    void Destroy();

    const std::string& adUnitId() const { return unitId_; }
    bool destroyed() const { return destroyed_; }
    // The registered widgets' object ids (a widget destroyed since is skipped).
    const std::vector<std::uint64_t>& registered() const { return registered_; }

private:
    friend class AdsStandIn;
    bool Register(const char* call, engine::GameObject* widget);

    std::string unitId_;
    AdUnitScript script_;
    std::weak_ptr<AdLoader> loader_;
    std::shared_ptr<engine::UiTexture> icon_, adChoices_;
    std::vector<std::shared_ptr<engine::UiTexture>> images_;
    std::vector<std::uint64_t> registered_;
    bool destroyed_ = false, paidScheduled_ = false;
};

}  // namespace sdk
