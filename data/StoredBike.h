#pragma once
// The bike indices kept in the preference store, read checked against the bikes there are:
// the chosen bike ("BikeModels") and the bike offered for a one-ride trial ("VideoTryBike").
// A damaged or hand-edited store may hold any number there; an index outside 0 .. count - 1
// would show no bike, hide the buy button and price a purchase below zero. Such a value reads
// as the key's default, and is logged the first time it is read.
namespace StoredBike {

inline constexpr int kSelectedDefault = 0;    // "BikeModels" while absent
inline constexpr int kTrialOfferDefault = 1;  // "VideoTryBike" while absent

// The chosen bike, 0 .. bikeCount - 1.
int Selected(int bikeCount);
// The bike last offered or tried by video, 0 .. bikeCount - 1.
int TrialOffer(int bikeCount);
// The integer under `key` when it is a bike index below bikeCount, otherwise `fallback`.
int Read(const char* key, int fallback, int bikeCount);

// Forgets which bad values were logged (a new process; for tests).
void ResetReports();

}  // namespace StoredBike
