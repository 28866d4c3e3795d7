// The reader refuses every malformed stream with a message, builds nothing a stream names
// beyond the known records, and stays bounded on hostile input.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/SaveDump.h"
#include "data/SaveFileFormat.h"

namespace nrbftest {

using nrbf::BinaryType;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;

// Chars are converted to unsigned bytes, so '\xFF' arrives as 255 even where char is signed.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> Fixture(const char* name) {
    // The macro is joined to the literal at compile time, so fixtures are found in the source tree
    // whatever the current folder is.
    std::ifstream in(std::string(KS_SOURCE_DIR "/tests/data/fixtures/savefile/") + name,
                     std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Bytes(s);
}

// For tests that only need the verdict and the message. The document is dropped here, before the
// caller's bytes can go away.
bool Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
    nrbf::Document doc;
    return nrbf::Read(bytes, doc, error);
}

// A small valid stream: class "A" (id 1) with an Int32 member and an Object member whose
// value the caller writes.
template <class Fill>
std::string Stream(Fill&& fill) {
    std::string out;
    nrbf::Writer w(out);
    // Id 1 is announced as the root, and library 2 is the one the class records cite. Cases that
    // need a broken root or library rely on these two numbers.
    w.Header(1);
    w.Library(2, "Lib");
    fill(w);
    w.MessageEnd();
    return out;
}

// The end record is a single byte. With it gone, a test can see the stream run out or append a
// record of its own.
std::string WithoutEnd(std::string s) {
    s.pop_back();
    return s;
}

// A class record lists its members once, and the values then follow in this order with no names of
// their own.
const MemberSpec kTwo[] = {{"n", BinaryType::Primitive, PrimitiveType::Int32},
                           {"o", BinaryType::Object}};

