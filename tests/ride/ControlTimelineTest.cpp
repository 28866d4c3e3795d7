// The control timeline: its file form read back as written, every fault named with the record
// it is in, and its playing as the keyboard bridge's keys on the right frames (a tap's release
// a frame after its press), through the same input path as the engine's scripted input.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ride/controls/ControlTimeline.h"
#include "ride/controls/keyboardControls.h"
#include "tests/support/TempFolder.h"

namespace control_timeline_test {

using engine::Json;

// A timeline that fails to parse is recorded as a test failure with its error text, and an empty
// timeline is returned, so the calling test runs on instead of stopping here.
ControlTimeline Parse(const std::string& text) {
    std::string error;
    auto t = ControlTimeline::FromJson(Json::parse(text), "t.json", error);
    EXPECT_TRUE(t.has_value()) << error;
    return t.value_or(ControlTimeline{});
}

// "frame: key down/up" of every event of the script, in the order they are applied.
std::vector<std::string> Events(engine::InputScript script) {
    std::vector<std::string> out;
    std::vector<engine::InputEvent> due;
    for (std::uint64_t frame = 0; frame < 400 && !script.finished(); ++frame) {
        // Emptied before each call so that the loop below lists this frame's events and none left
        // from an earlier one.
        due.clear();
        script.TakeDue(0, frame, due);
        for (const auto& e : due) out.push_back(std::to_string(frame) + ": " + e.name + (e.down ? " down" : " up"));
    }
    return out;
}

// Builds a timeline through Note, writes it out and reads it back. Comparing the second writing
// with the first covers the whole file form, and the HeldAt checks cover what the records mean
// between their frames.
TEST(ControlTimeline, FileTextReadsBackTheSameTimeline) {
    ControlTimeline t;
    t.info = {{"level", 7}, {"bike", 0}, {"clock", 12.5}};
    t.Note(0, {.throttle = true}, false);
    t.Note(1, {.throttle = true}, false);  // no change: no record
    t.Note(40, {.throttle = true, .leanBack = true}, false);
    t.Note(55, {.throttle = true, .leanBack = true}, true);
    t.Note(90, {}, false);
    // Five notes give four records, at frames 0, 40, 55 and 90, because the note at frame 1
    // repeats what is already held. The later checks rely on these records, so a wrong count stops
    // the test.
    ASSERT_EQ(t.records.size(), 4u);
    const std::string text = t.FileText();
    // Pins one record's exact text: the two-space indent, the field order, and a tap list beside
    // the hold.
    EXPECT_NE(text.find("  {\"frame\": 55, \"hold\": [\"throttle\", \"leanBack\"], \"tap\": [\"jump\"]}"), std::string::npos)
        << text;
    ControlTimeline back = Parse(text);
    EXPECT_EQ(back.FileText(), text);
    EXPECT_EQ(back.info["level"], 7);
    // A record holds until the next one. Frame 39 still has the throttle alone from frame 0, frame
    // 60 has the pair from frame 55, and frame 1000 has the empty hold of the last record.
    EXPECT_EQ(back.HeldAt(39), (HeldControls{.throttle = true}));
    EXPECT_EQ(back.HeldAt(60), (HeldControls{.throttle = true, .leanBack = true}));
    EXPECT_EQ(back.HeldAt(1000), HeldControls{});
    // The length counts frames from 0, so a last record at frame 90 gives 91.
    EXPECT_EQ(back.length(), 91);
}

TEST(ControlTimeline, AFaultIsNamedWithItsRecord) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row breaks one rule of the file form and gives a part of the message it must produce.
    // In the last row the release of the jump pressed in frame 4 falls in frame 5, so a new press
    // there would meet that release.
    const Case cases[] = {
        {R"({"level": 1})", "t.json: no \"controls\" list"},
        {R"({"controls": {}})", "\"controls\" must be a list"},
        {R"({"controls": [7]})", "controls[0]: a record must be an object"},
        {R"({"controls": [{"hold": []}]})", "controls[0]: \"frame\" must be a whole number from 0"},
        {R"({"controls": [{"frame": -3}]})", "controls[0]: \"frame\" must be a whole number from 0"},
        {R"({"controls": [{"frame": 2.5}]})", "controls[0]: \"frame\" must be a whole number"},
        {R"({"controls": [{"frame": 5}, {"frame": 5}]})", "controls[1]: frame 5 does not come after the previous record's 5"},
        {R"({"controls": [{"frame": 0, "hold": ["trottle"]}]})", "controls[0]: \"trottle\" is not a control to hold"},
        {R"({"controls": [{"frame": 0, "hold": "throttle"}]})", "controls[0]: \"hold\" must be a list"},
        {R"({"controls": [{"frame": 0, "tap": ["brake"]}]})", "controls[0]: \"brake\" is not a control to tap (jump)"},
        {R"({"controls": [{"frame": 0, "speed": 3}]})", "controls[0]: unknown field \"speed\""},
        {R"({"controls": [{"frame": 4, "tap": ["jump"]}, {"frame": 5, "tap": ["jump"]}]})",
         "controls[1]: a jump tap right after the one in frame 4"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ControlTimeline::FromJson(Json::parse(c.json), "t.json", error).has_value()) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n" << error;
        // A search limited to position 0 is a test for the start of the text, so every message
        // must open with the file name passed in.
        EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
    }
}

