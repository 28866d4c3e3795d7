// The level props and hazards against their rules: spinners, bouncing balls, crates, TNT,
// self-destroying and self-hiding objects, the spawn override and the launch pad.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <vector>

#include "app/Setup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "ride/bike/BikeController.h"
#include "ride/props/CarBoxCheckDown.h"
#include "ride/props/Destroyer.h"
#include "ride/props/DisableGameObj.h"
#include "ride/props/FirstPosInlevel.h"
#include "ride/session/GameManager.h"
#include "ride/props/JumpingBallScrips.h"
#include "ride/props/LoxoScrips.h"
#include "ride/props/Rotate.h"
#include "ride/props/TNTScripts.h"
#include "ride/bike/collide.h"
#include "ride/props/torque.h"

namespace proptest {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

constexpr double kStep = 0.02;  // one physics step per frame keeps the counts exact

// The engine member is built before the constructor body runs, so settings and component types are
// registered on a live engine, before a test makes its first object. The destructor body runs
// before that engine goes, so the session's statics are cleared while its objects still exist.
class PropTest : public testing::Test {
protected:
    PropTest() {
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        GameManager::ResetStatics();
    }
    ~PropTest() override { GameManager::ResetStatics(); }

    // Rounded to the nearest frame, since a quotient just under a whole number would lose one if
    // cut off: Run(0.5) is 25 frames.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // A bike the props can push: a free box body with a (disabled) controller naming it.
    Rigidbody* MakeBike(Vector3 at, float mass) {
        GameObject* bike = GameObject::Create("Bike");
        bike->transform()->SetPosition(at);
        auto* body = bike->AddComponent<Rigidbody>();
        body->mass = mass;
        // Without gravity the bike's vertical speed comes from the props' pushes alone, so a test
        // can compare it with force times step over mass.
        body->useGravity = false;
        bike->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.8f, 0.4f};
        // Switched off before the next frame so the controller does not drive the body itself;
        // m_body is filled in by hand.
        auto* controller = bike->AddComponent<BikeController>();
        controller->SetEnabled(false);
        controller->m_body = body;
        return body;
    }

    engine::Engine engine;
};

TEST_F(PropTest, SpinnerLocksItsPlaneUnlessBack) {
    struct Case {
        bool isRight, isBack;
        RigidbodyConstraints expected;
    };
    // The first two cases expect sets without this flag, so the spinner must replace the
    // template's constraints, not add to them. The third has isRight set as well, which shows that
    // isBack wins and leaves the body alone.
    const auto kept = RigidbodyConstraints::FreezePositionY;  // what the template set
    for (Case c : {Case{true, false, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                                         RigidbodyConstraints::FreezeRotationZ},
                   Case{false, false, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY |
                                          RigidbodyConstraints::FreezeRotationZ},
                   Case{true, true, kept}}) {
        GameObject* go = GameObject::Create("Spinner");
        auto* body = go->AddComponent<Rigidbody>();
        body->constraints = kept;
        go->AddComponent<engine::BoxCollider>();
        auto* t = go->AddComponent<torque>();
        t->isRight = c.isRight;
        t->isBack = c.isBack;
        engine.Tick(kStep);
        EXPECT_EQ(body->constraints, c.expected) << "isRight " << c.isRight << " isBack " << c.isBack;
        EXPECT_EQ(t->rigid.get(), body);
    }
}

