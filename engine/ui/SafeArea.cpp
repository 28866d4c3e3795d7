/*
 * Expresses the screen's safe area as anchor fractions and clears size delta and position, so the
 * rectangle covers that area when its parent fills the screen. The layout key carries the settings
 * and screen values this result depends on.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine {

void SafeArea::AppendLayoutKey(std::vector<float>& key) const {
    Vector2 screen = UiScreen::size();
    UiRect safe = UiScreen::safeArea();
    key.insert(key.end(), {static_cast<float>(conformX), static_cast<float>(conformY), screen.x, screen.y, safe.x,
                           safe.y, safe.width, safe.height});
}

void SafeArea::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 screen = UiScreen::size();
    if (screen.x <= 0 || screen.y <= 0) return;
    UiRect safe = UiScreen::safeArea();
    Vector2 lo{0, 0}, hi{1, 1};
    if (conformX) {
        // A safe area from 50 to 950 on a 1000 wide screen gives anchors 0.05 and 0.95.
        lo.x = safe.x / screen.x;
        hi.x = safe.xMax() / screen.x;
    }
    if (conformY) {
        lo.y = safe.y / screen.y;
        hi.y = safe.yMax() / screen.y;
    }
    if (rt->anchorMin() == lo && rt->anchorMax() == hi && rt->sizeDelta() == Vector2{} &&
        rt->anchoredPosition() == Vector2{})
        return;
    rt->SetAnchors(lo, hi);
    rt->SetSizeDelta({});
    rt->SetAnchoredPosition({});
}

}  // namespace engine