TEST(NrbfReader, ReadsObjectsStringsReferencesAndMetadataReuse) {
    auto s = Stream([](nrbf::Writer& w) {
        w.ClassWithMembersAndTypes(1, "A", kTwo, 2);
        w.Int32(7);
        // Object 3 is not defined yet at this point; references may point forward.
        w.Reference(3);
        w.ClassWithId(3, 1);  // another A, layout reused
        w.Int32(-8);
        // This string is the second object's member "o", written in place rather than referred to.
        w.String(4, "text");
    });
    nrbf::Document doc;
    std::string error;
    const auto bytes = Bytes(s);  // the document points into these
    ASSERT_TRUE(nrbf::Read(bytes, doc, error)) << error;
    const auto* root = doc.Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(doc.Values(*root)[0].i, 7);
    const auto* second = doc.Target(doc.Values(*root)[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(doc.Layout(*second).name, "A");
    EXPECT_EQ(doc.Values(*second)[0].i, -8);
    // Target also resolves a string written in place, so callers need not know which form the
    // stream used.
    EXPECT_EQ(doc.Target(doc.Values(*second)[1])->text, "text");
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    // An untyped class: each value comes as a typed primitive record.
    std::string out;
    nrbf::Writer w(out);
    w.Header(1);
    w.Library(2, "Lib");
    const char* names[] = {"bool",  "byte",   "char", "dec",  "double", "i16", "i32", "i64",
                           "sbyte", "single", "span", "date", "u16",    "u32", "u64"};
    // The record is put together by hand: type byte, id, name with its length in front, member
    // count, member names, library id. It carries no member types, so every value has to bring its
    // own.
    out.push_back(3);  // ClassWithMembers
    w.Int32(1);
    out.push_back(1);
    out.push_back('C');
    w.Int32(15);
    for (const char* n : names) {
        // One byte is enough for the length, since these names are far shorter than 128
        // characters.
        out.push_back(static_cast<char>(std::strlen(n)));
        out += n;
    }
    w.Int32(2);
    // Writes one typed value: record type 8, the code of the primitive type, then the raw bytes
    // with the lowest first. Code 4 is not used in the calls below.
    auto prim = [&](std::uint8_t t, std::initializer_list<std::uint8_t> bytes) {
        out.push_back(8);
        out.push_back(static_cast<char>(t));
        for (auto b : bytes) out.push_back(static_cast<char>(b));
    };
    prim(1, {1});
    prim(2, {200});
    // Two UTF-8 bytes make one character, read back as code point 0xE9.
    prim(3, {0xC3, 0xA9});  // é
    // A decimal is stored as text: the length 4, then "1.25".
    prim(5, {4, '1', '.', '2', '5'});
    prim(6, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // 1.5
    prim(7, {0xFE, 0xFF});
    prim(8, {0xFD, 0xFF, 0xFF, 0xFF});
    // The low half is 1 and the high half is 1, which gives 0x100000001 and shows that the upper
    // 32 bits are not lost.
    prim(9, {1, 0, 0, 0, 1, 0, 0, 0});
    prim(10, {0x80});
    prim(11, {0, 0, 0xC0, 0x3F});  // 1.5f
    prim(12, {10, 0, 0, 0, 0, 0, 0, 0});
    // The last byte is the highest one, so the value is 0x400000000000000B. It is expected whole,
    // with its top bits still in place.
    prim(13, {11, 0, 0, 0, 0, 0, 0, 0x40});
    prim(14, {0xFF, 0xFF});
    prim(15, {0xFF, 0xFF, 0xFF, 0xFF});
    prim(16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    w.MessageEnd();
    nrbf::Document doc;
    std::string error;
    const auto bytes = Bytes(out);
    ASSERT_TRUE(nrbf::Read(bytes, doc, error)) << error;
    // Which field holds a value depends on its type: signed numbers and the time span are in `i`,
    // unsigned ones, the char and the date in `u`, and the decimal in `text`.
    auto v = doc.Values(*doc.Root());
    EXPECT_TRUE(v[0].b);
    EXPECT_EQ(v[1].u, 200u);
    EXPECT_EQ(v[2].u, 0xE9u);
    EXPECT_EQ(v[3].text, "1.25");
    EXPECT_EQ(v[4].d, 1.5);
    EXPECT_EQ(v[5].i, -2);
    EXPECT_EQ(v[6].i, -3);
    EXPECT_EQ(v[7].i, 0x100000001LL);
    EXPECT_EQ(v[8].i, -128);
    EXPECT_EQ(v[9].f, 1.5f);
    EXPECT_EQ(v[10].i, 10);
    EXPECT_EQ(v[11].u, 0x400000000000000BULL);
    EXPECT_EQ(v[12].u, 0xFFFFu);
    EXPECT_EQ(v[13].u, 0xFFFFFFFFu);
    EXPECT_EQ(v[14].u, ~0ULL);
}

TEST(NrbfReader, RejectsMalformedStreamsWithAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* fragment;
    };
    // A single untyped object member. It lets a case nest objects, refer to them or leave the
    // value out.
    const MemberSpec one[] = {{"o", BinaryType::Object}};
    std::string hugeCount =
        Stream([](nrbf::Writer& w) { w.ClassWithMembersAndTypes(1, "A", {}, 2); });
    // Patch the member count (after type byte, id, name) to 2^31 - 1.
    hugeCount[hugeCount.find("\x01"
                             "A") +
              2 + 0] = '\xFF';
    // The search still works after the first patch, since it looks for the name in front of the
    // count. Adding 2 skips the length byte and the letter. The literal is split in two because
    // "\x01A" would be read as one hex escape.
    hugeCount[hugeCount.find("\x01"
                             "A") +
              2 + 1] = '\xFF';
    hugeCount[hugeCount.find("\x01"
                             "A") +
              2 + 2] = '\xFF';
    // The highest byte is 7F and not FF, so the count stays positive: FF FF FF 7F is 2147483647,
    // the largest Int32.
    hugeCount[hugeCount.find("\x01"
                             "A") +
              2 + 3] = '\x7F';
    std::string hugeString = Stream([](nrbf::Writer& w) { w.String(1, "ab"); });
    // The length is stored in groups of seven bits. Four FF bytes give 28 set bits and 07 adds
    // three more, so the string claims 2^31 - 1 bytes while only two follow. The literal is split
    // because "a" and "b" are hex digits too.
    hugeString.replace(hugeString.find("\x02"
                                       "ab"),
                       1, "\xFF\xFF\xFF\xFF\x07");
    // Each object is the value of the previous one's member "o", so 40 records make 40 levels. The
    // ids all differ, which keeps the duplicate check out of the way.
    std::string deep = Stream([&](nrbf::Writer& w) {
        for (int k = 1; k <= 40; ++k) w.ClassWithMembersAndTypes(k, "N", one, 2);
    });
    Case cases[] = {
        {"empty", "", "ends early"},
        {"not a stream", "hello", "not a serialization stream"},
        {"bad version", std::string("\0\1\0\0\0\xFF\xFF\xFF\xFF\2\0\0\0\0\0\0\0", 17), "version"},
        {"no message end", WithoutEnd(Stream([](nrbf::Writer& w) {
             // The object is complete and only the end byte is cut off, so the reader runs out
             // where the next record should start.
             w.ClassWithMembersAndTypes(1, "A", kTwo, 2);
             w.Int32(1);
             w.Null();
         })),
         "ends early"},
        {"unknown record", WithoutEnd(Stream([](nrbf::Writer&) {})) + "\x63",
         "unsupported record 99"},
        {"array record", WithoutEnd(Stream([](nrbf::Writer&) {})) + "\x0F", "ArraySinglePrimitive"},
        {"huge member count", hugeCount, "member count"},
        {"huge string", hugeString, "string length"},
        {"undefined reference", Stream([](nrbf::Writer& w) {
             w.ClassWithMembersAndTypes(1, "A", kTwo, 2);
             w.Int32(1);
             // A reference to an id that comes later is legal, so this one is wrong only because 9
             // is never defined anywhere in the stream.
             w.Reference(9);
         }),
         "undefined object 9"},
        {"undefined library", Stream([](nrbf::Writer& w) {
             // The only library defined in the stream has id 2.
             w.ClassWithMembersAndTypes(1, "A", kTwo, 7);
             w.Int32(1);
             w.Null();
         }),
         "library id 7"},
        {"undefined metadata", Stream([](nrbf::Writer& w) { w.ClassWithId(1, 5); }),
         "metadata id 5"},
        {"duplicate id", Stream([](nrbf::Writer& w) {
             w.ClassWithMembersAndTypes(1, "A", kTwo, 2);
             w.Int32(1);
             w.Null();
             // Ids are shared by strings and objects, so a string cannot take the id of the class
             // above.
             w.String(1, "x");
         }),
         "defined twice"},
        {"no root", Stream([](nrbf::Writer& w) { w.String(3, "x"); }), "root object 1 not defined"},
        {"string root", Stream([](nrbf::Writer& w) { w.String(1, "x"); }), "not a class"},
        {"cycle", Stream([&](nrbf::Writer& w) {
             w.ClassWithMembersAndTypes(1, "A", one, 2);
             // Object 1 points to 3 and 3 points back to 1. Each reference is valid by itself;
             // only following them shows the loop.
             w.Reference(3);
             w.ClassWithId(3, 1);
             w.Reference(1);
         }),
         "cycle"},
        {"self reference", Stream([&](nrbf::Writer& w) {
             w.ClassWithMembersAndTypes(1, "A", one, 2);
             w.Reference(1);
         }),
         "cycle"},
        {"nested too deep", deep, "nested too deep"},
        {"bad boolean", Stream([](nrbf::Writer& w) {
             const MemberSpec b[] = {{"b", BinaryType::Primitive, PrimitiveType::Boolean}};
             w.ClassWithMembersAndTypes(1, "A", b, 2);
             // Written as 2, 0, 0, 0. A Boolean takes one byte, so the reader sees the 2, which is
             // neither 0 nor 1.
             w.Int32(2);  // first byte 2
         }),
         "Boolean value 2"},
        {"null primitive member", Stream([](nrbf::Writer& w) {
             // Null is a primitive type code of its own, 17 in the message, but a member cannot be
             // declared with it.
             const MemberSpec b[] = {{"b", BinaryType::Primitive, PrimitiveType::Null}};
             w.ClassWithMembersAndTypes(1, "A", b, 2);
         }),
         "bad primitive type 17"},
        {"message end as value",
         Stream([&](nrbf::Writer& w) { w.ClassWithMembersAndTypes(1, "A", one, 2); }),
         "as value of member 'o'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(Bytes(c.bytes), error)) << c.what;
        // The fragment matters: without it a case could pass by being refused for some other
        // reason.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }
}

TEST(NrbfReader, EveryTruncationOfASaveIsRejected) {
    auto bytes = Fixture("custom.gd");
    // Runs from the empty stream up to one byte short of the whole file. The full length is left
    // out, as that is the valid save.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        ASSERT_FALSE(Read(cut, error)) << "accepted " << n << " bytes";
        ASSERT_FALSE(error.empty());
    }
}

TEST(NrbfReader, WrongMemberTypesAreRejectedByTheSaveDecoder) {
    // _rewardByAd written as a text instead of an Int32.
    auto bytes = Fixture("custom.gd");
    nrbf::Document doc;
    std::string error;
    ASSERT_TRUE(nrbf::Read(bytes, doc, error));
    // The change is made in the parsed document and not in the bytes, so the stream still reads
    // well and only the decoder can object.
    for (auto& m : doc.members)
        if (m.name == "_rewardByAd") {
            m.binaryType = BinaryType::String;
        }
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        // The type sits in the member table, but the value belongs to one object, so it has to be
        // found through that object: its first value plus the position of the member.
        const auto& o = doc.objects[k];
        if (o.kind != nrbf::ObjectKind::Class || doc.Layout(o).name != "GameConfig") continue;
        auto members = doc.Members(o);
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].name == "_rewardByAd")
                doc.values[o.firstValue + i].kind = nrbf::ValueKind::Null;
    }
    GameData data;
    // The stream was well formed, so the decoder has to check types itself and name the member it
    // refused.
    EXPECT_FALSE(Base::SaveFileFormat::Decode(doc, data, error));
    EXPECT_NE(error.find("_rewardByAd"), std::string::npos) << error;
}

// Another writer may list fewer members, in another order, with members we do not know:
// each known member still lands in its field, the rest keep their defaults.
TEST(NrbfReader, TheSaveDecoderTakesMembersInAnyOrderAndSkipsUnknownOnes) {
    // The order here is userData, then gameConfig. The two references below must follow it,
    // although the objects themselves are written the other way round.
    const MemberSpec root[] = {
        {"userData", BinaryType::Class, PrimitiveType::None, "UserData", 2},
        {"gameConfig", BinaryType::Class, PrimitiveType::None, "GameConfig", 2}};
    const MemberSpec config[] = {{"_rewardByAd", BinaryType::Primitive, PrimitiveType::Int32},
                                 {"somethingNew", BinaryType::Primitive, PrimitiveType::Boolean},
                                 {"forceVersion", BinaryType::String},
                                 {"bundleVersion", BinaryType::Primitive, PrimitiveType::Int32}};
    const MemberSpec user[] = {
        {"nitro", BinaryType::Primitive, PrimitiveType::Int32},
        {"levelData", BinaryType::Class, PrimitiveType::None, "LevelData", 5},
        {"name", BinaryType::String}};
    // Cited from library 5, while the other classes come from library 2.
    const MemberSpec level[] = {{"_level", BinaryType::Primitive, PrimitiveType::Int32}};
    std::string out;
    nrbf::Writer w(out);
    w.Header(1);
    w.Library(2, "Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    w.ClassWithMembersAndTypes(1, "GameData", root, 2);
    w.Reference(4);
    w.Reference(3);
    w.Library(5, "Base, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    w.ClassWithMembersAndTypes(3, "GameConfig", config, 2);
    w.Int32(800);
    // The value of the unknown member. It has to be read past even though nobody wants it, or
    // "2.0" and 42 would be taken for the wrong members.
    w.Boolean(true);
    w.String(6, "2.0");
    w.Int32(42);
    w.ClassWithMembersAndTypes(4, "UserData", user, 2);
    w.Int32(7);
    // Points forward to the LevelData object, which is written after the profile is finished.
    w.Reference(8);
    w.String(9, "Ann");
    w.ClassWithMembersAndTypes(8, "LevelData", level, 5);
    w.Int32(3);
    w.MessageEnd();

    // Starts without any records, so what is compared below must have been created by the decoder.
    GameData decoded(nullptr, nullptr);
    std::string error;
    ASSERT_TRUE(Base::SaveFileFormat::Read(Bytes(out), decoded, error)) << error;
    // Only the members in the stream are changed from a new record. Comparing full dumps therefore
    // also checks that the absent ones kept their defaults.
    GameData expected;
    expected.gameConfig->SetRewardByAd(800);
    expected.gameConfig->forceVersion = Base::NullableString("2.0");
    expected.gameConfig->bundleVersion = 42;
    expected.userData->nitro = 7;
    expected.userData->name = Base::NullableString("Ann");
    expected.userData->levelData.SetLevel(3);
    EXPECT_EQ(Base::SaveDump::Write(decoded), Base::SaveDump::Write(expected));
}

// Random byte flips, insertions, deletions and truncations of every fixture: each read ends
// in a clean accept or a reject with a reason, never a crash or a hang.
TEST(NrbfReader, SurvivesRandomMutations) {
    // A fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 rng(20261222);
    const char* files[] = {"custom.gd", "defaults.gd", "random-1.gd", "random-4.gd",
                           "wrong-root.gd"};
    // One document serves all the reads, so each Read also has to cope with what the previous one
    // left behind, including after a reject.
    nrbf::Document doc;
    int accepted = 0, rejected = 0;
    for (const char* f : files) {
        const auto original = Fixture(f);
        for (int round = 0; round < 1500; ++round) {
            auto bytes = original;
            // One to four edits, so that damage can also come in combinations.
            const int edits = 1 + static_cast<int>(rng() % 4);
            // A truncation or an erase can leave nothing, and taking the remainder by a size of 0
            // below would be undefined.
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                const std::size_t at = rng() % bytes.size();
                switch (rng() % 5) {
                    case 0:
                        bytes[at] = static_cast<std::uint8_t>(rng());
                        break;
                    case 1:
                        // Flips exactly one bit, which always changes the byte; the random
                        // replacement above may happen to pick the same value again.
                        bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                        break;
                    case 2:
                        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     static_cast<std::uint8_t>(rng()));
                        break;
                    case 3:
                        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                        break;
                    case 4:
                        // `at` is always below the size, so this only shortens, and for 0 it
                        // empties the stream.
                        bytes.resize(at);
                        break;
                }
            }
            std::string error;
            GameData data;
            // Decode runs only on a document that Read accepted. Whichever of the two refuses must
            // have filled `error`, which is new and empty in each round.
            if (nrbf::Read(bytes, doc, error) && Base::SaveFileFormat::Decode(doc, data, error)) {
                ++accepted;
                // Accepting a save means that both records exist; a half-built one must not get
                // through.
                ASSERT_TRUE(data.gameConfig && data.userData);
            } else {
                ++rejected;
                ASSERT_FALSE(error.empty());
            }
        }
    }
    EXPECT_GT(rejected, 0);
    EXPECT_GT(accepted, 0);  // flips inside values still give a valid save
}

}  // namespace nrbftest