TEST_F(PropTest, SpinnerTurnsAboutItsAxisInAccelerationMode) {
    struct Case {
        bool isRight, isBack;
        Vector3 axis;  // sign of the spin in world space, the object unrotated
    };
    // The box is long in x, so its inertia about z is some 90 times that about x, and the masses
    // differ 50 times. A plain torque would give very different spins; only an acceleration passes
    // with the same numbers in all four runs.
    for (Case c : {Case{false, true, {0, 0, 1}}, Case{true, false, {-1, 0, 0}}}) {
        for (float mass : {1.0f, 50.0f}) {
            GameObject* go = GameObject::Create("Spinner");
            auto* body = go->AddComponent<Rigidbody>();
            body->useGravity = false;
            // With no drag the spin grows evenly, 2 rad/s² times 0.5 s making 1 rad/s, twice the
            // bound asked for below.
            body->angularDrag = 0;
            body->mass = mass;
            go->AddComponent<engine::BoxCollider>()->size = {4, 0.3f, 0.3f};
            auto* t = go->AddComponent<torque>();
            t->speed = 2;
            t->isRight = c.isRight;
            t->isBack = c.isBack;
            Run(0.5);
            Vector3 w = body->angularVelocity();
            // About 2 rad/s² for 0.5 s whatever the mass, about the chosen axis only.
            EXPECT_GT(Vector3::Dot(w, c.axis), 0.5f) << "mass " << mass;
            // Takes the part along the axis out of the spin and asks that nothing is left: w =
            // (-1, 0, 0) on the axis (-1, 0, 0) gives a dot product of 1 and a remainder of zero.
            EXPECT_NEAR((w - c.axis * Vector3::Dot(w, c.axis)).magnitude(), 0, 1e-3f);
            // The next spinner is made at the same place, and the two boxes would collide and
            // disturb each other's spin.
            engine::Destroy(go);
        }
    }
}

TEST_F(PropTest, RigidContactStopsTheSpinnerForGoodAndLoosensTheObject) {
    GameObject* go = GameObject::Create("Spinner");
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    // Held in place but free to turn; isBack below keeps the spinner from putting its own
    // constraints over these.
    body->constraints = RigidbodyConstraints::FreezePosition;
    go->AddComponent<engine::BoxCollider>();
    auto* t = go->AddComponent<torque>();
    t->speed = 5;
    t->isBack = true;
    Run(0.2);
    ASSERT_GT(body->angularVelocity().magnitude(), 0.1f);

    GameObject* block = GameObject::Create("Block");
    block->tag = "rigid";
    // Far above the spinner, so the two never really meet and the contact is just the handler
    // called by hand below.
    block->transform()->SetPosition({0, 10, 0});
    auto* mesh = block->AddComponent<engine::MeshCollider>();
    // A tetrahedron of four triangles, the simplest closed solid, so the block still has a volume
    // once its mesh is made convex.
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2};
    engine::Collision hit;
    hit.gameObject = block;
    t->OnCollisionEnter(hit);

    EXPECT_EQ(t->speed, 0);
    EXPECT_EQ(block->tag, "Hurdle");
    EXPECT_TRUE(mesh->convex);
    ASSERT_NE(block->GetComponent<Rigidbody>(), nullptr);
    Run(0.5);
    // A speed of zero only ends the push, and a body already turning would turn on; this asks that
    // the spin itself is gone.
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0, 1e-4f);
    // Half a second of free fall is about 1.2 m, from 10 down to roughly 8.8, well past this
    // bound.
    EXPECT_LT(block->transform()->position().y, 9.5f) << "the loosened block falls";
    // A second touch gives the block no second body.
    t->OnCollisionEnter(hit);
    EXPECT_EQ(block->GetComponents<Rigidbody>().size(), 1u);
}

TEST_F(PropTest, JumpingBallThrowsTheBikeUpOnlyForPlayerParts) {
    Rigidbody* bike = MakeBike({0, 5, 0}, 1000);
    GameObject* part = GameObject::Create("Wheel", bike->transform());
    GameObject* ball = GameObject::Create("Ball");
    auto* script = ball->AddComponent<JumpingBallScrips>();
    engine::Collision hit;
    // The contact names the wheel, a child without a body of its own, so the script has to get
    // from the part to the bike's body.
    hit.gameObject = part;

    part->tag = "Untagged";
    script->OnCollisionEnter(hit);
    // The push is only asked for in the handler and changes the speed in the next physics step, so
    // a frame must pass before the speed is read.
    engine.Tick(kStep);
    EXPECT_NEAR(bike->velocity().y, 0, 1e-4f);

    part->tag = "player";
    // This comes one frame after the refused touch, well within the half second in which a ball
    // does not throw again. A touch by an untagged part must therefore not start that wait.
    script->OnCollisionEnter(hit);
    engine.Tick(kStep);
    // 100000 N for one 0.02 s step on 1000 kg.
    EXPECT_NEAR(bike->velocity().y, 2.0f, 0.01f);
}

