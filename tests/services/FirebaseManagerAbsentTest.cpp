/*
 * Logs one analytics event with parameters and one without, and expects two warnings in total and
 * no error in the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/FirebaseManager.h"

namespace firebase_absent {

TEST(FirebaseManagerAbsentTest, EventsAreDroppedWithAWarning) {
    engine::LogCapture log;
    Base::FirebaseManager::LogEvent("ts_startlevel", Base::EventParams{{"level", std::string("3")}});
    Base::FirebaseManager::LogEvent("Replay");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Firebase NULL"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace firebase_absent
