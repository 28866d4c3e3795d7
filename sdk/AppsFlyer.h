#pragma once
// Stand-in for the AppsFlyer SDK (settings/appsflyer.json): start-up with a developer key and
// an app id, the conversion and app-open attribution callbacks (after a latency, on the main
// thread, and only to a receiver given at initialisation), the AppsFlyer id and in-app events.
// The developer key is checked for presence and never written anywhere.
//
//   {"conversion": {"outcome": "success", "times": 1, "data": "{...}", "error": "...", "latency":
//   0},
//    "appOpenAttribution": {"outcome": "none", "data": "{...}", "error": "...", "latency": 0},
//    "appsFlyerId": "..."}
// conversion outcomes: success (delivered `times` times), failure, none; app-open attribution:
// success, failure, none.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace sdk {

// What receives the SDK's attribution callbacks (a component that implements this).
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

struct AppsFlyerSettings {
    enum class Outcome { Success, Failure, None };
    struct Callback {
        Outcome outcome = Outcome::None;
        int times = 1;  // conversions only
        std::string data;
        std::string error;
        double latency = 0;  // (s) of real time after startSDK
    };
    Callback conversion{Outcome::Success, 1, "{\"af_status\":\"Organic\",\"is_first_launch\":true}",
                        "conversion data unavailable", 0};
    Callback appOpenAttribution{Outcome::None, 1, "{\"link\":\"\"}", "no attribution data", 0};
    std::string appsFlyerId = "1700000000000-4242424242424242424";

    static AppsFlyerSettings Load();
};

class AppsFlyer {
public:
    static void waitForATTUserAuthorizationWithTimeoutInterval(int seconds);
    static void setIsDebug(bool debug);
    // receiver: a component implementing IAppsFlyerConversionData, or null for none.
    static void initSDK(const std::string& devKey, const std::string& appId,
                        engine::Component* receiver);
    static void startSDK();
    static std::string getAppsFlyerId();
    static void sendEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& values);
    // The SDK's tagged console line.
    static void AFLog(const std::string& methodName, const std::string& text);
    // A callback's JSON object as keys and texts; throws for text that is not a JSON object.
    static std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text);

    static bool isInitialised();
    static bool isStarted();
};

}  // namespace sdk
