#pragma once
// The SDK's banner view (banners and medium rectangles): made for a unit id, a size and an
// edge position or a top-left point in density-independent units, loaded with a request and
// then shown (the default) or hidden. Make it with std::make_shared: its events come later,
// on the thread the ad events go to, and are dropped once the view is destroyed or gone.
// A loaded, shown view is drawn at its place, size × device scale, above everything.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdValue.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsSdkSettings.h"

namespace sdk {

struct ScreenRect;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Throws SdkError when the settings say Destroy throws.
    void Destroy();
    void SetPosition(AdPosition position);
    // The top-left corner in density-independent units from the screen's top-left.
    void SetPosition(int x, int y);
    float GetWidthInPixels() const;   // size × device scale (0 when the device says 0)
    float GetHeightInPixels() const;
    std::string GetResponseInfo() const;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const LoadAdError&> OnBannerAdLoadFailed;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<const AdValue&> OnAdPaid;

    const std::string& adUnitId() const { return unitId_; }
    // The size in density-independent units, FullWidth resolved.
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    bool OnScreen() const { return loaded_ && visible_ && !destroyed_; }
    // Where it sits, in density-independent units from the screen's top-left.
    ScreenRect DpRect() const;

private:
    void Logged(const char* call, bool withPlace = false) const;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    int x_ = 0, y_ = 0;
    AdUnitScript script_;
    bool loaded_ = false, visible_ = true, destroyed_ = false;
    int loadGeneration_ = 0;  // a newer load replaces an older one's answer
};

}  // namespace sdk
