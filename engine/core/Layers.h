#pragma once
// The 32 named layers objects sit on, and masks of them for queries.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetNames();  // the built-in names only
};

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Nothing() { return {0}; }
    static LayerMask FromLayer(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    // Unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    LayerMask operator~() const { return {~value}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
