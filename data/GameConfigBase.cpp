/*
 * Repairs out-of-range values when they are read: a getter writes the replacement into its field
 * before returning it. The getters therefore change the object, and a bad value stays in the field
 * until its first read.
 */
#include "data/GameConfigBase.h"

namespace Base {

int GameConfigBase::adShowFromLevel() {
    if (adShowFromLevel_ < 0) adShowFromLevel_ = 0;
    return adShowFromLevel_;
}

int GameConfigBase::rewardLevel() {
    // A stored 0 or -3 becomes 10 here, not the field's initial 50.
    if (rewardLevel_ <= 0) rewardLevel_ = 10;
    return rewardLevel_;
}

void GameConfigBase::SetRewardLevel(int value) {
    if (value > 0) rewardLevel_ = value;
}

int GameConfigBase::rewardByAd() {
    if (rewardByAd_ <= 0) rewardByAd_ = 100;
    return rewardByAd_;
}

void GameConfigBase::SetRewardByAd(int value) {
    if (value > 0) rewardByAd_ = value;
}

float GameConfigBase::rewardLevelScale() {
    if (rewardLevelScale_ <= 0) rewardLevelScale_ = 0.05f;
    return rewardLevelScale_;
}

void GameConfigBase::SetRewardLevelScale(float value) {
    if (value > 0) rewardLevelScale_ = value;
}

int GameConfigBase::reviceCountDown() {
    // 0 is a valid setting and is kept; only negative values are replaced.
    if (reviceCountDown_ < 0) reviceCountDown_ = 5;
    return reviceCountDown_;
}

int GameConfigBase::reviceCountMax() {
    if (reviceCountMax_ < 0) reviceCountMax_ = 0;
    return reviceCountMax_;
}

int GameConfigBase::reviceNoThankCountDown() {
    if (reviceNoThankCountDown_ < 0) reviceNoThankCountDown_ = 2;
    return reviceNoThankCountDown_;
}

}  // namespace Base
