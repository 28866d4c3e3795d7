// The bike controller's thresholds on the first bike: full power needs more than 0.9 of
// throttle, a landing shakes the phone after 1.5 s in the air, the rear brake's slide factor
// grows step by step to its cap, and slides and hard front braking lay skid marks that fade
// and go.
#include <string>
#include <vector>

#include "data/GameConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "ride/bike/SkidMarksDestr.h"
#include "tests/ride/BikeFixture.h"

namespace bike_rules_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;

// The skid marks in the scene, oldest first.
std::vector<SkidMarksDestr*> Marks() {
    std::vector<SkidMarksDestr*> out;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        for (engine::GameObject* go : scene->GetRootGameObjects())
            if (auto* mark = go->GetComponent<SkidMarksDestr>(); mark && go->alive()) out.push_back(mark);
    return out;
}
int CountMarks() { return static_cast<int>(Marks().size()); }

TEST_F(BikeWorld, FullPowerNeedsMoreThanNineTenthsOfThrottle) {
    struct Case {
        float vertical;
        float torqueShare;  // of EngineTorque on the rear wheel
        bool fullPower;
    };
    const Case cases[] = {{0.5f, 0.5f, false}, {0.9f, 0.9f, false}, {0.91f, 1.2f, true}, {1.0f, 1.2f, true}};
    BikeController* bike = SpawnBike();
    Run(1);
    for (const Case& c : cases) {
        record->Vertical = c.vertical;
        engine_.Tick(0.02);
        EXPECT_NEAR(bike->coll_rearWheel->motorTorque, bike->EngineTorque * c.torqueShare, 1e-2f) << c.vertical;
        EXPECT_EQ(bike->m_body->angularDrag == 20, c.fullPower) << c.vertical;
    }
}

TEST_F(BikeWorld, ALandingAfterOneAndAHalfSecondsInTheAirShakesThePhone) {
    BikeController* bike = SpawnBike();
    int landings = 0;
    const engine::EventToken token = BikeController::Landed().Subscribe([&landings] { ++landings; });
    Run(1);
    // The same short drop each time, counted as if it had begun earlier.
    auto drop = [&](float airBefore) {
        bike->transform()->SetPosition(bike->transform()->position() + engine::Vector3{0, 1.5f, 0});
        bike->m_body->SetVelocity({});
        engine_.Tick(0.02);
        EXPECT_FALSE(bike->onGround) << "in the air";
        bike->timer = airBefore;
        const int before = engine::Application::vibrationCount(), landingsBefore = landings;
        Run(1.5f);  // down and settled
        EXPECT_EQ(landings - landingsBefore, 1) << "one landing raised (it frees the jump)";
        return engine::Application::vibrationCount() - before;
    };
    // The fall itself takes about 0.55 s.
    EXPECT_EQ(drop(1.0f), 1) << "1.5 s or more at the landing";
    EXPECT_EQ(drop(0.8f), 0) << "under 1.5 s";
    GameConfiguration::vibraonoff = false;
    EXPECT_EQ(drop(1.0f), 0) << "vibration off";
    BikeController::Landed().Unsubscribe(token);
}

TEST_F(BikeWorld, TheRearBrakeSlidesMoreEachStepUpToItsCap) {
    BikeController* bike = SpawnBike();
    Run(1);
    ASSERT_EQ(bike->bikeSpeed, 0.0f);
    record->rearBrakeOn = true;
    for (int step = 1; step <= 10; ++step) {
        engine_.Tick(0.02);
        EXPECT_NEAR(bike->stiffPowerGain, 0.025f * static_cast<float>(step), 1e-4f) << step;
    }
    Run(1);
    EXPECT_NEAR(bike->stiffPowerGain, 0.9f, 1e-4f);
    EXPECT_NEAR(bike->coll_rearWheel->sidewaysFriction.stiffness, 0.1f, 1e-4f);
    // Let go: the grip comes back by 0.05 a step.
    record->rearBrakeOn = false;
    engine_.Tick(0.02);
    EXPECT_NEAR(bike->stiffPowerGain, 0.85f, 1e-4f);
    Run(1);
    EXPECT_EQ(bike->stiffPowerGain, 0.0f);
    EXPECT_EQ(bike->coll_rearWheel->sidewaysFriction.stiffness, 1.0f);
}

TEST_F(BikeWorld, SlidesAndHardBrakingLaySkidMarksThatFadeAndGo) {
    BikeController* bike = SpawnBike();
    Run(1);
    record->Vertical = 0.9f;
    Run(2);
    ASSERT_GT(bike->bikeSpeed, 10.0f);
    EXPECT_EQ(CountMarks(), 0) << "no marks while the wheels grip";
    // A power slide: the rear brake loosens the rear wheel's grip below half.
    record->Vertical = 0;
    record->rearBrakeOn = true;
    Run(1);
    EXPECT_GT(CountMarks(), 10);
    auto marks = Marks();
    ASSERT_FALSE(marks.empty());
    SkidMarksDestr* first = marks.front();
    ASSERT_NE(first->skidMat, nullptr);
    EXPECT_LT(first->skidMat->color.a, 0.8f) << "it fades each frame";
    EXPECT_EQ(first->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "a rear mark";
    // Each mark is gone 3 s after it was laid (the grip comes back within 0.2 s of letting go).
    record->rearBrakeOn = false;
    Run(2.5f);
    EXPECT_GT(CountMarks(), 0);
    Run(1);
    EXPECT_EQ(CountMarks(), 0);
}

}  // namespace bike_rules_test
