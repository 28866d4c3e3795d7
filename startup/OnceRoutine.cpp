/*
 * An atomic exchange lets only the first caller await the routine.
 */
#include "startup/OnceRoutine.h"

engine::Routine OnceRoutine::Run(std::shared_ptr<OnceRoutine> once) {
    if (!once || once->taken_.exchange(true)) co_return;
    co_await once->make_();
}
