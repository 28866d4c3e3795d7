/*
 * Checks the ads settings record in two ways. The first tests build it in memory and cover the
 * link between the network list and the combined flags in both directions, the ad id getters and
 * the package file name. The others load it through AdsSettings::Instance, first from a temporary
 * folder with missing, bad and empty records, then from the shipped assets. Instance caches its
 * result, a failed load included, so a test must call ResetCache after changing the file or the
 * resource root, and again when it is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/vocabulary/AdsSettings.h"
#include "ads/vocabulary/PackageInfoSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "tests/support/TempFolder.h"

namespace ads_settings {

using Base::Ads::AdMediation;
using Base::Ads::AdsSettings;
using M = AdMediation;
using List = std::vector<AdMediation>;

struct ReadCase {
    const char* name;
    List networks;
    int flags;
};

// The flags are a sum of IRON 1, MAX 2 and ADMOB 4, and reading accepts only combinations with
// ADMOB: IRON with ADMOB is 5, MAX with ADMOB is 6, and IRON is taken when all three are listed.
// IRON or MAX without ADMOB reads as 0, and the order of the list does not matter.
TEST(AdsSettingsFlags, ReadingDerivesTheCombinationAndCachesOnlyASupportedOne) {
    const ReadCase cases[] = {
        {"iron and admob", {M::IRON, M::ADMOB}, 5},
        {"admob first", {M::ADMOB, M::IRON}, 5},
        {"max and admob", {M::MAX, M::ADMOB}, 6},
        {"iron wins over max", {M::MAX, M::IRON, M::ADMOB}, 5},
        {"admob alone", {M::ADMOB}, 4},
        {"iron alone", {M::IRON}, 0},
        {"max alone", {M::MAX}, 0},
        {"iron and max", {M::IRON, M::MAX}, 0},
        {"empty", {}, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSettings s;
        s.adsNetWork = c.networks;
        EXPECT_EQ(static_cast<int>(s.flagsNetWork()), c.flags);
        // Reading also stores what it found, and a later read returns a stored nonzero value.
        EXPECT_EQ(static_cast<int>(s._flagsNetWork), c.flags);
    }
}

// A stored 0 means that nothing is settled, so the list is looked at again on the next read. A
// nonzero result stays, even where the list has since come to mean 6 and the getter still says 4.
TEST(AdsSettingsFlags, AListWithoutACombinationIsReadAgainAfterItChanges) {
    AdsSettings s;
    s.adsNetWork.clear();
    EXPECT_EQ(s.flagsNetWork(), M::NONE);
    s.adsNetWork = {M::ADMOB};
    EXPECT_EQ(static_cast<int>(s.flagsNetWork()), 4);
    s.adsNetWork = {M::MAX, M::ADMOB};  // once cached, the combination stays
    EXPECT_EQ(static_cast<int>(s.flagsNetWork()), 4);
}

struct WriteCase {
    int value;
    List networks;
    bool showIRON;
    int flags;
    const char* line;  // the one line logged
    engine::LogLevel level;
};

// Writing goes the other way, from flags to list, and unlike reading it accepts IRON or MAX alone.
// The two together, as in 3 and 7, are refused: the list is emptied, 0 is stored and an error is
// logged.
TEST(AdsSettingsFlags, WritingReplacesTheListAndLogsTheCombination) {
    using L = engine::LogLevel;
    const WriteCase cases[] = {
        {1, {M::IRON}, true, 1, "Use Mediation: IRON", L::Info},
        {2, {M::MAX}, false, 2, "Use Mediation: MAX", L::Info},
        {4, {M::ADMOB}, false, 4, "Use Mediation: ADMOB", L::Info},
        {5, {M::IRON, M::ADMOB}, true, 5, "Use Mediation: IRON + ADMOB", L::Info},
        {6, {M::MAX, M::ADMOB}, false, 6, "Use Mediation: MAX + ADMOB", L::Info},
        {3, {}, false, 0, "NOT SUPPORT", L::Error},
        {7, {}, false, 0, "NOT SUPPORT", L::Error},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.value);
        engine::LogCapture log;
        AdsSettings s;
        s.adsNetWork = {M::MAX};  // nothing stored yet: every value but 0 is a change
        s.flagsNetWork(static_cast<AdMediation>(c.value));
        EXPECT_EQ(s.adsNetWork, c.networks);
        EXPECT_EQ(static_cast<int>(s._flagsNetWork), c.flags);
        EXPECT_EQ(s.showIRON, c.showIRON);
        // Of the three show fields only showIRON follows the value; these two stay off even for 2,
        // 4 or 6.
        EXPECT_FALSE(s.showMAX);
        EXPECT_FALSE(s.showADMOB);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.level, c.line));
    }
}

TEST(AdsSettingsFlags, WritingTheStoredValueOrZeroLogsNothing) {
    engine::LogCapture log;
    AdsSettings s;
    s.adsNetWork = {M::MAX, M::ADMOB};
    // Sets the field itself to make 6 the stored value, so the write that follows is no change and
    // leaves the list alone.
    s._flagsNetWork = static_cast<AdMediation>(6);
    s.flagsNetWork(static_cast<AdMediation>(6));
    EXPECT_EQ(s.adsNetWork, (List{M::MAX, M::ADMOB}));
    // Zero differs from the stored 6 and so empties the list, but it counts as neither a mediation
    // in use nor an error.
    s.flagsNetWork(M::NONE);
    EXPECT_TRUE(s.adsNetWork.empty());
    EXPECT_EQ(s._flagsNetWork, M::NONE);
    EXPECT_TRUE(log.Lines().empty());
}

// A getter returns the first entry of its list, so a backup id has to be taken from the list
// itself.
TEST(AdUnitIdGetters, AnEmptyListGivesNothingNotAnEmptyText) {
    Base::Ads::AdUnitId ids;
    ids.interIds = {"first", "backup"};
    ids.rewardIds = {""};
    EXPECT_EQ(ids.interId(), "first");
    EXPECT_FALSE(ids.bannerId().has_value());
    EXPECT_FALSE(ids.mrecInterId().has_value());
    ASSERT_TRUE(ids.rewardId().has_value());  // an authored empty id is still an entry
    EXPECT_EQ(*ids.rewardId(), "");
}

// A .tgz address keeps its own last part as the name. The .kspackage address and the download link
// give name, version and .kspackage, and an empty or other address gives name and version with no
// extension.
TEST(PackageInfoFileName, TheDownloadAddressDecidesTheName) {
    struct Case {
        const char* url;
        const char* file;
    } cases[] = {
        {"", "ads-1.2"},
        {"https://host/files/ads.kspackage", "ads-1.2.kspackage"},
        {"https://drive/uc?id=9&export=download", "ads-1.2.kspackage"},
        {"https://host/pkgs/com.ads-1.2.tgz", "com.ads-1.2.tgz"},
        {"https://host/pkgs/readme.txt", "ads-1.2"},
    };
    for (const Case& c : cases) {
        Base::Ads::PackageInfo p;
        p.name = "ads";
        p.version = "1.2";
        p.dowloadUrl = c.url;
        EXPECT_EQ(p.fileName(), c.file) << c.url;
    }
    EXPECT_TRUE(Base::Ads::PackageInfo{}.isRequest);
}

class AdsSettingsFile : public testing::Test {
protected:
    AdsSettingsFile() {
        std::filesystem::create_directories(assets / "settings");
        engine::Resources::SetRoot(assets.path());
        AdsSettings::ResetCache();
    }
    ~AdsSettingsFile() override {
        // This body runs before the members are destroyed, so the root has left the temporary
        // folder by the time the folder goes. The shipped-settings test depends on this root and
        // on an empty cache.
        engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
        AdsSettings::ResetCache();
    }
    std::string File() const { return assets / "settings/AdsSettingsAsset.json"; }
    void Write(const std::string& text) { testsupport::WriteFile(File(), text); }

    testsupport::TempFolder assets;
    engine::LogCapture log;
};

TEST_F(AdsSettingsFile, ABadRecordGivesOneErrorNamingFileAndFieldAndCountsAsMissing) {
    struct Case {
        const char* json;
        // Text the error must hold: a list entry is named by its index from zero, so UNITY in
        // second place is adsNetWork[1], and a nested field by its path with a dot.
        const char* field;
    } cases[] = {
        {R"({"adsNetWork": ["ADMOB", "UNITY"]})", "field 'adsNetWork[1]'"},
        {R"({"adsNetWork": [3]})", "field 'adsNetWork[0]'"},
        {R"({"useBanner": "BANNERS"})", "field 'useBanner'"},
        {R"({"bannerPosition": 9})", "field 'bannerPosition'"},
        {R"({"customSafeBannerArea": -50})", "field 'customSafeBannerArea'"},
        {R"({"autoReLoadMax": -1})", "field 'autoReLoadMax'"},
        {R"({"autoReLoadMax": "3"})", "field 'autoReLoadMax'"},
        // The reader refuses a number beyond a double before any field is read.
        {R"({"ratioInterPerReward": 1e999})", "number overflow"},
        {R"({"_flagsNetWork": 3})", "field '_flagsNetWork'"},
        {R"({"ADMOB_Android": {"interIds": "one"}})", "field 'ADMOB_Android.interIds'"},
        {R"({"ADMOB_iOS": {"bannerId": ["x"]}})", "ADMOB_iOS.bannerId"},  // the getter is no field
        {R"({"fixBannerSmallSize": 1})", "field 'fixBannerSmallSize'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        Write(c.json);
        // The null from the case before is cached, so without this the new file would not be read.
        AdsSettings::ResetCache();
        EXPECT_EQ(AdsSettings::Instance(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, File()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.field)) << log.Lines().front().text;
    }
}

TEST_F(AdsSettingsFile, AMissingOrMalformedFileIsNamedOnce) {
    EXPECT_EQ(AdsSettings::Instance(), nullptr);
    EXPECT_EQ(AdsSettings::Instance(), nullptr);  // cached: not read or logged again
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not found"));
    log.Clear();
    Write(R"({"adsNetWork": [)");
    AdsSettings::ResetCache();
    EXPECT_EQ(AdsSettings::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, File()));
}

// Fields absent from the file keep their defaults, so an empty object is a valid record, while a
// missing file gives null.
TEST_F(AdsSettingsFile, AnEmptyRecordHoldsTheDefaults) {
    Write("{}");
    AdsSettings* s = AdsSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->adsNetWork, (List{M::IRON, M::ADMOB}));
    EXPECT_EQ(s->useBanner, M::IRON);
    EXPECT_EQ(s->useMRec, M::ADMOB);
    EXPECT_EQ(s->bannerPosition, Base::Ads::BannerPos::BottomCenter);
    EXPECT_EQ(s->customSafeBannerArea, 50);
    EXPECT_EQ(s->autoReLoadMax, 3);
    EXPECT_FLOAT_EQ(s->ratioInterPerReward, 5.f);
    EXPECT_EQ(AdsSettings::Instance(), s);  // one cached record: a write is seen by every reader
}

TEST(AdsSettingsShipped, TheBuildUsesAdmobWithBackupIdsForEveryKind) {
    engine::LogCapture log;
    AdsSettings::ResetCache();
    AdsSettings* s = AdsSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->adsNetWork, (List{M::ADMOB, M::IRON}));
    EXPECT_EQ(static_cast<int>(s->flagsNetWork()), 5);
    EXPECT_EQ(s->useBanner, M::ADMOB);
    EXPECT_EQ(s->useMRec, M::ADMOB);
    EXPECT_FALSE(s->AppsFlyerDevKey.empty());
    for (const Base::Ads::AdUnitId* ids : {&s->ADMOB_Android, &s->ADMOB_iOS}) {
        EXPECT_FALSE(ids->appId.empty());
        // Two entries are the least that leaves a backup behind the first id.
        for (const auto* list : {&ids->bannerIds, &ids->interIds, &ids->rewardIds, &ids->mrecIds,
                                 &ids->appOpenIds, &ids->interOpenIds, &ids->mrecOpenIds,
                                 &ids->rewardInterIds, &ids->mrecInterIds})
            EXPECT_GE(list->size(), 2u);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The Apple players read the iOS ids, every other player the Android ones.
    for (auto [platform, ids] : {std::pair{engine::Platform::Android, &s->ADMOB_Android},
                                 std::pair{engine::Platform::iOS, &s->ADMOB_iOS},
                                 std::pair{engine::Platform::macOS, &s->ADMOB_iOS},
                                 std::pair{engine::Platform::Other, &s->ADMOB_Android}}) {
        engine::PlatformInfo::Set(platform);
        // Addresses are compared, so the getter has to return the record's own member and not an
        // equal copy.
        EXPECT_EQ(&s->AdmobIds(), ids) << engine::PlatformInfo::Name(platform);
        EXPECT_EQ(&s->MaxIds(), platform == engine::Platform::Android || platform == engine::Platform::Other
                                    ? &s->MAX_Android : &s->MAX_iOS);
    }
    engine::PlatformInfo::Set(engine::Platform::Other);
    // Written out for the command line, the attribution key is masked.
    EXPECT_EQ(s->ToJson().dump().find(s->AppsFlyerDevKey), std::string::npos);
    EXPECT_EQ(s->ToJson()["flagsNetWork"], 5);
    AdsSettings::ResetCache();
}

}  // namespace ads_settings
