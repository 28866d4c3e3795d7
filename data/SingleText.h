#pragma once
// The text form of a 32-bit float that the platform's own formatting gives: seven
// significant digits when they read back to the same value, else nine; fixed notation unless
// the decimal exponent is large or small ("25.5", "0.05", "1E-07", "-2.189986E+07").
#include <string>

namespace Base {

std::string SingleText(float value);

}  // namespace Base
