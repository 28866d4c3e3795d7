// The ad events as the analytics and attribution services hear them, and the revenue report.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "sdk/AppsFlyer.h"
#include "sdk/AppsFlyerAdRevenue.h"
#include "sdk/FirebaseAnalytics.h"
#include "services/FirebaseManager.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {
namespace {

// Turns ad events into calls to Firebase and AppsFlyer. The reporting methods queue their work on
// the main-thread dispatcher, so user counters, internet status and Firebase's state are read when
// the step runs, not when the event happened. ParamsBase builds the parameter set shared by the
// Firebase ad events, while LogImpressionData builds its own and reports revenue to both services.
// The network type and the currency are kept between reports: a revenue report with data sets them
// and ResetRevenue puts them back. Log and LogWarning write only in debug mode.
std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The fallback is returned as written: an empty text with "default" gives "default", while "Main
// Menu" gives "main menu" with its blank kept.
std::string OrDefault(const std::string& s, const char* fallback) { return s.empty() ? fallback : Lower(s); }

// An identifier for the revenue parameters: lower-cased, blanks and dashes as "_".
std::string Identifier(std::string s) {
    // "Rewarded Video-1" becomes "rewarded_video_1"; an empty text stays empty.
    s = Lower(std::move(s));
    std::replace(s.begin(), s.end(), ' ', '_');
    std::replace(s.begin(), s.end(), '-', '_');
    return s;
}

std::string SixPlaces(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// Whose revenue the attribution module is told: ironSource until an AdMob report.
std::string& NetworkType() {
    // Built on first use; the reference returned lets the revenue report and ResetRevenue assign
    // to it.
    static std::string t = "ironsource";
    return t;
}

// Totals are matched exactly: 5 gives ad_success_05, while 4 or 100 gives null and so no milestone
// event.
const char* Milestone(std::int64_t total) {
    switch (total) {
        case 1: return "ad_success_01";
        case 2: return "ad_success_02";
        case 3: return "ad_success_03";
        case 5: return "ad_success_05";
        case 10: return "ad_success_10";
        case 25: return "ad_success_25";
        case 50: return "ad_success_50";
        case 99: return "ad_success_99";
        default: return nullptr;
    }
}

}  // namespace

std::string AdsManager::currency = "USD";

// A std::exception thrown while the values are gathered is logged and gives an empty set, so the
// caller's event still goes out, only without parameters.
EventParams AdsManager::ParamsBase(AdType adType, const std::string& placementName, const std::string& itemName,
                                   AdMediation mediation, const std::string& adUnitId) {
    try {
        ::UserData* user = UserData();
        return {{"internet", InternetStatus()},
                {"in_session", std::to_string(TotalSuccess)},
                {"session", std::to_string(user->session())},
                {"ad_interstitial", std::to_string(user->adInterstitial())},
                {"ad_rewarded", std::to_string(user->adRewarded())},
                {"ad_total", std::to_string(user->adTotal())},
                // Names, not texts: the analytics wrapper would send "ADMOB" as "a_d_m_o_b".
                {"ad_platform", Base::EnumParam(mediation)},
                {"placement", OrDefault(placementName, "default")},
                {"item", OrDefault(itemName, "default")},
                {"id", OrDefault(adUnitId, "empty")},
                {"type", Base::EnumParam(adType)}};
    } catch (const std::exception& e) {
        LogException(e);
        LogError("----------" + std::string(ToString(mediation)) + " " + std::string(ToString(adType)) + " " +
                 placementName + " " + adUnitId);
        return {};
    }
}

void AdsManager::LogEvent(AdType adType, const std::string& eventName, std::optional<EventParams> eventParams) {
    MainThreadDispatcher::Enqueue([adType, eventName, eventParams] {
        // An absent set is filled in here, inside the step, so its counters are those of that
        // moment. A set that is present but empty is sent as it is.
        const EventParams params = eventParams ? *eventParams : ParamsBase(adType, "default", "default", AdMediation::NONE, "none");
        FirebaseManager::LogEvent(eventName, params);
    });
}

// The event name is made from the texts ToString gives for the type and the event, so changing
// either text renames the event in the analytics.
void AdsManager::LogEvent(AdType adType, AdEvent adEvent, std::optional<EventParams> eventParams) {
    LogEvent(adType, Lower("ad_" + std::string(ToString(adType)) + "_" + std::string(ToString(adEvent))),
             std::move(eventParams));
}

void AdsManager::LogEventTotalAds(AdType adType, const std::string& placementName, const std::string& itemName,
                                  AdMediation mediation, const std::string& adUnitId) {
    // The capture copies the strings behind the reference parameters, which may be gone when the
    // step runs. The total is read here, not raised, so the success has to be counted before that:
    // at 10 both ad_success and ad_success_10 go out, at 11 only the first.
    MainThreadDispatcher::Enqueue([=] {
        const std::int64_t total = UserData()->adTotal();
        FirebaseManager::LogEvent("ad_success", ParamsBase(adType, placementName, itemName, mediation, adUnitId));
        if (const char* milestone = Milestone(total))
            FirebaseManager::LogEvent(milestone, ParamsBase(adType, placementName, itemName, mediation, adUnitId));
    });
}

void AdsManager::LogAppsFlyer(AdType adType, AdEvent adEvent, const std::string& placementName, const std::string& itemName) {
    MainThreadDispatcher::Enqueue([=] {
        // Empty names stay empty here, whereas ParamsBase replaces them with "default".
        const std::vector<std::pair<std::string, std::string>> values = {
            {"placement", Lower(placementName)}, {"item", Lower(itemName)}, {"internet", Lower(InternetStatus())}};
        const bool success = adEvent == AdEvent::ShowSuccess;
        // For a rewarded ad, Show sends af_rewarded_ad_eligible, and ShowSuccess sends
        // af_rewarded_ad_displayed followed by the general event below. A type without a case,
        // such as RewardInter, has no name here and sends just the general event on success. Other
        // ad events send nothing.
        if (success || adEvent == AdEvent::Show) {
            const char* name = nullptr;
            switch (adType) {
                case AdType::Inter: name = success ? "af_inters_displayed" : "af_inters_ad_eligible"; break;
                case AdType::Reward: name = success ? "af_rewarded_ad_displayed" : "af_rewarded_ad_eligible"; break;
                case AdType::Banner: name = success ? "af_banner_ad_displayed" : "af_banner_ad_eligible"; break;
                case AdType::AppOpen: name = success ? "af_appopen_ad_displayed" : "af_appopen_ad_eligible"; break;
                case AdType::Mrec: name = success ? "af_rectanggle_ad_displayed" : "af_rectanggle_ad_eligible"; break;
                default: break;
            }
            if (name) sdk::AppsFlyer::sendEvent(name, values);
        }
        if (success) sdk::AppsFlyer::sendEvent(Lower("ad_" + std::string(ToString(adType))), values);
    });
}

void AdsManager::LogImpressionData(AdMediation mediation, std::optional<sdk::AdValue> data, const std::string& adUnitId) {
    (void)adUnitId;
    MainThreadDispatcher::Enqueue([mediation, data] {
        try {
            // Absent data does not return at once: ad_network stays empty, and the check further
            // down stops the report.
            if (!data) engine::Log::Warning("LogImpressionData: data NULL");
            std::string ad_network, ad_unit_name, ad_format, country;
            double revenue = 0, lifetime_revenue = 0;
            if (data) {
                // Value counts millionths of the currency unit, so 2500 gives a revenue of 0.0025.
                revenue = static_cast<double>(data->Value) / 1000000.0;
                currency = data->CurrencyCode;
                NetworkType() = "googleadmob";
                ad_network = "googleadmob";
                engine::Log::Info("GoogleMobileAds.Api.AdValue: " + std::to_string(data->Value) + " Revenue: " +
                                  SixPlaces(revenue) + " CurrencyCode: " + data->CurrencyCode +
                                  " Precision: " + std::string(sdk::AdValue::Name(data->Precision)));
            }
            // Keeps implausible amounts from both services: exactly 1000 still passes, while 0, a
            // negative amount or anything above 1000 ends the report.
            if (ad_network.empty() || revenue <= 0 || revenue > 1000) {
                engine::Log::Warning("LogImpressionData: " + SixPlaces(revenue) + " ad_network: " + ad_network);
                return;
            }
            // Only the Firebase events depend on this; AppsFlyer is told of the revenue below in
            // either case.
            if (FirebaseManager::AnalyticStatus == FirebaseStatus::Initialized) {
                const std::vector<sdk::Parameter> params = {
                    {"ad_platform", Identifier(std::string(ToString(mediation)))},
                    {"ad_source", Identifier(ad_network)},
                    {"ad_unit_name", Identifier(ad_unit_name)},
                    {"ad_format", Identifier(ad_format)},
                    {"value", revenue},
                    {"currency", currency},
                    {"country", country},
                    {"lifetime_revenue", lifetime_revenue}};
                // AdMob revenue goes out under a name of its own on Android and on Apple
                // platforms, and under none elsewhere. Other mediations send the same parameters
                // twice, under two names, on every platform.
                if (mediation == AdMediation::ADMOB) {
                    const engine::Platform p = engine::PlatformInfo::current();
                    if (p == engine::Platform::Android) sdk::FirebaseAnalytics::LogEvent("ad_impression_android", params);
                    else if (engine::PlatformInfo::IsApple()) sdk::FirebaseAnalytics::LogEvent("ad_impression_ios", params);
                } else {
                    sdk::FirebaseAnalytics::LogEvent("ad_impression", params);
                    sdk::FirebaseAnalytics::LogEvent("paid_ad_impression", params);
                }
            }
            sdk::AppsFlyerAdRevenue::logAdRevenue(ad_network, NetworkType(), currency, revenue,
                                                  {{"country", country}, {"ad_unit", ad_unit_name}, {"ad_type", ad_format}});
            engine::Log::Info("--------> ad_impression " + std::string(ToString(mediation)) + " " + SixPlaces(revenue) +
                              " " + currency + " " + ad_network + " " + ad_unit_name + " " + ad_format);
        } catch (const std::exception& e) {
            LogException(e);
        }
    });
}

void AdsManager::ResetRevenue() {
    // These have to stay equal to the starting values in NetworkType and of currency, or a reset
    // would differ from a fresh run.
    NetworkType() = "ironsource";
    currency = "USD";
}

// False while no manager exists, so Log and LogWarning are silent then. LogError and LogException
// do not ask it and write regardless of debug mode.
bool AdsManager::IsDebug() { return instance && instance->isDebug; }
void AdsManager::Log(const std::string& value) {
    if (IsDebug()) engine::Log::Info(value);
}
void AdsManager::LogWarning(const std::string& value) {
    if (IsDebug()) engine::Log::Warning(value);
}
void AdsManager::LogError(const std::string& value) { engine::Log::Error(value); }
void AdsManager::LogException(const std::exception& ex) { engine::Log::Exception(ex, "[AdsManager] Exception: "); }

}  // namespace Base::Ads
