/*
 * Turns a ride's control records into key events and back into file text. A record states
 * everything held from its frame on, plus an optional jump tap. LoadInput reads a file, FromJson
 * checks it and builds the records, and ToInputScript compares neighbouring records to produce key
 * presses and releases. Note builds the same records from a live ride, and FileText writes them
 * out in the form FromJson reads. All of this relies on the records standing in ascending frame
 * order.
 */
#include "ride/controls/ControlTimeline.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "ride/controls/keyboardControls.h"

namespace {

// The held controls, in the order files list them and keys are pressed.
struct ControlName {
    const char* name;
    // A pointer to member lets one table serve parsing, writing and key events alike, so a new
    // held control needs one row here.
    bool HeldControls::* field;
    const char* key;
};
constexpr std::array<ControlName, 5> kHeld{{
    {"throttle", &HeldControls::throttle, keyboardControls::kThrottleKey},
    {"brake", &HeldControls::brake, keyboardControls::kBrakeKey},
    {"nitro", &HeldControls::nitro, keyboardControls::kNitroKey},
    {"leanBack", &HeldControls::leanBack, keyboardControls::kLeanBackKey},
    {"leanForward", &HeldControls::leanForward, keyboardControls::kLeanForwardKey},
}};
// Kept out of the table because a jump is a momentary tap and has no held state.
constexpr const char* kJump = "jump";
// Shown in error messages only; it must be kept in step with the table by hand.
constexpr const char* kKnown = "throttle, brake, nitro, leanBack, leanForward; jump as a tap";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Stops at the first fault, with error naming the label and the record's index, so a caller gets
// either a complete timeline or none.
std::optional<ControlTimeline> ControlTimeline::FromJson(const engine::Json& json, const std::string& label,
                                                         std::string& error) {
    if (!json.is_object() || !json.contains("controls")) {
        error = label + ": no \"controls\" list";
        return std::nullopt;
    }
    const engine::Json& list = json["controls"];
    if (!list.is_array()) {
        error = label + ": \"controls\" must be a list of records";
        return std::nullopt;
    }
    ControlTimeline timeline;
    // Other top-level entries are kept as they are, so that FileText can write them back.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "controls") timeline.info[it.key()] = it.value();
    // Lets a jump in frame 0 through the spacing test below: 0 - (-2) = 2.
    int lastJump = -2;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Json& r = list[i];
        const std::string where = label + ": controls[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            error = where + ": a record must be an object {\"frame\": N, \"hold\": [...]}";
            return std::nullopt;
        }
        // Rejecting unknown fields makes a misspelt "hold" an error instead of a record that
        // quietly keeps the earlier controls.
        for (auto f = r.begin(); f != r.end(); ++f)
            if (f.key() != "frame" && f.key() != "hold" && f.key() != "tap") {
                error = where + ": unknown field " + Quoted(f.key()) + " (frame, hold, tap)";
                return std::nullopt;
            }
        // The range is tested as long long before the value is read as int below; the upper bound
        // fits an int.
        if (!r.contains("frame") || !r["frame"].is_number_integer() || r["frame"].get<long long>() < 0 ||
            r["frame"].get<long long>() > 100000000) {
            error = where + ": \"frame\" must be a whole number from 0";
            return std::nullopt;
        }
        Record rec;
        rec.frame = r["frame"].get<int>();
        // Frames must strictly rise: HeldAt stops at the first later record, and ToInputScript
        // compares each record with the one before it.
        if (!timeline.records.empty() && rec.frame <= timeline.records.back().frame) {
            error = where + ": frame " + std::to_string(rec.frame) + " does not come after the previous record's " +
                    std::to_string(timeline.records.back().frame);
            return std::nullopt;
        }
        // The list replaces the whole held set rather than adding to it, so an empty list lets go
        // of everything.
        if (r.contains("hold")) {
            if (!r["hold"].is_array()) {
                error = where + ": \"hold\" must be a list of control names";
                return std::nullopt;
            }
            for (const engine::Json& name : r["hold"]) {
                const ControlName* found = nullptr;
                if (name.is_string())
                    for (const ControlName& c : kHeld)
                        if (name.get<std::string>() == c.name) found = &c;
                if (!found) {
                    error = where + ": " + (name.is_string() ? Quoted(name.get<std::string>()) : name.dump()) +
                            " is not a control to hold (" + kKnown + ")";
                    return std::nullopt;
                }
                // Naming a control twice is harmless, as the flag is simply set again.
                rec.hold.*(found->field) = true;
            }
        } else if (!timeline.records.empty()) {
            rec.hold = timeline.records.back().hold;  // a record with only a tap keeps what is held
        }
        if (r.contains("tap")) {
            if (!r["tap"].is_array()) {
                error = where + ": \"tap\" must be a list of control names";
                return std::nullopt;
            }
            for (const engine::Json& name : r["tap"]) {
                if (!name.is_string() || name.get<std::string>() != kJump) {
                    error = where + ": " + name.dump() + " is not a control to tap (jump)";
                    return std::nullopt;
                }
                rec.jump = true;
            }
        }
        if (rec.jump) {
            // A tap in frame 10 is released in frame 11, so the next may come in frame 12 at the
            // earliest.
            if (rec.frame - lastJump < 2) {
                error = where + ": a jump tap right after the one in frame " + std::to_string(lastJump) +
                        " (the key must be up for a frame between taps)";
                return std::nullopt;
            }
            lastJump = rec.frame;
        }
        timeline.records.push_back(rec);
    }
    return timeline;
}

