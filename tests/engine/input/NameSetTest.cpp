// NameSet behaves as a set of names, and reuses its slots.
#include <gtest/gtest.h>

#include "engine/input/NameSet.h"

namespace {

using engine::NameSet;

TEST(NameSetTest, HoldsEachNameOnceAndForgetsWhatIsErased) {
    NameSet s;
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.insert("space"));
    EXPECT_FALSE(s.insert("space"));
    EXPECT_TRUE(s.insert("left shift"));
    EXPECT_TRUE(s.insert("a name longer than a short string holds"));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.count("left shift"), 1u);
    EXPECT_EQ(s.erase("space"), 1u);
    EXPECT_EQ(s.erase("space"), 0u);
    EXPECT_EQ(s.count("space"), 0u);
    EXPECT_EQ(s.count("a name longer than a short string holds"), 1u);
    // Cleared and filled again: the same answers from the reused slots.
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.count("left shift"), 0u);
    EXPECT_TRUE(s.insert("w"));
    EXPECT_EQ(s.count("w"), 1u);
    EXPECT_EQ(s.count("left shift"), 0u);
    EXPECT_EQ(s.size(), 1u);
}

}  // namespace
