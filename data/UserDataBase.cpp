/*
 * Applies changes to the user profile and announces them. Setters drop an unchanged value;
 * otherwise they store the new one before publishing it as a user property, so a subscriber that
 * reads that value back sees the new one. The VIP and removed-ads flags and the two currencies
 * also raise an event of their own, after the property. The events are static, so a subscription
 * covers all profile objects.
 */
#include "data/UserDataBase.h"

#include <exception>
#include <random>

#include "engine/core/Log.h"

namespace Base {

engine::Event<bool> UserDataBase::OnVIPChanged;
engine::Event<bool> UserDataBase::OnRemovedAdsChanged;
engine::Event<int, int> UserDataBase::OnSoftCurrencyChanged;
engine::Event<int, int> UserDataBase::OnHardCurrencyChanged;
engine::Event<const std::string&, const std::string&> UserDataBase::OnUserPropertyChanged;

namespace {

// Wrapping like the stored 32-bit counters.
int WrapAdd(int a, int b) {
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void UserDataBase::SetUserProperty(std::string_view title, std::string_view value) {
    // A standard exception thrown while publishing is logged here, so the calling setter still
    // finishes its remaining steps.
    try {
        std::string lower(title);
        // Only ASCII letters change, independent of locale: "is_VIP" goes out as "is_vip".
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        OnUserPropertyChanged.Invoke(lower, std::string(value));
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "SetUserProperty");
    }
}

void UserDataBase::SetUserProperty(std::string_view title, bool value) {
    // The explicit string_view selects the text overload. A bare char pointer would convert to
    // bool first and call this overload again.
    SetUserProperty(title, std::string_view(engine::Log::Bool(value)));
}

void UserDataBase::SetUserProperty(std::string_view title, std::int64_t value) {
    SetUserProperty(title, std::string_view(std::to_string(value)));
}

void UserDataBase::SetIsNew(bool value) {
    if (value == isNew_) return;
    isNew_ = value;
    SetUserProperty("is_new", value);
}

void UserDataBase::SetIsRemovedAds(bool value) {
    if (value == isRemovedAds_) return;
    isRemovedAds_ = value;
    SetUserProperty("is_removed_ads", value);
    OnRemovedAdsChanged(value);
}

void UserDataBase::SetIsVIP(bool value) {
    if (value == isVip_) return;
    isVip_ = value;
    SetUserProperty("is_VIP", value);
    OnVIPChanged(value);
}

// Shared by both currencies; the references point at the caller's own balance and totals. Going
// from 100 to 70 adds 30 to spend, publishes the spend total and then the balance 70, and raises
// changed(30, 70).
void UserDataBase::SetCurrency(int value, int& balance, int& earn, int& spend, const char* name,
                               Changed& changed) {
    if (value == balance) return;
    const std::string prefix = name;
    int d;
    if (value < balance) {
        d = static_cast<int>(static_cast<std::uint32_t>(balance) -
                             static_cast<std::uint32_t>(value));
        spend = WrapAdd(spend, d);
        // The braces widen to 64 bits to pick the integer overload; a plain int would be ambiguous
        // between bool and int64_t.
        SetUserProperty(prefix + "_spend", std::int64_t{spend});
    } else {
        d = static_cast<int>(static_cast<std::uint32_t>(value) -
                             static_cast<std::uint32_t>(balance));
        earn = WrapAdd(earn, d);
        SetUserProperty(prefix + "_earn", std::int64_t{earn});
    }
    // Stored after the earn or spend property goes out, so a subscriber to that property still
    // reads the old balance.
    balance = value;
    SetUserProperty(prefix, std::int64_t{value});
    changed(d, value);
}

void UserDataBase::SetTotalSoftCurrency(int value) {
    SetCurrency(value, totalSoftCurrency_, totalSoftEarn_, totalSoftSpend_, "soft_currency",
                OnSoftCurrencyChanged);
}

void UserDataBase::SetTotalHardCurrency(int value) {
    SetCurrency(value, totalHardCurrency_, totalHardEarn_, totalHardSpend_, "hard_currency",
                OnHardCurrencyChanged);
}

void UserDataBase::SetVersionInstall(int value) {
    if (value == versionInstall_) return;
    versionInstall_ = value;
    SetUserProperty("version_install", std::int64_t{value});
}

void UserDataBase::SetVersionCurrent(int value) {
    if (value == versionCurrent_) return;
    versionCurrent_ = value;
    SetUserProperty("version_current", std::int64_t{value});
}

void UserDataBase::SetSession(int value) {
    if (value <= 0 || value == session_) return;
    session_ = value;
    SetUserProperty("session", std::int64_t{value});
}

void UserDataBase::SetTotalPlay(std::int64_t value) {
    if (value <= 0 || value == totalPlay_) return;
    totalPlay_ = value;
    SetUserProperty("total_play", value);
}

void UserDataBase::SetTotalTimePlay(std::int64_t value) {
    if (value <= 0 || value == totalTimePlay_) return;
    totalTimePlay_ = value;
    SetUserProperty("total_timePlay", value);
}

void UserDataBase::SetAdInterstitial(std::int64_t value) {
    if (value <= 0 || value == adInterstitial_) return;
    adInterstitial_ = value;
    SetUserProperty("ad_interstitial", value);
    // adTotal() adds up the stored fields, so the new count has to be in place first: 4
    // interstitial and 3 rewarded publish 7.
    SetUserProperty("ad_total", adTotal());
}

void UserDataBase::SetAdRewarded(std::int64_t value) {
    if (value <= 0 || value == adRewarded_) return;
    adRewarded_ = value;
    SetUserProperty("ad_rewarded", value);
    SetUserProperty("ad_total", adTotal());
}

void UserDataBase::SetAdBanner(std::int64_t value) {
    if (value <= 0 || value == adBanner_) return;
    adBanner_ = value;
    // Banners are not part of adTotal(), so ad_total is not published again.
    SetUserProperty("ad_banner", value);
}

const std::string& UserDataBase::abTesting() {
    // Empty covers a null text too, so a profile loaded with either draws a group here.
    if (abTesting_.empty()) {
        static std::mt19937 rng{std::random_device{}()};
        static const char* const groups[] = {"A", "B", "C"};
        // Stored before publishing, so a subscriber that calls abTesting() gets this group instead
        // of starting another draw.
        abTesting_ = NullableString(groups[std::uniform_int_distribution<int>(0, 2)(rng)]);
        SetUserProperty("ab_testing", std::string_view(abTesting_.str()));
    }
    return abTesting_;
}

void UserDataBase::SetAbTesting(std::string_view value) {
    // The first non-empty group stays: once "B" is held, "C" is ignored.
    if (value.empty() || !abTesting_.empty() || abTesting_ == value) return;
    abTesting_ = NullableString(value);
    SetUserProperty("ab_testing", value);
}

}  // namespace Base