// The parts of a bike that meet a ball (the frame, the trigger box, a wheel) each throw it up,
// but a ball throws a bike once as it rides onto it: the same ball again within half a second
// adds nothing, another ball or the same one later throws again.
TEST(BallBounce, ABallThrowsTheBikeUpOnceWhicheverPartsTouchIt) {
    enum Part { Frame, Box, Wheel };
    struct Touch {
        Part part;
        int ball;      // which of the two balls
        double after;  // (s) since the touch before
    };
    // Up is the sum of the touches that count. All three at once: the wheel comes first and gives
    // 2, the box and the frame add nothing. Two balls: 2 from each, 4 in all. A second later: 2
    // from the frame, then 4 from the box, 6.
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        float up;  // (m/s) the bike's speed up after them, 1000 kg
    };
    // The frame's contact (the ball's script) gives 2 m/s, the trigger box's 4, a wheel's 2.
    const Case cases[] = {
        {"the frame", {{Frame, 0, 0}}, 2},
        {"the trigger box", {{Box, 0, 0}}, 4},
        {"all three at once", {{Wheel, 0, 0}, {Box, 0, 0}, {Frame, 0, 0}}, 2},
        {"all three in a tenth of a second", {{Frame, 0, 0}, {Wheel, 0, 0.04}, {Box, 0, 0.06}}, 2},
        {"two balls", {{Wheel, 0, 0}, {Wheel, 1, 0.04}}, 4},
        {"the same ball a second later", {{Frame, 0, 0}, {Box, 0, 1.0}}, 6},
    };
    app::ConfigureProject(KS_SOURCE_DIR "/assets");
    app::RegisterComponents();
    for (const Case& c : cases) {
        // A new engine for each case, so that no ball, waiting time or speed is carried over from
        // the case before.
        engine::Engine e;
        GameManager::ResetStatics();
        GameObject* bike = GameObject::Create("Bike");
        auto* body = bike->AddComponent<Rigidbody>();
        body->mass = 1000;
        body->useGravity = false;
        auto* controller = bike->AddComponent<BikeController>();
        controller->SetEnabled(false);
        controller->m_body = body;
        GameObject* frame = GameObject::Create("Frame", bike->transform());
        frame->tag = "player";
        auto* box = GameObject::Create("CarBox", bike->transform())->AddComponent<CarBoxCheckDown>();
        auto* wheel = GameObject::Create("coll_rear_wheel", bike->transform())->AddComponent<collide>();
        GameObject* balls[2];
        for (GameObject*& ball : balls) {
            ball = GameObject::Create("Ball");
            ball->tag = "jumpingBall";
            // Well below the bike, so the touches are only those made by the calls in the loop.
            ball->transform()->SetPosition({0, -20, 0});
            ball->AddComponent<engine::SphereCollider>();
            ball->AddComponent<JumpingBallScrips>();
        }
        for (const Touch& t : c.touches) {
            // A wait of zero runs no frame, so such touches fall in the same frame; 0.04 s is two
            // frames, in which an earlier push already takes effect.
            e.RunFrames(static_cast<int>(std::lround(t.after / kStep)), kStep);
            auto& collider = *balls[t.ball]->GetComponent<engine::SphereCollider>();
            // Each part comes in by another script: the frame through the ball's own, the box and
            // the wheel through theirs. The once-per-ball rule holds only if all three share the
            // note of the last throw.
            if (t.part == Frame) {
                engine::Collision hit;
                hit.gameObject = frame;
                balls[t.ball]->GetComponent<JumpingBallScrips>()->OnCollisionEnter(hit);
            } else if (t.part == Box) {
                box->OnTriggerEnter(collider);
            } else {
                wheel->OnTriggerEnter(collider);
            }
        }
        // Lets the last push land; those before a wait have landed already.
        e.Tick(kStep);
        EXPECT_NEAR(body->velocity().y, c.up, 0.01f) << c.name;
    }
    // There is no fixture here to clear the statics for the next test.
    GameManager::ResetStatics();
}

