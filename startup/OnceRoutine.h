#pragma once
// A routine handed to the consent gather that must run at most once, though two starts may
// reach it (the main-thread queue after the update's answer, and the gather's own end): the
// first start runs it, a later one finds it taken and ends at once. Any thread may start it.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"

class OnceRoutine {
public:
    using Make = std::function<engine::Routine()>;
    explicit OnceRoutine(Make make) : make_(std::move(make)) {}

    static std::shared_ptr<OnceRoutine> From(Make make) {
        return make ? std::make_shared<OnceRoutine>(std::move(make)) : nullptr;
    }
    // Runs the routine to its end the first time; later runs end at once.
    static engine::Routine Run(std::shared_ptr<OnceRoutine> once);
    bool taken() const { return taken_.load(); }

private:
    Make make_;
    std::atomic<bool> taken_{false};
};
