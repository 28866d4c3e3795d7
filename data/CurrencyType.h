/*
 * Gives the kinds of currency fixed 32-bit numbers; GameConfigBase stores one as reviceType.
 */
#pragma once
#include <cstdint>

namespace Base {

enum class CurrencyType : std::int32_t {
    Level = 0,
    Ad = 1,
    Soft = 2,
    Hard = 3,
    VIP = 4,
    Other = 5
};

}  // namespace Base
