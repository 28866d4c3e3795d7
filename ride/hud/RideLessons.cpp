#include "ride/hud/RideLessons.h"

#include <algorithm>
#include <array>

namespace {

// Level 1 starts with the throttle, level 2 adds the lean, level 3 the jump and then nitro
// once the bike is moving.
constexpr std::array kLessons{
    RideLesson{1, 0, ControlAction::Throttle, "throttle", "Hold SPACE to ride", "Hold RT to ride",
               "Hold the right arrow to ride"},
    RideLesson{2, 5, ControlAction::LeanLeft, "leanBack", "D to lean back", "Stick left to lean back",
               "Yellow left arrow to lean back"},
    RideLesson{3, 5, ControlAction::Jump, "jump", "W to jump", "A to jump", "Up arrow to jump"},
    RideLesson{3, 20, ControlAction::Nitro, "nitro", "SHIFT for nitro", "X for nitro", "N2O for nitro"},
};

}  // namespace

const char* RideLesson::Text(engine::InputDevice device) const {
    switch (device) {
    case engine::InputDevice::Keyboard: return keys;
    case engine::InputDevice::Gamepad: return pad;
    default: return touch;
    }
}

std::span<const RideLesson> LessonsOf(int level) {
    std::size_t first = 0;
    while (first < kLessons.size() && kLessons[first].level != level) ++first;
    std::size_t end = first;
    while (end < kLessons.size() && kLessons[end].level == level) ++end;
    return std::span<const RideLesson>(kLessons).subspan(first, end - first);
}

void RideLessons::Start(int level) {
    lessons_ = LessonsOf(level).first(std::min(LessonsOf(level).size(), kMost));
    for (std::size_t i = 0; i < lessons_.size(); ++i) from_[i] = lessons_[i].fromMetres;
    next_ = 0;
    ridden_ = 0;
}

void RideLessons::Place(std::size_t index, float fromMetres) {
    if (index < lessons_.size()) from_[index] = fromMetres;
}

void RideLessons::Ridden(float metres) { ridden_ = metres; }

void RideLessons::Used(ControlAction action) {
    // Only the lesson showing is learned: a control used before its place still gets taught.
    if (showing() && lessons_[next_].action == action) ++next_;
}

const RideLesson* RideLessons::showing() const {
    if (next_ >= lessons_.size()) return nullptr;
    // One due at the start shows there even while the bike settles a little behind its spawn.
    const RideLesson& lesson = lessons_[next_];
    return from_[next_] <= 0 || ridden_ >= from_[next_] ? &lesson : nullptr;
}
