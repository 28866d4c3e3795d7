/*
 * Keeps the SDK's state for one run and plays back the attribution callbacks the settings
 * describe. initSDK records whether a key was given and who receives the callbacks, and startSDK
 * then queues them through Deliver, which reaches the receiver later on the main thread. The order
 * matters: a start before a successful initSDK is logged and has no other effect. Settings, flags
 * and receiver share one AppsFlyerRun held by the current SdkRuntime. The SDK calls a game would
 * make are also written to the analytics log, while AFLog goes to the engine's log instead.
 */
#include "sdk/AppsFlyer.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkErrors.h"
#include "sdk/SdkRuntime.h"
#include "sdk/StandInSettings.h"

namespace sdk {
namespace {

struct AppsFlyerRun {
    // Loaded when the state object is built; later calls in the run read this copy, not the file.
    AppsFlyerSettings settings = AppsFlyerSettings::Load();
    bool initialised = false;
    bool started = false;
    // Says that initSDK was given a usable receiver, not that it still exists; Deliver finds that
    // out when a callback is due.
    bool hasReceiver = false;
    engine::Ref<engine::Component> receiver;
};

AppsFlyerRun& AppsFlyerState() { return SdkRuntime::Current().State<AppsFlyerRun>(); }

void ReadCallback(const SettingsObject& o, AppsFlyerSettings::Callback& c, bool conversion) {
    using Outcome = AppsFlyerSettings::Outcome;
    // Only conversions can repeat, so "times" is in the accepted keys for them alone.
    if (conversion)
        o.AllowOnly({"outcome", "times", "data", "error", "latency"});
    else
        o.AllowOnly({"outcome", "data", "error", "latency"});
    // Each reader gets the current value as its fallback, so a key left out keeps the default set
    // in AppsFlyerSettings.
    c.outcome = o.Choice<Outcome>(
        "outcome", c.outcome,
        {{"success", Outcome::Success}, {"failure", Outcome::Failure}, {"none", Outcome::None}});
    if (conversion) c.times = o.Int("times", c.times, 1);
    c.data = o.Text("data", c.data);
    c.error = o.Text("error", c.error);
    c.latency = o.Seconds("latency", c.latency);
}

// Hands each callback the settings ask for to the receiver, if it is still there.
void Deliver(const AppsFlyerSettings::Callback& c, bool conversion,
             engine::Ref<engine::Component> receiver) {
    using Outcome = AppsFlyerSettings::Outcome;
    if (c.outcome == Outcome::None) return;
    // Only a successful conversion repeats: with times 3, success queues three callbacks and
    // failure one. App-open attribution is queued once at most.
    const int times = conversion && c.outcome == Outcome::Success ? c.times : 1;
    // Every repeat has the same latency, counted from now. The lambda copies the callback's data
    // and the receiver reference, because it runs after Deliver has returned.
    for (int i = 0; i < times; ++i)
        SdkRuntime::Current().OnMainThread(c.latency, [c, conversion, receiver] {
            // The receiver is looked up at delivery, since it may have gone during the latency. A
            // null pointer casts to null, and the callback is then dropped.
            auto* r = dynamic_cast<IAppsFlyerConversionData*>(receiver.get());
            if (!r) return;
            const bool success = c.outcome == Outcome::Success;
            if (conversion && success) r->onConversionDataSuccess(c.data);
            if (conversion && !success) r->onConversionDataFail(c.error);
            if (!conversion && success) r->onAppOpenAttribution(c.data);
            if (!conversion && !success) r->onAppOpenAttributionFailure(c.error);
        });
}

}  // namespace

AppsFlyerSettings AppsFlyerSettings::Load() {
    return LoadStandInSettings<AppsFlyerSettings>(
        "appsflyer", [](const SettingsObject& root, AppsFlyerSettings& s) {
            root.AllowOnly({"conversion", "appOpenAttribution", "appsFlyerId"});
            ReadCallback(root.Object("conversion"), s.conversion, true);
            ReadCallback(root.Object("appOpenAttribution"), s.appOpenAttribution, false);
            s.appsFlyerId = root.Text("appsFlyerId", s.appsFlyerId);
        });
}

void AppsFlyer::waitForATTUserAuthorizationWithTimeoutInterval(int seconds) {
    LogLine line = AnalyticsLog::Line("appsflyer", "waitForATTUserAuthorization");
    line["timeoutSeconds"] = seconds;
    AnalyticsLog::Append(line);
}

void AppsFlyer::setIsDebug(bool debug) {
    LogLine line = AnalyticsLog::Line("appsflyer", "setIsDebug");
    line["debug"] = debug;
    AnalyticsLog::Append(line);
}

// A second call replaces the key check and the receiver but leaves started alone, so once the SDK
// has started, a new receiver gets no callbacks from another startSDK.
void AppsFlyer::initSDK(const std::string& devKey, const std::string& appId,
                        engine::Component* receiver) {
    AppsFlyerRun& run = AppsFlyerState();
    // An empty key leaves the SDK uninitialised, and startSDK then does nothing beyond its log
    // line.
    run.initialised = !devKey.empty();
    // A component that does not implement the callback interface counts as no receiver, just like
    // null.
    run.receiver =
        receiver && dynamic_cast<IAppsFlyerConversionData*>(receiver) ? receiver : nullptr;
    run.hasReceiver = static_cast<bool>(run.receiver);
    LogLine line = AnalyticsLog::Line("appsflyer", "initSDK");
    line["appId"] = appId;
    line["devKeyGiven"] = !devKey.empty();  // the key itself stays out of the log
    line["receiver"] = run.hasReceiver;
    AnalyticsLog::Append(line);
}

void AppsFlyer::startSDK() {
    AppsFlyerRun& run = AppsFlyerState();
    LogLine line = AnalyticsLog::Line("appsflyer", "startSDK");
    line["initialised"] = run.initialised;
    AnalyticsLog::Append(line);
    // Checked after logging, so refused and repeated starts still show in the log. A start refused
    // for want of initialisation leaves started false, so it can be made again after initSDK.
    if (!run.initialised || run.started) return;
    run.started = true;
    // Without a receiver the SDK still counts as started; there is just nobody to call.
    if (!run.hasReceiver) return;
    Deliver(run.settings.conversion, true, run.receiver);
    Deliver(run.settings.appOpenAttribution, false, run.receiver);
}

std::string AppsFlyer::getAppsFlyerId() {
    AnalyticsLog::Append(AnalyticsLog::Line("appsflyer", "getAppsFlyerId"));
    return AppsFlyerState().settings.appsFlyerId;
}

void AppsFlyer::sendEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& values) {
    LogLine line = AnalyticsLog::Line("appsflyer", "sendEvent");
    line["name"] = eventName;
    line["params"] = AnalyticsLog::TextParams(values);
    // An event sent before startSDK is logged like others, with this flag telling them apart.
    line["started"] = AppsFlyerState().started;
    AnalyticsLog::Append(line);
}

void AppsFlyer::AFLog(const std::string& methodName, const std::string& text) {
    engine::Log::Info("[AppsFlyer] " + methodName + (text.empty() ? "" : ": " + text));
}

// Flattens one level only: {"af_status":"Organic","is_first_launch":true} gives af_status as
// Organic and is_first_launch as the text true.
std::map<std::string, std::string> AppsFlyer::CallbackStringToDictionary(const std::string& text) {
    std::map<std::string, std::string> out;
    engine::Json json;
    try {
        json = engine::Json::parse(text);
    } catch (const engine::Json::parse_error& e) {
        // The parser's exception is turned into SdkError, so bad syntax and a wrong top-level type
        // reach the caller as the same type.
        throw SdkError(std::string("callback data is not JSON: ") + e.what());
    }
    // Needed because items() would also walk an array, using its indices as keys.
    if (!json.is_object()) throw SdkError("callback data is not a JSON object");
    // Texts are taken as they are, since dump() would put quotes round them; numbers, booleans,
    // null and nested values become their JSON text.
    for (const auto& [key, value] : json.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

bool AppsFlyer::isInitialised() { return AppsFlyerState().initialised; }
bool AppsFlyer::isStarted() { return AppsFlyerState().started; }

}  // namespace sdk
