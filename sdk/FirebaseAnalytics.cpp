/*
 * Turns analytics calls into lines of the analytics log, where event parameters keep their name,
 * type and order. The only setting it consults is the one that makes the collection switch throw.
 */
#include "sdk/FirebaseAnalytics.h"

#include "sdk/AnalyticsLog.h"
#include "sdk/FirebaseApp.h"
#include "sdk/SdkErrors.h"

namespace sdk {

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    LogLine line = AnalyticsLog::Line("firebase", "setAnalyticsCollectionEnabled");
    line["enabled"] = enabled;
    AnalyticsLog::Append(line);
    // The line is already written, so the log shows the attempt even when this throws. The setting
    // applies to switching collection off as well as on.
    if (FirebaseRunSettings().enableCollectionThrows)
        throw SdkError("analytics collection cannot be enabled (set so in firebase.json)");
}

void FirebaseAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void FirebaseAnalytics::LogEvent(const std::string& name,
                                 const std::vector<Parameter>& parameters) {
    LogLine line = AnalyticsLog::Line("firebase", "logEvent");
    line["name"] = name;
    // Created as an array, so an event without parameters logs an empty list.
    LogLine params = LogLine::array();
    for (const Parameter& p : parameters) {
        LogLine param;
        param["name"] = p.name;
        // The type is written beside the value, so an integer 5 is marked "int" and a double 5
        // "double", however the number itself is printed.
        if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
            param["type"] = "int";
            param["value"] = *i;
        } else if (const auto* d = std::get_if<double>(&p.value)) {
            param["type"] = "double";
            param["value"] = *d;
        } else {
            param["type"] = "text";
            // Text is the one alternative left after the two tests above.
            param["value"] = std::get<std::string>(p.value);
        }
        params.push_back(std::move(param));
    }
    line["params"] = std::move(params);
    AnalyticsLog::Append(line);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    LogLine line = AnalyticsLog::Line("firebase", "setUserProperty");
    line["name"] = name;
    line["value"] = property;
    AnalyticsLog::Append(line);
}

}  // namespace sdk
