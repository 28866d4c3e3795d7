/*
 * Turns the consent enums into names and, for the two that are stored, back again. The names go
 * into the consent file, so changing one makes ConsentStore::Read reject files written earlier.
 */
#include "sdk/consent/ConsentTypes.h"

namespace sdk {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached only by a value outside the enumerators; having no default case lets a compiler warn
    // when a new one is left out.
    return "Unknown";
}

const char* PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::Unknown:
            return "Unknown";
        case PrivacyOptionsRequirementStatus::NotRequired:
            return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required:
            return "Required";
    }
    return "Unknown";
}

const char* DebugGeographyName(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Disabled:
            return "Disabled";
        case DebugGeography::EEA:
            return "EEA";
        case DebugGeography::NotEEA:
            return "NotEEA";
    }
    return "Disabled";
}

// Compares against the names written by ConsentStatusName, case included, so "obtained" gives
// nothing. A new status must join this list, or it would be saved but not read back.
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
    for (auto s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                   ConsentStatus::Obtained})
        if (name == ConsentStatusName(s)) return s;
    return std::nullopt;
}

std::optional<PrivacyOptionsRequirementStatus> PrivacyOptionsFromName(std::string_view name) {
    using P = PrivacyOptionsRequirementStatus;
    for (auto s : {P::Unknown, P::NotRequired, P::Required})
        if (name == PrivacyOptionsRequirementStatusName(s)) return s;
    return std::nullopt;
}

}  // namespace sdk
