#pragma once
// The placement and item names the game gives the ads manager with its show requests. They
// reach analytics and the pacing records letter for letter, so they are written here once. A
// request about a ride names the ride's level as its item ("level_" + N); views whose own
// object name is the placement pass that name instead of one of these.
#include <string>

namespace ads {

namespace placement {
// Interstitials.
inline constexpr const char* kStartGame = "StartGame";    // the menu's Let's Go
inline constexpr const char* kStartLevel = "StartLevel";  // a level picked in the list
inline constexpr const char* kWinLevel = "WinLevel";      // the finish, when configured
inline constexpr const char* kLostLevel = "LostLevel";    // the failed screen without a revive
inline constexpr const char* kRetry = "Retry";
inline constexpr const char* kHome = "HomeMenu";
inline constexpr const char* kNextLevel = "NextInter";
// Rewarded videos.
inline constexpr const char* kRevive = "Reward";
inline constexpr const char* kDoubleCoins = "X2Coin";
inline constexpr const char* kHomeVideo = "HomeVideo";           // coins from the menu
inline constexpr const char* kTryBike = "TryBike";               // the garage's one-ride trial
inline constexpr const char* kTryOfferedBike = "VideoTryBike";   // the complete screen's offer
}  // namespace placement

namespace item {
inline constexpr const char* kDefault = "default";
// "level_" + N.
std::string Level(int level);
// The level of the run flow starts next (the running ride's, during a ride).
std::string RideLevel();
// "dayly_" + N, the daily reward's day (spelt as analytics has it).
std::string DailyDay(int day);
// The bike a trial is for, as its index.
std::string Bike(int bike);
}  // namespace item

}  // namespace ads
