#pragma once
// How the placements write their log lines: booleans as "True"/"False", seconds with two
// places, numbers as short as they go; and unit ids without the blanks around them.
#include <cstdio>
#include <string>
#include <string_view>

namespace Base::Ads {

inline const char* LogBool(bool b) { return b ? "True" : "False"; }

inline std::string LogSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

inline std::string LogNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

inline std::string TrimmedId(std::string_view id) {
    const auto first = id.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = id.find_last_not_of(" \t\r\n");
    return std::string(id.substr(first, last - first + 1));
}

}  // namespace Base::Ads
