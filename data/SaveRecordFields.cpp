/*
 * Builds constant tables that pair each saved member's file name with a type tag and a function
 * that finds the member inside a live record. For each table entry the compiler derives the tag
 * from the member's C++ type and instantiates a small accessor, so name, type and location sit
 * together on one line. Code that walks a table calls the accessor on its own record and uses the
 * tag to decide how to treat the untyped pointer it gets back. The tables hold no record data, and
 * the order of their entries is significant, since it is the order in which members are listed or
 * dumped.
 */
#include "data/SaveRecordFields.h"

#include <type_traits>

namespace Base {
namespace {

// Chooses the tag at compile time from the exact member type, with no conversions considered. A
// type not named here falls through to Record, so a new scalar type such as double needs its own
// branch and enumerator; otherwise it would compile and be tagged as a nested record.
template <class M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, std::int32_t>)
        return FieldKind::Int32;
    else if constexpr (std::is_same_v<M, std::int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Single;
    else if constexpr (std::is_same_v<M, NullableString>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<M, CurrencyType>)
        return FieldKind::Currency;
    else
        return FieldKind::Record;
}

// The member pointer is a template argument, so each member gets its own plain function that fits
// the `address` slot of Field without storing any state. T may be a derived class while P names a
// base member, which is how one UserData table also reaches UserDataBase and PlayerDataBase
// fields. The result has lost its type, so a caller must cast it to exactly the type that the
// entry's kind stands for.
template <class T, auto P>
void* AddressOf(T& record) {
    return &(record.*P);
}

// Private members can pass through this helper because access is checked where `&U::levelPoint_`
// is written, inside SaveRecordFields, which UserData declares a friend. Moving the tables out of
// that struct's functions would break this.
template <class T, auto P>
constexpr Field<T> F(std::string_view name) {
    using M = std::remove_reference_t<decltype(std::declval<T&>().*P)>;
    // className stays empty here, so a Record member needs a hand-written entry instead, as
    // levelData has.
    return Field<T>{name, KindOf<M>(), &AddressOf<T, P>};
}

}  // namespace

// The first 35 entries name each field once; the rest repeat base fields under a "GameConfigBase+"
// prefix. Both entries of such a pair resolve to the same address: "_rewardLevel" and
// "GameConfigBase+_rewardLevel" both reach rewardLevel_, so storing through either one overwrites
// the other. Not every underscored name has a twin: _adUseNativeClickReLoad and
// _adUseNativeTimeReLoad appear once.
std::span<const Field<GameConfig>> SaveRecordFields::GameConfigMembers() {
    using C = GameConfig;
    using B = GameConfigBase;
    // Static storage keeps the table alive after the call, so the returned span stays valid; with
    // an automatic array it would dangle.
    static const Field<C> fields[] = {
        F<C, &C::addMoreHere>("_addMoreHere"),
        F<C, &B::bundleVersion>("bundleVersion"),
        F<C, &B::forceVersion>("forceVersion"),
        F<C, &B::inAppUpdate>("inAppUpdate"),
        F<C, &B::FTUE_Play>("FTUE_Play"),
        F<C, &B::FTUE_Character>("_FTUE_Character"),
        F<C, &B::FTUE_CharacterSelect>("_FTUE_CharacterSelect"),
        F<C, &B::FTUE_Level>("_FTUE_Level"),
        F<C, &B::FTUE_LevelVariant>("_FTUE_LevelVariant"),
        F<C, &B::timePlayToShowAd>("_timePlayToShowAd"),
        F<C, &B::timePlayToShowAdReduce>("_timePlayToShowAdReduce"),
        F<C, &B::timeToWaitOpenAd>("_timeToWaitOpenAd"),
        F<C, &B::timePlayToShowOpenAd>("_timePlayToShowOpenAd"),
        F<C, &B::adShowFromLevel_>("_adShowFromLevel"),
        F<C, &B::adInterOnStart>("_adInterOnStart"),
        F<C, &B::adInterOnComplete>("_adInterOnComplete"),
        F<C, &B::adShowInterFTUE>("adShowInterFTUE"),
        F<C, &B::adUseBackup>("adUseBackup"),
        F<C, &B::adUseBackupRewardInter>("adUseBackupRewardInter"),
        F<C, &B::adUseBackupBannerInter>("adUseBackupBannerInter"),
        F<C, &B::adUseOpenBackup>("adUseOpenBackup"),
        F<C, &B::adUseNative>("adUseNative"),
        F<C, &B::adUseNativeClickReLoad>("_adUseNativeClickReLoad"),
        F<C, &B::adUseNativeTimeReLoad>("_adUseNativeTimeReLoad"),
        F<C, &B::adUseNativeBannerHeight>("_adUseNativeBannerHeight"),
        F<C, &B::adUseInPlay>("adUseInPlay"),
        F<C, &B::forceInterToReward>("forceInterToReward"),
        F<C, &B::rewardLevel_>("_rewardLevel"),
        F<C, &B::rewardByAd_>("_rewardByAd"),
        F<C, &B::rewardLevelScale_>("_rewardLevelScale"),
        F<C, &B::reviceCountDown_>("_reviceCountDown"),
        F<C, &B::reviceCountMax_>("_reviceCountMax"),
        F<C, &B::reviceNoThankCountDown_>("_reviceNoThankCountDown"),
        F<C, &B::reviceFree>("_reviceFree"),
        F<C, &B::reviceType>("_reviceType"),
        // The base class's non-public fields, listed again under its name.
        F<C, &B::FTUE_Character>("GameConfigBase+_FTUE_Character"),
        F<C, &B::FTUE_CharacterSelect>("GameConfigBase+_FTUE_CharacterSelect"),
        F<C, &B::FTUE_Level>("GameConfigBase+_FTUE_Level"),
        F<C, &B::FTUE_LevelVariant>("GameConfigBase+_FTUE_LevelVariant"),
        F<C, &B::timePlayToShowAd>("GameConfigBase+_timePlayToShowAd"),
        F<C, &B::timePlayToShowAdReduce>("GameConfigBase+_timePlayToShowAdReduce"),
        F<C, &B::timeToWaitOpenAd>("GameConfigBase+_timeToWaitOpenAd"),
        F<C, &B::timePlayToShowOpenAd>("GameConfigBase+_timePlayToShowOpenAd"),
        F<C, &B::adShowFromLevel_>("GameConfigBase+_adShowFromLevel"),
        F<C, &B::adInterOnStart>("GameConfigBase+_adInterOnStart"),
        F<C, &B::adInterOnComplete>("GameConfigBase+_adInterOnComplete"),
        F<C, &B::adUseNativeBannerHeight>("GameConfigBase+_adUseNativeBannerHeight"),
        F<C, &B::rewardLevel_>("GameConfigBase+_rewardLevel"),
        F<C, &B::rewardByAd_>("GameConfigBase+_rewardByAd"),
        F<C, &B::rewardLevelScale_>("GameConfigBase+_rewardLevelScale"),
        F<C, &B::reviceCountDown_>("GameConfigBase+_reviceCountDown"),
        F<C, &B::reviceCountMax_>("GameConfigBase+_reviceCountMax"),
        F<C, &B::reviceNoThankCountDown_>("GameConfigBase+_reviceNoThankCountDown"),
        F<C, &B::reviceFree>("GameConfigBase+_reviceFree"),
        F<C, &B::reviceType>("GameConfigBase+_reviceType"),
    };
    return fields;
}