// Writes one record per line with its full held set, even where FromJson would carry it over, so
// each line can be read by itself.
std::string ControlTimeline::FileText() const {
    std::string out = "{\n";
    for (auto it = info.begin(); it != info.end(); ++it) out += " " + Quoted(it.key()) + ": " + it.value().dump() + ",\n";
    out += " \"controls\": [";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"frame\": " + std::to_string(r.frame) + ", \"hold\": [";
        bool first = true;
        for (const ControlName& c : kHeld)
            if (r.hold.*(c.field)) {
                out += (first ? "\"" : ", \"") + std::string(c.name) + "\"";
                first = false;
            }
        out += "]";
        if (r.jump) out += ", \"tap\": [\"jump\"]";
        out += "}";
    }
    // An empty list closes on the line it was opened on.
    out += records.empty() ? "]\n}\n" : "\n ]\n}\n";
    return out;
}

// The last record at or before the frame decides, and before the first record nothing is held.
// With throttle from frame 0 and brake from frame 30, frame 29 gives throttle and frame 30 gives
// brake.
HeldControls ControlTimeline::HeldAt(int frame) const {
    HeldControls held;
    for (const Record& r : records) {
        if (r.frame > frame) break;
        held = r.hold;
    }
    return held;
}

// Records a frame only if it changes the held set or has a jump. Calls must come in frame order,
// since new records go at the end and only the last one is compared.
void ControlTimeline::Note(int frame, const HeldControls& hold, bool jump) {
    const HeldControls before = records.empty() ? HeldControls{} : records.back().hold;
    if (!jump && hold == before) return;
    // A second note in the same frame updates its record, keeping frames unique. The newer held
    // set wins, but a jump already noted is not lost.
    if (!records.empty() && records.back().frame == frame) {
        records.back().hold = hold;
        records.back().jump = records.back().jump || jump;
        return;
    }
    records.push_back({frame, hold, jump});
}

// Appends a key-down for each control gained and a key-up for each one lost, in table order;
// unchanged controls give no event. A jump gets only its press here, and TapReleases supplies the
// matching release.
void ControlTimeline::KeyChanges(const HeldControls& from, const HeldControls& to, bool jump,
                                 std::vector<engine::InputEvent>& out) {
    for (const ControlName& c : kHeld)
        if (from.*(c.field) != to.*(c.field)) out.push_back(engine::InputEvent::Key(c.key, to.*(c.field)));
    if (jump) out.push_back(engine::InputEvent::Key(keyboardControls::kJumpKey, true));
}