TEST_F(PropTest, BikeTriggerBreaksCratesAndBouncesOnBalls) {
    Rigidbody* bike = MakeBike({0, 5, 0}, 1000);
    auto* check = bike->gameObject()->AddComponent<CarBoxCheckDown>();

    GameObject* crate = GameObject::Create("Crate");
    crate->tag = "Breakable";
    crate->transform()->SetPosition({20, 0, 0});
    auto* crateBox = crate->AddComponent<engine::BoxCollider>();
    // The reference turns false once the object is destroyed, while the plain pointer would be
    // left dangling, so the last checks go through it.
    Ref<GameObject> crateRef = crate;
    check->OnTriggerEnter(*crateBox);
    // Counted from the touch: still fixed at 0.06 s, loose by 0.16 s, still there at 1.96 s and
    // gone by 2.26 s.
    Run(0.06);
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr) << "still fixed just after the touch";
    Run(0.1);
    ASSERT_NE(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass, 1000);
    Run(1.8);
    EXPECT_TRUE(crateRef) << "kept for 2 s after coming loose";
    Run(0.3);
    EXPECT_FALSE(crateRef);

    GameObject* ball = GameObject::Create("Ball");
    ball->tag = "jumpingBall";
    ball->transform()->SetPosition({-20, 0, 0});
    auto* ballBox = ball->AddComponent<engine::BoxCollider>();
    // This ball has no script of its own, so the push measured is the trigger box's alone.
    check->OnTriggerEnter(*ballBox);
    engine.Tick(kStep);
    // 200000 N for one step on 1000 kg.
    EXPECT_NEAR(bike->velocity().y, 4.0f, 0.01f);

    // A "SoundActivate" object plays its sound; one without a clip stays quiet.
    for (bool withClip : {true, false}) {
        GameObject* bell = GameObject::Create("Bell");
        bell->tag = "SoundActivate";
        auto* bellBox = bell->AddComponent<engine::BoxCollider>();
        auto* sound = bell->AddComponent<engine::AudioSource>();
        // Otherwise the sound could start by itself and the check would not show that the trigger
        // played it.
        sound->playOnAwake = false;
        if (withClip) sound->clip = engine::AudioClip::Load("checkpoint");
        check->OnTriggerEnter(*bellBox);
        engine.Tick(kStep);
        EXPECT_EQ(sound->isPlaying(), withClip);
    }
}

