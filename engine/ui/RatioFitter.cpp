/*
 * Resizes a rectangle to a width-to-height ratio, deriving one side from the other or sizing it
 * against the parent.
 */
#include "engine/ui/RatioFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::UpdateRect() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || aspectMode == AspectMode::None || aspectRatio <= 0) return;
    UiRect r = rt->rect();
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(1, r.width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(0, r.height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            RectTransform* parent = rt->parentRect();
            Vector2 ps = parent ? parent->rect().size() : Vector2{};
            Vector2 delta;
            // FitInParent at ratio 2 in a 100 by 100 parent: 200 < 100 is false, the xor makes it
            // true, and delta.y is -50, giving 100 by 50. EnvelopeParent takes the other branch,
            // giving 200 by 100.
            if ((ps.y * aspectRatio < ps.x) ^ (aspectMode == AspectMode::FitInParent))
                delta.y = ps.x / aspectRatio - ps.y;
            else
                delta.x = ps.y * aspectRatio - ps.x;
            // With stretched anchors, the size delta is the difference from the parent's size.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta(delta);
            rt->SetAnchoredPosition({0, 0});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