// Depends on the unprefixed entries standing first in GameConfigMembers. A field added among them
// must raise the 35 as well, or reviceType, the last of them, drops out of the dump; a prefixed
// entry moved ahead of them would show up in it.
std::span<const Field<GameConfig>> SaveRecordFields::GameConfigDump() {
    // The dump lists each field once, in declaration order: the first 35 members.
    return GameConfigMembers().first(35);
}

// Holds 39 entries for 36 distinct fields: isRemovedAds_, isVip_ and totalSoftCurrency_ are listed
// both plainly and under "UserDataBase+". Other base fields have one entry, and its form varies:
// adBanner_ has only the plain name, isNew_ only the prefixed one. The "<user_id>k__BackingField"
// style is the name the C# compiler gives to the storage of an auto-property, so these strings
// must be kept character for character.
std::span<const Field<UserData>> SaveRecordFields::UserDataMembers() {
    using U = UserData;
    using B = UserDataBase;
    using P = PlayerDataBase;
    static const Field<U> fields[] = {
        F<U, &U::totalWin>("totalWin"),
        F<U, &U::totalComplete>("totalComplete"),
        F<U, &U::isFirstTime>("_isFirstTime"),
        F<U, &U::levelPoint_>("_levelPoint"),
        F<U, &U::winPoint_>("_winPoint"),
        F<U, &U::losePoint_>("_losePoint"),
        F<U, &U::winStreak_>("_winStreak"),
        F<U, &U::loseStreak_>("_loseStreak"),
        {"levelData", FieldKind::Record, &AddressOf<U, &U::levelData>, "LevelData"},
        F<U, &U::shield>("shield"),
        F<U, &U::nitro>("nitro"),
        F<U, &B::isRemovedAds_>("_isRemovedAds"),
        F<U, &B::isVip_>("_isVip"),
        F<U, &B::totalSoftCurrency_>("_totalSoftCurrency"),
        F<U, &B::adBanner_>("_adBanner"),
        F<U, &P::id>("id"),
        F<U, &P::name>("name"),
        F<U, &P::countryCode>("countryCode"),
        F<U, &B::isNew_>("UserDataBase+_isNew"),
        F<U, &B::isRemovedAds_>("UserDataBase+_isRemovedAds"),
        F<U, &B::isVip_>("UserDataBase+_isVip"),
        F<U, &B::totalSoftCurrency_>("UserDataBase+_totalSoftCurrency"),
        F<U, &B::totalSoftEarn_>("UserDataBase+_totalSoftEarn"),
        F<U, &B::totalSoftSpend_>("UserDataBase+_totalSoftSpend"),
        F<U, &B::totalHardCurrency_>("UserDataBase+_totalHardCurrency"),
        F<U, &B::totalHardEarn_>("UserDataBase+_totalHardEarn"),
        F<U, &B::totalHardSpend_>("UserDataBase+_totalHardSpend"),
        F<U, &B::versionInstall_>("UserDataBase+_versionInstall"),
        F<U, &B::versionCurrent_>("UserDataBase+_versionCurrent"),
        F<U, &B::session_>("UserDataBase+_session"),
        F<U, &B::totalPlay_>("UserDataBase+_totalPlay"),
        F<U, &B::totalTimePlay_>("UserDataBase+_totalTimePlay"),
        F<U, &B::adInterstitial_>("UserDataBase+_adInterstitial"),
        F<U, &B::adRewarded_>("UserDataBase+_adRewarded"),
        F<U, &B::abTesting_>("UserDataBase+_abTesting"),
        F<U, &B::user_id>("UserDataBase+<user_id>k__BackingField"),
        F<U, &B::advertising_id>("UserDataBase+<advertising_id>k__BackingField"),
        F<U, &B::appsflyer_id>("UserDataBase+<appsflyer_id>k__BackingField"),
        F<U, &B::ironSource_id>("UserDataBase+<ironSource_id>k__BackingField"),
    };
    return fields;
}

