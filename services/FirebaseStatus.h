#pragma once
// The status vocabulary of the analytics and remote configuration service. The names reach log
// lines and event names ("DoFetchRemoteData_" + name), so they are kept letter for letter.
#include <string_view>

namespace Base {

enum class FirebaseStatus : int {
    UnAvailable = 0,
    Checking = 1,
    Available = 2,
    Initialing = 3,
    Initialized = 4,
    Getting = 5,
    Completed = 6,
    Faulted = 7,
    Canceled = 8,
    TimeOut = 9,
    NoInternet = 10,
    UnkownError = 11,
    Success = 12,
    Fetching = 13,
    Pending = 14,
};

std::string_view ToString(FirebaseStatus status);

}  // namespace Base
