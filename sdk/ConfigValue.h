#pragma once
// One Remote Config value as the SDK hands it out: its text and where it came from, read as
// text, 64-bit integer, boolean, double or bytes. The typed readers throw FormatError for a
// text of another type, as the SDK does.
#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    // Digits with an optional sign, nothing else.
    std::int64_t LongValue() const;
    // "1", "true", "t", "yes", "y", "on" and "0", "false", "f", "no", "n", "off", "" (any case).
    bool BooleanValue() const;
    // A decimal number with optional exponent (blanks around it allowed; "NaN" and "Infinity"
    // too, as the SDK reads them).
    double DoubleValue() const;
    std::vector<std::uint8_t> ByteArrayValue() const { return {text_.begin(), text_.end()}; }
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace sdk
