// Save files written by the platform's own serializer load and dump exactly as listed, and
// what our writer produces reads back the same and has the same shape.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "data/FileData.h"
#include "data/NrbfReader.h"
#include "data/SaveDump.h"
#include "data/SaveFileFormat.h"

namespace savefixture {

// The directory macro must expand to a string literal, because the path is joined to it by literal
// concatenation. The closing slash lets tests append bare file names.
const std::string kDir = KS_SOURCE_DIR "/tests/data/fixtures/savefile/";

// Opens in binary so that line endings and zero bytes arrive unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built on ReadText, so an unopenable file gives an empty vector. Converting char to an unsigned
// byte wraps modulo 256, which keeps values from 0x80 up intact where char is signed.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::string s = ReadText(path);
    return {s.begin(), s.end()};
}

class Fixture : public testing::TestWithParam<const char*> {};

// One stem names a pair of files: "custom" gives custom.gd as input and custom.expected as the
// text. The comparison is exact, so the order of lines and their endings count as much as the
// values.
TEST_P(Fixture, LoadsAndDumpsAsExpected) {
    std::string error;
    auto data = Base::FileData::LoadPath(kDir + GetParam() + ".gd", error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(Base::SaveDump::Write(*data), ReadText(kDir + GetParam() + ".expected"));
}

// Compares the dumps of both records, not the written bytes with the fixture, so the writer may
// lay the message out in its own way as long as the content survives.
TEST_P(Fixture, WriteThenReadKeepsEveryField) {
    std::string error;
    auto data = Base::FileData::LoadPath(kDir + GetParam() + ".gd", error);
    ASSERT_TRUE(data) << error;
    std::string bytes;
    Base::SaveFileFormat::Write(*data, bytes);
    GameData again;
    // The span only views the string's buffer, so bytes must stay alive and unchanged while Read
    // runs.
    ASSERT_TRUE(Base::SaveFileFormat::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), again, error))
        << error;
    EXPECT_EQ(Base::SaveDump::Write(again), Base::SaveDump::Write(*data));
}

TEST_P(Fixture, DumpParsesBackToTheSameRecords) {
    const std::string expected = ReadText(kDir + GetParam() + ".expected");
    GameData data;
    std::string error;
    ASSERT_TRUE(Base::SaveDump::Parse(expected, data, error)) << error;
    EXPECT_EQ(Base::SaveDump::Write(data), expected);
}

INSTANTIATE_TEST_SUITE_P(Savefile, Fixture,
                         testing::Values("defaults", "custom", "custom-trailing", "older-build",
                                         "random-1", "random-2", "random-3", "random-4",
                                         "random-5"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "older-build" becomes "older_build". Two stems that
                             // differ only in - and _ would clash.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(SaveFixtures, WrongRootIsRejected) {
    std::string error;
    EXPECT_FALSE(Base::FileData::LoadPath(kDir + "wrong-root.gd", error));
    EXPECT_NE(error.find("LevelData"), std::string::npos) << error;
}

// Checks only how the two files relate: one is a proper prefix of the other. That the tail does no
// harm when loading is covered by the parameterised tests, which include custom-trailing.
TEST(SaveFixtures, TrailingBytesAfterTheMessageEndAreIgnored) {
    auto plain = ReadBytes(kDir + "custom.gd");
    auto trailing = ReadBytes(kDir + "custom-trailing.gd");
    // Has to stop the test on failure: std::equal below reads plain.size() bytes from trailing and
    // would run off the end of a shorter vector.
    ASSERT_GT(trailing.size(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), trailing.begin()));
}

// Describes a message's shape without ids: per object its class, its library's name and
// each member's name and type.
std::multiset<std::string> Shape(const nrbf::Document& doc) {
    // A multiset ignores the order of objects but keeps duplicates, so two alike objects on one
    // side need two on the other.
    std::multiset<std::string> shape;
    for (const auto& lib : doc.libraries) shape.insert("library " + std::string(lib.name));
    for (const auto& o : doc.objects) {
        if (o.kind != nrbf::ObjectKind::Class) continue;
        const auto& layout = doc.Layout(o);
        std::ostringstream s;
        s << "class " << layout.name << " in "
          << (doc.FindLibrary(layout.libraryId) ? doc.FindLibrary(layout.libraryId)->name : "?")
          << ":";
        for (const auto& m : doc.Members(o)) {
            s << " " << m.name << "/" << int(m.binaryType) << "/" << int(m.primitive) << "/"
              << m.className;
            // The library is printed by name, since its number may differ between two messages
            // that mean the same; an id that resolves to nothing prints as "?".
            if (m.binaryType == nrbf::BinaryType::Class)
                s << "@"
                  << (doc.FindLibrary(m.libraryId) ? doc.FindLibrary(m.libraryId)->name : "?");
        }
        shape.insert(s.str());
    }
    return shape;
}

TEST(SaveFixtures, DefaultRecordHasTheShapeOfThePlatformsFile) {
    auto reference = ReadBytes(kDir + "defaults.gd");
    nrbf::Document theirs, ours;
    std::string error;
    ASSERT_TRUE(nrbf::Read(reference, theirs, error)) << error;
    std::string bytes;
    Base::SaveFileFormat::Write(GameData(), bytes);
    ASSERT_TRUE(nrbf::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), ours, error))
        << error;
    // Shapes hold no values, so this catches a missing, renamed or retyped member, and the
    // decoding below catches a wrong value.
    EXPECT_EQ(Shape(ours), Shape(theirs));
    // And it holds the same values.
    GameData a, b;
    ASSERT_TRUE(Base::SaveFileFormat::Decode(theirs, a, error)) << error;
    ASSERT_TRUE(Base::SaveFileFormat::Decode(ours, b, error)) << error;
    EXPECT_EQ(Base::SaveDump::Write(a), Base::SaveDump::Write(b));
}

TEST(SaveDump, RejectsUnknownPathsAndBadValuesNamingTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"root=GameData\ngameConfig.nothing=1\n", "line 2: unknown field gameConfig.nothing"},
        {"root=GameData\ngameConfig.bundleVersion=abc\n", "line 2: bad value"},
        {"root=GameData\nuserData._isVip=yes\n", "bad value"},
        {"root=GameData\nuserData.name=\"open\n", "bad value"},
        {"root=LevelData\n", "root must be GameData"},
        {"gameConfig.bundleVersion=1\n", "no root"},
    };
    for (const auto& c : cases) {
        GameData data;
        std::string error;
        EXPECT_FALSE(Base::SaveDump::Parse(c.text, data, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace savefixture
