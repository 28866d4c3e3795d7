#pragma once
// A text field of a saved record: the save file tells a null text from an empty one, and a
// round trip keeps that difference. Reads as a plain string (empty when null).
#include <string>
#include <string_view>
#include <utility>

namespace Base {

class NullableString {
public:
    NullableString() = default;  // null
    NullableString(std::string text) : text_(std::move(text)), null_(false) {}
    NullableString(const char* text) : text_(text), null_(false) {}
    NullableString(std::string_view text) : text_(text), null_(false) {}

    static NullableString Null() { return {}; }

    bool isNull() const { return null_; }
    bool empty() const { return text_.empty(); }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }

    void Assign(std::string_view text) {
        text_.assign(text.data(), text.size());
        null_ = false;
    }
    void SetNull() {
        text_.clear();
        null_ = true;
    }

    bool operator==(const NullableString& o) const = default;
    bool operator==(std::string_view text) const { return !null_ && text_ == text; }
    bool operator==(const std::string& text) const { return !null_ && text_ == text; }
    bool operator==(const char* text) const { return !null_ && text_ == text; }

private:
    std::string text_;
    bool null_ = true;
};

}  // namespace Base
