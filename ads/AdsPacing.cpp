// How often full-screen ads may come: the interval grows with the first two ads a player has
// watched, and no ad follows one that is still being requested, shown or has just closed.
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Base::Ads {
namespace {

// A run starts as if the last ad had been seen ten minutes ago.
double& LastShown() {
    static double t = -600;
    return t;
}

bool Answered(bool& last, const char* label, double interval) {
    ::UserData* user = AdsManager::UserData();
    ::GameConfig* config = AdsManager::GameConfig();
    if (!user || !config) return last;
    const double elapsed = std::floor(engine::Time::realtimeSinceStartup() - LastShown());
    const AdEvent ev = AdsManager::LastAdEvent;
    const bool busy = AdsManager::IsFullScreen(AdsManager::LastAdType) &&
                      (ev == AdEvent::ShowRequest || ev == AdEvent::Show || ev == AdEvent::ShowSuccess ||
                       ev == AdEvent::Close);
    last = !busy && interval <= elapsed;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " - totalTimePlay: %.1f - timePlayToShowAds: %g", elapsed, interval);
    engine::Log::Warning(std::string("[AdsManager] ----------------> ") + label + (last ? "True" : "False") +
                         numbers + " is " + std::string(ToString(AdsManager::LastAdType)) + " is " +
                         std::string(ToString(ev)) + " --> return " + (last ? "TRUE" : "FALSE"));
    return last;
}

bool& LastAnswerAds() {
    static bool b = true;
    return b;
}
bool& LastAnswerAdOpen() {
    static bool b = true;
    return b;
}

}  // namespace

double AdsManager::LastTimeShowAd() { return LastShown(); }
void AdsManager::SetLastTimeShowAd(double realtimeSeconds) { LastShown() = realtimeSeconds; }

bool AdsManager::IsTimeToShowAds() {
    ::UserData* user = UserData();
    ::GameConfig* config = GameConfig();
    if (!user || !config) return LastAnswerAds();
    const double grown = static_cast<double>(std::min<std::int64_t>(user->adTotal(), 2));
    const double interval = config->timePlayToShowAd + config->timePlayToShowAdReduce * grown;
    return Answered(LastAnswerAds(), "timePlayToShowAds: ", interval);
}

bool AdsManager::IsTimeToShowAdOpen() {
    ::GameConfig* config = GameConfig();
    if (!config) return LastAnswerAdOpen();
    return Answered(LastAnswerAdOpen(), "isTimeToShowAdOpen:  ", config->timePlayToShowOpenAd);
}

void AdsManager::ResetPacing() {
    LastShown() = -600;
    LastAnswerAds() = true;
    LastAnswerAdOpen() = true;
}

}  // namespace Base::Ads
