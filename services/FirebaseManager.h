#pragma once
// The analytics service. Until the service runs (no service component), every call is
// dropped with a warning.
#include <optional>
#include <string>
#include <string_view>

namespace Base {

class FirebaseManager {
public:
    static constexpr std::string_view TAG = "Firebase ";

    // Sets one user property while analytics is initialised; a missing property sends nothing.
    static void SetUser(const std::string& title, const std::optional<std::string>& property);
};

}  // namespace Base
