#pragma once
// A counter that moves whenever the shape of the object tree changes: an object is created,
// destroyed (or asked to be) or reparented, siblings are reordered, an object is activated or
// deactivated, a component is added, removed, enabled or disabled. Caches of which objects
// and components take part in something (the UI's layout and pointer targets) are kept while
// it stands still and gathered again when it moves. Poses and field values do not move it.
// Main thread, like the object tree.
#include <cstdint>

namespace engine {

class HierarchyVersion {
public:
    static std::uint64_t current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace engine
