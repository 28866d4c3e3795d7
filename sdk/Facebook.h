#pragma once
// Stand-in for the Facebook SDK's start (settings/facebook.json): whether it is initialised
// already, and whether Init completes (after a latency, on the main thread) or never does.
//
//   {"initialised": false, "init": {"outcome": "completes", "latency": 0}}
#include <functional>

namespace sdk {

struct FacebookSettings {
    bool initialised = false;
    bool initCompletes = true;  // outcome "completes"; "neverEnds": the callback never comes
    double latency = 0;         // (s) of real time

    static FacebookSettings Load();
};

class FB {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
};

}  // namespace sdk