TEST_F(PropTest, TntVanishesOncePointFiveSecondsAfterTheTouch) {
    GameObject* tnt = GameObject::Create("TNT");
    auto* script = tnt->AddComponent<TNTScripts>();
    Ref<GameObject> ref = tnt;
    Run(1.0);
    EXPECT_TRUE(ref) << "untouched TNT stays";
    // The flag is seen again in each frame, and the countdown must not start afresh: the object is
    // there at 1.4 s and gone by 1.6 s.
    script->isDestroy = true;  // and stays set, frame after frame
    Run(1.4);
    EXPECT_TRUE(ref);
    Run(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(PropTest, DestroyerRemovesOnlyDestructibleObjects) {
    struct Case {
        bool destructible;
        bool goneAfter;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        GameObject* go = GameObject::Create("Gate");
        auto* d = go->AddComponent<Destroyer>();
        d->isDestructable = c.destructible;
        // Set after the component is added but before its first frame, and the delay must still
        // follow it: gone between 0.9 and 1.1 s.
        d->DestroyAfter = 1.0f;
        Ref<GameObject> ref = go;
        Run(0.9);
        EXPECT_TRUE(ref);
        Run(0.2);
        EXPECT_EQ(static_cast<bool>(ref), !c.goneAfter) << "destructible " << c.destructible;
    }
}

TEST_F(PropTest, DisabledObjectHidesAgainAfterEachShowing) {
    GameObject* sign = GameObject::Create("Sign");
    auto* hide = sign->AddComponent<DisableGameObj>();
    hide->oldTime = 1.0f;
    hide->OnEnable();  // the field was set after the component was enabled
    for (int showing = 0; showing < 2; ++showing) {
        Run(0.9);
        EXPECT_TRUE(sign->activeSelf()) << "showing " << showing;
        Run(0.2);
        EXPECT_FALSE(sign->activeSelf()) << "showing " << showing;
        Run(2.0);
        // Showing the object enables the component again and starts a new count, so the second
        // pass must get its full second too.
        sign->SetActive(true);
    }
}

TEST_F(PropTest, RotateSpinsAHundredDegreesPerSecondAboutTheVertical) {
    GameObject* star = GameObject::Create("Star");
    star->transform()->SetEulerAngles({0, 30, 0});
    star->AddComponent<Rotate>();
    engine.Tick(kStep);  // Start takes the angles
    float y0 = star->transform()->eulerAngles().y;
    // From 30 degrees the angle ends near 82, short of 360, so the plain difference does not wrap
    // round.
    Run(0.5);
    EXPECT_NEAR(star->transform()->eulerAngles().y - y0, 50.0f, 0.5f);
}

TEST_F(PropTest, LevelSpawnPointReplacesTheSessionsOnInstantiation) {
    GameObject* session = GameObject::Create("Session");
    session->SetActive(false);  // only its fields matter here
    auto* gm = session->AddComponent<GameManager>();
    GameManager::instance = gm;
    // A known object is put in first, so the test shows a replacement and not just the filling of
    // an empty field.
    GameObject* original = GameObject::Create("Original");
    gm->playerbikepos = original;

    GameObject* level = engine::Instantiate(engine::Resources::Load("Level/Level5"));
    ASSERT_NE(level, nullptr);
    // No frame has run since the level was made, so the spawn point must be set during Instantiate
    // itself.
    ASSERT_TRUE(gm->playerbikepos);
    EXPECT_EQ(gm->playerbikepos->name, "SpawnPoint");
    EXPECT_EQ(gm->playerbikepos->transform()->parent(), level->transform());
}

TEST_F(PropTest, LaunchPadThrowsTheBikeWhileItIsOverThePad) {
    int motorcycle = engine::Layers::NameToLayer("Motorcycle");
    // An unknown layer name gives -1; stop here rather than put the bike on a layer that does not
    // exist.
    ASSERT_GE(motorcycle, 0);
    Rigidbody* bike = MakeBike({0, 0, 0}, 1000);
    bike->gameObject()->SetLayer(motorcycle);

    GameObject* pad = GameObject::Create("Launcher");
    // Half a metre off the bike's centre, still within its box, which reaches 0.9 m each way.
    pad->transform()->SetPosition({0.5f, 0, 0});
    auto* loxo = pad->AddComponent<LoxoScrips>();
    loxo->whatToHit = engine::LayerMask::GetMask({"Motorcycle"});
    engine.Tick(kStep);  // the pad finds the bike after this step and pushes in the next
    engine.Tick(kStep);
    EXPECT_GT(bike->velocity().y, 3.0f);

    // Off the bike's layer nothing is found.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({100, 0, 0});
    auto* body = other->AddComponent<Rigidbody>();
    body->useGravity = false;
    other->AddComponent<engine::BoxCollider>();
    // The pad stands to this body as it stood to the bike, but the body is not on the Motorcycle
    // layer.
    pad->transform()->SetPosition({100.5f, 0, 0});
    bike->transform()->SetPosition({-50, 0, 0});
    Run(0.1);  // the push asked for before the move still lands
    // Cleared only after the late push has landed; with no gravity, any speed after this would be
    // a new push.
    bike->SetVelocity({0, 0, 0});
    Run(0.1);
    EXPECT_NEAR(bike->velocity().y, 0, 1e-3f);
}

}  // namespace proptest