void ControlTimeline::TapReleases(bool jump, std::vector<engine::InputEvent>& out) {
    if (jump) out.push_back(engine::InputEvent::Key(keyboardControls::kJumpKey, false));
}

// Example: throttle and a jump in frame 10, then brake alone in frame 11. Frame 10 gets throttle
// down and jump down; frame 11 gets jump up, throttle up and brake down. Controls held by the last
// record get no release, so they stay down when the script ends.
engine::InputScript ControlTimeline::ToInputScript(std::uint64_t firstFrame) const {
    // (frame, event), in frame order; a tap's release comes first in the frame after it.
    std::vector<std::pair<int, engine::InputEvent>> timed;
    std::vector<engine::InputEvent> events;
    HeldControls held;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // The previous tap's release is queued before this record's own changes, so it also comes
        // first when both fall in the same frame.
        if (i > 0 && records[i - 1].jump) {
            TapReleases(true, events);
            for (engine::InputEvent& e : events) timed.emplace_back(records[i - 1].frame + 1, std::move(e));
            events.clear();
        }
        KeyChanges(held, r.hold, r.jump, events);
        for (engine::InputEvent& e : events) timed.emplace_back(r.frame, std::move(e));
        events.clear();
        held = r.hold;
    }
    // The last record has no successor in the loop to queue its tap's release.
    if (!records.empty() && records.back().jump) {
        TapReleases(true, events);
        for (engine::InputEvent& e : events) timed.emplace_back(records.back().frame + 1, std::move(e));
    }
    // The sort must be stable, so that events of one frame keep the order in which they were
    // queued.
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    engine::InputScript script;
    for (auto& [frame, event] : timed) {
        engine::InputScript::Entry entry;
        entry.byFrame = true;
        // Record frames count from the start of the timeline: with firstFrame 5, a record in frame
        // 30 plays in frame 35.
        entry.frame = firstFrame + static_cast<std::uint64_t>(frame);
        entry.event = std::move(event);
        script.Add(std::move(entry));
    }
    return script;
}

std::optional<engine::Json> ControlTimeline::ReadJson(const std::string& path, std::string& error) {
    std::string why;
    auto text = engine::Resources::ReadText(path, &why);
    if (!text) {
        error = path + ": cannot read the file (" + why + ")";
        return std::nullopt;
    }
    // The parser reports bad text by throwing; it is caught here so that callers see a read
    // failure and a syntax failure alike, as an empty result with error set.
    try {
        return engine::Json::parse(*text);
    } catch (const engine::Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 14: ..." without the code.
        std::string what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what = what.substr(close + 2);
        error = path + ": malformed JSON: " + what;
        return std::nullopt;
    }
}

// Chooses the format by content: an object with "controls" is a timeline, even if it has "events"
// too, and an object with neither is refused. Any other JSON goes to InputScript.
std::optional<engine::InputScript> ControlTimeline::LoadInput(const std::string& path) {
    std::string error;
    std::optional<engine::Json> json = ReadJson(path, error);
    if (json && json->is_object() && json->contains("controls")) {
        // If FromJson fails, control drops to the log call at the end with error filled in, as it
        // does when the file could not be read.
        if (auto timeline = FromJson(*json, path, error)) return timeline->ToInputScript(kDirectRideFirstFrame);
    } else if (json && json->is_object() && !json->contains("events")) {
        error = path + ": neither \"events\" (scripted input) nor \"controls\" (a control timeline)";
    } else if (json) {
        return engine::InputScript::FromJson(*json, path);  // logs its own error, naming the event
    }
    engine::Log::Error("Input: " + error);
    return std::nullopt;
}
