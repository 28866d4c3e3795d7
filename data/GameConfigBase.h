#pragma once
// The framework's remote-tunable values: ad pacing, backups, rewards, revive settings and the
// version gates. Values with a rule are reached through accessors; the rest are plain.
#include "data/CurrencyType.h"
#include "data/NullableString.h"

namespace Base {

class GameConfigBase {
public:
    int bundleVersion = 999999999;  // builds above this number are in store review
    NullableString forceVersion{"0.0.0"};
    bool inAppUpdate = true;
    bool FTUE_Play = true;
    NullableString FTUE_Character{"masarati"};
    bool FTUE_CharacterSelect = false;
    NullableString FTUE_Level{""};
    NullableString FTUE_LevelVariant{""};
    float timePlayToShowAd = 15;        // s
    float timePlayToShowAdReduce = 15;  // s
    float timeToWaitOpenAd = 8.6f;      // s
    float timePlayToShowOpenAd = 8.6f;  // s
    bool adInterOnStart = true;
    bool adInterOnComplete = true;
    int adShowInterFTUE = 1;
    bool adUseBackup = false;
    bool adUseBackupRewardInter = false;
    bool adUseBackupBannerInter = false;
    bool adUseOpenBackup = false;
    bool adUseNative = false;
    bool adUseNativeClickReLoad = true;
    float adUseNativeTimeReLoad = 15;     // s
    float adUseNativeBannerHeight = 140;  // px
    bool adUseInPlay = false;
    bool forceInterToReward = false;
    int reviceFree = 1;
    CurrencyType reviceType = CurrencyType::Level;

    // A stored value below 0 reads as (and becomes) 0.
    int adShowFromLevel();
    void SetAdShowFromLevel(int value) { adShowFromLevel_ = value; }
    // The reward values ignore writes of 0 or below and repair such stored values on read
    // (to 10, 100 and 0.05).
    int rewardLevel();
    void SetRewardLevel(int value);
    int rewardByAd();
    void SetRewardByAd(int value);
    float rewardLevelScale();
    void SetRewardLevelScale(float value);
    // Stored values below 0 read as (and become) 5, 0 and 2.
    int reviceCountDown();
    void SetReviceCountDown(int value) { reviceCountDown_ = value; }
    int reviceCountMax();
    void SetReviceCountMax(int value) { reviceCountMax_ = value; }
    int reviceNoThankCountDown();
    void SetReviceNoThankCountDown(int value) { reviceNoThankCountDown_ = value; }

private:
    friend struct SaveRecordFields;
    int adShowFromLevel_ = 0;
    int rewardLevel_ = 50;
    int rewardByAd_ = 500;
    float rewardLevelScale_ = 0.05f;
    int reviceCountDown_ = 5;
    int reviceCountMax_ = 3;
    int reviceNoThankCountDown_ = 2;
};

}  // namespace Base
