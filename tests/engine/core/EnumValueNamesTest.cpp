// Enumerations with values of their own (not 0, 1, 2, ...) read and write by name in files.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace enum_value_names_test {

// The gaps between the values make a name's position differ from its value: High is third in the
// list but holds 999, so a lookup by position would fail.
enum class Mode { Off = 0, Low = 4, High = 999 };

}  // namespace enum_value_names_test

// Placed at global scope with the enum's full name, and ahead of the codec's first use below. The
// numbers repeat the enum by hand and must be kept equal to it.
KS_ENUM_VALUE_NAMES(enum_value_names_test::Mode, {"Off", 0}, {"Low", 4}, {"High", 999});

namespace enum_value_names_test {
namespace {

using engine::FieldCodec;
using engine::Json;

TEST(EnumValueNames, NamesAndNumbersReadToTheirValuesAndWriteBackAsNames) {
    // Input and output differ on purpose in the third row: the number 4 is accepted but written
    // back as "Low".
    const struct {
        Json in;
        Mode value;
        Json out;
    } cases[] = {
        {"Off", Mode::Off, "Off"},
        {"High", Mode::High, "High"},
        {4, Mode::Low, "Low"},
        {7, static_cast<Mode>(7), 7},  // a number no name has stays a number
    };
    for (const auto& c : cases) {
        engine::ReadContext ctx("modes.json");
        Mode m = Mode::Off;
        ASSERT_TRUE(FieldCodec<Mode>::Read(c.in, m, ctx)) << c.in;
        EXPECT_EQ(m, c.value) << c.in;
        EXPECT_EQ(FieldCodec<Mode>::Write(m, engine::WriteContext(nullptr)), c.out) << c.in;
    }
    EXPECT_STREQ(engine::EnumName(Mode::High), "High");
    // A value without a name gives null, so callers must check before using the text.
    EXPECT_EQ(engine::EnumName(static_cast<Mode>(5)), nullptr);
}

TEST(EnumValueNames, AnUnknownNameIsAnErrorNamingTheFileAndField) {
    engine::LogCapture log;
    engine::ReadContext ctx("modes.json");
    ctx.field = "mode";
    // Starts at a non-zero value, so a failed read that reset the field to Off would be noticed.
    Mode m = Mode::Low;
    EXPECT_FALSE(FieldCodec<Mode>::Read(Json("Medium"), m, ctx));
    EXPECT_EQ(m, Mode::Low);
    EXPECT_EQ(ctx.errors(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "file 'modes.json', field 'mode': \"Medium\" is not a value"));
}

}  // namespace
}  // namespace enum_value_names_test
