#pragma once
// The process set-up the tools' headless rides share: the project and the component types, a
// preference store in a temporary folder of its own (a ride never touches the player's
// progress), the engine's console quiet (its lines are kept for an error report), and engines
// with the game's headless systems.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace levels {

class HeadlessRides {
public:
    // `assets`: the assets folder (see app::FindAssets).
    explicit HeadlessRides(const std::string& assets);
    ~HeadlessRides();
    HeadlessRides(const HeadlessRides&) = delete;
    HeadlessRides& operator=(const HeadlessRides&) = delete;

    // False when the project record did not load (error() says why).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A new engine with the systems of a headless run of the game, in their order.
    std::unique_ptr<engine::Engine> NewEngine();

    // The engine's error lines since the last call, one per line ("" when none).
    std::string TakeErrors();

    // Empty when the game has the level and the bike, else the message: a level outside 1 to
    // maxLevel, a bike with no template, a level file that does not read as JSON (naming the
    // file and the place).
    static std::string CheckLevelAndBike(int level, int bike);

private:
    std::string error_;
    std::string dataDir_;
    engine::LogCapture log_;
};

}  // namespace levels
