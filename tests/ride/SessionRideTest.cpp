#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "ride/BikeController.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"

namespace sessionride {

// The game scene with the real level and bike templates.
TEST(SessionRideTest, RealLevelsAndBikesBuildTheRide) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    for (int level : {1, 10, 40}) {
        engine::LogCapture log;
        GameManager* gm = h.StartRide(level, level % 8);
        ASSERT_NE(gm, nullptr) << level;
        ASSERT_TRUE(gm->playerBike) << level;
        EXPECT_NE(gm->playerBike->GetComponent<BikeController>(), nullptr);
        ASSERT_TRUE(gm->complete) << level;
        // The level's own spawn point replaced the scene's.
        EXPECT_NE(gm->playerbikepos->name, "Spawn Point") << level;
        const engine::Vector3 spawn = gm->playerbikepos->transform()->position();
        EXPECT_NEAR(gm->playerBike->transform()->position().x, spawn.x, 0.1f) << level;
        EXPECT_NEAR(gm->playerDirection->maxValue(), (gm->complete->transform()->position() - spawn).magnitude(), 1e-3f);
        EXPECT_FALSE(BikeController::crashed) << level;
        h.Frames(60);
        EXPECT_FALSE(BikeController::crashed) << "level " << level << " crashed while standing";
        // Only the ads manager is missing.
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) {
                EXPECT_NE(line.text.find("[AdsManager]"), std::string::npos) << line.text;
            }
        }
    }
}

}  // namespace sessionride
