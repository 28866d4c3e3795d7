#pragma once
// How event names and parameters are shaped before they reach the analytics SDK, which takes
// lower-case names of at most 32 characters, "_" for "." and text values in snake case.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/FirebaseAnalytics.h"
#include "services/EventValue.h"

namespace services {

// Lower case by ASCII rules only: the result is the same in every locale.
std::string LowerAscii(std::string_view text);
// The first 32 code points (a multi-byte character is never cut), lower-cased, every
// dotless "ı" as "i" and every "." as "_".
std::string EventName(std::string_view name);
// "HomeVideo" -> "home_video", "ABC" -> "a_b_c"; a text with "_" stays as it is; "ı" -> "i".
std::string SnakeValue(std::string_view text);
// The parameter for one entry: the key lower-cased; integers widened to 64 bits and floats to
// doubles; flags and enum values as their names. Nothing for an empty key or a missing value.
std::optional<sdk::Parameter> EventParameter(const std::string& key, const Base::EventValue& value);

}  // namespace services
