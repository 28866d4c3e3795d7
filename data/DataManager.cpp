/*
 * Carries the live records from load to save: LoadRoutine fills three static pointers from the
 * save file or the defaults, the static getters hand them out, and Save puts them back under one
 * root and writes it. The records are static, so they stay when the manager object is destroyed.
 * Only the object that claimed `instance` in Awake acts on start, pause and quit. Save refuses to
 * run until a load has finished.
 */
#include "data/DataManager.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

DataManager* DataManager::instance = nullptr;
engine::Event<> DataManager::OnLoaded;
std::shared_ptr<GameData> DataManager::liveData_;
std::shared_ptr<GameConfig> DataManager::liveConfig_;
std::shared_ptr<UserData> DataManager::liveUser_;
bool DataManager::isLoaded_ = false;

namespace {

// Two to four non-negative decimal components; a missing component ranks below any present
// one (1.2 < 1.2.0).
std::array<long, 4> ParseVersion(const std::string& text) {
    // -1 marks an absent component: "1.2" becomes {1, 2, -1, -1} and "1.2.0" becomes {1, 2, 0,
    // -1}.
    std::array<long, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0, at = 0;
    while (true) {
        const std::size_t dot = text.find('.', at);
        const std::string_view part = std::string_view(text).substr(
            at, dot == std::string::npos ? std::string::npos : dot - at);
        long value = 0;
        auto r = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number, so "1.", "1..2" and "1.2b" throw, as does a number too
        // big for long. The count check stops a fifth part before it is written past the array.
        if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() ||
            value < 0 || count == 4)
            throw std::invalid_argument("bad version text '" + text + "'");
        parts[count++] = value;
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    if (count < 2) throw std::invalid_argument("bad version text '" + text + "'");
    return parts;
}

}  // namespace

DataManager::DataManager() : gameData(std::make_shared<::GameData>()) {}

void DataManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    SAVEFILE = engine::Application::identifier();
}

void DataManager::Start() {
    if (instance != this) return;
    if (loadOnStart && !isLoaded_) StartCoroutine(LoadRoutine());
}

void DataManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

void DataManager::OnApplicationPause(bool paused) {
    if (paused && saveOnPause && instance == this) Save();
}

void DataManager::OnApplicationQuit() {
    if (instance == this) Save();
}

engine::Routine DataManager::LoadRoutine() {
    if (isLoaded_) {
        OnLoaded();
        onLoadCompleted();
        co_return;
    }
    liveData_ = gameData ? gameData->Clone() : std::make_shared<::GameData>();
    liveConfig_ = liveData_->gameConfig;
    liveUser_ = liveData_->userData;
    if (auto saved = Load()) {
        liveData_ = saved;
        liveConfig_ = saved->gameConfig;
        liveUser_ = saved->userData;
        liveUser_->isFirstTime = false;
    }
    auto& user = *liveUser_;
    // Version 0 means no build has stamped the record yet, so even a loaded save counts as a first
    // run then. Another differing version marks an update, and an equal one leaves the flags
    // alone.
    if (user.versionCurrent() == 0) {
        user.isFirstTime = true;
        user.SetIsNew(true);
        user.SetVersionCurrent(bundleVersion);
    } else if (user.versionCurrent() != bundleVersion) {
        user.SetIsNew(false);
        user.SetVersionCurrent(bundleVersion);
    }
    // Set before the events, so handlers already see the data as loaded and can call Save.
    isLoaded_ = true;
    OnLoaded();
    onLoadCompleted();
    // The routine first suspends here, so the load runs in one go and no other frame code meets
    // half-set records.
    co_await engine::NextFrame{};
}

engine::Routine DataManager::DOLoad() {
    if (instance) co_await instance->LoadRoutine();
}

engine::Routine DataManager::WaitDataLoaded() {
    while (!isLoaded_) co_await engine::NextFrame{};
}

void DataManager::Save() {
    if (!instance) {
        engine::Log::Error("DataManager NULL");
        return;
    }
    // A pause or quit before the load ends here, so the file is not overwritten while there are no
    // loaded records to write.
    if (!isLoaded_) {
        engine::Log::Error(std::string("DataManager IsLoaded: ") + engine::Log::Bool(false));
        return;
    }
    liveData_->gameConfig = liveConfig_;
    liveData_->userData = liveUser_;
    // Writing the root record here is what produces the file the load reads.
    DataManagerBase::Save(*liveData_);
}

bool DataManager::IsForceUpdate() {
    const auto* c = GameConfig();
    if (!c) return false;
    const std::string& forced = c->forceVersion;
    if (!c->inAppUpdate && forced.size() < 3) return false;
    try {
        const std::string& app = engine::Application::version();
        const auto forcedVersion = ParseVersion(forced);
        const auto appVersion = ParseVersion(app);
        engine::Log::Info("IsForceUpdate: " + app + " --> " + forced);
        // Arrays compare from the left, component by component, so 1.10 ranks above 1.9.3, and
        // equal versions force nothing.
        return forcedVersion > appVersion;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "IsForceUpdate");
        return false;
    }
}

bool DataManager::InReview() {
    const auto* c = GameConfig();
    // An equal build number is not in review; with no configuration loaded the answer is true.
    if (c && c->bundleVersion >= BundleVersion()) return false;
    engine::Log::Error("!!! -------- GameConfig.bundleVersion: " +
                       (c ? std::to_string(c->bundleVersion) : "NULL") + " - " +
                       std::to_string(BundleVersion()) + " !!!");
    return true;
}

void DataManager::UnLockAll() {
    if (auto* user = UserData()) {
        user->SetTotalSoftCurrency(user->totalSoftCurrency() + 100000);
        user->SetTotalHardCurrency(user->totalHardCurrency() + 1000);
    }
    Save();
}

void DataManager::IsVip() {
    UnLockAll();
    if (auto* user = UserData()) user->SetIsVIP(true);
}

void DataManager::ResetData() {
    Reset();
    engine::Log::Info("ResetData DONE!");
}

void DataManager::ResetStatics() {
    instance = nullptr;
    liveData_.reset();
    liveConfig_.reset();
    liveUser_.reset();
    isLoaded_ = false;
    OnLoaded.Clear();
    SAVEFILE = "game";
}
