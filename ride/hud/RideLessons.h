#pragma once
// The short lessons of the first levels: each teaches one control once the rider has come as
// far along the course as where it is first needed, and goes once that control is used. The
// words follow the device the player uses (keys, a pad or the HUD's touch buttons).
#include <span>

#include "engine/input/InputState.h"
#include "ride/controls/ControlAction.h"

struct RideLesson {
    int level;
    float fromMetres;      // distance ridden from the spawn point before it shows
    ControlAction action;  // using it ends the lesson
    const char* keys;
    const char* pad;
    const char* touch;
    const char* Text(engine::InputDevice device) const;
};

// A level's lessons, in the order they are given (empty for a level without any).
std::span<const RideLesson> LessonsOf(int level);

// Which lesson of the ride is showing. Lessons come one at a time, in order.
class RideLessons {
public:
    void Start(int level);
    void Ridden(float metres);  // distance from the spawn point
    void Used(ControlAction action);
    // The lesson showing, or null.
    const RideLesson* showing() const;

private:
    std::span<const RideLesson> lessons_;
    std::size_t next_ = 0;  // the first lesson not yet learned
    float ridden_ = 0;
};
