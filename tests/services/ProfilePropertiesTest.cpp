// The analytics service hears the profile's user properties through the profile's change
// event; the profile itself never calls the service.
#include <gtest/gtest.h>

#include "data/UserData.h"
#include "engine/core/Log.h"
#include "services/FirebaseManager.h"

namespace profile_properties {

TEST(ProfileProperties, ReachAnalyticsOnceListeningWhichWarnsWhileAbsent) {
    UserData user;
    {
        engine::LogCapture log;
        user.SetVersionCurrent(11);  // nobody listens yet
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    Base::FirebaseManager::ListenToProfile();
    Base::FirebaseManager::ListenToProfile();  // a second call adds no second listener
    engine::LogCapture log;
    user.SetVersionCurrent(12);
    EXPECT_EQ(user.versionCurrent(), 12);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Firebase NULL"));
    user.SetVersionCurrent(12);  // the stored value: no property
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace profile_properties
