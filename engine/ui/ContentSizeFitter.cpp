#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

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
            if ((ps.y * aspectRatio < ps.x) ^ (aspectMode == AspectMode::FitInParent))
                delta.y = ps.x / aspectRatio - ps.y;
            else
                delta.x = ps.y * aspectRatio - ps.x;
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta(delta);
            rt->SetAnchoredPosition({0, 0});
            break;
        }
        default: break;
    }
}

}  // namespace engine
