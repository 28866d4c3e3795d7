/*
 * Picks a thread count from the CPUs this process may use and puts it in the environment, where
 * the driver looks for it.
 */
#include "engine/render/RasteriserThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

constexpr int kDriverMaxThreads = 16;

int UsableCpus() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

// Two CPUs give 4 threads; twelve would give 24 and are held to 16.
int RasteriserThreadsFor(int cpus) { return std::clamp(2 * cpus, 1, kDriverMaxThreads); }

int ChooseRasteriserThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS")) return std::atoi(set);
    const int cpus = UsableCpus();
    if (cpus <= 0) return 0;  // unknown: the driver's own choice
    const int threads = RasteriserThreadsFor(cpus);
    // The last argument, 0, tells setenv not to replace an existing value.
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    return threads;
}

}  // namespace engine
