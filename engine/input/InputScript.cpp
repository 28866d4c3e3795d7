/*
 * Turns JSON into a flat list of timed entries and hands out the ones that have fallen due. Load
 * reads the file and FromJson walks it, following includes, and the first bad entry discards the
 * whole script. Scene waits split the list into sections, each with its own start time and frame.
 * SceneActivated opens the next section and TakeDue compares the entries of open sections with the
 * clock. The entries, their taken flags and the frames they were taken in are parallel vectors
 * that must grow together. A custom include form has to be set before a script that needs it is
 * loaded.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// Leaves out untouched unless v is exactly two numbers.
bool ReadVec2(const Json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// The position in the name list is used as the enum value, so the names must stand in the order of
// the enum, counted from 0. The match is exact, case included.
std::optional<TouchPhase> PhaseByName(const std::string& name) {
    int i = 0;
    for (const char* n : EnumNames<TouchPhase>::names) {
        if (name == n) return static_cast<TouchPhase>(i);
        ++i;
    }
    return std::nullopt;
}

// Reads one entry; returns an error text or "" when fine. Taps add their release.
std::string ReadEntry(const Json& j, std::vector<InputScript::Entry>& out) {
    if (!j.is_object()) return "is not an object";
    InputScript::Entry e;
    if (j.contains("frame")) {
        if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
            return "\"frame\" must be a whole number >= 0";
        // "frame" is looked at first, so an entry that gives both is timed by its frame and its
        // "time" is ignored.
        e.byFrame = true;
        e.frame = j["frame"].get<std::uint64_t>();
    } else if (j.contains("time")) {
        if (!j["time"].is_number()) return "\"time\" must be a number of seconds";
        e.time = j["time"].get<double>();
    } else {
        return "needs \"time\" or \"frame\"";
    }
    // Empty means no release is wanted, which differs from a hold of 0: that still makes a tap.
    std::optional<double> hold;
    if (j.contains("hold")) {
        if (!j["hold"].is_number() || j["hold"].get<double>() < 0) return "\"hold\" must be seconds >= 0";
        hold = j["hold"].get<double>();
    }
    bool down = j.value("down", true);
    if (j.contains("down") && !j["down"].is_boolean()) return "\"down\" must be true or false";

    InputEvent& ev = e.event;
    if (j.contains("key")) {
        if (!j["key"].is_string()) return "\"key\" must be a key name";
        const std::string key = j["key"].get<std::string>();
        if (!IsKeyName(key))
            return "\"" + key + "\" is not the name of a key (space, enter, escape, a, w, left shift, up, f1, ...)";
        // A hold makes this the press whatever "down" says, because the release is added as a
        // second entry below.
        ev = InputEvent::Key(key, hold ? true : down);
    } else if (j.contains("touch")) {
        if (!j["touch"].is_number_integer()) return "\"touch\" must be a finger id";
        Vector2 pos;
        if (!j.contains("position") || !ReadVec2(j["position"], pos)) return "\"position\" must be [x, y]";
        TouchPhase phase = TouchPhase::Began;
        if (j.contains("phase")) {
            auto p = j["phase"].is_string() ? PhaseByName(j["phase"].get<std::string>()) : std::nullopt;
            // Stationary is a name PhaseByName knows but not something an event may carry, so it
            // is refused here.
            if (!p || *p == TouchPhase::Stationary)
                return "\"phase\" must be began, moved, ended or canceled";
            phase = *p;
        }
        ev = InputEvent::Finger(j["touch"].get<int>(), hold ? TouchPhase::Began : phase, pos);
    } else if (j.contains("pointer")) {
        Vector2 pos;
        if (!ReadVec2(j["pointer"], pos)) return "\"pointer\" must be [x, y]";
        if (j.contains("button")) {
            if (!j["button"].is_number_integer()) return "\"button\" must be 0, 1 or 2";
            ev = InputEvent::Button(j["button"].get<int>(), hold ? true : down, pos);
        } else {
            ev = InputEvent::Move(pos);
            // A move has nothing to release, so a hold given with it is ignored.
            hold.reset();
        }
    } else if (j.contains("wheel")) {
        Vector2 d;
        if (!ReadVec2(j["wheel"], d)) return "\"wheel\" must be [x, y]";
        ev = InputEvent::Scroll(d);
        hold.reset();
    } else if (j.contains("focus")) {
        if (!j["focus"].is_boolean()) return "\"focus\" must be true (the window has it again) or false (lost)";
        ev = InputEvent::FocusEvent(j["focus"].get<bool>());
        hold.reset();
    } else if (j.contains("padButton") || j.contains("axis")) {
        int pad = 0;
        if (j.contains("pad")) {
            // The range is checked before narrowing to int, so 4294967296 is refused and does not
            // turn into slot 0.
            if (!j["pad"].is_number_integer() || j["pad"].get<long long>() < 0 ||
                j["pad"].get<long long>() >= InputState::kMaxGamepads)
                return "\"pad\" must be a gamepad slot from 0 to " + std::to_string(InputState::kMaxGamepads - 1);
            pad = j["pad"].get<int>();
        }
        if (j.contains("padButton")) {
            if (!j["padButton"].is_string() || !IsGamepadButtonName(j["padButton"].get<std::string>()))
                return "\"padButton\" must be a gamepad button name (a, b, x, y, start, back, dpup, ...)";
            ev = InputEvent::PadButtonEvent(pad, j["padButton"].get<std::string>(), hold ? true : down);
        } else {
            if (!j["axis"].is_string() || !IsGamepadAxisName(j["axis"].get<std::string>()))
                return "\"axis\" must be a gamepad axis name (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
            const std::string axis = j["axis"].get<std::string>();
            // The lower limit depends on the axis: -0.5 is accepted for "leftx" but refused for
            // "lefttrigger".
            const float low = IsGamepadTriggerName(axis) ? 0.0f : -1.0f;
            if (!j.contains("value") || !j["value"].is_number() || j["value"].get<float>() < low ||
                j["value"].get<float>() > 1.0f)
                return "\"axis\" needs a \"value\" from " + std::string(low == 0 ? "0" : "-1") + " to 1";
            ev = InputEvent::PadAxisEvent(pad, axis, j["value"].get<float>());
            hold.reset();
        }
    } else {
        return "names no key, pointer, touch, wheel, padButton, axis or focus";
    }
    // The press must go in directly before its release, because TakeDue finds the press of a
    // release at the index before it.
    out.push_back(e);
    if (hold) {
        InputScript::Entry release = e;
        // For frame 30, a hold of 0.05 gives 0.05 * 60 + 0.5 = 3.5, cut to 3, so the release falls
        // at frame 33. A hold of 0 gives 0, raised to 1, so it falls at frame 31.
        if (release.byFrame) {
            // Frames: hold counts in frames at 60 per second, at least one.
            release.frame += std::max<std::uint64_t>(1, static_cast<std::uint64_t>(*hold * 60.0 + 0.5));
        } else {
            // A release due in the same frame would still be applied after the press.
            release.time += *hold;
        }
        release.releaseOfPrevious = true;
        InputEvent& r = release.event;
        // A touch ends through its phase; the other kinds that can be held end through down.
        if (r.kind == InputEvent::Kind::Touch)
            r.phase = TouchPhase::Ended;
        else
            r.down = false;
        out.push_back(release);
    }
    return "";
}

}  // namespace

namespace {

constexpr int kMaxIncludeDepth = 8;

// One form shared by all scripts, empty until SetIncludeForm is called. Being a local static, it
// is constructed on first use, so it can be set during start-up of other statics.
InputScript::IncludeForm& IncludeFormSlot() {
    static InputScript::IncludeForm form;
    return form;
}

std::optional<Json> ReadScriptJson(const std::string& pathOrAsset) {
    // The name ".json" alone is five characters long and so counts as an asset name, not as a
    // path.
    if (pathOrAsset.size() > 5 && pathOrAsset.ends_with(".json")) {
        std::string error;
        auto text = Resources::ReadText(pathOrAsset, &error);
        if (!text) {
            Log::Error("InputScript: cannot read " + pathOrAsset + ": " + error);
            return std::nullopt;
        }
        return Resources::ParseJson(*text, "InputScript: " + pathOrAsset);
    }
    return Resources::LoadJson(pathOrAsset);
}

// Adds the entries of one script's JSON to `script`; false (with one error) on a bad entry.
bool AddEntries(const Json& json, const std::string& label, int depth, InputScript& script) {
    // A bare list is accepted as well as an object with "events".
    const Json* list = &json;
    if (json.is_object()) {
        if (!json.contains("events")) {
            Log::Error("InputScript: " + label + " has no \"events\" list");
            return false;
        }
        list = &json["events"];
    }
    if (!list->is_array()) {
        Log::Error("InputScript: " + label + ": \"events\" must be a list");
        return false;
    }
    // A script that does nothing is a mistake in the file, not a player who idles.
    if (list->empty()) {
        Log::Error("InputScript: " + label + ": no events (the list is empty)");
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        const std::string where = "InputScript: " + label + ", event " + std::to_string(i) + ": ";
        if (j.is_object() && j.contains("scene")) {
            if (!j["scene"].is_string() || j["scene"].get<std::string>().empty()) {
                Log::Error(where + "\"scene\" must be a scene name");
                return false;
            }
            // A wait adds no entry of its own. It raises the number of waits, from which Add takes
            // the section of the entries that follow.
            script.AddSceneWait(j["scene"].get<std::string>());
            continue;
        }
        if (j.is_object() && j.contains("include")) {
            if (!j["include"].is_string()) {
                Log::Error(where + "\"include\" must be a file or asset name");
                return false;
            }
            const std::string name = j["include"].get<std::string>();
            // The limit also ends files that include each other, which would otherwise recurse
            // without end. The top script has depth 0, so eight levels of includes are allowed
            // below it.
            if (depth >= kMaxIncludeDepth) {
                Log::Error(where + "includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                           " at " + name);
                return false;
            }
            auto included = ReadScriptJson(name);
            if (!included) {
                Log::Error(where + "cannot include " + name);
                return false;
            }
            // Only a file that is neither a list nor has "events" goes to the custom form. With no
            // form set it falls through to AddEntries, which logs what is wrong with it.
            const bool events = included->is_array() || (included->is_object() && included->contains("events"));
            if (!events && IncludeFormSlot()) {
                std::optional<InputScript> other = IncludeFormSlot()(*included, name);
                if (!other) {
                    Log::Error(where + "cannot include " + name);
                    return false;
                }
                script.Append(*other);
                continue;
            }
            // The included entries go straight into the same script: those before its first scene
            // wait join the current section, and its own waits open further ones.
            if (!AddEntries(*included, name, depth + 1, script)) return false;
            continue;
        }
        std::vector<InputScript::Entry> entries;
        std::string error = ReadEntry(j, entries);
        if (!error.empty()) {
            Log::Error(where + error);
            return false;
        }
        for (auto& e : entries) script.Add(std::move(e));
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::FromJson(const Json& json, const std::string& label) {
    InputScript script;
    // The script may be partly filled when an entry fails, so it is dropped here and never
    // returned.
    if (!AddEntries(json, label, 0, script)) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& pathOrAsset) {
    std::optional<Json> json = ReadScriptJson(pathOrAsset);
    if (!json) return std::nullopt;
    return FromJson(*json, pathOrAsset);
}

// The section is set from the waits added so far, overwriting whatever the caller put there. Order
// of calls therefore matters: a wait has to be added before its entries.
void InputScript::Add(Entry entry) {
    entry.section = static_cast<int>(waits_.size());
    entries_.push_back(std::move(entry));
    taken_.push_back(false);
    takenFrame_.push_back(0);
    ++remaining_;
    NoteAdded();
}

// Comparing the last two entries is enough, as each earlier pair was compared when it was added.
// Once false, sorted_ stays false. A tap at time 1 with a hold of 2 puts its release at 3, so an
// entry at time 2 after it clears the flag.
void InputScript::NoteAdded() {
    if (entries_.size() < 2) return;
    const Entry& b = entries_.back();
    const Entry& a = entries_[entries_.size() - 2];
    if (b.section < a.section) sorted_ = false;
    // Each section counts from its own start, so times may go back from one section to the next.
    if (b.section != a.section) return;
    // A time and a frame cannot be ordered against each other, so mixing them in a section also
    // clears the flag.
    if (a.byFrame != b.byFrame || (b.byFrame ? b.frame < a.frame : b.time < a.time)) sorted_ = false;
}

void InputScript::SetIncludeForm(IncludeForm form) { IncludeFormSlot() = std::move(form); }

void InputScript::Append(const InputScript& other) {
    // Taken before the waits are copied, since they raise the count. With two waits already here,
    // the other script's sections 0 and 1 become 2 and 3.
    const int base = static_cast<int>(waits_.size());
    // Just the scene names are copied; start times, passed waits and taken flags begin afresh,
    // even if the other script has already played.
    for (const SceneWait& w : other.waits_) waits_.push_back({w.scene, 0, 0});
    for (std::size_t i = 0; i < other.entries_.size(); ++i) {
        Entry e = other.entries_[i];
        const int section = base + e.section;
        entries_.push_back(std::move(e));
        entries_.back().section = section;
        taken_.push_back(false);
        takenFrame_.push_back(0);
        ++remaining_;
        NoteAdded();
    }
}

void InputScript::AddSceneWait(std::string scene) { waits_.push_back({std::move(scene), 0, 0}); }

void InputScript::SceneActivated(const std::string& scene, double startTime,
                                 std::uint64_t startFrame) {
    // Only the next wait is compared, so a scene that comes out of turn is ignored. One call
    // passes at most one wait: two waits in a row for the same scene need two activations.
    if (passedWaits_ >= waits_.size() || waits_[passedWaits_].scene != scene) return;
    waits_[passedWaits_].startTime = startTime;
    waits_[passedWaits_].startFrame = startFrame;
    ++passedWaits_;
}

// Called with a clock that moves forward. Sections already open stay open when later waits pass,
// so a late entry of an earlier section still gets its turn.
void InputScript::TakeDue(double time, std::uint64_t frame, std::vector<InputEvent>& out) {
    if (remaining_ == 0) return;
    while (firstUntaken_ < entries_.size() && taken_[firstUntaken_]) ++firstUntaken_;
    for (std::size_t i = firstUntaken_; i < entries_.size(); ++i) {
        if (taken_[i]) continue;
        const Entry& e = entries_[i];
        // Section s > 0 starts with the s-th scene wait; until then its entries wait.
        bool due = e.section <= static_cast<int>(passedWaits_);
        if (due) {
            // Section s starts at wait s - 1, and section 0 at time and frame 0. If a section
            // started at frame 120, its entry for frame 30 is due from frame 150.
            const SceneWait* start =
                e.section > 0 ? &waits_[static_cast<std::size_t>(e.section - 1)] : nullptr;
            const double startTime = start ? start->startTime : 0;
            const std::uint64_t startFrame = start ? start->startFrame : 0;
            // The small margin keeps rounding in the added times from delaying an event by a
            // frame.
            due = e.byFrame ? frame >= startFrame + e.frame : time + 1e-9 >= startTime + e.time;
        }
        if (!due && sorted_) {
            // Nothing after it in its section is due either: on to the next section.
            const int section = e.section;
            // The binary search relies on section numbers not going down along the list. If the
            // next section begins at index 10, i becomes 9 and the loop's ++i brings it to 10.
            auto next = std::partition_point(entries_.begin() + static_cast<std::ptrdiff_t>(i), entries_.end(),
                                             [section](const Entry& x) { return x.section <= section; });
            i = static_cast<std::size_t>(next - entries_.begin()) - 1;
            continue;
        }
        // If one long frame passes both times, the press goes out now and the release waits for a
        // later frame, so the press can be seen as held. Entries after the release may be taken
        // before it, which is why each has its own flag and one cursor would not do.
        if (due && e.releaseOfPrevious && i > 0)
            due = taken_[i - 1] && frame > takenFrame_[i - 1];
        if (!due) continue;
        taken_[i] = true;
        takenFrame_[i] = frame;
        --remaining_;
        // The entry stays in the list, so size() still counts events already handed out.
        out.push_back(e.event);
    }
}

}  // namespace engine
