#pragma once
// The mobile ads SDK's small value types: requests, errors, rewards, sizes and positions.
#include <map>
#include <string>

namespace sdk {

// A request; banners may carry extras ("collapsible" = "bottom").
struct AdRequest {
    std::map<std::string, std::string> Extras;
};

// What a failed show reports.
class AdError {
public:
    AdError(int code, std::string message, std::string domain = "com.google.android.gms.ads")
        : code_(code), message_(std::move(message)), domain_(std::move(domain)) {}
    virtual ~AdError() = default;
    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    const std::string& GetDomain() const { return domain_; }
    std::string ToString() const { return "Code: " + std::to_string(code_) + " Message: " + message_; }

private:
    int code_;
    std::string message_;
    std::string domain_;
};

// What a failed load reports: an AdError with the response of the request.
class LoadAdError : public AdError {
public:
    using AdError::AdError;
    std::string GetResponseInfo() const { return "{ResponseId: none, Adapter: none}"; }
};

// The earned reward of a rewarded kind.
struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

// A banner's size in density-independent units. FullWidth as a width means "the screen's
// safe width".
struct AdSize {
    static constexpr int FullWidth = -1;
    int Width = 320;
    int Height = 50;
    bool Adaptive = false;

    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize IABBanner() { return {468, 60}; }
    static AdSize Leaderboard() { return {728, 90}; }
    // An anchored adaptive banner as wide as asked (FullWidth: the safe width); its height is
    // a sixth-ish of the width, kept within 50 and 90 as the SDK keeps it on phones.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };
const char* AdPositionName(AdPosition position);

}  // namespace sdk
