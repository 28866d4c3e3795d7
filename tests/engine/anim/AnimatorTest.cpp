/*
 * Drives an Animator on a small transform rig, stepping the engine in fixed frames and checking
 * bone transforms, state info, hook calls and log lines. A test builds a controller in code or
 * from JSON, attaches it to the root, then alternates commands such as Play or SetBool with
 * frames, since effects are read after the next step. The first frame enters the default state at
 * time zero, so expected times count from the frame after it. Hook calls go to one static list
 * that the fixture clears before each test. The last tests load a controller by name and feed in
 * bad descriptions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace animator_test {

using namespace engine;

// An eighth of a second is exact in binary, so eight frames add up to exactly 1 s and state times
// can be compared without rounding.
constexpr double kFrame = 0.125;

// Records every hook call as "enter Idle", "exit Idle", ...
struct Recorder : StateMachineBehaviour {
    // Put in front of each entry to tell apart hooks that came from different places; empty unless
    // set.
    std::string tag;
    // Static, because a hook described in JSON is created by the animator and the test holds no
    // pointer to it. The list outlives a single test, so it must be cleared between tests.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        Calls().push_back(tag + "enter " + std::string(s.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        Calls().push_back(tag + "exit " + std::string(s.name));
    }
    // Lets a JSON behaviour entry set the prefix: "tag": "file " makes the hook record "file enter
    // A".
    template <typename F> static void Reflect(F& f) { f("tag", &Recorder::tag); }
};

// A rig: Root / Arm / Hand, plus Root / Leg.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when the objects
    // are created. Recorder is registered here so that JSON given to Make can refer to it by name.
    AnimatorTest() {
        Recorder::Calls().clear();
        StateMachineBehaviour::Register<Recorder>("Recorder");
        root = GameObject::Create("Rider");
        arm = GameObject::Create("Arm", root->transform())->transform();
        hand = GameObject::Create("Hand", arm)->transform();
        leg = GameObject::Create("Leg", root->transform())->transform();
        hand->SetLocalPosition({0, 0, 0});
    }
    // Makes a clip with a single linear curve on one channel of one path, for positions as well as
    // rotations. Turn("Arm", kRotZ, 0, 80, 2) rises by 40 degrees a second; equal ends give a
    // constant pose.
    static std::shared_ptr<AnimationClip> Turn(const std::string& path, int channel, float from, float to,
                                              float seconds = 1, bool loop = true) {
        auto clip = std::make_shared<AnimationClip>();
        clip->length = seconds;
        clip->loop = loop;
        clip->SetCurve(path, static_cast<TransformChannel>(channel), AnimationCurve::Linear(0, from, seconds, to));
        return clip;
    }
    Animator* Make(const std::string& json) {
        auto c = AnimatorController::FromJson(Json::parse(json), "test");
        // Not an ASSERT, because the fatal macros only compile in functions that return void.
        EXPECT_TRUE(c);
        return MakeWith(c);
    }
    Animator* MakeWith(std::shared_ptr<AnimatorController> c) {
        auto* a = root->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    float ArmZ() const { return arm->localEulerAngles().z; }

    // Declared ahead of the pointers below, which refer to objects created while it exists; the
    // tests never delete them.
    Engine engine;
    GameObject* root;
    Transform *arm, *hand, *leg;
};

// Plain ints because Turn takes the channel as an int and casts it back.
constexpr int kRotZ = static_cast<int>(TransformChannel::RotationZ);
constexpr int kPosY = static_cast<int>(TransformChannel::PositionY);

TEST_F(AnimatorTest, PlaysTheDefaultStateAndReportsItsTime) {
    auto c = std::make_shared<AnimatorController>();
    c->layers.push_back({"Base"});
    c->layers[0].states.push_back({"Swing", Turn("Arm", kRotZ, 0, 80, 2)});
    Animator* a = MakeWith(c);
    Frames(1);  // enters the state
    Frames(8);  // 1 s
    // 1 s into a 2 s clip that rises to 80 degrees: half way, 40.
    EXPECT_NEAR(ArmZ(), 40, 0.01);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Swing"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2);
    Frames(12);  // 2.5 s: looped
    EXPECT_NEAR(ArmZ(), 20, 0.01);
    // Normalized time is not wrapped: 2.5 s / 2 s = 1.25, where the whole part is the loop already
    // finished. The pose uses only the remaining 0.25, which gives 80 * 0.25 = 20 degrees.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    // The conditions of one transition must all hold, while the transitions in a state's list are
    // alternatives. Zero durations make each switch complete within one frame, so the state can be
    // checked after a single step. Jump is reached through anyState, so Idle needs no transition
    // to it.
    const std::string json = R"({
      "parameters": [{"name": "run", "type": "Bool"}, {"name": "jump", "type": "Trigger"},
                     {"name": "speed", "type": "Float"}, {"name": "number", "type": "Int"}],
      "layers": [{"name": "Base", "defaultState": "Idle",
        "anyState": [{"to": "Jump", "duration": 0, "conditions": [{"parameter": "jump", "mode": "If"}]}],
        "states": [
          {"name": "Idle", "transitions": [
            {"to": "Run", "duration": 0, "conditions": [{"parameter": "run", "mode": "If"},
                                                        {"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
            {"to": "Two", "duration": 0, "conditions": [{"parameter": "number", "mode": "Equals", "threshold": 2}]}]},
          {"name": "Run", "transitions": [{"to": "Idle", "duration": 0, "conditions": [{"parameter": "run", "mode": "IfNot"}]}]},
          {"name": "Two"},
          {"name": "Jump", "transitions": [{"to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1}]}]}]})";
    Animator* a = Make(json);
    // Copies the name into a string of its own, so each check compares the state as it is at that
    // moment.
    auto state = [&] { return std::string(a->GetCurrentAnimatorStateInfo(0).name); };
    Frames(1);
    EXPECT_EQ(state(), "Idle");
    a->SetBool("run", true);
    Frames(1);
    EXPECT_EQ(state(), "Idle");  // speed not above 0.5 yet
    a->SetFloat("speed", 0.7f);
    Frames(1);
    EXPECT_EQ(state(), "Run");
    a->SetBool("run", false);
    Frames(1);
    EXPECT_EQ(state(), "Idle");
    a->SetTrigger("jump");
    Frames(1);
    EXPECT_EQ(state(), "Jump");
    EXPECT_FALSE(a->GetBool("jump"));  // used up by the transition
    // 4 frames after entering Jump are 0.5 s, short of the exit time; the 5 that follow bring it
    // to 1.125 s and past it.
    Frames(4);
    EXPECT_EQ(state(), "Jump");  // waits for its exit time (1 s)
    Frames(5);
    EXPECT_EQ(state(), "Idle");
    a->SetInteger("number", 2);
    Frames(1);
    EXPECT_EQ(state(), "Two");
    EXPECT_EQ(a->GetInteger("number"), 2);

    // Captured only from here on, so messages from the steps above are not counted.
    LogCapture log;
    a->SetFloat("nope", 1);
    a->SetFloat("nope", 2);
    a->SetFloat("run", 1);  // wrong type
    // Three bad calls but two warnings: the unknown name is reported once however often it is
    // used, and the type mismatch adds the other.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStates) {
    auto c = std::make_shared<AnimatorController>();
    c->layers.push_back({"Base"});
    // Both clips are constant, 0 and 60 degrees, so the arm's angle shows the blend weight
    // directly and does not depend on the time within either state.
    c->layers[0].states.push_back({"Low", Turn("Arm", kRotZ, 0, 0)});
    c->layers[0].states.push_back({"High", Turn("Arm", kRotZ, 60, 60)});
    Animator* a = MakeWith(c);
    Frames(2);
    a->CrossFade("High", 0.5f);
    Frames(1);  // the fade begins
    // During the fade the old state stays current and the target is reported as next; only when
    // the fade ends does High become current.
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("High"));
    Frames(2);  // a quarter second into the half second fade
    // 0.25 s of a 0.5 s fade is weight 0.5, so the arm stands half way between 0 and 60.
    EXPECT_NEAR(ArmZ(), 30, 0.5);
    Frames(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("High"));
    EXPECT_NEAR(ArmZ(), 60, 0.01);
    // Play switches without a fade, so a single frame is enough to reach the new pose.
    a->Play("Low");
    Frames(1);
    EXPECT_NEAR(ArmZ(), 0, 0.01);
}

TEST_F(AnimatorTest, HigherLayersOverrideByWeightWithinTheirMask) {
    auto c = std::make_shared<AnimatorController>();
    c->layers.push_back({"Base"});
    c->layers[0].states.push_back({"Pose", Turn("Arm", kRotZ, 20, 20)});
    c->layers[0].states[0].clip = nullptr;
    auto base = std::make_shared<AnimationClip>();
    base->SetCurve("Arm", TransformChannel::RotationZ, AnimationCurve::Constant(0, 1, 20));
    base->SetCurve("Leg", TransformChannel::PositionY, AnimationCurve::Constant(0, 1, 1));
    c->layers[0].states[0].clip = base;
    AnimatorLayerDef upper{"Upper"};
    // Starts silent, so the first check sees the base layer's pose alone until the weight is
    // raised.
    upper.defaultWeight = 0;
    upper.mask = {"Arm"};
    auto top = std::make_shared<AnimationClip>();
    top->SetCurve("Arm", TransformChannel::RotationZ, AnimationCurve::Constant(0, 1, 60));
    top->SetCurve("Leg", TransformChannel::PositionY, AnimationCurve::Constant(0, 1, 5));  // masked out
    upper.states.push_back({"Wave", top});
    // The layer is copied into the controller, so it has to be complete before this line; later
    // changes to upper would not reach it.
    c->layers.push_back(upper);
    Animator* a = MakeWith(c);
    Frames(2);
    EXPECT_NEAR(ArmZ(), 20, 0.01);
    a->SetLayerWeight(a->GetLayerIndex("Upper"), 0.5f);
    Frames(1);
    // The base gives 20 and the upper layer 60, so weight 0.5 gives 20 + 0.5 * (60 - 20) = 40.
    EXPECT_NEAR(ArmZ(), 40, 0.01);
    // Stays at the base layer's 1 rather than moving toward 5, because Leg is not in the upper
    // layer's mask.
    EXPECT_FLOAT_EQ(leg->localPosition().y, 1);
    a->SetLayerWeight(1, 1);
    a->SetLayerWeight(0, 0);  // the first layer always weighs 1
    Frames(1);
    EXPECT_NEAR(ArmZ(), 60, 0.01);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"reverseSpeed", AnimatorParameterType::Float, 1});
    c->layers.push_back({"Base"});
    // The curve climbs 8 units in 8 s, so the leg's height equals the seconds played at normal
    // speed.
    c->layers[0].states.push_back({"Move", Turn("Leg", kPosY, 0, 8, 8)});
    c->layers[0].states[0].speedParameter = "reverseSpeed";
    Animator* a = MakeWith(c);
    Frames(1);
    a->speed = 2;
    Frames(4);  // 0.5 s at double speed
    EXPECT_NEAR(leg->localPosition().y, 1, 1e-4);
    // The animator's speed and the state's speed parameter multiply: 2 * 0.5 = 1, so the next 0.5
    // s adds 0.5 to the height of 1 reached before.
    a->SetFloat("reverseSpeed", 0.5f);
    Frames(4);
    EXPECT_NEAR(leg->localPosition().y, 1.5f, 1e-4);
}

// Hooks come from two sources, the JSON description and AddBehaviour on a running animator, and
// both must land in one list in the order they fire. The event subscription is a third way to hear
// of exits.
TEST_F(AnimatorTest, HooksHearEnterAndExitFromFilesAndCode) {
    Animator* a = Make(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "behaviours": [{"type": "Recorder", "tag": "file "}],
         "transitions": [{"to": "B", "duration": 0.25, "conditions": [{"parameter": "go", "mode": "If"}]}]},
        {"name": "B"}]}]})");
    a->AddBehaviour<Recorder>("B")->tag = "code ";
    std::vector<std::string> events;
    a->onStateExit.Subscribe([&](const AnimatorStateInfo& s, int layer) {
        events.push_back(std::string(s.name) + std::to_string(layer));
    });
    Frames(1);
    a->SetTrigger("go");
    Frames(1);  // B is entered when the fade starts ...
    EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"file enter A", "code enter B"}));
    // The fade lasts 0.25 s, which is two frames. Until it ends both states are active, so B's
    // enter comes before A's exit.
    Frames(2);  // ... and A left when it ends
    EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"file enter A", "code enter B", "file exit A"}));
    // State name and layer index joined: A was left on layer 0. B is still current, so no second
    // exit is reported.
    EXPECT_EQ(events, std::vector<std::string>{"A0"});
    LogCapture log;
    // An unknown state yields null and a warning that names it, so a caller must check the pointer
    // before using it.
    EXPECT_EQ(a->AddBehaviour<Recorder>("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsThePoseAndRestartsWhenEnabled) {
    auto c = std::make_shared<AnimatorController>();
    c->layers.push_back({"Base"});
    c->layers[0].states.push_back({"Idle", Turn("Arm", kRotZ, 0, 0)});
    c->layers[0].states.push_back({"Take 001", Turn("Arm", kRotZ, 0, 80, 1, false)});
    Animator* a = MakeWith(c);
    Frames(1);
    a->Play("Take 001");
    // The first of these frames enters the state at time zero and the other four play 0.5 s of the
    // 1 s rise to 80 degrees, giving 40.
    Frames(5);  // 0.5 s in
    EXPECT_NEAR(ArmZ(), 40, 0.01);
    a->SetEnabled(false);
    Frames(4);
    EXPECT_NEAR(ArmZ(), 40, 0.01);
    // Enabling starts over in the default state and does not resume the one that was playing.
    a->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Enabling and playing in one go starts right in the wanted state.
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Comes after enabling, because enabling resets to the default state; the next frame then
    // starts in the requested one.
    a->Play("Take 001");
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Take 001"));
    Frames(20);  // not looping: holds its last pose
    EXPECT_NEAR(ArmZ(), 80, 0.01);
}

// Sets its goals anew in each IK callback, so a test changes target or weight between frames and
// sees the result after one step. The call count shows how many IK passes have run.
struct HandReacher : Behaviour, AnimatorIKHandler {
    Vector3 target;
    float weight = 1;
    int calls = 0;
    void OnAnimatorIK(Animator& a, int) override {
        ++calls;
        a.SetIKPosition(AvatarIKGoal::RightHand, target);
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        // Lies at the head bone's height of 1.5 in the IK test, so the expected look direction is
        // level: (1, 0, 1).
        a.SetLookAtPosition({1, 1.5f, 1});
        a.SetLookAtWeight(1);
    }
};

// Culled while nothing below it is drawn: the state machine and its hooks run on, the pose and
// the IK pass wait, and the pose comes back the frame after a renderer below draws again. The
// first step always poses; AlwaysAnimate poses regardless.
TEST_F(AnimatorTest, CullingKeepsThePoseUntilSomethingBelowIsDrawn) {
    const std::string json = R"({"layers": [{"name": "Base", "defaultState": "Swing", "ikPass": true, "states": [
        {"name": "Swing", "behaviours": [{"type": "Recorder"}], "transitions": [{"to": "Done", "duration": 0, "hasExitTime": true, "exitTime": 1}]},
        {"name": "Done"}]}]})";
    auto c = AnimatorController::FromJson(Json::parse(json), "test");
    ASSERT_TRUE(c);
    // The JSON gives the states no clips, so they are set here before the controller is attached.
    // Swing rises to 80 in 1 s and Done holds 80, which shows on the arm which state posed it and
    // when.
    c->layers[0].states[0].clip = Turn("Arm", kRotZ, 0, 80, 1, false);
    c->layers[0].states[1].clip = Turn("Arm", kRotZ, 80, 80, 1, false);
    Animator* a = MakeWith(c);
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    auto* ik = root->AddComponent<HandReacher>();
    Frames(1);  // the first step poses
    EXPECT_NEAR(ArmZ(), 0, 0.01);
    Frames(4);  // 0.5 s, not drawn
    EXPECT_NEAR(ArmZ(), 0, 0.01);
    // Only the first step ran the IK pass; the four culled frames added none, although the state
    // time below reached 0.5.
    EXPECT_EQ(ik->calls, 1);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    hand->gameObject()->MarkDrawn();  // a renderer on the hand drew it in this frame
    Frames(1);
    // The pose catches up with the state machine at once: 0.625 s * 80 = 50 degrees, not a
    // continuation from the 0 held before.
    EXPECT_NEAR(ArmZ(), 50, 0.01);
    EXPECT_EQ(ik->calls, 2);
    Frames(1);  // drawn two frames ago: culled again
    EXPECT_NEAR(ArmZ(), 50, 0.01);
    // These frames bring the time to 1.75 s, past the exit time of 1, so the transition is taken
    // while the arm still holds 50.
    Frames(8);  // the state machine moved on while culled, hooks included
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Done"));
    EXPECT_NE(std::find(Recorder::Calls().begin(), Recorder::Calls().end(), "exit Swing"), Recorder::Calls().end());
    EXPECT_NEAR(ArmZ(), 50, 0.01);
    a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    Frames(1);
    EXPECT_NEAR(ArmZ(), 80, 0.01);
}


TEST_F(AnimatorTest, IKPutsTheHandOnItsTargetAndTurnsTheHead) {
    // Shoulder at the origin, elbow 1 m along x, hand 1 m further, slightly bent.
    Transform* shoulder = GameObject::Create("Shoulder", root->transform())->transform();
    Transform* elbow = GameObject::Create("Elbow", shoulder)->transform();
    Transform* wrist = GameObject::Create("Wrist", elbow)->transform();
    Transform* headBone = GameObject::Create("Head", root->transform())->transform();
    headBone->SetLocalPosition({0, 1.5f, 0});
    elbow->SetLocalPosition({1, 0, 0});
    // A perfectly straight arm would leave open which way the elbow should bend; ten degrees
    // settle it.
    elbow->SetLocalRotation(Quaternion::Euler(0, 0, 10));
    wrist->SetLocalPosition({1, 0, 0});
    auto c = std::make_shared<AnimatorController>();
    c->layers.push_back({"Base"});
    c->layers[0].ikPass = true;
    // The state has no clip, so nothing but the IK pass moves the bones.
    c->layers[0].states.push_back({"Ride"});
    auto* reacher = root->AddComponent<HandReacher>();
    auto* a = root->AddComponent<Animator>();
    // The three paths run from the upper bone down to the hand and are relative to the object
    // carrying the Animator.
    a->rightHand = {"Shoulder", "Shoulder/Elbow", "Shoulder/Elbow/Wrist"};
    a->head = "Head";
    a->SetController(c);

    struct Case {
        Vector3 target;
        float weight;
        Vector3 expected;
    };
    // With two bones of 1 m the reach is 2 m. The first two targets lie about 1.41 and 1.22 m away
    // and are met exactly; the last, at 5 m, leaves the hand at full stretch in its direction.
    const Case cases[] = {
        {{1, 1, 0}, 1, {1, 1, 0}},
        {{0.5f, 0.5f, 1}, 1, {0.5f, 0.5f, 1}},
        {{5, 0, 0}, 1, {2, 0, 0}},  // out of reach: the arm stretches toward it
    };
    for (const Case& k : cases) {
        reacher->target = k.target;
        reacher->weight = k.weight;
        Frames(1);
        Vector3 got = wrist->position();
        EXPECT_NEAR((got - k.expected).magnitude(), 0, 0.01) << k.target.x << "," << k.target.y << "," << k.target.z;
        EXPECT_NEAR((elbow->position() - shoulder->position()).magnitude(), 1, 1e-4);  // bones keep their length
    }
    // At least one IK pass for each of the three cases; otherwise a wrist already in place could
    // pass without being solved.
    EXPECT_GE(reacher->calls, 3);
    Vector3 look = headBone->rotation() * Vector3::forward();
    EXPECT_NEAR(Vector3::Angle(look, Vector3{1, 0, 1}), 0, 0.5);
}

TEST(AnimatorFiles, ClipsAndControllersLoadByName) {
    Engine e;
    // The description below names the component type as text, so the type must be registered
    // before Build runs. The fixture's tests add the component in code and do not need this step.
    RegisterAnimComponents();
    Resources::SetRoot(KS_SOURCE_DIR "/assets");
    Json d = Json::parse(R"({"name": "Waver", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}],
                              "components": [{"type": "Animator", "controller": "test/wave"}]})");
    GameObject* go = ObjectBuilder::Build(d, "test", nullptr);
    ASSERT_TRUE(go);
    auto* a = go->GetComponent<Animator>();
    ASSERT_TRUE(a && a->runtimeController());
    e.RunFrames(2, kFrame);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    a->SetBool("waving", true);
    // One frame to take the transition out of Rest, then four that play 0.5 s of the new state.
    // The expected angle and height follow from the curves in the asset, so changing it means
    // changing them too.
    e.RunFrames(1, kFrame);
    e.RunFrames(4, kFrame);
    EXPECT_NEAR(go->transform()->Find("Arm")->localEulerAngles().z, 45, 0.01);
    EXPECT_NEAR(go->transform()->Find("Arm/Hand")->localPosition().y, 0.5f, 1e-3);
}

// Each description is broken in one particular spot: no layers, an unknown condition mode, a curve
// key with a single number, a clip that does not exist. Loading must return null and log an error
// that quotes the offending part.
TEST(AnimatorFiles, BadDescriptionsSayWhatAndWhere) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "T",
            "conditions": [{"parameter": "p", "mode": "Bigger"}]}]}]}]})", "Bigger"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": {"tracks": [{"path": "A",
            "rotation": {"z": [[0]]}}]}}]}]})", "rotation.z"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "no/such/clip"}]}]})", "no/such/clip"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error logged for an earlier description cannot
        // satisfy a later check.
        LogCapture log;
        EXPECT_FALSE(AnimatorController::FromJson(Json::parse(c.json), "bad.json")) << c.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.message;
    }
}

}  // namespace animator_test
