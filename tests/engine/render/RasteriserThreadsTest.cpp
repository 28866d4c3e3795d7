// The software rasteriser's thread count: twice the CPUs within the driver's bounds, and a
// value the user set is never replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/RasteriserThreads.h"

namespace rasteriser_threads_test {

using namespace engine;

TEST(RasteriserThreads, TwiceTheCpusWithinTheDriversBounds) {
    struct Case {
        int cpus, want;
    };
    const Case cases[] = {{1, 2}, {2, 4}, {3, 6}, {8, 16}, {15, 16}, {64, 16}, {0, 1}, {-3, 1}};
    for (const Case& c : cases) EXPECT_EQ(RasteriserThreadsFor(c.cpus), c.want) << c.cpus << " CPUs";
}

// Puts LP_NUM_THREADS back as it was, whatever the test did with it.
class KeepVariable {
public:
    KeepVariable() {
        if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v;
    }
    ~KeepVariable() {
        if (saved_)
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }

private:
    std::optional<std::string> saved_;
};

TEST(RasteriserThreads, SetsTheVariableOnlyWhenTheUserHasNot) {
    KeepVariable keep;
    setenv("LP_NUM_THREADS", "3", 1);
    EXPECT_EQ(ChooseRasteriserThreads(), 3);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");

    unsetenv("LP_NUM_THREADS");
    const int chosen = ChooseRasteriserThreads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(std::to_string(chosen), std::getenv("LP_NUM_THREADS"));
    EXPECT_GE(chosen, 2);  // at least one CPU, so at least two threads
    EXPECT_LE(chosen, 16);
}

}  // namespace rasteriser_threads_test
