#include "flow/SceneFlow.h"

namespace flow {

MenuMarks menuMarks;  // outlives every scene load

engine::Event<>& Requests::NextLevel() {
    static engine::Event<> requested;
    return requested;
}

engine::Event<>& Requests::OpenDailyReward() {
    static engine::Event<> requested;
    return requested;
}

}  // namespace flow
