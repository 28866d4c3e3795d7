// The hierarchy version moves with every change to which objects and components take part,
// and stands still while only poses and fields change.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/HierarchyVersion.h"

using namespace engine;

namespace hierarchy_version_test {

// The field is written directly, with no setter through which a change could be noticed.
struct Part : Component {
    int value = 0;
};

TEST(HierarchyVersionTest, MovesWithTheTreeAndNotWithPosesOrFields) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    Part* part = a->AddComponent<Part>();
    // Gets the first frame's start work out of the way before versions are compared.
    engine.RunFrames(1);

    struct Case {
        const char* what;
        bool moves;
        std::function<void()> change;
    };
    // The cases run in order and build on each other: b must have its component before that is
    // destroyed, and must be under a before it is fetched as child 0. As b is then the only child,
    // the reorder case expects the version to move even when the child is already first.
    const Case cases[] = {
        {"an object created", true, [] { GameObject::Create("C"); }},
        {"a component added", true, [&] { b->AddComponent<Part>(); }},
        {"a component disabled", true, [&] { part->SetEnabled(false); }},
        {"a component enabled", true, [&] { part->SetEnabled(true); }},
        {"an object deactivated", true, [&] { b->SetActive(false); }},
        {"an object activated", true, [&] { b->SetActive(true); }},
        {"an object reparented", true, [&] { b->transform()->SetParent(a->transform()); }},
        {"siblings reordered", true, [&] { a->transform()->GetChild(0)->SetAsFirstSibling(); }},
        {"a component destroyed", true, [&] { Destroy(b->GetComponent<Part>()); }},
        {"an object destroyed", true, [&] { Destroy(b); }},
        {"a pose changed", false, [&] { a->transform()->SetPosition({1, 2, 3}); }},
        {"a field changed", false, [&] { part->value = 5; }},
        {"a frame run", false, [&] { engine.RunFrames(1); }},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = HierarchyVersion::current();
        c.change();
        // Checked right after the change, so Destroy must move the version when called, not just
        // when the object goes. Only a difference is asked for, not a step of one.
        EXPECT_EQ(HierarchyVersion::current() != before, c.moves) << c.what;
        engine.RunFrames(1);  // destroys take effect
    }
}

}  // namespace hierarchy_version_test
