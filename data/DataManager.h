#pragma once
// The one data manager: owns the live profile and configuration records for the whole run,
// loads them from the save file at start and writes them back on pause and quit. It
// survives scene loads; a second one destroys its own object.
#include <memory>

#include "data/DataManagerBase.h"
#include "data/GameData.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

class DataManager : public Base::DataManagerBase {
public:
    DataManager();

    // Scene settings.
    int bundleVersion = 0;                 // this build's number
    std::shared_ptr<::GameData> gameData;  // default records, used when there is no save
    engine::Event<> onLoadCompleted;       // raised after every load request
    engine::Ref<engine::Camera> CameraUI;  // the UI camera on this object; the menus stack it

    template <typename F>
    static void Reflect(F& f) {
        f("bundleVersion", &DataManager::bundleVersion);
        f("loadOnStart", &DataManager::loadOnStart);
        f("saveOnPause", &DataManager::saveOnPause);
        f("CameraUI", &DataManager::CameraUI);
    }

    static DataManager* instance;
    // The live records; null before the first load.
    static ::GameData* GameData() { return liveData_.get(); }
    static ::GameConfig* GameConfig() { return liveConfig_.get(); }
    static ::UserData* UserData() { return liveUser_.get(); }
    static bool IsLoaded() { return isLoaded_; }
    // The live data manager's UI camera; null without one.
    static engine::Camera* cameraUI() { return instance ? instance->CameraUI.get() : nullptr; }
    // Raised after every load request, also repeated ones.
    static engine::Event<> OnLoaded;

    // Runs the live data manager's load routine (at once done without one).
    static engine::Routine DOLoad();
    // Waits frame by frame until the records are loaded.
    static engine::Routine WaitDataLoaded();
    // Points the root record at the live records and writes the save file.
    static void Save();
    static int BundleVersion() { return instance ? instance->bundleVersion : 0; }
    // Whether the configuration forces an update beyond this app's version.
    static bool IsForceUpdate();
    // Whether this build is newer than the configuration's reviewed build number.
    static bool InReview();

    // Test operations: currencies up (soft by 100000, hard by 1000), then save; VIP on.
    void UnlockAll() { UnLockAll(); }
    static void UnLockAll();
    static void IsVip();
    void ResetData();

    // The load routine: the save file's records (or the defaults), version bookkeeping,
    // then the notifications; it ends one frame after the records are loaded.
    engine::Routine LoadRoutine();

    // Forgets the live records and the loaded state, as at process start (tests and tools).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<::GameData> liveData_;
    static std::shared_ptr<::GameConfig> liveConfig_;
    static std::shared_ptr<::UserData> liveUser_;
    static bool isLoaded_;
};
