#pragma once
// Stand-in for Crashlytics: exception reports, written to the analytics log.
#include <exception>

namespace sdk {

class Crashlytics {
public:
    static void LogException(const std::exception& exception);
};

}  // namespace sdk
