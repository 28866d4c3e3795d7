#pragma once
// A ride's input as a timeline of the HUD controls: which are held from which frame on. This
// is the compact file form of a recorded or searched ride (the level solutions):
//   {"level": 12, "bike": 0,
//    "controls": [
//      {"frame": 0, "hold": ["throttle"]},
//      {"frame": 95, "hold": ["throttle", "leanBack"]},
//      {"frame": 130, "hold": [], "tap": ["jump"]}
//    ]}
// "frame" counts the ride's frames (1/60 s each) from 0, the first frame after the session has
// started; the records come in rising frame order. Each record lists every control held from its frame
// until the next record ("hold"; a control not listed is released; a record without "hold"
// keeps what is held) and the controls tapped in that frame ("tap", for the jump). Controls: throttle, brake, nitro, leanBack (nose up),
// leanForward (nose down), jump. Other fields of the file (level, bike, outcome, clock, ...)
// describe the ride and are kept as they are.
//
// A timeline is played as the keyboard bridge's keys, so it reaches the bike by the same path
// as a player's keys and the engine's scripted input ({"events": [...]}, InputScript).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/input/InputScript.h"
#include "ride/controls/ControlAction.h"

class ControlTimeline {
public:
    struct Record {
        int frame = 0;          // ride frame, from 0
        HeldControls hold;      // held from this frame until the next record
        bool jump = false;      // a jump tap in this frame
    };

    // The engine frame of a direct ride (`kickstand --level N`, `kickstand-cli ride`) that is
    // the ride's frame 0: the scene load asked for before frame 1 applies at its end, and the
    // session starts in frame 2.
    static constexpr std::uint64_t kDirectRideFirstFrame = 3;

    std::vector<Record> records;
    engine::Json info = engine::Json::object();  // the file's other fields

    // From a file's JSON; nullopt with `error` naming the label and the record at fault.
    static std::optional<ControlTimeline> FromJson(const engine::Json& json, const std::string& label,
                                                   std::string& error);
    // The file text: the other fields first, then one record a line.
    std::string FileText() const;

    // What is held in a ride frame (nothing before the first record).
    HeldControls HeldAt(int frame) const;
    // The frame after the last record's (0 when empty).
    int length() const { return records.empty() ? 0 : records.back().frame + 1; }
    // Adds a record for `frame` when the held controls change or a jump is tapped there;
    // frames must not go back.
    void Note(int frame, const HeldControls& hold, bool jump);

    // As key presses and releases of the engine's scripted input, the ride's frame 0 being the
    // engine's frame `firstFrame`.
    engine::InputScript ToInputScript(std::uint64_t firstFrame) const;

    // The key events of going from `from` to `to` (and a jump press), in a fixed order.
    static void KeyChanges(const HeldControls& from, const HeldControls& to, bool jump,
                           std::vector<engine::InputEvent>& out);
    // Key releases that end a tap pressed the frame before.
    static void TapReleases(bool jump, std::vector<engine::InputEvent>& out);

    // An input file of either form for a direct ride: {"events": ...} as the engine reads it,
    // or a control timeline starting at kDirectRideFirstFrame. A bad file logs one error naming
    // it and the place ("Input: ...") and gives nullopt.
    static std::optional<engine::InputScript> LoadInput(const std::string& path);
    // Reads a file as JSON; nullopt with `error` ("FILE: cannot read", "FILE: malformed JSON at
    // line L, column C: ...").
    static std::optional<engine::Json> ReadJson(const std::string& path, std::string& error);
};
