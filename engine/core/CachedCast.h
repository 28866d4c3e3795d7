#pragma once
// A dynamic_cast remembered per concrete type. GetComponent, layout, UI raycasts and event
// routing ask "is this component a T?" for many components every frame; a failing
// dynamic_cast walks the class graph comparing type names, which dominated those lookups.
// For one concrete (most-derived) type the offset from a base pointer to the T inside it is
// always the same, so it is found once by dynamic_cast and kept in a table per T and base
// type, keyed by the concrete type. Results are exactly those of dynamic_cast<T*>.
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
// Concrete types remembered per cast (open addressing, so types never push each other out);
// past that many, casts of further types are plain dynamic_casts.
inline constexpr std::size_t kCastSlots = 128;

template <typename To, typename From>
inline thread_local CastSlot castSlots[kCastSlots] = {};

}  // namespace detail

namespace detail {

template <typename To, typename From>
To* Offset(From* from, std::ptrdiff_t offset) {
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return offset == kNotA ? nullptr : reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + offset);
}

// The probe past the concrete type's first slot, and the first cast of a type.
template <typename To, typename From>
[[gnu::noinline]] To* CachedCastMiss(From* from, const std::type_info* type, std::size_t i) {
    for (std::size_t probes = 0; probes < kCastSlots; ++probes, i = (i + 1) % kCastSlots) {
        CastSlot& slot = castSlots<To, From>[i];
        if (slot.type == type) return Offset<To>(from, slot.offset);
        if (!slot.type) {
            To* to = dynamic_cast<To*>(from);
            slot.type = type;
            slot.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : kNotA;
            return to;
        }
    }
    return dynamic_cast<To*>(from);
}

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
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        const std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 57);  // 7 bits: 128 slots
        const detail::CastSlot& slot = detail::castSlots<To, From>[i];
        if (slot.type == type) return detail::Offset<To>(from, slot.offset);
        return detail::CachedCastMiss<To>(from, type, i);
    }
}

}  // namespace engine
