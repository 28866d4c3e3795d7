#pragma once
// Stand-in for Firebase Analytics: collection on or off, events with 64-bit integer, double and
// text parameters, user properties, and the SDK's standard event and parameter names. Every
// call is written to the analytics log; enabling collection throws when the settings say so.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct Parameter {
    using ValueType = std::variant<std::int64_t, double, std::string>;
    std::string name;
    ValueType value;
};

class FirebaseAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& property);

    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterContent = "content";
    static constexpr const char* ParameterCharacter = "character";
};

}  // namespace sdk
