// The banner's placeholders and the areas that make room for it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Base::Ads {

std::vector<AdsBannerObj*>& AdsBannerObj::All() {
    static std::vector<AdsBannerObj*> all;
    return all;
}

void AdsBannerObj::Awake() {
    All().push_back(this);
    if (!aspectRatioFitter) aspectRatioFitter = gameObject()->GetComponent<engine::AspectRatioFitter>();
    rectTransform_ = gameObject()->GetComponent<engine::RectTransform>();
}

void AdsBannerObj::CheckRatio() {
    if (!parent && aspectRatioFitter)
        if (engine::Transform* up = transform()->parent())
            parent = up->gameObject()->GetComponent<engine::RectTransform>();
    if (!parent) return;
    const engine::UiRect r = parent->rect();
    const float dx = r.width - parentSizeDelta.x, dy = r.height - parentSizeDelta.y;
    if (dx * dx + dy * dy < 1e-10f) return;
    parentSizeDelta = {r.width, r.height};
    // Proportions that are no size would publish a meaningless safe area to every screen.
    const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(defaultScreenWidth) || !usable(defaultAspectRatio)) {
        char line[160];
        std::snprintf(line, sizeof line,
                      " AdsBannerObj defaultScreenWidth %g, defaultAspectRatio %g: not a size, safe area kept",
                      defaultScreenWidth, defaultAspectRatio);
        engine::Log::Error(gameObject()->name + line);
        return;
    }
    // The banner runs along the short side: the width in portrait, the height in landscape.
    const float side = r.width < r.height ? r.width : r.height;
    aspectRatio = side / defaultScreenWidth;
    const float height = side / defaultAspectRatio;
    if (rectTransform_) rectTransform_->SetSizeDelta({side, height});
    AdsSettings* settings = AdsManager::SettingsAds();
    if (settings) settings->customSafeBannerArea = static_cast<int>(height);
    if (isDebug) {
        char line[96];
        std::snprintf(line, sizeof line, "customSafeBannerArea Changed: %d aspectRatio: %.3f",
                      settings ? settings->customSafeBannerArea : static_cast<int>(height), aspectRatio);
        engine::Log::Info(line);
    }
}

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
    AdsSettings* settings = AdsManager::SettingsAds();
    if (!settings || settings->useBanner == AdMediation::NONE) return;  // no banner to make room for
    if (!rect_) {
        // A rectangle added after creation: its anchors now are its layout.
        rect_ = gameObject()->GetComponent<engine::RectTransform>();
        if (!rect_) {
            engine::Log::Error(gameObject()->name + " AdsBannerArea rectTransform NULL");
            return;
        }
        anchorMin = rect_->anchorMin();
        anchorMax = rect_->anchorMax();
    }
    engine::Vector2 min = anchorMin, max = anchorMax;
    if (bannerPos == BannerPos::TopCenter) max.y = std::max(min.y, anchorMax.y - newAnchor);
    else if (bannerPos != BannerPos::None) min.y = std::min(max.y, anchorMin.y + newAnchor);
    rect_->SetAnchors(min, max);
}

}  // namespace Base::Ads
