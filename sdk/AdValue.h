#pragma once
// What the mobile ads SDK reports for a paid event: the value in micro-units of a currency.
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::int64_t Value = 0;  // micro-units
    std::string CurrencyCode = "USD";
    PrecisionType Precision = PrecisionType::Unknown;

    static std::string_view Name(PrecisionType p) {
        switch (p) {
            case PrecisionType::Estimated: return "Estimated";
            case PrecisionType::PublisherProvided: return "PublisherProvided";
            case PrecisionType::Precise: return "Precise";
            default: return "Unknown";
        }
    }
};

}  // namespace sdk
