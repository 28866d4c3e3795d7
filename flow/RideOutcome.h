#pragma once
// How the ride stands, as one value: riding, finished, crashed, or crashed with the revive
// taken (the next session start is a revive); and the stars of the last completion. The
// session, the bike, the rider's trigger and the views on the result screens read it here.
//
// The flags older code knew the outcome by (BodyTrigger::finish, BikeController::crashed,
// GameManager::isFinished, GameManager::isRespawn) are faces of this one value: each reads
// whether the outcome is one it stood for, and writing it moves the outcome as setting that
// flag meant.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace flow {

enum class Outcome { Riding, Finished, Crashed, Revived };

struct Ride {
    Outcome outcome = Outcome::Riding;
    int stars = 3;  // of the last completion; the results set it before anything reads it
    // The session's complete screen while a session runs (null otherwise): the views shown
    // over it ask whether it is up.
    engine::Ref<engine::GameObject> resultsScreen;

    bool Ended() const { return outcome != Outcome::Riding; }
    // A menu start or a fresh level never revives.
    void DropRevive() {
        if (outcome == Outcome::Revived) outcome = Outcome::Riding;
    }
};

extern Ride ride;

// What each face stands for: Reads(outcome), and the outcome after writing `on`.
struct EndedMeaning {  // BodyTrigger::finish: the ride is over (a finish unless it ended already)
    static constexpr bool Reads(Outcome o) { return o != Outcome::Riding; }
    static constexpr Outcome Written(Outcome o, bool on) {
        if (on) return o == Outcome::Riding ? Outcome::Finished : o;
        return o == Outcome::Finished || o == Outcome::Crashed ? Outcome::Riding : o;
    }
};
struct FinishedMeaning {  // GameManager::isFinished: the finish was reached
    static constexpr bool Reads(Outcome o) { return o == Outcome::Finished; }
    static constexpr Outcome Written(Outcome o, bool on) {
        if (on) return Outcome::Finished;
        return o == Outcome::Finished ? Outcome::Riding : o;
    }
};
struct CrashedMeaning {  // BikeController::crashed: the bike is a wreck (a revive taken too)
    static constexpr bool Reads(Outcome o) { return o == Outcome::Crashed || o == Outcome::Revived; }
    static constexpr Outcome Written(Outcome o, bool on) {
        if (on) return o == Outcome::Revived ? o : Outcome::Crashed;
        return o == Outcome::Crashed ? Outcome::Riding : o;
    }
};
struct ReviveMeaning {  // GameManager::isRespawn: the next session start is a revive
    static constexpr bool Reads(Outcome o) { return o == Outcome::Revived; }
    static constexpr Outcome Written(Outcome o, bool on) {
        if (on) return Outcome::Revived;
        return o == Outcome::Revived ? Outcome::Riding : o;
    }
};

template <typename Meaning> class OutcomeFlag {
public:
    constexpr OutcomeFlag() = default;
    constexpr OutcomeFlag(const OutcomeFlag&) = default;
    operator bool() const { return Meaning::Reads(ride.outcome); }
    OutcomeFlag& operator=(bool on) {
        ride.outcome = Meaning::Written(ride.outcome, on);
        return *this;
    }
    OutcomeFlag& operator=(const OutcomeFlag& other) { return *this = static_cast<bool>(other); }
};

using EndedFlag = OutcomeFlag<EndedMeaning>;
using FinishedFlag = OutcomeFlag<FinishedMeaning>;
using CrashedFlag = OutcomeFlag<CrashedMeaning>;
using ReviveFlag = OutcomeFlag<ReviveMeaning>;

}  // namespace flow
