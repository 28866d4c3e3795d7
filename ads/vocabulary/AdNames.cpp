/*
 * Gives ad kinds, events and networks their text. Kinds and events use the enum's number as an
 * index into a local table, so a table's order must follow its enum; networks are looked up
 * through reflection, since their values (0, 1, 2, 4) leave a gap at 3.
 */
#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/AdType.h"

namespace Base::Ads {

std::string_view ToString(AdType type) {
    static constexpr std::string_view names[] = {"Inter",    "Reward",    "Banner",   "AppOpen",
                                                 "Mrec",     "RewardInter", "InterOpen", "MrecOpen",
                                                 "MrecInter", "InGame",   "Native",   "NativeInter"};
    const int i = static_cast<int>(type);
    // The range check keeps a number outside the enum from reading past the table: 4 gives "Mrec",
    // 12 gives "Unknown".
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

std::string_view ToString(AdEvent event) {
    static constexpr std::string_view names[] = {
        "None",        "LoadRequest",    "LoadAvaiable",     "LoadNotAvaiable", "LoadNoInternet",
        "LoadTimeOut", "Offer",          "ShowRequest",      "Show",            "ShowFailed",
        "ShowSuccess", "ShowNoInternet", "ShowNotAvailable", "ShowNotTime",     "Click",
        "Close",       "Cancel",         "Exception"};
    const int i = static_cast<int>(event);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

std::string_view ToString(AdMediation network) {
    if (const char* name = engine::EnumName(network)) return name;
    return "Unknown";
}

}  // namespace Base::Ads
