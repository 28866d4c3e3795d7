/*
 * Checks PreferenceStore through its public calls: typed reads and writes, deletion, listing and
 * what survives a reopen. The fixture gives each test its own folder and opens the store at the
 * first store() call, while Reopen closes it and opens the same file again. Tests that check
 * lasting data write, call Reopen and then read, so the answers come from the file. Reads pass a
 * default that differs from the stored value wherever a missing key might otherwise look right.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace prefs_store_test {

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::PreferenceType;

// Built by appending: GCC 12 warns falsely on `"literal" + std::to_string(i)` at -O3.
std::string Name(std::string stem, std::size_t i) {
    // stem is the function's own copy, so the caller's string is unchanged. Name("t", 2) gives
    // "t#2".
    stem += '#';
    stem += std::to_string(i);
    return stem;
}

class PreferenceStoreTest : public testing::Test {
protected:
    // The reference is good only until the next Reopen, which destroys the store behind it, so
    // tests call store() afresh each time.
    PreferenceStore& store() {
        if (!store_) Reopen();
        return *store_;
    }
    // Closes the store first, as a new run of the game would find it.
    void Reopen() {
        // Without this, make_unique would open the second store while the first was still open,
        // because the assignment drops the old one only afterwards.
        store_.reset();
        store_ = std::make_unique<PreferenceStore>(PreferenceStore::FileIn(folder_.path()));
    }

    // Declared before store_ because members are destroyed in reverse order: the store closes
    // while its folder object still exists.
    testsupport::TempFolder folder_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store().GetInt("Coins", 100), 100);
    EXPECT_EQ(store().GetInt("Coins"), 0);
    EXPECT_EQ(store().GetFloat("totalShowSuccess_menu_0", 0.001f), 0.001f);
    EXPECT_EQ(store().GetString("LastClaim", "0001-01-01"), "0001-01-01");
    EXPECT_EQ(store().GetString("LastClaim"), "");
    EXPECT_FALSE(store().HasKey("Coins"));
    EXPECT_TRUE(store().persistent());
}

TEST_F(PreferenceStoreTest, ValuesReadBackExactlyAfterReopen) {
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min()};
    const std::vector<float> floats = {0.001f,
                                       -0.0f,
                                       1e-45f /* smallest subnormal */,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       16777217.0f};
    // The length 3 is given because a string built from a bare literal would end at the NUL and
    // hold only "a".
    const std::vector<std::string> texts = {"", "12/31/2024 11:59:00 PM", std::string("a\0b", 3),
                                            std::string(100000, 'x')};
    for (std::size_t i = 0; i < ints.size(); ++i)
        ASSERT_TRUE(store().SetInt(Name("i", i), ints[i]));
    for (std::size_t i = 0; i < floats.size(); ++i)
        ASSERT_TRUE(store().SetFloat(Name("f", i), floats[i]));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(store().SetString(Name("t", i), texts[i]));
    Reopen();
    // The default 7 is not among the stored ints, so a lost key cannot pass for a stored 0. The
    // 7.0f and "?" below do the same for the other types.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store().GetInt(Name("i", i), 7), ints[i]);
    // Compares bits because -0.0f == 0.0f is true, so a plain comparison would miss a lost sign.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store().GetFloat(Name("f", i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << floats[i];
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store().GetString(Name("t", i), "?"), texts[i]);
}

// Reads do not convert: the int 5 is not given as 5.0f, 2.5f is not cut to 2, and the text "5" is
// not parsed. HasKey ignores the type, so it is true even where a typed read gives the default.
TEST_F(PreferenceStoreTest, KeyOfAnotherTypeReadsAsAbsentButExists) {
    store().SetInt("anInt", 5);
    store().SetFloat("aFloat", 2.5f);
    store().SetString("aText", "5");
    EXPECT_EQ(store().GetFloat("anInt", -1.0f), -1.0f);
    EXPECT_EQ(store().GetString("anInt", "d"), "d");
    EXPECT_EQ(store().GetInt("aFloat", -1), -1);
    EXPECT_EQ(store().GetString("aFloat", "d"), "d");
    EXPECT_EQ(store().GetInt("aText", -1), -1);
    EXPECT_EQ(store().GetFloat("aText", -1.0f), -1.0f);
    for (const char* key : {"anInt", "aFloat", "aText"}) EXPECT_TRUE(store().HasKey(key)) << key;
}

