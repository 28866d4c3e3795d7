#pragma once
// An AdMob adapter with no SDK, as the ads manager's start and resume see it: its start takes
// a few frames and answers as the test says; the start-ups, set-ups, rectangle calls and
// app-open shows the manager asks for are noted in order.
#include <string>
#include <vector>

#include "ads/IAdmobAdapter.h"
#include "tests/ads/TestAdapter.h"

namespace ads_test {

class TestAdmob : public TestAdapter, public Base::Ads::IAdmobAdapter {
public:
    std::vector<std::string> calls;
    bool startAnswer = true;
    int startFrames = 3;

    engine::Routine DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) override {
        calls.push_back(loadOnInitDone ? "DOInit load" : "DOInit");
        for (int i = 0; i < startFrames; ++i) co_await engine::NextFrame{};
        if (onInitDone) onInitDone(startAnswer);
    }
    void SetUp(AdType slot) override {
        calls.push_back("SetUp " + std::string(Base::Ads::ToString(slot)));
        TestAdapter::SetUp(slot);
    }
    void MrecShow(Base::Ads::BannerPos, std::pair<int, int>, const std::string& placement,
                  const std::string&) override {
        calls.push_back("MrecShow " + placement);
    }
    void MrecHide() override { calls.push_back("MrecHide"); }
    engine::Routine DOShowAppOpen(AdCallback, std::string placement, std::string, float timeOut) override {
        calls.push_back("DOShowAppOpen " + placement + " " + std::to_string(static_cast<int>(timeOut)));
        co_await engine::NextFrame{};
    }
};

}  // namespace ads_test
