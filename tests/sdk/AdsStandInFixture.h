#pragma once
// The ads SDK stand-in on a test's engine: the settings are written first (the stand-in reads
// them when it is made), callbacks are recorded from the handlers themselves with the thread
// they ran on.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/ads/AdsStandIn.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {

class AdsStandInTest : public StandInTest {
protected:
    // The stand-in with the shipped settings, or with <data dir>/sdk/ads-sdk.json = json.
    sdk::AdsStandIn& Ads(const std::string& json = "") {
        if (!json.empty() && !ads_) Settings("ads-sdk", json);
        Engine();
        ads_ = &sdk::AdsStandIn::Current();
        return *ads_;
    }

    struct Heard {
        std::string name;
        bool onMain;
        std::uint64_t frame;
        double time;
    };
    // Records a handler's call (any thread).
    void Hear(const std::string& name) {
        std::lock_guard lock(mutex_);
        heard_.push_back({name, std::this_thread::get_id() == main_, engine::Time::frameCount(),
                          engine::Time::realtimeSinceStartup()});
    }
    std::vector<Heard> heard() const {
        std::lock_guard lock(mutex_);
        return heard_;
    }
    void HeardClear() {
        std::lock_guard lock(mutex_);
        heard_.clear();
    }
    std::vector<std::string> HeardNames() const {
        std::vector<std::string> names;
        for (const auto& h : heard()) names.push_back(h.name);
        return names;
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

private:
    sdk::AdsStandIn* ads_ = nullptr;
    std::thread::id main_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::vector<Heard> heard_;
};

}  // namespace sdktest
