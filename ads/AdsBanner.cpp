// The banner's placeholders and the areas that make room for it.
#include <algorithm>

#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"

namespace Base::Ads {

std::vector<AdsBannerObj*>& AdsBannerObj::All() {
    static std::vector<AdsBannerObj*> all;
    return all;
}

void AdsBannerObj::Awake() { All().push_back(this); }

void AdsBannerObj::OnDestroy() { std::erase(All(), this); }

void AdsBannerObj::SetActive(bool active) { gameObject()->SetActive(active); }

void AdsBannerArea::Awake() {
    rect_ = gameObject()->GetComponent<engine::RectTransform>();
    if (rect_) {
        anchorMin = rect_->anchorMin();
        anchorMax = rect_->anchorMax();
    }
}

void AdsBannerArea::OnEnable() {
    auto& list = AdsManager::AdsBannerAreaList;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (AdsManager::instance) AdsManager::instance->StartCoroutine(AdsManager::UpdateBannerArea());
}

void AdsBannerArea::OnDisable() { std::erase(AdsManager::AdsBannerAreaList, this); }

void AdsBannerArea::SetArea(float newAnchor, BannerPos bannerPos) {
    if (!rect_) return;
    engine::Vector2 min = anchorMin, max = anchorMax;
    if (bannerPos == BannerPos::TopCenter) max.y = std::max(min.y, anchorMax.y - newAnchor);
    else if (bannerPos != BannerPos::None) min.y = std::min(max.y, anchorMin.y + newAnchor);
    rect_->SetAnchors(min, max);
}

}  // namespace Base::Ads
