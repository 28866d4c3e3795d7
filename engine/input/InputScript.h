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
//     {"time": 4.0, "pad": 0, "axis": "leftx", "value": -1},
//     {"frame": 300, "focus": false},                       // the window loses the focus
//     {"frame": 360, "focus": true}                         // and finds it again
//   ]}
// "time" is unscaled seconds since the engine started (Time::unscaledTime), "frame" the frame
// number (Time::frameCount, the first frame is 1); an event is applied at the start of the
// first frame at or after it. "hold" (seconds, default 0: one frame) turns a key, button or
// touch into a press with its release (for "frame" entries counted at 60 frames a second);
// the release always comes at least one frame after the press. Positions: pixels, origin
// bottom-left. "focus" is the window's: losing it pauses the application, finding it again
// resumes it (Engine::SetApplicationPaused), as the window's own focus events do.
//
// Whole flows across scenes: a {"scene": "GameManager"} entry waits until that scene becomes
// the active scene (after the waits before it have passed); the entries after it count their
// "time" and "frame" from that load as a run counts them from its start, so frame 1 is the
// frame at whose end the scene was built, as in a run that loads it first. {"include": FILE}
// puts another script's entries here (a path ending in ".json", or an asset name), so a
// ride's timeline recorded on its own plays unchanged after the menu clicks that lead to it:
//   {"events": [
//     {"frame": 30, "pointer": [640, 100], "button": 0, "hold": 0.05},
//     {"scene": "GameManager"},
//     {"include": "solutions/Level1"},
//     {"scene": "MainMenu"}
//   ]}
// Frames are exact across such loads; times are exact to the frame only away from frame
// boundaries.
#include <functional>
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
        double time = 0;          // (s) when !byFrame, from the start of its section
        std::uint64_t frame = 0;  // when byFrame, from the start of its section
        InputEvent event;
        // A release of a tap: due no earlier than the frame after its press was applied.
        bool releaseOfPrevious = false;
        int section = 0;  // 0: the run; s > 0: from the s-th scene wait
    };

    // Parses the JSON; a bad entry (a key no keyboard has, say) logs one error naming the
    // label and entry index and the whole script is refused, as is an empty list.
    static std::optional<InputScript> FromJson(const Json& json, const std::string& label);
    // Loads assets/<relativePath>.json through Resources, or a file path ending in ".json".
    static std::optional<InputScript> Load(const std::string& pathOrAsset);

    // Another form of input file a game keeps (a ride's control timeline, say) that "include"
    // may name: given a parsed file that has no "events", the script it stands for, counted
    // as a run counts from its start; nullopt (having logged why) refuses it.
    using IncludeForm = std::function<std::optional<InputScript>(const Json& file, const std::string& label)>;
    static void SetIncludeForm(IncludeForm form);

    // Adds the other script's entries and scene waits after this one's; its first section
    // plays in this script's last.
    void Append(const InputScript& other);

    void Add(Entry entry);
    // Adds a scene wait; the entries added after it belong to its section.
    void AddSceneWait(std::string scene);
    // Moves the events due at (time, frame) to out, in the order the script lists them.
    void TakeDue(double time, std::uint64_t frame, std::vector<InputEvent>& out);
    // A scene became the active scene: passes the next scene wait when it names that scene.
    // The loaded scene's run started at (startTime, startFrame): the unscaled time before the
    // frame at whose end it was built, and that frame's number less one.
    void SceneActivated(const std::string& scene, double startTime, std::uint64_t startFrame);
    // Every event applied and every scene wait passed.
    bool finished() const { return remaining_ == 0 && passedWaits_ == waits_.size(); }
    std::size_t size() const { return entries_.size(); }
    // The scene the script waits for now; empty when it waits for none.
    std::string waitingFor() const {
        return passedWaits_ < waits_.size() ? waits_[passedWaits_].scene : "";
    }

private:
    struct SceneWait {
        std::string scene;
        double startTime = 0;
        std::uint64_t startFrame = 0;
    };
    std::vector<SceneWait> waits_;
    std::size_t passedWaits_ = 0;
    // Keeps `sorted_` up to date for the entry just added at the end.
    void NoteAdded();

    std::vector<Entry> entries_;
    std::vector<bool> taken_;
    std::vector<std::uint64_t> takenFrame_;
    std::size_t remaining_ = 0;
    std::size_t firstUntaken_ = 0;
    // Within each section the entries come in the order they fall due (the same kind, times or
    // frames not going back): the first not yet due ends the look at its section.
    bool sorted_ = true;
};

}  // namespace engine
