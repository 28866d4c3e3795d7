#include "services/FirebaseManager.h"

#include <charconv>
#include <cstdlib>

#include "data/DataManager.h"
#include "data/SaveRecordFields.h"
#include "data/UserDataBase.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "sdk/AppsFlyer.h"
#include "sdk/Crashlytics.h"
#include "sdk/Device.h"
#include "sdk/FirebaseAnalytics.h"
#include "sdk/FirebaseApp.h"
#include "sdk/SdkRuntime.h"
#include "services/DebugMode.h"
#include "services/DeviceId.h"
#include "services/EventNaming.h"
#include "ui/MainThreadDispatcher.h"

namespace Base {
namespace {

std::string Tag(std::string_view text) {
    return std::string(FirebaseManager::TAG) + std::string(text);
}

std::string Name(FirebaseStatus s) { return std::string(ToString(s)); }

// A float as the double its shortest text reads as (8.6f shows as 8.6, not 8.600000381...).
double ShortestDouble(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::strtod(std::string(text, end).c_str(), nullptr) : value;
}

// The configuration record's fields as JSON text, as the status entry shows them.
std::string ConfigJson() {
    GameConfig* config = DataManager::GameConfig();
    if (!config) return "null";
    nlohmann::ordered_json json;
    for (const auto& f : SaveRecordFields::GameConfigDump()) {
        void* at = f.address(*config);
        const std::string name(f.name);
        switch (f.kind) {
            case FieldKind::Bool:
                json[name] = *static_cast<bool*>(at);
                break;
            case FieldKind::Int32:
                json[name] = *static_cast<std::int32_t*>(at);
                break;
            case FieldKind::Int64:
                json[name] = *static_cast<std::int64_t*>(at);
                break;
            case FieldKind::Single:
                json[name] = ShortestDouble(*static_cast<float*>(at));
                break;
            case FieldKind::Text:
                json[name] = static_cast<NullableString*>(at)->str();
                break;
            case FieldKind::Currency:
                json[name] = static_cast<int>(*static_cast<CurrencyType*>(at));
                break;
            case FieldKind::Record:
                break;
        }
    }
    return json.dump();
}

}  // namespace

std::string_view ToString(IAPStatus status) {
    switch (status) {
        case IAPStatus::Show:
            return "Show";
        case IAPStatus::Click:
            return "Click";
        case IAPStatus::Success:
            return "Success";
        case IAPStatus::Failed:
            return "Failed";
    }
    return "Show";
}

FirebaseManager* FirebaseManager::instance = nullptr;
FirebaseStatus FirebaseManager::AnalyticStatus = FirebaseStatus::Initialing;
FirebaseStatus FirebaseManager::RemoteStatus = FirebaseStatus::Initialing;
FirebaseStatus FirebaseManager::MessageStatus = FirebaseStatus::Initialing;
RemoteDefaults FirebaseManager::DefaultRemoteConfig;
std::string FirebaseManager::FirebaseToken;

void FirebaseManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    sdk::SdkRuntime::Current();  // the stand-ins run with the engine from now on
    sdk::Device::ApplySettings();
}

void FirebaseManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

FirebaseStatus FirebaseManager::Status() {
    return instance ? instance->status_->load() : FirebaseStatus::Faulted;
}

void FirebaseManager::SetStatus(FirebaseStatus status) {
    if (instance) instance->status_->store(status);
}

