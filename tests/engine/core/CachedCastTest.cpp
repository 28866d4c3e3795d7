// CachedCast answers as dynamic_cast does, for hits, misses, several bases and more concrete
// types than it has slots, and GetComponent built on it still finds the right component.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace cached_cast_test {

struct Speaker {
    virtual ~Speaker() = default;
    int volume = 3;
};
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Plain : Component {};
struct Talker : Component, Speaker {};
struct Both : Component, Listener, Speaker {};
struct MoreBoth : Both {
    double extra = 1;
};
// Many concrete types, more than a cast keeps slots for.
template <int N>
struct Many : Component, Speaker {
    char pad[N + 1] = {};
};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Many<N>>()), ...);
}

TEST(CachedCastTest, AnswersAsDynamicCastForHitsMissesAndSeveralBases) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Plain>());
    all.push_back(std::make_unique<Talker>());
    all.push_back(std::make_unique<Both>());
    all.push_back(std::make_unique<MoreBoth>());
    AddMany(all, std::make_integer_sequence<int, 150>{});
    // Twice over, so that the second round is answered from the slots (and collisions).
    for (int round = 0; round < 2; ++round)
        for (auto& c : all) {
            EXPECT_EQ(CachedCast<Speaker>(c.get()), dynamic_cast<Speaker*>(c.get()));
            EXPECT_EQ(CachedCast<Listener>(c.get()), dynamic_cast<Listener*>(c.get()));
            EXPECT_EQ(CachedCast<Both>(c.get()), dynamic_cast<Both*>(c.get()));
            const Component* k = c.get();
            EXPECT_EQ(CachedCast<const Speaker>(k), dynamic_cast<const Speaker*>(k));
        }
    // The interface found is the object's own: writing through it lands in that object.
    auto* both = static_cast<MoreBoth*>(all[3].get());
    CachedCast<Speaker>(all[3].get())->volume = 9;
    EXPECT_EQ(both->volume, 9);
    EXPECT_EQ(CachedCast<Component>(all[0].get()), all[0].get());
    EXPECT_EQ(CachedCast<Speaker>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(CachedCastTest, GetComponentFindsTheFirstLiveComponentOfTheKind) {
    Engine engine;
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Plain>();
    auto* talker = go->AddComponent<Talker>();
    auto* both = go->AddComponent<MoreBoth>();
    auto* second = go->AddComponent<Both>();
    EXPECT_EQ(go->GetComponent<Talker>(), talker);
    EXPECT_EQ(go->GetComponent<Both>(), both);
    EXPECT_EQ(go->GetComponents<Both>().size(), 2u);
    Destroy(both);
    EXPECT_EQ(go->GetComponent<Both>(), second);
    EXPECT_EQ(go->GetComponent<MoreBoth>(), nullptr);
}

}  // namespace cached_cast_test
