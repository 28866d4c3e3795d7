#pragma once
// The framework part of the user profile: VIP and removed-ads flags, two currencies with
// their earn and spend totals, version, session, play and ad counters and the A/B group.
// Most setters publish the change as a user property (OnUserPropertyChanged), which the
// analytics service passes on; a setter given the stored value does nothing.
#include <cstdint>
#include <string>

#include "data/NullableString.h"
#include "data/PlayerDataBase.h"
#include "engine/core/Event.h"

namespace Base {

class UserDataBase : public PlayerDataBase {
public:
    static engine::Event<bool> OnVIPChanged;
    static engine::Event<bool> OnRemovedAdsChanged;
    // (changed amount, always positive; new balance)
    static engine::Event<int, int> OnSoftCurrencyChanged;
    static engine::Event<int, int> OnHardCurrencyChanged;

    // (title lower-cased, value as text) for every user property published. The services
    // subscribe; the profile does not know who listens.
    static engine::Event<const std::string&, const std::string&> OnUserPropertyChanged;

    // Publishes one user property: the title lower-cased, the value as text.
    static void SetUserProperty(std::string_view title, std::string_view value);
    static void SetUserProperty(std::string_view title, bool value);
    static void SetUserProperty(std::string_view title, std::int64_t value);

    bool isNew() const { return isNew_; }
    void SetIsNew(bool value);
    bool isRemovedAds() const { return isRemovedAds_; }
    void SetIsRemovedAds(bool value);
    bool isVIP() const { return isVip_; }
    void SetIsVIP(bool value);

    int totalSoftCurrency() const { return totalSoftCurrency_; }
    void SetTotalSoftCurrency(int value);
    int totalSoftEarn() const { return totalSoftEarn_; }
    int totalSoftSpend() const { return totalSoftSpend_; }
    int totalHardCurrency() const { return totalHardCurrency_; }
    void SetTotalHardCurrency(int value);
    int totalHardEarn() const { return totalHardEarn_; }
    int totalHardSpend() const { return totalHardSpend_; }

    int versionInstall() const { return versionInstall_; }
    void SetVersionInstall(int value);
    int versionCurrent() const { return versionCurrent_; }
    void SetVersionCurrent(int value);

    // Counters only grow: values of 0 or below are ignored.
    int session() const { return session_; }
    void SetSession(int value);
    std::int64_t totalPlay() const { return totalPlay_; }
    void SetTotalPlay(std::int64_t value);
    std::int64_t totalTimePlay() const { return totalTimePlay_; }  // seconds
    void SetTotalTimePlay(std::int64_t value);
    std::int64_t adInterstitial() const { return adInterstitial_; }
    void SetAdInterstitial(std::int64_t value);
    std::int64_t adRewarded() const { return adRewarded_; }
    void SetAdRewarded(std::int64_t value);
    std::int64_t adBanner() const { return adBanner_; }
    void SetAdBanner(std::int64_t value);
    std::int64_t adTotal() const { return adInterstitial_ + adRewarded_; }

    // The A/B group "A", "B" or "C": drawn at random on the first read, then fixed.
    const std::string& abTesting();
    void SetAbTesting(std::string_view value);

    NullableString user_id;
    NullableString advertising_id;
    NullableString appsflyer_id;
    NullableString ironSource_id;

private:
    friend struct SaveRecordFields;
    using Changed = engine::Event<int, int>;
    static void SetCurrency(int value, int& balance, int& earn, int& spend, const char* name,
                            Changed& changed);

    bool isNew_ = false;
    bool isRemovedAds_ = false;
    bool isVip_ = false;
    int totalSoftCurrency_ = 0;
    int totalSoftEarn_ = 0;
    int totalSoftSpend_ = 0;
    int totalHardCurrency_ = 0;
    int totalHardEarn_ = 0;
    int totalHardSpend_ = 0;
    int versionInstall_ = 0;
    int versionCurrent_ = 0;
    int session_ = 0;
    std::int64_t totalPlay_ = 0;
    std::int64_t totalTimePlay_ = 0;
    std::int64_t adInterstitial_ = 0;
    std::int64_t adRewarded_ = 0;
    std::int64_t adBanner_ = 0;
    NullableString abTesting_{""};
};

}  // namespace Base
