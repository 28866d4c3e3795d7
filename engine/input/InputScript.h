#pragma once
// A timeline of what a player does, so headless runs, tests and benchmarks drive the game
// through the same input path as a person would. JSON:
//   {"events": [
//     {"time": 0.5, "key": "space", "down": true},          // press (held until released)
//     {"time": 1.5, "key": "space", "down": false},         // release
//     {"frame": 30, "key": "escape", "hold": 0},            // tap: down, up after `hold` s
//     {"time": 2.0, "pointer": [640, 360]},                 // move the mouse
//     {"time": 2.1, "pointer": [640, 360], "button": 0, "down": true},
//     {"time": 3.0, "touch": 1, "phase": "began", "position": [100, 200]},
//     {"time": 3.0, "wheel": [0, 1]},
//     {"time": 4.0, "pad": 0, "padButton": "a", "down": true},
//     {"time": 4.0, "pad": 0, "axis": "leftx", "value": -1}
//   ]}
// "time" is unscaled seconds since the engine started (Time::unscaledTime), "frame" the frame
// number (Time::frameCount, the first frame is 1); an event is applied at the start of the
// first frame at or after it. "hold" (seconds, default 0: one frame) turns a key, button or
// touch into a press with its release (for "frame" entries counted at 60 frames a second);
// the release always comes at least one frame after the press. Positions: pixels, origin
// bottom-left.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
public:
    struct Entry {
        bool byFrame = false;
        double time = 0;         // (s) when !byFrame
        std::uint64_t frame = 0;  // when byFrame
        InputEvent event;
        // A release of a tap: due no earlier than the frame after its press was applied.
        bool releaseOfPrevious = false;
    };

    // Parses the JSON; a bad entry logs one error naming the label and entry index and the
    // whole script is refused.
    static std::optional<InputScript> FromJson(const Json& json, const std::string& label);
    // Loads assets/<relativePath>.json through Resources, or a file path ending in ".json".
    static std::optional<InputScript> Load(const std::string& pathOrAsset);

    void Add(Entry entry);
    // Moves the events due at (time, frame) to out, in the order the script lists them.
    void TakeDue(double time, std::uint64_t frame, std::vector<InputEvent>& out);
    bool finished() const { return remaining_ == 0; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::vector<bool> taken_;
    std::vector<std::uint64_t> takenFrame_;
    std::size_t remaining_ = 0;
};

}  // namespace engine
