#pragma once
// Desktop keyboard bridge: presses the HUD's controls on the control record, which ramps them
// into the record with every other source's, and sets the tuning keys' axes and switches.
// Keys: Space throttle, Left Shift nitro, S brake, D and A lean, W jump, 2 full power,
// F and V weight forward and back, E and Q weight sideways, Z stability mode, R restart
// (with Right Shift: back to the start), C reverse.
// The HUD's keys (throttle, nitro, brake, the leans, jump) are the ride's while the HUD is up:
// a press while it is away (Space or Enter on a panel's button, any key after the end) is the
// panel's until the key is let go, and a key held from before a pause holds its control again
// when the ride goes on. Releases always reach the record, so nothing stays held.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class controlHub;
class GameManager;

class keyboardControls : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ctrlHub;  // "GameScenario"
    engine::Ref<controlHub> outsideControls;
    float speed = 0;

    // The keys of the HUD controls, by the names Input knows them by.
    static constexpr const char* kThrottleKey = "space";
    static constexpr const char* kNitroKey = "left shift";
    static constexpr const char* kBrakeKey = "s";
    static constexpr const char* kLeanBackKey = "d";     // LeanLeft: nose up
    static constexpr const char* kLeanForwardKey = "a";  // LeanRight: nose down
    static constexpr const char* kJumpKey = "w";

    void Start() override;
    void Update() override;

    template <typename F> static void Reflect(F& f) { f("speed", &keyboardControls::speed); }

private:
    static constexpr int kHeldKeys = 5;  // throttle, nitro, brake, lean forward, lean back
    void HudKeys(const GameManager& session, controlHub& record);
    // A held key of the ride: pressed while the HUD was up and not let go since.
    std::array<bool, kHeldKeys> ridden_{};
    bool hudWasUp_ = true;
    bool hudWasRiding_ = true;
};