// Needs a table of its own because a prefix of UserDataMembers would miss fields such as isNew_,
// which that list holds only under a prefixed name. Here the same 36 fields appear once each under
// short names, for example "user_id" for the backing field. A field added to one of the two tables
// has to be added to the other by hand.
std::span<const Field<UserData>> SaveRecordFields::UserDataDump() {
    using U = UserData;
    using B = UserDataBase;
    using P = PlayerDataBase;
    static const Field<U> fields[] = {
        F<U, &U::totalWin>("totalWin"),
        F<U, &U::totalComplete>("totalComplete"),
        F<U, &U::isFirstTime>("_isFirstTime"),
        F<U, &U::levelPoint_>("_levelPoint"),
        F<U, &U::winPoint_>("_winPoint"),
        F<U, &U::losePoint_>("_losePoint"),
        F<U, &U::winStreak_>("_winStreak"),
        F<U, &U::loseStreak_>("_loseStreak"),
        {"levelData", FieldKind::Record, &AddressOf<U, &U::levelData>, "LevelData"},
        F<U, &U::shield>("shield"),
        F<U, &U::nitro>("nitro"),
        F<U, &B::isNew_>("_isNew"),
        F<U, &B::isRemovedAds_>("_isRemovedAds"),
        F<U, &B::isVip_>("_isVip"),
        F<U, &B::totalSoftCurrency_>("_totalSoftCurrency"),
        F<U, &B::totalSoftEarn_>("_totalSoftEarn"),
        F<U, &B::totalSoftSpend_>("_totalSoftSpend"),
        F<U, &B::totalHardCurrency_>("_totalHardCurrency"),
        F<U, &B::totalHardEarn_>("_totalHardEarn"),
        F<U, &B::totalHardSpend_>("_totalHardSpend"),
        F<U, &B::versionInstall_>("_versionInstall"),
        F<U, &B::versionCurrent_>("_versionCurrent"),
        F<U, &B::session_>("_session"),
        F<U, &B::totalPlay_>("_totalPlay"),
        F<U, &B::totalTimePlay_>("_totalTimePlay"),
        F<U, &B::adInterstitial_>("_adInterstitial"),
        F<U, &B::adRewarded_>("_adRewarded"),
        F<U, &B::adBanner_>("_adBanner"),
        F<U, &B::abTesting_>("_abTesting"),
        F<U, &B::user_id>("user_id"),
        F<U, &B::advertising_id>("advertising_id"),
        F<U, &B::appsflyer_id>("appsflyer_id"),
        F<U, &B::ironSource_id>("ironSource_id"),
        F<U, &P::id>("id"),
        F<U, &P::name>("name"),
        F<U, &P::countryCode>("countryCode"),
    };
    return fields;
}

// Serves as both the member list and the dump list, so reordering or renaming an entry changes
// both. These are the members of the record that the levelData entry of UserData links to.
std::span<const Field<LevelData>> SaveRecordFields::LevelDataMembers() {
    using L = LevelData;
    static const Field<L> fields[] = {
        F<L, &L::process>("_process"),        F<L, &L::level_>("_level"),
        F<L, &L::levelMax>("levelMax"),       F<L, &L::processBase>("processBase"),
        F<L, &L::processStep>("processStep"), F<L, &L::processScale>("processScale"),
    };
    return fields;
}

}  // namespace Base
