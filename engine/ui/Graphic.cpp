/*
 * Gives UI graphics their default quad, rectangle hit test and fading tint. No per-frame step
 * drives the fade: CrossFadeColor records its ends and start time, and tint() computes the colour
 * on demand.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::PopulateMesh(UiMesh& mesh) {
    UiRect r = rectTransform()->rect();
    mesh.Quad(r.min(), r.max(), {0, 1}, {1, 0}, VertexColor());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt->rect().Contains(rt->WorldToLocal(screenPoint));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Must be read before the fields below change, so a fade that interrupts another starts from
    // the colour now showing.
    tintFrom_ = tint();
    tintTo_ = target;
    fadeRealtime_ = ignoreTimeScale;
    fadeStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    fadeDuration_ = duration;
}

Color Graphic::tint() const {
    // A zero duration shows the target at once and keeps the division below from dividing by zero.
    if (fadeDuration_ <= 0) return tintTo_;
    double now = fadeRealtime_ ? Time::unscaledTime() : Time::time();
    float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

}  // namespace engine
