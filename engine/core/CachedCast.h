#pragma once
// A dynamic_cast remembered per concrete type. GetComponent, layout, UI raycasts and event
// routing ask "is this component a T?" for many components every frame; a failing
// dynamic_cast walks the class graph comparing type names, which dominated those lookups.
// For one concrete (most-derived) type the offset from a base pointer to the T inside it is
// always the same, so it is found once by dynamic_cast and kept in a small table per T and
// base type, indexed by the concrete type. Results are exactly those of dynamic_cast<T*>.
// The tables are per thread, so any thread may cast.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

struct CastSlot {
    const std::type_info* type;  // the concrete type, null for an empty slot
    std::ptrdiff_t offset;       // from the base pointer to the T, or kNotA
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr std::size_t kCastSlots = 64;  // types seen per cast before slots are shared

template <typename To, typename From>
inline thread_local CastSlot castSlots[kCastSlots] = {};

}  // namespace detail

// dynamic_cast<To*>(from) for a polymorphic From, null-safe. (The offset is fixed for a
// concrete type even through virtual bases: the concrete type fixes the whole layout.)
template <typename To, typename From>
To* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if (!from) return nullptr;
    if constexpr (std::is_base_of_v<To, From>) {
        return from;
    } else {
        const std::type_info* type = &typeid(*from);
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        detail::CastSlot& slot = detail::castSlots<To, From>[((bits >> 4) ^ (bits >> 10)) % detail::kCastSlots];
        if (slot.type != type) {
            To* to = dynamic_cast<To*>(from);
            slot.type = type;
            slot.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : detail::kNotA;
            return to;
        }
        if (slot.offset == detail::kNotA) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset);
    }
}

}  // namespace engine
