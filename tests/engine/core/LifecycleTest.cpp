// The order of component callbacks, also for objects created, activated, disabled and
// destroyed in the middle of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace lifecycle_test {

// One list shared by all recorders, so that the order of calls across different objects can be
// compared.
std::vector<std::string> calls;

struct Recorder : Behaviour {
    std::string id = "?";
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDisable;
    void Awake() override {
        calls.push_back(id + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        calls.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override {
        calls.push_back(id + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

// The object is made inactive so that the id is set before Awake.
Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    auto* go = GameObject::Create(id, parent);
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    // Activation runs Awake and OnEnable before it returns, so both are already logged when the
    // caller gets the recorder.
    go->SetActive(true);
    return r;
}

using Calls = std::vector<std::string>;

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        // The list is global and would still hold the calls of an earlier test.
        calls.clear();
        // Frames of 1/60 s make no fixed step unless a test asks for one.
        Time::SetFixedDeltaTime(1000.0f);
    }
    Engine engine;
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    Time::SetFixedDeltaTime(0.02f);
    Make("a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();
    engine.Tick(0.02);  // exactly one fixed step
    // Start waits for the next frame, where it comes before even the fixed step.
    EXPECT_EQ(calls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    Time::SetFixedDeltaTime(0.02f);
    Make("a");
    // A frame of no length gets Start done without adding to the fixed-step time.
    engine.Tick(0.0);
    calls.clear();
    engine.Tick(0.05);  // 2 steps, 0.01 s carried over
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 2);
    calls.clear();
    engine.Tick(0.01);  // the carried 0.01 + 0.01 = one step
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 1);
    calls.clear();
    Time::SetTimeScale(0);
    engine.Tick(0.5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
    // With game time stopped Update still runs each frame, with a delta of 0; only the fixed steps
    // cease.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.3333333f);  // clamped
    // 0.05 + 0.01 + 0.5: real time takes in the whole last frame, although the frame's delta was
    // clamped to a third of a second.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.56);
}

TEST_F(Lifecycle, FixedStepsPerFrameAreCapped) {
    Time::SetFixedDeltaTime(0.02f);
    Make("a");
    engine.Tick(0.0);
    calls.clear();
    engine.Tick(10.0);  // game time is clamped to 1/3 s, and steps to the cap
    // A third of a second holds 16 whole steps of 0.02 s, so the equality can hold only for a cap
    // of 16 or less.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), Time::maxFixedStepsPerFrame());
}

TEST_F(Lifecycle, CreatedDuringUpdateStartsNextFrame) {
    Recorder* a = Make("a");
    engine.Tick(1.0 / 60);
    a->onUpdate = [](Recorder& self) {
        Make("b");
        self.onUpdate = nullptr;
    };
    calls.clear();
    engine.Tick(1.0 / 60);
    // b wakes inside a's Update but gets no Update or LateUpdate of its own in this frame.
    EXPECT_EQ(calls, (Calls{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    calls.clear();
    engine.Tick(1.0 / 60);
    // The start pass comes before all updates, so b.Start precedes a.Update although a is older.
    EXPECT_EQ(calls, (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// An object made and destroyed in the same frame never starts; the next frame's start pass
// must not reach for it (it is deleted by then; a memory checker sees any touch of it).
TEST_F(Lifecycle, CreatedAndDestroyedInOneFrameNeverStarts) {
    Recorder* a = Make("a");
    engine.Tick(1.0 / 60);
    a->onUpdate = [](Recorder& self) {
        Recorder* b = Make("b");
        Recorder* c = Make("c");
        // Two ways out are covered: b is marked and removed at the end of the frame, while c is
        // deleted on the spot, inside the Update that made it.
        Destroy(b->gameObject());
        c->SetEnabled(false);
        DestroyImmediate(c);
        self.onUpdate = nullptr;
    };
    calls.clear();
    engine.Tick(1.0 / 60);
    // Drops the calls of the creating frame, so that only what the following frame does is
    // compared.
    calls.clear();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate"}));
}

// A callback of an object's destruction that adds a component to it (a prop reacting to the
// contact ending as its collider goes) adds a dead one: it never wakes or starts, and the
// start pass after the object is deleted does not reach for it.
TEST_F(Lifecycle, ComponentAddedWhileTheObjectIsDestroyedNeverWakes) {
    Recorder* a = Make("a");
    engine.Tick(1.0 / 60);
    Component* added = nullptr;
    a->onDisable = [&](Recorder& self) {
        for (int i = 0; i < 8; ++i) added = self.gameObject()->AddComponent<Recorder>();  // the list grows
    };
    Destroy(a->gameObject());
    calls.clear();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_NE(added, nullptr);
    calls.clear();
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    engine.Tick(1.0 / 60);
    // A Ref does not keep its object alive; it turns false once the object is gone, which a raw
    // pointer could not show.
    Ref<GameObject> bRef(b->gameObject());
    a->onUpdate = [&](Recorder&) { Destroy(b->gameObject()); };
    calls.clear();
    engine.Tick(1.0 / 60);
    // b still updates this frame (it was asked to go after a's Update) but is gone after.
    EXPECT_EQ(calls, (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                            "b.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    Recorder* a = Make("a");
    Ref<GameObject> ref(a->gameObject());
    Destroy(a->gameObject(), 0.5f);
    engine.RunFrames(20, 0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // Two seconds of real time, far more than the 0.1 s still to wait, must not count while the
    // time scale is 0.
    engine.RunFrames(100, 0.02);  // no game time passes
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // Adds 0.12 s to the 0.4 s already counted, which passes the delay of 0.5 s.
    engine.RunFrames(6, 0.02);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    Recorder* p = Make("p");
    Make("c", p->transform());
    engine.Tick(1.0 / 60);
    calls.clear();
    p->gameObject()->SetActive(false);
    // The parent comes before its child here, and also when both are enabled again.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "c.OnDisable"}));
    calls.clear();
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(calls.empty());
    p->gameObject()->SetActive(true);
    // Awake is not repeated on reactivation.
    EXPECT_EQ(calls, (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "x";
    EXPECT_TRUE(calls.empty());
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (Calls{"x.Awake", "x.OnEnable"}));
    calls.clear();
    // Never activated again: destroying it still sees OnDisable and OnDestroy once.
    go->SetActive(false);
    Destroy(go);
    engine.Tick(1.0 / 60);
    // OnDisable comes from the SetActive(false) above, as the list was cleared before it; the
    // destroy adds only OnDestroy.
    EXPECT_EQ(calls, (Calls{"x.OnDisable", "x.OnDestroy"}));
}

TEST_F(Lifecycle, NeverActiveObjectGetsNoOnDestroy) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    go->AddComponent<Recorder>()->id = "x";
    calls.clear();
    Destroy(go);
    engine.Tick(1.0 / 60);
    // OnDestroy is the counterpart of Awake, so a component that never woke gets neither.
    EXPECT_TRUE(calls.empty());
}

TEST_F(Lifecycle, DisabledComponentStartsWhenEnabled) {
    Recorder* a = Make("a");
    a->SetEnabled(false);
    engine.Tick(1.0 / 60);
    // Disabled before its first frame, it has woken but not started, and the frame passes it by.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    a->SetEnabled(true);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(calls, (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "x";
    r->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
    go->SetActive(true);
    // The active state has to be looked at again after Awake returns. As OnEnable never ran, no
    // OnDisable follows either.
    EXPECT_EQ(calls, (Calls{"x.Awake"}));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Lifecycle, DestroyedComponentIsInvisibleAtOnce) {
    Recorder* a = Make("a");
    Destroy(a);
    // Lookups skip the component from the moment of Destroy, but its memory lasts until the end of
    // the frame, so a can still be used here.
    EXPECT_EQ(a->gameObject()->GetComponent<Recorder>(), nullptr);
    engine.Tick(1.0 / 60);
    // Destroying a component leaves its object in place.
    EXPECT_TRUE(GameObject::Find("a"));
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponents) {
    Make("a");
    auto* off = Make("off");
    off->gameObject()->SetActive(false);
    calls.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no repeat
    engine.SetApplicationPaused(false);
    // The inactive object hears nothing, and setting the same pause state twice notifies once.
    EXPECT_EQ(calls, (Calls{"a.Pause", "a.Resume"}));
}

TEST_F(Lifecycle, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Recorder* a = Make("a");
    Make("b");
    // Thrown from a's Update, which runs before b's, so b.Update appears only if the exception is
    // caught around the single callback.
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    calls.clear();
    engine.Tick(1.0 / 60);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Recorder* p = Make("p");
    Recorder* c = Make("c");
    p->gameObject()->SetActive(false);
    calls.clear();
    c->transform()->SetParent(p->transform());
    // c itself was never switched off; it is disabled because its new parent is inactive.
    EXPECT_EQ(calls, (Calls{"c.OnDisable"}));
    EXPECT_FALSE(c->gameObject()->activeInHierarchy());
    EXPECT_FALSE(p->transform()->SetParent(c->transform()));  // no cycles
}

// Frame callbacks a class does not override are left out after the first frame; overrides,
// inherited ones too, run every frame, in the order the components went live.
struct UpdatesOnly : Behaviour {
    // Can be set after AddComponent, unlike a Recorder's id, because only Update reads it and that
    // waits for a frame.
    std::string id;
    void Update() override { calls.push_back(id + ".Update"); }
};
// Has no override of its own, so a check of this class alone would wrongly leave its Update out.
struct InheritsUpdate : UpdatesOnly {};
struct LateOnly : Behaviour {
    void LateUpdate() override { calls.push_back("late.LateUpdate"); }
};

TEST_F(Lifecycle, OverriddenFrameCallbacksRunEveryFrameInOrder) {
    auto* own = GameObject::Create("own")->AddComponent<UpdatesOnly>();
    own->id = "own";
    GameObject::Create("late")->AddComponent<LateOnly>();
    auto* inherited = GameObject::Create("inherited")->AddComponent<InheritsUpdate>();
    inherited->id = "inherited";
    // Runs past the first frame, after which callbacks that are not overridden are dropped, so the
    // next frame shows the settled lists.
    engine.RunFrames(3, 0.02);
    calls.clear();
    engine.RunFrames(1, 0.02);
    // All updates run before any late update, so the late object comes last though it was created
    // second.
    EXPECT_EQ(calls, (Calls{"own.Update", "inherited.Update", "late.LateUpdate"}));
    // Disabled and enabled again: called again, now after the others.
    own->SetEnabled(false);
    engine.RunFrames(1, 0.02);
    own->SetEnabled(true);
    engine.RunFrames(1, 0.02);
    calls.clear();
    engine.RunFrames(1, 0.02);
    // Enabling puts own at the back of the order; it does not get its old place again.
    EXPECT_EQ(calls, (Calls{"inherited.Update", "own.Update", "late.LateUpdate"}));
}

}  // namespace lifecycle_test
