#pragma once
// The consent module's vocabulary: the stored consent status, whether a privacy options entry
// point is needed, the debug geography a test device may pretend to be in, the request
// parameters and the error a form or an update answers with.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
// Where a test device is treated as being (only for ids listed as test devices).
enum class DebugGeography { Disabled, EEA, NotEEA };

const char* ConsentStatusName(ConsentStatus status);
const char* PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status);
const char* DebugGeographyName(DebugGeography geography);
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);
std::optional<PrivacyOptionsRequirementStatus> PrivacyOptionsFromName(std::string_view name);

struct ConsentDebugSettings {
    sdk::DebugGeography DebugGeography = sdk::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    sdk::ConsentDebugSettings ConsentDebugSettings;
};

// What an update or a form answers with when it fails; no error is an empty optional.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};
using ConsentCallback = std::function<void(std::optional<FormError>)>;

}  // namespace sdk

KS_ENUM_NAMES(sdk::DebugGeography, "Disabled", "EEA", "NotEEA");
