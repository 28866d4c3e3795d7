#pragma once
// Every preference key the game reads or writes. Keys built from a literal and a number
// append the number in decimal ("Star" + 3 = "Star3").
#include <string>

namespace PrefKeys {

// Progress and economy.
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Levels = "Levels";
inline std::string Star(int level) { return "Star" + std::to_string(level); }
inline constexpr const char* NumberComplete = "numberComplete";
inline constexpr const char* Rates = "Rates";
inline constexpr const char* UseCoinNumberRevive = "UseCoinNumberRevive";

// Bikes.
inline std::string Bike(int index) { return "Bike" + std::to_string(index); }
inline constexpr const char* LastBike = "Bike";
inline constexpr const char* BikeModels = "BikeModels";
inline constexpr const char* VideoTryBike = "VideoTryBike";

// Daily reward and first launch.
inline constexpr const char* DailyClaimDay = "DailyClaimDay";
inline constexpr const char* LastClaim = "LastClaim";
inline constexpr const char* DailyNumber = "DailyNumber";
inline constexpr const char* StartFirstGame = "StartFirstGame";
inline constexpr const char* FirstLogin = "FirstLogin";
inline constexpr const char* FirstStart = "First_Start";
inline constexpr const char* SessionPlay = "session_play";

// Settings and services.
inline constexpr const char* WaterHD = "WaterHD";
inline constexpr const char* DebugModeIsOn = "DebugModeIsOn";
inline constexpr const char* ConsentIsOn = "consentIsOn";
inline constexpr const char* YearSelected = "yearSelected";
inline constexpr const char* IsShowBanner = "isShowBanner";
inline constexpr const char* IsShowInterstitial = "isShowInterstitial";
inline std::string TotalClick(const std::string& placement, const std::string& item) {
    return "totalClick_" + placement + "_" + item;
}
inline std::string TotalShowSuccess(const std::string& placement, const std::string& item) {
    return "totalShowSuccess_" + placement + "_" + item;
}
inline constexpr float TotalShowSuccessDefault = 0.001f;  // keeps a click rate finite
inline constexpr const char* ShowInterlv1Complete = "showInterlv1Complete";
inline constexpr const char* ShowInterlv1False = "showInterlv1False";

}  // namespace PrefKeys
