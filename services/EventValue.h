#pragma once
// What callers hand the analytics service as event parameters: integers, floats, text, flags,
// an enum value by its name, or nothing (an entry without a value, which sends no parameter).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Base {

// An enum value as its name ("Inter"); sent unchanged, as flags are.
struct EnumText {
    std::string name;
};
// The name of any enum with a ToString overload (AdType, AdEvent, FirebaseStatus, ...).
template <typename E>
requires std::is_enum_v<E> EnumText EnumParam(E value) { return {std::string(ToString(value))}; }

using EventValue = std::variant<std::monostate, std::int32_t, std::int64_t, float, double,
                                std::string, bool, EnumText>;
// Parameters in the order they are sent.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

}  // namespace Base
