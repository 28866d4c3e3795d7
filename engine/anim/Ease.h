#pragma once
// Easing functions: map the linear progress t in [0, 1] to eased progress. Back and Elastic
// overshoot (values outside [0, 1]) by design; every ease maps 0 to 0 and 1 to 1.
#include "engine/core/Reflection.h"

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// overshoot: how far Back eases swing past the ends (1.70158 swings about 10 % past them);
// other eases ignore it.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

}  // namespace engine

KS_ENUM_NAMES(engine::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
              "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
              "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo",
              "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
              "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
