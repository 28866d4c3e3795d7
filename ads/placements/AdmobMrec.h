#pragma once
// The AdMob medium rectangle (300 × 250): it walks a list of unit ids, loads a rectangle view
// with a time-out, keeps it hidden until a rectangle is asked for (AdsManager's rectangle
// request), places it at a banner position with an offset, and reports its states and revenue.
// The AdMob adapter serves the ads manager's rectangle requests with one; the splash's opening
// rectangle is another.
//
//   None -> LoadRequest -> LoadAvaiable (-> ShowRequest -> Show when asked for) -> ShowSuccess
//   on revenue; LoadRequest -> LoadNotAvaiable | LoadTimeOut; Show -> Close on hide.
//
// A failed load moves to the next id of the list and a paid impression back to the first, so
// retries walk the list and a working id is tried first again after a success. The time-out
// counts real time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobPlacementSlots.h"
#include "ads/placements/OffsetField.h"
#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdType.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Component.h"
#include "sdk/ads/BannerView.h"

namespace Base::Ads {

class AdmobMrec : public engine::Behaviour, public IAdmobMrec {
public:
    static constexpr const char* TAG = "ADMOB MREC";

    BannerPos adPosition = BannerPos::TopCenter;
    std::pair<int, int> adPositionOffset{0, 0};  // (dp) from that position
    AdType adType = AdType::Mrec;                // the kind its states are reported as
    std::string adUnitId;                        // in use
    int adUnitIdIndex = 0;                       // into the list, for the next load
    std::vector<std::string> mrecAdUnitIdList;
    std::string placementName = "default";
    std::string itemName = "default";
    std::shared_ptr<sdk::BannerView> ad;

    template <typename F>
    static void Reflect(F& f) {
        f("adPosition", &AdmobMrec::adPosition)("adPositionOffset", &AdmobMrec::adPositionOffset);
        f("adType", &AdmobMrec::adType)("adUnitId", &AdmobMrec::adUnitId);
        f("mrecAdUnitIdList", &AdmobMrec::mrecAdUnitIdList);
    }

    AdEvent status() const { return status_; }
    // A different value is stored and reported to the ads manager.
    void SetStatus(AdEvent value);
    bool isReady() const { return isReady_; }
    void SetIsReady(bool ready) { isReady_ = ready; }

    // IAdmobMrec.
    bool isCanShowAd() const override { return isReady_ && ad; }
    void ShowAd(BannerPos position, std::pair<int, int> offset) override;
    void InitAd(const std::vector<std::string>& list) override;
    engine::Routine IELoadAd(LoadResult result, BannerPos position, std::pair<int, int> offset,
                             std::string unitId, std::string placement, std::string item,
                             float timeOut) override;
    void HideAd() override;

    void ShowAd() { ShowAd(adPosition, adPositionOffset); }
    // At the current position and offset.
    engine::Routine IELoadAd(LoadResult result, std::string unitId, std::string placement,
                             std::string item, float timeOut) {
        return IELoadAd(std::move(result), adPosition, adPositionOffset, std::move(unitId),
                        std::move(placement), std::move(item), timeOut);
    }
    // Releases the view (the component is then not ready); its own status stays.
    void DestroyAd();

    void OnDestroy() override;

protected:
    // Whether a rectangle that has just loaded goes on the screen: while the ads manager has a
    // rectangle request open.
    virtual bool ShowWhenLoaded() const;

private:
    void OnLoaded(const std::shared_ptr<sdk::BannerView>& view);
    void OnLoadFailed(const std::shared_ptr<sdk::BannerView>& view, const std::string& message);
    void OnPaid(const std::shared_ptr<sdk::BannerView>& view, const sdk::AdValue& value);
    void Tell(std::shared_ptr<sdk::BannerView> view, AdEvent event);

    AdEvent status_ = AdEvent::None;
    bool isReady_ = false;
    LoadResult loadResult_;
    double requestedAt_ = 0;
    float timeOut_ = 0;
};

}  // namespace Base::Ads
