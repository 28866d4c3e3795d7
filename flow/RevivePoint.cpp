#include "flow/RevivePoint.h"

namespace flow {

RevivePoint revivePoint;  // outlives every scene load

}  // namespace flow