engine::Routine FirebaseManager::DoCheckStatus(RemoteDefaults remoteDefaultConfig, float timeOut) {
    using engine::Log;
    if (!instance) {
        Log::Error(Tag("NULL"));
        co_return;
    }
    float elapsed = 0;
    SetStatus(FirebaseStatus::Checking);
    Log::Info(Tag("CheckDependencies: Checking"));
    try {
        // The answer comes on the SDK's thread: it writes the shared status and nothing else.
        std::shared_ptr<std::atomic<FirebaseStatus>> status = instance->status_;
        sdk::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith(
            [status](sdk::Task<sdk::DependencyStatus> task) {
                if (!task) {
                    Log::Error(Tag("CheckDependencies: task NULL"));
                    return;
                }
                const sdk::DependencyStatus result = task.Result();
                if (result != sdk::DependencyStatus::Available) {
                    Log::Error(Tag("CheckDependencies: ") + sdk::DependencyStatusName(result));
                    return;
                }
                status->store(FirebaseStatus::Available);
                Log::Info(Tag("CheckDependencies: ") + sdk::DependencyStatusName(result));
            });
    } catch (const std::exception& e) {
        Log::Error(Tag("CheckDependencies: ") + e.what());
    }
    while (Status() == FirebaseStatus::Checking && elapsed < timeOut) {
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    if (Status() != FirebaseStatus::Available) co_return;

    AnalyticStatus = FirebaseStatus::Initialing;
    Log::Info(Tag("Analytics Initialing"));
    try {
        sdk::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        AnalyticStatus = FirebaseStatus::Initialized;
        Log::Info(Tag("Analytics Initialized"));
    } catch (const std::exception& e) {
        Log::Error(Tag("Analytics Initialized ") + e.what() +
                   "\n  in FirebaseManager::DoCheckStatus");
        AnalyticStatus = FirebaseStatus::UnkownError;
    }

    if (remoteDefaultConfig.empty()) co_return;
    DefaultRemoteConfig = std::move(remoteDefaultConfig);
    elapsed = 0;
    RemoteStatus = FirebaseStatus::Initialing;
    Log::Info(Tag("RemoteConfig Initialing"));
    try {
        sdk::RemoteConfig::DefaultInstance()
            .SetDefaultsAsync(DefaultRemoteConfig)
            .ContinueWith([](sdk::Task<> task) {
                MainThreadDispatcher::Enqueue([task] {
                    RemoteStatus = LogTaskCompletion(task, Tag("RemoteConfig SetDefaultsAsync"));
                });
            });
    } catch (const std::exception& e) {
        RemoteStatus = FirebaseStatus::Faulted;
        Log::Error(Tag("RemoteConfig Initialized ") + e.what() +
                   "\n  in FirebaseManager::DoCheckStatus");
    }
    elapsed = 0;
    while (RemoteStatus == FirebaseStatus::Initialing && elapsed < timeOut) {
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
}

FirebaseStatus FirebaseManager::LogTaskOutcome(sdk::TaskStatus status,
                                               const std::vector<sdk::FirebaseError>& errors,
                                               const std::string& failure,
                                               const std::string& operation) {
    using engine::Log;
    switch (status) {
        case sdk::TaskStatus::Canceled:
            Log::Info(operation + " Canceled");
            return FirebaseStatus::Canceled;
        case sdk::TaskStatus::Faulted:
            Log::Info(operation + " Encounted an error");
            if (errors.empty() && !failure.empty()) Log::Error(failure);
            for (const auto& e : errors)
                Log::Error("Error." + std::to_string(e.code) + ": " + e.message);
            return FirebaseStatus::Faulted;
        case sdk::TaskStatus::Running:
            return FirebaseStatus::Initialing;
        case sdk::TaskStatus::RanToCompletion:
            break;
    }
    Log::Info(operation + " Completed");
    return FirebaseStatus::Completed;
}

bool FirebaseManager::AnalyticsReady(const std::string& eventName) {
    if (!instance) {
        engine::Log::Warning(Tag("NULL"));
        return false;
    }
    if (AnalyticStatus != FirebaseStatus::Initialized) {
        engine::Log::Warning(Tag("AnalyticStatus: ") + Name(AnalyticStatus) + " " + eventName);
        return false;
    }
    return true;
}

void FirebaseManager::LogEvent(const std::string& eventName,
                               const std::optional<EventParams>& dictionary) {
    if (!AnalyticsReady(eventName)) return;
    if (eventName.empty()) {
        engine::Log::Warning("eventName IsNullOrEmpty");
        return;
    }
    try {
        if (DebugMode::IsOn()) return;
        const std::string name = services::EventName(eventName);
        std::vector<sdk::Parameter> parameters;
        if (dictionary)
            for (const auto& [key, value] : *dictionary)
                if (auto p = services::EventParameter(key, value))
                    parameters.push_back(std::move(*p));
        sdk::FirebaseAnalytics::LogEvent(name, parameters);
        engine::Log::Info(Tag("LogEvent: ") + name);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, Tag("LogEvent: ") + eventName);
    }
}

void FirebaseManager::SetUser(const std::string& title,
                              const std::optional<std::string>& property) {
    if (!instance) {
        engine::Log::Warning(Tag("NULL"));
        return;
    }
    if (!property || AnalyticStatus != FirebaseStatus::Initialized) {
        engine::Log::Warning(Tag("AnalyticStatus: ") + Name(AnalyticStatus));
        return;
    }
    try {
        sdk::FirebaseAnalytics::SetUserProperty(title, *property);
        engine::Log::Info(Tag("SetUser: ") + title + " property: " + *property);
    } catch (const std::exception& e) {
        engine::Log::Error(Tag("SetUser: ") + e.what());
    }
}

void FirebaseManager::SetUserId() {
    if (!DataManager::UserData()) return;
    try {
        const std::string userId = services::DeviceUniqueIdentifier();
        const std::string appsFlyerId = sdk::AppsFlyer::getAppsFlyerId();
        SetUser("user_id", userId);
        SetUser("appsflyer_id", appsFlyerId);
        LogEvent("set_user_property", EventParams{{"user_id", userId},
                                                  {"appsflyer_id", appsFlyerId},
                                                  {"advertising_id", std::string()},
                                                  {"ironSource_id", std::string()}});
        engine::Log::Info("SetUserId: user_id: " + userId + " appsflyer_id: " + appsFlyerId +
                          " advertising_id: " + " ironSource_id: ");
    } catch (const std::exception& e) {
        engine::Log::Exception(e, Tag("SetUserId"));
    }
}

void FirebaseManager::LogItem(const std::string& eventName, const ItemData& itemData) {
    LogEvent(eventName, EventParams{{"itemDd", itemData.id},
                                    {"isOwner", itemData.isOwner},
                                    {"isUnlocked", itemData.isUnlocked}});
}

void FirebaseManager::LogIAP(const std::string& productId, IAPStatus status) {
    const ::UserData* user = DataManager::UserData();
    if (!user) return;
    LogEvent(productId + "_" + std::string(ToString(status)),
             EventParams{{"totalPlay", user->totalPlay()},
                         {"totalComplete", user->totalComplete},
                         {"totalSoftCurrency", user->totalSoftCurrency()},
                         {"totalHardCurrency", user->totalHardCurrency()}});
}

namespace {

// The typed operations' direct call, with the warnings and the guard of LogEvent's first step.
template <typename F>
void Direct(const std::string& eventName, bool ready, F send) {
    if (!ready) return;
    try {
        send();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, Tag("LogEvent: ") + eventName);
    }
}

}  // namespace

