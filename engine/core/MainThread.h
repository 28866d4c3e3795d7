#pragma once
// Which thread is the main one: the thread that made the current engine (before any engine,
// the thread that started the program). Code handed callbacks from other threads asks it to
// decide whether it must go through the main-thread queue.
#include <thread>

namespace engine {

class MainThread {
public:
    static bool IsCurrent();
    // Makes the calling thread the main one and gives back the one before (the engine claims
    // it when it is made and restores the earlier one when it ends).
    static std::thread::id Claim();
    static void Restore(std::thread::id previous);
};

}  // namespace engine
