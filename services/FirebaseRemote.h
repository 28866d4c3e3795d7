#pragma once
// Remote configuration of the game's tunable values, in two steps the start-up waits for:
// Init registers the configuration record's current values as the remote defaults and starts
// the service; Get fetches, activates and binds the remote values into the record. Each step
// is bounded by 2.5 s, and on any failure the record keeps its values.
#include "data/GameConfig.h"
#include "engine/core/Routine.h"
#include "services/FirebaseManager.h"

namespace Base {

class FirebaseRemote {
public:
    static constexpr float kTimeOut = 2.5f;  // (s) of unscaled frame time, each step
    static constexpr int kCacheExpirationHours = 12;

    // The live configuration record (null before the data manager loaded).
    static ::GameConfig* gameConfig();
    static engine::Routine Init();
    static engine::Routine Get();

    // The 29 defaults from the record's current values, each with its own type.
    static RemoteDefaults Defaults(::GameConfig& config);
    // The fetch's callback: on Success, every key in the binding order with the record's value
    // as fallback, then the save; the service's status is logged either way.
    static void Bind(FirebaseStatus status);
};

}  // namespace Base
