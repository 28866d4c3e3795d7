#pragma once
// The short lessons of the first levels: each teaches one control once the rider has come as
// far along the course as where it is first needed, and goes once that control is used. The
// words follow the device the player uses (keys, a pad or the HUD's touch buttons). Where it is
// needed comes from the level: its template marks the place of each lesson (an object named
// "Lessons/" + the lesson's place name, put there by the course's ["lesson", name] piece);
// without a mark a lesson shows at its own distance.
#include <array>
#include <span>

#include "engine/input/InputState.h"
#include "ride/controls/ControlAction.h"

struct RideLesson {
    int level;
    float fromMetres;      // distance ridden from the spawn point before it shows, unmarked
    ControlAction action;  // using it ends the lesson
    const char* place;     // the name of its mark in the level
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
    // The lesson `index` (of the level's, in order) shows from this distance on.
    void Place(std::size_t index, float fromMetres);
    std::span<const RideLesson> lessons() const { return lessons_; }
    void Ridden(float metres);  // distance from the spawn point
    void Used(ControlAction action);
    // The lesson showing, or null.
    const RideLesson* showing() const;

private:
    std::span<const RideLesson> lessons_;
    static constexpr std::size_t kMost = 4;  // lessons of one level
    std::array<float, kMost> from_{};        // where each shows (m from the spawn point)
    std::size_t next_ = 0;  // the first lesson not yet learned
    float ridden_ = 0;
};