void FirebaseManager::LogEarnVirtualCurrency(std::int64_t value, const std::string& name) {
    using A = sdk::FirebaseAnalytics;
    Direct(A::EventEarnVirtualCurrency, AnalyticsReady(A::EventEarnVirtualCurrency), [&] {
        A::LogEvent(A::EventEarnVirtualCurrency,
                    {{A::ParameterValue, value}, {A::ParameterVirtualCurrencyName, name}});
    });
}

void FirebaseManager::LogSpendVirtualCurrency(std::int64_t value, const std::string& name) {
    using A = sdk::FirebaseAnalytics;
    Direct(A::EventSpendVirtualCurrency, AnalyticsReady(A::EventSpendVirtualCurrency), [&] {
        A::LogEvent(A::EventSpendVirtualCurrency,
                    {{A::ParameterValue, value}, {A::ParameterVirtualCurrencyName, name}});
    });
}

void FirebaseManager::LogTutorial(int step, bool complete, int totalStep) {
    using A = sdk::FirebaseAnalytics;
    const std::string name = "tutotial_" + std::to_string(step) + "_" + std::to_string(totalStep);
    Direct(name, AnalyticsReady(name), [&] {
        if (step == 0 && !complete) A::LogEvent(A::EventTutorialBegin);
        if (complete) A::LogEvent(A::EventTutorialComplete);
        A::LogEvent(name);
    });
}

void FirebaseManager::LogLevelUp(std::int64_t level, const std::string& levelName,
                                 const std::string& characterId, const std::string& gameMode) {
    using A = sdk::FirebaseAnalytics;
    Direct(A::EventLevelUp, AnalyticsReady(A::EventLevelUp), [&] {
        A::LogEvent(A::EventLevelUp, {{A::ParameterLevel, level},
                                      {A::ParameterLevelName, levelName},
                                      {A::ParameterContent, gameMode},
                                      {A::ParameterCharacter, characterId}});
    });
}

void FirebaseManager::LogLevelStart(std::int64_t index, const std::string& levelName) {
    using A = sdk::FirebaseAnalytics;
    Direct(A::EventLevelStart, AnalyticsReady(A::EventLevelStart), [&] {
        A::LogEvent(A::EventLevelStart,
                    {{A::ParameterLevel, index}, {A::ParameterLevelName, levelName}});
    });
}

void FirebaseManager::LogLevelEnd(std::int64_t index, const std::string& levelName) {
    using A = sdk::FirebaseAnalytics;
    Direct(A::EventLevelEnd, AnalyticsReady(A::EventLevelEnd), [&] {
        A::LogEvent(A::EventLevelEnd,
                    {{A::ParameterLevel, index}, {A::ParameterLevelName, levelName}});
    });
}

void FirebaseManager::LogException(const std::exception& ex) {
    Direct("exception", AnalyticsReady("exception"), [&] { sdk::Crashlytics::LogException(ex); });
}

void FirebaseManager::LogATTrackingStatus() { AnalyticsReady("ATTrackingStatus"); }

bool FirebaseManager::IsConnected() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void FirebaseManager::LogStatus() {
    engine::Log::Info("------------------\nFirebase Status: " + Name(Status()) +
                      "\nAnalytic Status: " + Name(AnalyticStatus) +
                      "\nRemote Status: " + Name(RemoteStatus) +
                      "\nMessage Status: " + Name(MessageStatus) + "\n" + ConfigJson());
}

void FirebaseManager::ListenToProfile() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    UserDataBase::OnUserPropertyChanged.Subscribe(
        [](const std::string& title, const std::string& value) { SetUser(title, value); });
}

void FirebaseManager::ResetStatics() {
    AnalyticStatus = FirebaseStatus::Initialing;
    RemoteStatus = FirebaseStatus::Initialing;
    MessageStatus = FirebaseStatus::Initialing;
    DefaultRemoteConfig.clear();
    FirebaseToken.clear();
}

}  // namespace Base