// A key holds one value whatever its type, so the text takes the place of the int instead of
// standing beside it.
TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheKey) {
    store().SetInt("k", 3);
    store().SetString("k", "three");
    Reopen();
    EXPECT_EQ(store().GetInt("k", -1), -1);
    EXPECT_EQ(store().GetString("k"), "three");
    ASSERT_EQ(store().Entries().size(), 1u);
    EXPECT_EQ(store().Entries()[0].type, PreferenceType::Text);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyAndLasts) {
    store().SetInt("Bike0", 1);
    store().SetInt("Bike1", 1);
    EXPECT_TRUE(store().DeleteKey("Bike0"));
    // Deleting a key that is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(store().DeleteKey("never-written"));
    Reopen();
    EXPECT_FALSE(store().HasKey("Bike0"));
    EXPECT_EQ(store().GetInt("Bike0", -1), -1);
    EXPECT_EQ(store().GetInt("Bike1"), 1);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (int i = 0; i < 50; ++i) store().SetInt("Star" + std::to_string(i), i % 3 + 1);
    store().SetString("LastClaim", "x");
    EXPECT_TRUE(store().DeleteAll());
    EXPECT_TRUE(store().Entries().empty());
    store().SetInt("Coins", 100);
    Reopen();
    // One entry after the reopen shows that the 51 deleted keys did not come back from the file.
    ASSERT_EQ(store().Entries().size(), 1u);
    EXPECT_EQ(store().GetInt("Coins"), 100);
}

// Save must be harmless at any point between writes. Other tests reopen without calling it and
// still find their values, so a write does not depend on Save to last.
TEST_F(PreferenceStoreTest, SaveKeepsEverythingAndTheStoreWorksAfterIt) {
    store().SetInt("DebugModeIsOn", 1);
    store().Save();
    store().SetFloat("totalClick_menu_0", 3.0f);
    store().Save();
    Reopen();
    EXPECT_EQ(store().GetInt("DebugModeIsOn"), 1);
    EXPECT_EQ(store().GetFloat("totalClick_menu_0"), 3.0f);
}

// Keys and values must reach the database as data, not as part of an SQL statement or format
// string, and with their full length. The empty string is a valid key as well.
TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "",
        " ",
        "'",
        "\"",
        "Robert'); DROP TABLE prefs;--",
        "' OR '1'='1",
        "key = ?1",
        "%s%n",
        "totalClick_Ménu_😀",
        "ключ",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        std::string(4096, 'k'),
    };
    // Each value is built from its key and index, so a value that landed under the wrong key would
    // show.
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store().SetString(keys[i], Name(keys[i], i)));
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store().HasKey(keys[i])) << i;
        EXPECT_EQ(store().GetString(keys[i]), Name(keys[i], i)) << i;
    }
    // No key reached another: each one is its own entry.
    auto entries = store().Entries();
    ASSERT_EQ(entries.size(), keys.size());
    // A key that only looks like another (trailing space, case) is a different key.
    EXPECT_FALSE(store().HasKey("'OR '1'='1"));
    EXPECT_FALSE(store().HasKey("KEY = ?1"));
    // Would be found if the key "nul\0inside" had been cut at its NUL.
    EXPECT_FALSE(store().HasKey("nul"));
    // Deletes only the entry with this exact key, so 13 entries become 12 and the table itself
    // remains.
    EXPECT_TRUE(store().DeleteKey("Robert'); DROP TABLE prefs;--"));
    EXPECT_EQ(store().Entries().size(), keys.size() - 1);
}

// Keys are written in the order b, a, c to show that the sorting comes from Entries and not from
// insertion.
TEST_F(PreferenceStoreTest, EntriesListEveryKeySortedWithTypeAndValueText) {
    store().SetString("b", "hello");
    store().SetFloat("a", 0.1f);
    store().SetInt("c", -42);
    auto entries = store().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, PreferenceType::Float);
    // 0.1f is really about 0.100000001, so the text must be the short form that a float needs, not
    // the digits of its widened double.
    EXPECT_EQ(entries[0].value, "0.1");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, PreferenceType::Text);
    EXPECT_EQ(entries[1].value, "hello");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].type, PreferenceType::Int);
    EXPECT_EQ(entries[2].value, "-42");
}

// A refused write has to fail before it touches the key, so the earlier 1.5f is still there.
TEST_F(PreferenceStoreTest, NanIsRefusedWithAnErrorAndTheOldValueKept) {
    store().SetFloat("f", 1.5f);
    LogCapture log;
    EXPECT_FALSE(store().SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences: "));
    EXPECT_EQ(store().GetFloat("f"), 1.5f);
}

// Neither store may answer from values remembered at opening: each read and HasKey has to reflect
// what the other has since written or deleted.
TEST_F(PreferenceStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    PreferenceStore other(PreferenceStore::FileIn(folder_.path()));
    store().SetInt("Coins", 250);
    EXPECT_EQ(other.GetInt("Coins"), 250);
    other.DeleteAll();
    EXPECT_FALSE(store().HasKey("Coins"));
}

TEST_F(PreferenceStoreTest, OpeningAFreshStoreLogsNothing) {
    // The fixture has not opened a store yet, so the capture also covers the creation of the file.
    LogCapture log;
    store().SetInt("x", 1);
    Reopen();
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace prefs_store_test
