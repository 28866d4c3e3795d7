/*
 * Reads a config value's text as an integer, boolean or double, and throws FormatError quoting the
 * text when it does not fit as a whole.
 */
#include "sdk/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "sdk/SdkErrors.h"

namespace sdk {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so a char goes through unsigned
    // char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result points into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::int64_t ConfigValue::LongValue() const {
    std::string_view t = text_;
    // from_chars accepts a minus but not a plus, so a leading plus is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects leftovers such as the "a" in "12a"; 9223372036854775808, one above the
    // maximum, fails through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw FormatError("[" + text_ + "] is not a 64-bit integer");
    return value;
}

bool ConfigValue::BooleanValue() const {
    const std::string t = Lower(text_);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    // Empty text is false here, while the number readers throw for it.
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no) return false;
    throw FormatError("[" + text_ + "] is not a boolean");
}

double ConfigValue::DoubleValue() const {
    std::string_view t = Trimmed(text_);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars leaves value unchanged when out of range, so "1e999" is read again by strtod,
    // from a copy because strtod needs a terminated string.
    const bool whole = end == t.data() + t.size();
    // Beyond a double's range reads as infinity (or 0), as the SDK's reading does.
    if (ec == std::errc::result_out_of_range && whole)
        return std::strtod(std::string(t).c_str(), nullptr);
    if (t.empty() || ec != std::errc() || !whole)
        throw FormatError("[" + text_ + "] is not a double");
    return value;
}

}  // namespace sdk
