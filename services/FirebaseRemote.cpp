/*
 * Carries the configuration record's tunable values to Remote Config and back. Init turns the
 * record into a list of keys and defaults and hands it to the service's start-up; Get runs the
 * service's fetch with Bind as its callback, and on success Bind writes the answers into the same
 * record and saves it. Init has to run before Get, because the fetch routine refuses to start
 * unless RemoteStatus is Completed. The keys are plain strings repeated in Defaults and Bind, so a
 * key renamed in one must be renamed in the other.
 */
#include "services/FirebaseRemote.h"

#include <stdexcept>

#include "data/DataManager.h"
#include "data/GlobalValues.h"
#include "engine/core/Log.h"

namespace Base {

::GameConfig* FirebaseRemote::gameConfig() { return DataManager::GameConfig(); }

// The list is a snapshot: a later change to the record does not reach the defaults already built.
// The type of each value here should agree with the reader Bind uses for the same key, for example
// a float here and RemoteGetValueFloat there.
RemoteDefaults FirebaseRemote::Defaults(::GameConfig& c) {
    return {
        {"bundleVersion", c.bundleVersion},
        {"forceVersion", c.forceVersion.str()},
        {"inAppUpdate", c.inAppUpdate},
        {"FTUE_Play", c.FTUE_Play},
        {"FTUE_Character", c.FTUE_Character.str()},
        {"FTUE_CharacterSelect", c.FTUE_CharacterSelect},
        {"FTUE_Level", c.FTUE_Level.str()},
        {"FTUE_LevelVariant", c.FTUE_LevelVariant.str()},
        {"timePlayToShowAd", c.timePlayToShowAd},
        {"timePlayToShowAdReduce", c.timePlayToShowAdReduce},
        {"timePlayToShowOpenAd", c.timePlayToShowOpenAd},
        {"timeToWaitOpenAd", c.timeToWaitOpenAd},
        {"adShowInterFTUE", c.adShowInterFTUE},
        {"adShowFromLevel", c.adShowFromLevel()},
        {"adInterOnStart", c.adInterOnStart},
        {"adInterOnComplete", c.adInterOnComplete},
        {"adUseBackup", c.adUseBackup},
        {"adUseBackupRewardInter", c.adUseBackupRewardInter},
        {"adUseBackupBannerInter", c.adUseBackupBannerInter},
        {"adUseOpenBackup", c.adUseOpenBackup},
        {"adUseNative", c.adUseNative},
        {"adUseNativeClickReLoad", c.adUseNativeClickReLoad},
        {"adUseNativeTimeReLoad", c.adUseNativeTimeReLoad},
        {"adUseNativeBannerHeight", c.adUseNativeBannerHeight},
        {"adUseInPlay", c.adUseInPlay},
        {"forceInterToReward", c.forceInterToReward},
        {"rewardLevel", c.rewardLevel()},
        {"rewardByAd", c.rewardByAd()},
        {"rewardLevelScale", c.rewardLevelScale()},
    };
}

// Without a record the service is still started, with an empty list, so analytics does not depend
// on the data manager having loaded.
engine::Routine FirebaseRemote::Init() {
    RemoteDefaults defaults;
    if (::GameConfig* config = gameConfig())
        defaults = Defaults(*config);
    else
        engine::Log::Error(std::string(FirebaseManager::TAG) +
                           "RemoteConfig: no configuration record: no defaults are registered");
    co_await FirebaseManager::DoCheckStatus(std::move(defaults), kTimeOut);
}

// The fetch routine calls Bind before it finishes, so whoever awaits Get can read the record's
// final values right after it.
engine::Routine FirebaseRemote::Get() {
    co_await FirebaseManager::DoFetchRemoteData(Bind, kCacheExpirationHours, kTimeOut);
}

// Any status but Success leaves the record untouched and unsaved.
void FirebaseRemote::Bind(FirebaseStatus status) {
    if (status != FirebaseStatus::Success) return;
    using F = FirebaseManager;
    // An exception anywhere in the block skips the save, while fields already assigned keep their
    // new values in memory. LogStatus below still runs.
    try {
        ::GameConfig* record = gameConfig();
        // Throwing here sends the null record through the same log path as every other binding
        // failure.
        if (!record)
            throw std::runtime_error("no configuration record to bind the remote values into");
        ::GameConfig& c = *record;
        // Each field is passed as its own fallback, so a missing key or a failed read assigns the
        // field the value it already had.
        c.bundleVersion = F::RemoteGetValueInt("bundleVersion", c.bundleVersion);
        c.forceVersion = F::RemoteGetValueString("forceVersion", c.forceVersion);
        c.inAppUpdate = F::RemoteGetValueBoolean("inAppUpdate", c.inAppUpdate);
        c.FTUE_Play = F::RemoteGetValueBoolean("FTUE_Play", c.FTUE_Play);
        c.FTUE_Level = F::RemoteGetValueString("FTUE_Level", c.FTUE_Level);
        c.FTUE_LevelVariant = F::RemoteGetValueString("FTUE_LevelVariant", c.FTUE_LevelVariant);
        c.FTUE_Character = F::RemoteGetValueString("FTUE_Character", c.FTUE_Character);
        c.FTUE_CharacterSelect =
            F::RemoteGetValueBoolean("FTUE_CharacterSelect", c.FTUE_CharacterSelect);
        c.timePlayToShowAd = F::RemoteGetValueFloat("timePlayToShowAd", c.timePlayToShowAd);
        c.timePlayToShowAdReduce =
            F::RemoteGetValueFloat("timePlayToShowAdReduce", c.timePlayToShowAdReduce);
        c.timePlayToShowOpenAd =
            F::RemoteGetValueFloat("timePlayToShowOpenAd", c.timePlayToShowOpenAd);
        c.timeToWaitOpenAd = F::RemoteGetValueFloat("timeToWaitOpenAd", c.timeToWaitOpenAd);
        c.adShowInterFTUE = F::RemoteGetValueInt("adShowInterFTUE", c.adShowInterFTUE);
        // This value, like the three reward values below, is written through a setter, the
        // counterpart of the accessor that Defaults reads.
        c.SetAdShowFromLevel(F::RemoteGetValueInt("adShowFromLevel", c.adShowFromLevel()));
        c.adInterOnStart = F::RemoteGetValueBoolean("adInterOnStart", c.adInterOnStart);
        c.adInterOnComplete = F::RemoteGetValueBoolean("adInterOnComplete", c.adInterOnComplete);
        c.adUseBackup = F::RemoteGetValueBoolean("adUseBackup", c.adUseBackup);
        c.adUseBackupRewardInter =
            F::RemoteGetValueBoolean("adUseBackupRewardInter", c.adUseBackupRewardInter);
        c.adUseBackupBannerInter =
            F::RemoteGetValueBoolean("adUseBackupBannerInter", c.adUseBackupBannerInter);
        c.adUseOpenBackup = F::RemoteGetValueBoolean("adUseOpenBackup", c.adUseOpenBackup);
        c.adUseNative = F::RemoteGetValueBoolean("adUseNative", c.adUseNative);
        c.adUseNativeClickReLoad =
            F::RemoteGetValueBoolean("adUseNativeClickReLoad", c.adUseNativeClickReLoad);
        c.adUseNativeTimeReLoad =
            F::RemoteGetValueFloat("adUseNativeTimeReLoad", c.adUseNativeTimeReLoad);
        c.adUseNativeBannerHeight =
            F::RemoteGetValueFloat("adUseNativeBannerHeight", c.adUseNativeBannerHeight);
        c.adUseInPlay = F::RemoteGetValueBoolean("adUseInPlay", c.adUseInPlay);
        c.forceInterToReward = F::RemoteGetValueBoolean("forceInterToReward", c.forceInterToReward);
        c.SetRewardLevel(F::RemoteGetValueInt("rewardLevel", c.rewardLevel()));
        c.SetRewardLevelScale(F::RemoteGetValueFloat("rewardLevelScale", c.rewardLevelScale()));
        c.SetRewardByAd(F::RemoteGetValueInt("rewardByAd", c.rewardByAd()));
        // The one value bound outside the record. Defaults registers nothing for it, so the global
        // keeps its present value unless the service knows the key.
        GlobalValues::timeOutLoadOpenApp =
            F::RemoteGetValueFloat("timeOutLoadOpenApp", GlobalValues::timeOutLoadOpenApp);
        // Saving comes after the last assignment, so one write covers the whole set.
        DataManager::Save();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, std::string(F::TAG) + "RemoteConfig binding");
    }
    F::LogStatus();
}

}  // namespace Base
