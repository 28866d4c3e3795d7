#pragma once
// A network adapter with no network: loads are counted and answered by the test.
#include "ads/AdsBase.h"

namespace ads_test {

class TestAdapter : public Base::Ads::AdsBase<TestAdapter> {
public:
    TestAdapter() { mediation = Base::Ads::AdMediation::ADMOB; }

    int rewardLoads = 0, interLoads = 0;

    void RewardInit() override {
        IsInitReward = true;
        RewardLoad();
    }
    void RewardLoad() override {
        ++rewardLoads;
        SetStatusReward(Base::Ads::AdEvent::LoadRequest);
    }
    void InterInit() override {
        IsInitInter = true;
        InterLoad();
    }
    void InterLoad() override {
        ++interLoads;
        SetStatusInter(Base::Ads::AdEvent::LoadRequest);
    }
    void RewardOnReady(std::any) override { SetStatusReward(Base::Ads::AdEvent::LoadAvaiable); }
    void InterOnReady(std::any) override { SetStatusInter(Base::Ads::AdEvent::LoadAvaiable); }
    void BannerInit() override {}
    void BannerLoad() override {}
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerDestroy() override {}
};

}  // namespace ads_test
