#include "flow/RideOutcome.h"

namespace flow {

Ride ride;  // outlives every scene load

}  // namespace flow
