#pragma once
// Where a banner or rectangle ad is anchored on the screen.
#include "engine/core/Reflection.h"

namespace Base::Ads {

enum class BannerPos : int { None = 0, Center = 1, TopCenter = 2, BottomCenter = 3, LeftCenter = 4, RightCenter = 5 };

}  // namespace Base::Ads

KS_ENUM_NAMES(Base::Ads::BannerPos, "None", "Center", "TopCenter", "BottomCenter", "LeftCenter", "RightCenter");
