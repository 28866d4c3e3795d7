/*
 * Defines the shared next ride and its bike ownership test.
 */
#include "flow/Run.h"

#include "data/Progress.h"

namespace flow {

Run nextRun;

bool Run::OnTrialBike() const { return !data::Progress::BikeOwned(bike); }

}  // namespace flow
