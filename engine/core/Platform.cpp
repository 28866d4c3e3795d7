/*
 * Keeps one process-wide platform value that Set replaces and current reads; it starts as Other,
 * and the relaxed loads and stores make each access whole without ordering any other memory around
 * it.
 */
#include "engine/core/Platform.h"

#include <atomic>

namespace engine {
namespace {

// Atomic: callbacks on worker threads ask it too.
std::atomic<Platform>& PlatformState() {
    static std::atomic<Platform> p{Platform::Other};
    return p;
}

}  // namespace

Platform PlatformInfo::current() { return PlatformState().load(std::memory_order_relaxed); }

void PlatformInfo::Set(Platform platform) { PlatformState().store(platform, std::memory_order_relaxed); }

std::string_view PlatformInfo::Name(Platform platform) {
    switch (platform) {
        case Platform::Android: return "Android";
        case Platform::iOS: return "iOS";
        case Platform::macOS: return "macOS";
        case Platform::Other: break;
    }
    return "Other";
}

}  // namespace engine
