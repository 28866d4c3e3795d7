/*
 * Turns a status into its name for log lines and event names by using the enum's number as an
 * index into a table.
 */
#include "services/FirebaseStatus.h"

#include <iterator>

namespace Base {

std::string_view ToString(FirebaseStatus status) {
    // The order must follow the enum's numbers: Success is 12 and so takes the thirteenth entry.
    static constexpr std::string_view names[] = {
        "UnAvailable", "Checking",    "Available", "Initialing", "Initialized",
        "Getting",     "Completed",   "Faulted",   "Canceled",   "TimeOut",
        "NoInternet",  "UnkownError", "Success",   "Fetching",   "Pending"};
    const int i = static_cast<int>(status);
    // A number outside the table, such as 15 or -1, reads as "UnAvailable" instead of indexing
    // past its ends.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "UnAvailable";
}

}  // namespace Base
