#pragma once
// One step in the life of an ad: both the status of an ad slot and what callers are told.
// "Avaiable" is spelled as the analytics event names expect it.
#include <functional>
#include <string_view>

#include "ads/vocabulary/AdType.h"

namespace Base::Ads {

enum class AdEvent : int {
    None = 0,
    LoadRequest = 1,
    LoadAvaiable = 2,
    LoadNotAvaiable = 3,
    LoadNoInternet = 4,
    LoadTimeOut = 5,
    Offer = 6,
    ShowRequest = 7,
    Show = 8,
    ShowFailed = 9,
    ShowSuccess = 10,
    ShowNoInternet = 11,
    ShowNotAvailable = 12,
    ShowNotTime = 13,
    Click = 14,
    Close = 15,
    Cancel = 16,
    Exception = 17,
};

std::string_view ToString(AdEvent event);

// The callback of a show request: may be empty, may be called several times. A reward is
// granted on ShowSuccess only.
using AdCallback = std::function<void(AdEvent, AdType)>;

}  // namespace Base::Ads
