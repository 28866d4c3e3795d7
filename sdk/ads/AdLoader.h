#pragma once
// The SDK's native-ad loader: built for a unit id and the native format, it loads one ad a
// LoadAd and raises its events (on the ad events' thread) until it is gone. Make it with its
// Builder; the loader is held by shared pointer.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

class NativeAd;

// What the loaded event carries: the ad, or none.
struct NativeAdEventArgs {
    std::shared_ptr<NativeAd> nativeAd;
};
// What the failure carries: the load error, or none.
struct AdFailedToLoadEventArgs {
    std::shared_ptr<sdk::LoadAdError> loadAdError;
};

class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    class Builder {
    public:
        explicit Builder(std::string adUnitId) : unitId_(std::move(adUnitId)) {}
        Builder& ForNativeAd() {
            native_ = true;
            return *this;
        }
        std::shared_ptr<AdLoader> Build() const;

    private:
        std::string unitId_;
        bool native_ = false;
    };

    void LoadAd(const AdRequest& request);

    engine::Event<const NativeAdEventArgs&> OnNativeAdLoaded;
    engine::Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    engine::Event<> OnNativeAdClicked;

    const std::string& adUnitId() const { return unitId_; }
    bool forNativeAd() const { return native_; }

private:
    AdLoader(std::string unitId, bool native) : unitId_(std::move(unitId)), native_(native) {}
    std::string unitId_;
    bool native_;
};

}  // namespace sdk
