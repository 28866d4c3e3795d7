#pragma once
// The consent the device keeps between launches: <data dir>/sdk/consent-state.json, replaced
// whole at each answer (written beside it, then renamed), so a crash leaves the old state or
// the new one, never half of each.
//
//   {"status": "Obtained", "privacyOptions": "Required", "consented": true}
//
// A file that cannot be read or holds a bad value is reported once, naming it and the field,
// and counts as no stored consent (it is rewritten at the next answer).
#include <optional>
#include <string>

#include "sdk/consent/ConsentTypes.h"

namespace sdk {

struct StoredConsent {
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
    std::optional<bool> consented;  // the player's choice on the form, once made

    bool operator==(const StoredConsent&) const = default;
};

class ConsentStore {
public:
    static std::string File();
    static StoredConsent Read();
    // False (and logged) when the state cannot be kept: the next launch asks again.
    static bool Write(const StoredConsent& state);
    static bool Remove(std::string* error = nullptr);
    // The state as one JSON line (what `kickstand-cli consent` prints).
    static std::string ToJsonLine(const StoredConsent& state);
};

}  // namespace sdk
