#pragma once
// On a screen's root rectangle (stretched over its canvas): while the full native strip shows
// an ad at the top of the screen, the rectangle's top edge moves down by the strip's height,
// so that the screen's top row sits below the strip; when it goes, the edge goes back.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace Base::Ads {

class NativeBannerArea : public engine::Behaviour {
public:
    template <typename F> static void Reflect(F&) {}

    void Awake() override;
    void LateUpdate() override;
    // The edge's distance below its authored place now (units of this canvas).
    float lowered() const { return lowered_; }

private:
    float authoredTop_ = 0;
    float lowered_ = 0;
};

}  // namespace Base::Ads
