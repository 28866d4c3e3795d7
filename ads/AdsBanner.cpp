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
#include "engine/ui/Canvas.h"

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

namespace {

// The root canvas's pixels per unit of the placeholder's canvas.
float CanvasScale(engine::Component& c) {
    if (auto* canvas = c.GetComponentInParent<engine::Canvas>())
        if (engine::Canvas* root = canvas->rootCanvas(); root && root->scaleFactor() > 0)
            return root->scaleFactor();
    return 1;
}

bool SameBanner(const std::optional<engine::Vector2>& a, const std::optional<engine::Vector2>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    const float dx = a->x - b->x, dy = a->y - b->y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

void AdsBannerObj::CheckRatio() {
    if (!parent && aspectRatioFitter)
        if (engine::Transform* up = transform()->parent())
            parent = up->gameObject()->GetComponent<engine::RectTransform>();
    if (!parent) return;
    const engine::UiRect r = parent->rect();
    const std::optional<engine::Vector2> banner = AdsManager::BannerPixels();
    const float scale = banner ? CanvasScale(*this) : 1;
    // The banner's pixels become other units when the canvas scales: the parent's size follows.
    const float dx = r.width - parentSizeDelta.x, dy = r.height - parentSizeDelta.y;
    if (measured_ && dx * dx + dy * dy < 1e-10f && SameBanner(banner, bannerSeen_)) return;
    parentSizeDelta = {r.width, r.height};
    bannerSeen_ = banner;
    measured_ = true;
    AdsSettings* settings = AdsManager::SettingsAds();
    const int before = settings ? settings->customSafeBannerArea : 0;
    float height = 0;
    if (banner) {
        // The banner as drawn: every pixel row of it stays clear, so the room rounds up.
        const engine::Vector2 size{banner->x / scale, banner->y / scale};
        if (rectTransform_) rectTransform_->SetSizeDelta(size);
        height = std::ceil(size.y - 1e-3f);
    } else {
        // Proportions that are no size would publish a meaningless safe area to every screen.
        const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
        if (!usable(defaultScreenWidth) || !usable(defaultAspectRatio)) {
            char line[160];
            std::snprintf(line, sizeof line,
                          " AdsBannerObj defaultScreenWidth %g, defaultAspectRatio %g: not a size, "
                          "safe area kept",
                          defaultScreenWidth, defaultAspectRatio);
            engine::Log::Error(gameObject()->name + line);
            return;
        }
        // The banner runs along the short side: the width in portrait, the height in landscape.
        const float side = r.width < r.height ? r.width : r.height;
        aspectRatio = side / defaultScreenWidth;
        height = side / defaultAspectRatio;
        if (rectTransform_) rectTransform_->SetSizeDelta({side, height});
    }
    if (settings) settings->customSafeBannerArea = static_cast<int>(height);
    if (isDebug) {
        char line[96];
        std::snprintf(line, sizeof line, "customSafeBannerArea Changed: %d aspectRatio: %.3f",
                      settings ? settings->customSafeBannerArea : static_cast<int>(height), aspectRatio);
        engine::Log::Info(line);
    }
    // A banner that loads, hides or goes away after the screens were laid out moves them again.
    if (settings && settings->customSafeBannerArea != before && AdsManager::instance)
        AdsManager::instance->StartCoroutine(AdsManager::UpdateBannerArea());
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

namespace {

struct LastArea {
    bool known = false;
    float newAnchor = 0;
    BannerPos bannerPos = BannerPos::None;
};

LastArea& Last() {
    static LastArea last;
    return last;
}

}  // namespace

void AdsBannerArea::ForgetLastArea() { Last() = {}; }

void AdsBannerArea::OnEnable() {
    auto& list = AdsManager::AdsBannerAreaList;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (Last().known) SetArea(Last().newAnchor, Last().bannerPos);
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
    Last() = {true, newAnchor, bannerPos};
    engine::Vector2 min = anchorMin, max = anchorMax;
    if (bannerPos == BannerPos::TopCenter) max.y = std::max(min.y, anchorMax.y - newAnchor);
    else if (bannerPos != BannerPos::None) min.y = std::min(max.y, anchorMin.y + newAnchor);
    rect_->SetAnchors(min, max);
}

}  // namespace Base::Ads