// Covers the three kinds of record: a hold list that replaces the one before it, a tap without a
// hold list, and an empty list that lets go of everything.
TEST(ControlTimeline, PlaysAsTheKeyboardBridgesKeysFromTheFirstFrame) {
    ControlTimeline t = Parse(R"({"controls": [
        {"frame": 0, "hold": ["throttle"]},
        {"frame": 10, "hold": ["throttle", "nitro"], "tap": ["jump"]},
        {"frame": 11, "hold": ["brake", "leanForward"]},
        {"frame": 20, "tap": ["jump"]},
        {"frame": 30, "hold": []}]})");
    EXPECT_EQ(t.HeldAt(25), (HeldControls{.brake = true, .leanForward = true})) << "a tap-only record keeps the hold";
    // The names come from the keyboard bridge's own constants, so a changed key binding does not
    // break this test.
    const std::string T = keyboardControls::kThrottleKey, N = keyboardControls::kNitroKey, B = keyboardControls::kBrakeKey,
                      F = keyboardControls::kLeanForwardKey, J = keyboardControls::kJumpKey;
    // The script is made to start at frame 3, so the record at frame 10 plays at 13 and its jump
    // release at 14. Frame 14 also carries the record at 11, which drops throttle and nitro and
    // adds brake and leanForward. The order within a frame is part of the check: the jump release
    // comes first, then the hold changes control by control.
    const std::vector<std::string> expected = {
        "3: " + T + " down",
        "13: " + N + " down", "13: " + J + " down",
        "14: " + J + " up", "14: " + T + " up", "14: " + B + " down", "14: " + N + " up", "14: " + F + " down",
        "23: " + J + " down", "24: " + J + " up",
        "33: " + B + " up", "33: " + F + " up",
    };
    EXPECT_EQ(Events(t.ToInputScript(3)), expected);
}

TEST(ControlTimeline, LoadInputTakesEitherFormAndNamesABadFile) {
    testsupport::TempFolder dir;
    // Each stream is a temporary closed at the end of its statement, so the text is on disk before
    // LoadInput opens the file.
    std::ofstream(dir / "timeline.json") << R"({"level": 2, "controls": [{"frame": 0, "hold": ["throttle"]}]})";
    std::ofstream(dir / "script.json") << R"({"events": [{"frame": 4, "key": "space", "down": true}]})";
    // The value is absent on the third line, and the closing brace found in its place is the 13th
    // character there, which is the position the error must give.
    std::ofstream(dir / "broken.json") << "{\"controls\": [\n  {\"frame\": 0, \"hold\": [\"throttle\"]},\n  {\"frame\": }\n]}";
    std::ofstream(dir / "neither.json") << R"({"keys": []})";
    std::ofstream(dir / "badrecord.json") << R"({"controls": [{"frame": 0, "hold": ["warp"]}]})";
    {
        auto timeline = ControlTimeline::LoadInput(dir / "timeline.json");
        ASSERT_TRUE(timeline);
        // A timeline's frame 0 is moved to kDirectRideFirstFrame, while the events of the plain
        // script below keep their own frame numbers.
        EXPECT_EQ(Events(*timeline), (std::vector<std::string>{
                                         std::to_string(ControlTimeline::kDirectRideFirstFrame) + ": space down"}));
        auto script = ControlTimeline::LoadInput(dir / "script.json");
        ASSERT_TRUE(script);
        EXPECT_EQ(Events(*script), (std::vector<std::string>{"4: space down"}));
    }
    struct Case {
        const char* file;
        const char* message;
    };
    for (Case c : {Case{"broken.json", "broken.json: malformed JSON: parse error at line 3, column 13"},
                   Case{"neither.json", "neither \"events\""}, Case{"badrecord.json", "controls[0]: \"warp\""},
                   Case{"missing.json", "missing.json: cannot read"}}) {
        // A new capture for each file, so that the count of one error covers this load alone. The
        // file missing.json is not written above, which makes it the unreadable case.
        engine::LogCapture log;
        EXPECT_FALSE(ControlTimeline::LoadInput(dir / c.file)) << c.file;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.file;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << log.Lines().front().text;
    }
}

}  // namespace control_timeline_test
