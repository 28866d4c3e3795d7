#pragma once
// The ad networks. Used as a set of flags only in AdsSettings::flagsNetWork; the names reach
// the analytics parameter "ad_platform" and prefix the adapters' log lines.
#include <string_view>

#include "engine/core/Reflection.h"

namespace Base::Ads {

enum class AdMediation : int { NONE = 0, IRON = 1, MAX = 2, ADMOB = 4 };

std::string_view ToString(AdMediation network);

}  // namespace Base::Ads

KS_ENUM_VALUE_NAMES(Base::Ads::AdMediation, {"NONE", 0}, {"IRON", 1}, {"MAX", 2}, {"ADMOB", 4});
