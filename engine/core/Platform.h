#pragma once
// Which player the build runs as. This build is always Other; tests set the others to see
// what a phone or a Mac would do.
#include <string_view>

namespace engine {

enum class Platform { Android, iOS, macOS, Other };

class PlatformInfo {
public:
    static Platform current();
    static void Set(Platform platform);
    // iOS and macOS players share the Apple settings and ids.
    static bool IsApple() { return current() == Platform::iOS || current() == Platform::macOS; }
    static std::string_view Name(Platform platform);
};

}  // namespace engine
