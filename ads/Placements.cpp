/*
 * Builds item names from numbers without range checks: day 3 gives "dayly_3" and bike 0 gives "0".
 */
#include "ads/Placements.h"

#include "flow/Run.h"

namespace ads::item {

std::string Level(int level) { return "level_" + std::to_string(level); }
std::string RideLevel() { return Level(flow::nextRun.level); }
std::string DailyDay(int day) { return "dayly_" + std::to_string(day); }
std::string Bike(int bike) { return std::to_string(bike); }

}  // namespace ads::item
