/*
 * Plays scripted input through a real engine and checks on which frame each event reaches the
 * Input calls, and feeds bad JSON to the parser to check what it logs. Script text goes through
 * InputScript::FromJson to InputSystem::SetScript, and Engine::Tick then delivers the entries that
 * have come due; the ordering test leaves the engine out and calls TakeDue itself. Expectations
 * are tied to the frame count, so an extra tick shifts all that follow it. The scene tests also
 * change static state, the resource root and the include form, and put it back when done.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace input_script_test {

using namespace engine;

// The order of the members matters: input is made by calling engine.AddSystem, so engine has to be
// declared first. The engine takes the unique_ptr, and the fixture keeps a plain pointer for
// reading the script's state.
struct Scripted : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    // False means that FromJson refused the text, and then no script is set. Tests wrap it in
    // ASSERT_TRUE, since ticking on without a script would only give misleading failures.
    bool Use(const char* text) {
        auto script = InputScript::FromJson(Json::parse(text), "test");
        if (!script) return false;
        input->SetScript(std::move(*script));
        return true;
    }
};

// Both times fall right on a frame, 3/60 = 0.05 s and 6/60 = 0.10 s, so the press is due on frame
// 3 and the release on frame 6, not one frame later. The pointer entry shows that times and frame
// numbers can be mixed in one list.
TEST_F(Scripted, EventsArriveAtTheFirstFrameAtOrAfterTheirTime) {
    ASSERT_TRUE(Use(R"({"events": [
        {"time": 0.05, "key": "space", "down": true},
        {"time": 0.10, "key": "space", "down": false},
        {"frame": 4, "pointer": [320, 240]}
    ]})"));
    // Frames at 1/60 s: unscaled time 0.0167, 0.0333, 0.05, 0.0667, ...
    std::vector<std::uint64_t> downFrames, upFrames;
    for (int i = 0; i < 10; ++i) {
        engine.Tick(1.0 / 60);
        if (Input::GetKeyDown("space")) downFrames.push_back(Time::frameCount());
        if (Input::GetKeyUp("space")) upFrames.push_back(Time::frameCount());
        // The frame before the pointer entry is checked too, so that an event arriving early fails
        // as well as one arriving late.
        if (Time::frameCount() == 3) {
            EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
        }
        if (Time::frameCount() == 4) {
            EXPECT_EQ(Input::mousePosition(), Vector2(320, 240));
        }
    }
    EXPECT_EQ(downFrames, std::vector<std::uint64_t>{3});
    EXPECT_EQ(upFrames, std::vector<std::uint64_t>{6});
    EXPECT_TRUE(input->script()->finished());
}

// An entry with "hold" is a press and its own release. With a hold of 0 the release still waits
// for the next frame, so a game polling once a frame sees the press and the release apart.
TEST_F(Scripted, TapsReleaseOnALaterFrameEvenWithZeroHold) {
    ASSERT_TRUE(Use(R"({"events": [
        {"time": 0, "key": "escape", "hold": 0},
        {"frame": 2, "touch": 4, "position": [50, 60], "hold": 0.05}
    ]})"));
    engine.Tick(1.0 / 60);  // frame 1
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetKeyUp("escape"));
    engine.Tick(1.0 / 60);  // frame 2
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    // An assertion, because GetTouch(0) below needs a touch to be there.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    engine.Tick(1.0 / 60);  // frame 3
    engine.Tick(1.0 / 60);  // frame 4
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    engine.Tick(1.0 / 60);  // frame 5 = 2 + 3 frames of hold
    // An ended touch still counts on the frame it ends, so the game can read its last phase.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Pad 1 is named in its entries, while the tap on "a" names no pad and goes to pad 0.
TEST_F(Scripted, GamepadButtonsAndAxesArriveOnTheirSlot) {
    ASSERT_TRUE(Use(R"({"events": [
        {"frame": 1, "pad": 1, "axis": "righttrigger", "value": 0.8},
        {"frame": 2, "padButton": "a", "hold": 0},
        {"frame": 3, "pad": 1, "axis": "righttrigger", "value": 0},
        {"frame": 3, "pad": 1, "padButton": "start", "down": true},
        {"frame": 5, "pad": 1, "padButton": "start", "down": false}
    ]})"));
    engine.Tick(1.0 / 60);  // frame 1
    EXPECT_TRUE(Input::IsGamepadConnected(1)) << "a scripted pad counts as connected";
    // Pad 0 has had no entry yet; its first one comes on frame 2.
    EXPECT_FALSE(Input::IsGamepadConnected(0));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0.8f);
    engine.Tick(1.0 / 60);  // frame 2: a tap on pad 0
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, "a"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0.8f) << "axes hold their value";
    engine.Tick(1.0 / 60);  // frame 3
    EXPECT_TRUE(Input::GetGamepadButtonUp(0, "a"));
    // Two entries share frame 3, the trigger going back to 0 and "start" going down, and both must
    // arrive on it.
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0);
    EXPECT_TRUE(Input::GetGamepadButtonDown(1, "start"));
    engine.Tick(1.0 / 60);  // frame 4
    // The button is still held on frame 4, but its press was news on frame 3 alone.
    EXPECT_TRUE(Input::GetGamepadButton(1, "start"));
    EXPECT_FALSE(Input::GetGamepadButtonDown(1, "start"));
    engine.Tick(1.0 / 60);  // frame 5
    EXPECT_TRUE(Input::GetGamepadButtonUp(1, "start"));
    EXPECT_TRUE(input->script()->finished());
}

// A long timeline in frame order and the same entries shuffled give each key's presses and
// releases on the same frames (a script in order only looks as far as the next entry due).
// The window's focus as a script gives it: lost, the application is paused, found again,
// resumed, on the frames the script names, once each as the window's own events do it.
struct FocusListener : Component {
    // Points at the test's own list. The callback writes through it unchecked, so it has to be set
    // before a focus entry comes due.
    std::vector<std::pair<bool, std::uint64_t>>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back({paused, Time::frameCount()}); }
};

// The second "focus": false, on frame 4, changes nothing and must not be heard: two callbacks come
// from three focus lines.
TEST_F(Scripted, FocusLinesPauseAndResumeTheApplication) {
    std::vector<std::pair<bool, std::uint64_t>> heard;
    GameObject::Create("Listener")->AddComponent<FocusListener>()->heard = &heard;
    ASSERT_TRUE(Use(R"({"events": [
        {"frame": 3, "focus": false},
        {"frame": 4, "focus": false},
        {"frame": 6, "focus": true},
        {"frame": 8, "key": "space", "down": true}
    ]})"));
    for (int i = 0; i < 9; ++i) {
        engine.Tick(1.0 / 60);
        // Frame 5 lies between the loss and the return, with no entry of its own, so the pause
        // must last by itself. Frames go on being counted meanwhile, or the return on frame 6
        // would never come due.
        if (Time::frameCount() == 5) {
            EXPECT_TRUE(engine.applicationPaused());
        }
    }
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::uint64_t>>{{true, 3}, {false, 6}}));
    EXPECT_FALSE(engine.applicationPaused());
    // Pressed on frame 8 with no release in the script, so it is still down after frame 9.
    EXPECT_TRUE(Input::GetKey("space")) << "the keys after it still arrive";
}

// Works on InputScript directly, so a failure here points at the ordering of entries and not at
// the engine's frame loop.
TEST(InputScriptOrder, EntriesArriveOnTheirFramesInOrderOrNot) {
    // Builds the same 200 entries for both runs; "shuffled" adds them from last to first, the
    // furthest from frame order they can be.
    auto timeline = [](bool shuffled) {
        InputScript script;
        std::vector<InputScript::Entry> entries;
        for (int i = 0; i < 200; ++i) {
            InputScript::Entry e;
            e.byFrame = true;
            // The frames never go down as i grows, but some are shared: i = 0, 1, 2, 3 give 3, 6,
            // 9, 9. The last entry, i = 199, falls on 3 + 398 + 1 = 402.
            e.frame = static_cast<std::uint64_t>(3 + i * 2 + (i % 3));
            // Keys alternate and each is pressed and released in turn: d down, a down, d up, a up,
            // then again.
            e.event = InputEvent::Key(i % 2 ? "a" : "d", (i / 2) % 2 == 0);
            entries.push_back(e);
        }
        if (shuffled) std::reverse(entries.begin(), entries.end());
        for (auto& e : entries) script.Add(e);
        return script;
    };
    // Takes the script by value, as playing it uses up its entries.
    auto play = [](InputScript script) {
        std::map<std::uint64_t, std::vector<std::string>> byFrame;
        std::vector<InputEvent> out;
        // Runs past frame 402, the last one with an entry, so the script must be finished
        // afterwards.
        for (std::uint64_t frame = 1; frame < 420; ++frame) {
            out.clear();
            // The time stays 0 throughout, so the frame number alone decides what is due.
            script.TakeDue(0, frame, out);
            // A frame gets a place in the map only when something arrives on it, so comparing the
            // maps' sizes compares the number of busy frames.
            for (auto& e : out) byFrame[frame].push_back(e.name + (e.down ? "+" : "-"));
        }
        EXPECT_TRUE(script.finished());
        return byFrame;
    };
    auto inOrder = play(timeline(false));
    auto reversed = play(timeline(true));
    ASSERT_EQ(inOrder.size(), reversed.size());
    for (auto& [frame, names] : inOrder) {
        // A frame missing from the reversed run gives an empty list here, which then fails the
        // comparison.
        auto other = reversed[frame];
        // Entries sharing a frame may come out in either order, as d and a on frame 9 were added
        // the other way round in the second run. Sorting compares what arrived, not in which
        // order.
        std::sort(names.begin(), names.end());
        std::sort(other.begin(), other.end());
        EXPECT_EQ(names, other) << "frame " << frame;
    }
    // Ties the result to a known frame; the loop above would also pass if both runs were late by
    // the same amount.
    EXPECT_EQ(inOrder.begin()->first, 3u);
}

// One bad entry refuses the whole script, even after a good one. Indices count from 0, so the
// second entry is reported as event 1.
TEST(InputScriptParse, BadEntriesAreRefusedWithTheirIndex) {
    struct Case {
        const char* json;
        // A part of the expected error text, enough to tell which check refused the entry.
        const char* message;
    };
    const Case cases[] = {
        {R"({"events": [{"key": "a"}]})", "event 0: needs \"time\" or \"frame\""},
        {R"({"events": [{"time": 0, "key": "a"}, {"time": 1, "pointer": [1]}]})", "event 1: \"pointer\""},
        {R"({"events": [{"time": 0, "touch": 1, "position": [1, 2], "phase": "stationary"}]})", "\"phase\""},
        {R"({"events": [{"time": 0, "jump": true}]})", "names no key"},
        {R"({"events": [{"frame": -2, "key": "a"}]})", "\"frame\""},
        {R"({"evts": []})", "no \"events\""},
        {R"({"events": [{"time": 0, "padButton": "A"}]})", "\"padButton\""},
        {R"({"events": [{"time": 0, "pad": 4, "padButton": "a"}]})", "\"pad\""},
        {R"({"events": [{"time": 0, "pad": "one", "axis": "leftx", "value": 1}]})", "\"pad\""},
        {R"({"events": [{"time": 0, "axis": "throttle", "value": 1}]})", "\"axis\" must be"},
        {R"({"events": [{"time": 0, "axis": "lefttrigger", "value": -0.5}]})", "from 0 to 1"},
        {R"({"events": [{"time": 0, "axis": "leftx", "value": 2}]})", "from -1 to 1"},
        {R"({"events": [{"time": 0, "key": "space"}, {"time": 1, "key": "spacebar"}]})",
         "event 1: \"spacebar\" is not the name of a key"},
        {R"({"events": [{"time": 0, "key": "Space"}]})", "event 0: \"Space\" is not the name of a key"},
        {R"({"events": [{"time": 0, "key": "return"}]})", "event 0: \"return\" is not the name of a key"},
        {R"({"events": [{"time": 0, "key": ""}]})", "event 0: \"\" is not the name of a key"},
        {R"({"events": [{"frame": 3, "focus": "lost"}]})", "event 0: \"focus\" must be true"},
        {R"([])", "level.json: no events"},
        {R"({"events": []})", "level.json: no events"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier case's message cannot satisfy a later one.
        LogCapture log;
        EXPECT_FALSE(InputScript::FromJson(Json::parse(c.json), "level.json")) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.json;
        // The label passed to FromJson must be in the log, so that the reader knows which script
        // to mend.
        EXPECT_TRUE(log.Contains("level.json")) << c.json;
    }
}

// Every key a keyboard reports can be scripted by the name the game reads it by, and only those.
TEST(InputScriptParse, KeyNamesAreThoseTheKeyboardReports) {
    int named = 0;
    // SDL_NUM_SCANCODES is the size of SDL's scancode table and not a key, so the loop stops
    // before it.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        // (The keys of SDL's own layout: the live one needs a window.)
        const SDL_Keycode code = SDL_GetKeyFromName(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
        const std::string name = KeyNameFromSdl(code);
        // Scancodes without a name give SDLK_UNKNOWN, and names starting with "key " are a
        // numbered form that scripts may not use, as the refused list below shows.
        if (code == SDLK_UNKNOWN || name.starts_with("key ")) continue;
        EXPECT_TRUE(IsKeyName(name)) << name;
        ++named;
    }
    // Without this the test would pass even if the loop had skipped nearly all the keys.
    EXPECT_GT(named, 100);
    for (const char* name : {"space", "s", "left shift", "d", "a", "w", "escape", "enter", "up", "f1", "-", "/",
                             "pageup", "right ctrl"})
        EXPECT_TRUE(IsKeyName(name)) << name;
    // Near misses: other words for a key, a capital letter, a modifier without its side, the
    // numbered form and the empty name.
    for (const char* name : {"spacebar", "Space", "return", "shift", "", "key 1073741824", "esc", "page up"})
        EXPECT_FALSE(IsKeyName(name)) << name;
}

// Two empty scenes in a temporary assets folder, and the frames at which keys went down.
struct ScriptedScenes : Scripted {
    testsupport::TempFolder assets;
    // Read while the members are initialised, before the constructor's body changes the root, so
    // it holds the root to go back to.
    std::string oldRoot = Resources::root();
    ScriptedScenes() {
        std::filesystem::create_directories(assets / "scenes");
        testsupport::WriteFile(assets / "scenes/Menu.json", R"({"objects": []})");
        testsupport::WriteFile(assets / "scenes/Ride.json", R"({"objects": []})");
        Resources::SetRoot(assets.path());
        SceneManager::SetBuildScenes({"Menu", "Ride"});
    }
    // The root is static and outlives the test. This body runs before the members are destroyed,
    // so the root has left the temporary folder by the time that goes.
    ~ScriptedScenes() override { Resources::SetRoot(oldRoot); }
    // Runs to frame `last`, asking for a scene after the frames given (it is built at the end
    // of the next frame); the frames at which each key went down.
    std::map<std::string, std::vector<std::uint64_t>> Run(
        std::uint64_t last, std::map<std::uint64_t, const char*> loads) {
        std::map<std::string, std::vector<std::uint64_t>> downs;
        // Goes on from the current frame and resets nothing, so a test can call Run again with a
        // later last frame to continue the same play.
        while (Time::frameCount() < last) {
            engine.Tick(1.0 / 60);
            for (const char* key : {"a", "b", "c", "d"})
                if (Input::GetKeyDown(key)) downs[key].push_back(Time::frameCount());
            // The request is made after the tick. Asked for after frame 5, a scene is built at the
            // end of frame 6, and frame 7 is the first on which the script can see it.
            if (auto it = loads.find(Time::frameCount()); it != loads.end())
                SceneManager::LoadScene(it->second);
        }
        return downs;
    }
};

TEST_F(ScriptedScenes, EntriesAfterASceneWaitCountFromThatLoad) {
    ASSERT_TRUE(Use(R"({"events": [
        {"frame": 2, "key": "a", "hold": 0},
        {"scene": "Ride"},
        {"frame": 3, "key": "b", "hold": 0},
        {"time": 0.06, "key": "c", "hold": 0},
        {"scene": "Menu"},
        {"frame": 1, "key": "d", "hold": 0}
    ]})"));
    // The menu loads first (it is not the scene waited for), the ride at the end of frame 6,
    // so the ride's frame 3 is frame 5 + 3 and its time 0.06 is 5/60 + 0.06 s (frame 9).
    auto downs = Run(14, {{1, "Menu"}, {5, "Ride"}, {10, "Menu"}});
    // This entry stands before any wait, so it counts from the start of play, and the menu being
    // built at the end of that same frame does not move it.
    EXPECT_EQ(downs["a"], std::vector<std::uint64_t>{2});
    EXPECT_EQ(downs["b"], std::vector<std::uint64_t>{8});
    EXPECT_EQ(downs["c"], std::vector<std::uint64_t>{9});
    // Frame 1 of the menu's section is frame 11, already over when the load is seen.
    EXPECT_EQ(downs["d"], std::vector<std::uint64_t>{12});
    EXPECT_TRUE(input->script()->finished());
}

TEST_F(ScriptedScenes, AScriptIsNotFinishedWhileItWaitsForAScene) {
    ASSERT_TRUE(Use(R"({"events": [{"frame": 1, "key": "a", "hold": 0}, {"scene": "Ride"}]})"));
    // The menu is loaded on purpose: a scene other than the one named must leave the wait in
    // place.
    Run(10, {{2, "Menu"}});
    EXPECT_FALSE(input->script()->finished());
    EXPECT_EQ(input->script()->waitingFor(), "Ride");
    // Continues from frame 10. The ride is asked for after frame 11 and built at the end of frame
    // 12, so frame 13 is the earliest on which the wait can be over.
    Run(13, {{11, "Ride"}});
    EXPECT_TRUE(input->script()->finished());
    EXPECT_EQ(input->script()->waitingFor(), "");
}

TEST_F(ScriptedScenes, AnIncludedScriptPlaysInTheSectionThatIncludesIt) {
    testsupport::WriteFile(assets / "ride.json",
                           R"({"events": [{"frame": 2, "key": "c", "hold": 0}]})");
    // The path is joined in at run time because the temporary folder is not known before.
    const std::string text = R"({"events": [{"scene": "Ride"}, {"include": ")" +
                             assets / "ride.json" + R"("}, {"frame": 4, "key": "d", "hold": 0}]})";
    ASSERT_TRUE(Use(text.c_str()));
    auto downs = Run(12, {{3, "Ride"}});  // built at the end of frame 4
    // The section counts from frame 3, so the included frame 2 is 3 + 2 = 5. The entry after the
    // include still counts from the same start, 3 + 4 = 7, and is not pushed back by what was
    // included.
    EXPECT_EQ(downs["c"], std::vector<std::uint64_t>{5});
    EXPECT_EQ(downs["d"], std::vector<std::uint64_t>{7});
}

// A game's own timeline form: {"taps": [frame, ...]} taps the key "c" at those frames.
TEST_F(ScriptedScenes, AnIncludeOfAnotherFormPlaysAsThatFormSays) {
    // The form gets the included file's parsed JSON and a label for its messages, and returns a
    // script, or nullopt to refuse the file.
    InputScript::SetIncludeForm([](const Json& file, const std::string& label) -> std::optional<InputScript> {
        if (!file.contains("taps")) {
            Log::Error(label + ": no taps");
            return std::nullopt;
        }
        // Rewrites the taps as ordinary entries and hands them to FromJson, so they go through the
        // same checks as a script written out in full.
        Json events = Json::array();
        for (const Json& f : file["taps"]) events.push_back({{"frame", f}, {"key", "c"}, {"hold", 0}});
        return InputScript::FromJson(Json{{"events", events}}, label);
    });
    testsupport::WriteFile(assets / "taps.json", R"({"taps": [2, 6]})");
    testsupport::WriteFile(assets / "other.json", R"({"tips": []})");
    const std::string good = R"({"events": [{"scene": "Ride"}, {"include": ")" + assets / "taps.json" + R"("}]})";
    ASSERT_TRUE(Use(good.c_str()));
    auto downs = Run(14, {{3, "Ride"}});  // built at the end of frame 4
    // Counted from frame 3 as in any section: 3 + 2 = 5 and 3 + 6 = 9.
    EXPECT_EQ(downs["c"], (std::vector<std::uint64_t>{5, 9}));
    {
        LogCapture log;
        const std::string bad = R"({"events": [{"include": ")" + assets / "other.json" + R"("}]})";
        EXPECT_FALSE(InputScript::FromJson(Json::parse(bad), "flow.json"));
        // Two errors are expected: the form's own, saying what is wrong in the included file, and
        // then the including script's, saying which entry asked for it.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "other.json: no taps"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "flow.json, event 0: cannot include"));
    }
    // The form is static, so it is cleared here, or later tests would read their includes through
    // it.
    InputScript::SetIncludeForm(nullptr);
}

TEST_F(ScriptedScenes, BadWaitsAndIncludesAreRefusedByName) {
    // A file that includes itself. The limit on nesting is what ends it, with an error in place of
    // endless recursion.
    testsupport::WriteFile(assets / "loop.json",
                           R"({"events": [{"include": ")" + assets / "loop.json" + R"("}]})");
    testsupport::WriteFile(assets / "bad.json", R"({"events": [{"time": 0, "kee": "a"}]})");
    testsupport::WriteFile(assets / "empty.json", R"({"events": []})");
    std::filesystem::create_directory(assets / "folder.json");
    // Opening a named pipe for reading normally blocks until something opens it for writing, so a
    // script including one could hang the game.
    const std::string pipe = testsupport::MakeNamedPipe(assets / "pipe.json");
    struct Case {
        // A std::string here, since most of these texts are put together with paths in the
        // temporary folder.
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"events": [{"scene": 3}]})", "event 0: \"scene\" must be a scene name"},
        {R"({"events": [{"scene": ""}]})", "\"scene\" must be a scene name"},
        {R"({"events": [{"include": ")" + assets / "missing.json" + R"("}]})", "cannot include"},
        {R"({"events": [{"include": ")" + assets / "loop.json" + R"("}]})", "nest deeper than 8"},
        {R"({"events": [{"frame": 1, "key": "a"}, {"include": ")" + assets / "bad.json" + R"("}]})",
         "bad.json, event 0: names no key"},
        {R"({"events": [{"include": ")" + assets / "empty.json" + R"("}]})", "empty.json: no events"},
        {R"({"events": [{"include": ")" + assets / "folder.json" + R"("}]})",
         "folder.json: a directory, not a regular file"},
        {R"({"events": [{"include": ")" + pipe + R"("}]})", "pipe.json: a named pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Declared outside the lambda so that the result can be checked after the guarded call.
        std::optional<InputScript> script;
        // Parsing is run under the pipe helper in all the cases, to check that it comes back
        // though nothing writes to the pipe.
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(
            pipe, [&] { script = InputScript::FromJson(Json::parse(c.json), "flow.json"); }));
        EXPECT_FALSE(script) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.json;
    }
}

}  // namespace input_script_test
