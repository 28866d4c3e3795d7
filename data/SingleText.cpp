/*
 * Turns a float into its shortest accepted decimal text by producing rounded digits and a decimal
 * exponent, then laying them out in fixed or exponent notation. Special values are answered first,
 * a seven-digit attempt is parsed back to test it, and nine digits are used if the test fails.
 */
#include "data/SingleText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Base {

namespace {

// General format with `precision` significant digits, trailing zeros dropped.
std::string General(float value, int precision) {
    // Many digits first, then rounded half up at the precision, as the platform rounds.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.30e", static_cast<double>(value));
    std::string_view sci(buf);
    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    // The first dropped digit alone decides the rounding, so precision must stay below the 31
    // digits printed above.
    const bool up = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    if (up) {
        int k = precision - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            digits[static_cast<std::size_t>(k)]++;
        } else {
            // All kept digits were 9. 1e11f is held as 99999997952, so seven nines followed by a 7
            // become 1000000 and the exponent goes from 10 to 11, giving "1E+11".
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            exponent++;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());
    const int position = exponent + 1;  // digits before the decimal point
    // Fixed notation covers exponents from -4 to precision - 1, so 0.0001 stays fixed while
    // 0.00001 becomes "1E-05".
    if (position > precision || position < -3) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    } else if (position <= 0) {
        // For 0.05 the exponent is -2 and position is -1, so one zero goes between "0." and the
        // digit 5.
        out += "0.";
        out.append(static_cast<std::size_t>(-position), '0');
        out += digits;
    } else if (position >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(position - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(position));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(position));
    }
    return out;
}

}  // namespace

std::string SingleText(float value) {
    // NaN and infinity must leave here, because General expects printed digits and an exponent.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // Seven digits when they read back to the same value, else nine (which always do).
    std::string seven = General(value, 7);
    // 16777216 fails this test: seven digits give 1.677722E+07, which reads back as 16777220, so
    // nine digits are used.
    if (std::strtof(seven.c_str(), nullptr) == value) return seven;
    return General(value, 9);
}

}  // namespace Base
