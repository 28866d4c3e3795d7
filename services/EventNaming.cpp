#include "services/EventNaming.h"

namespace services {
namespace {

constexpr std::string_view kDotlessI = "\xC4\xB1";  // U+0131

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool AsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool AsciiWordChar(char c) {
    return AsciiUpper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (AsciiUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string EventName(std::string_view name) {
    // Cut after 32 code points: count the bytes that start one (continuation bytes are 10xxxxxx).
    std::size_t points = 0, end = 0;
    for (; end < name.size(); ++end) {
        if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80) {
            if (points == 32) break;
            ++points;
        }
    }
    std::string out = LowerAscii(name.substr(0, end));
    out = ReplaceAll(std::move(out), kDotlessI, "i");
    return ReplaceAll(std::move(out), ".", "_");
}

std::string SnakeValue(std::string_view text) {
    std::string out;
    if (text.find('_') != std::string_view::npos) {
        out = std::string(text);
    } else {
        out.reserve(text.size() + 4);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && AsciiUpper(text[i]) && AsciiWordChar(text[i - 1])) out += '_';
            out += text[i];
        }
        out = LowerAscii(out);
    }
    return ReplaceAll(std::move(out), kDotlessI, "i");
}

std::optional<sdk::Parameter> EventParameter(const std::string& key,
                                             const Base::EventValue& value) {
    if (key.empty() || std::holds_alternative<std::monostate>(value)) return std::nullopt;
    sdk::Parameter p;
    p.name = LowerAscii(key);
    if (const auto* i = std::get_if<std::int32_t>(&value))
        p.value = static_cast<std::int64_t>(*i);
    else if (const auto* l = std::get_if<std::int64_t>(&value))
        p.value = *l;
    else if (const auto* f = std::get_if<float>(&value))
        p.value = static_cast<double>(*f);
    else if (const auto* d = std::get_if<double>(&value))
        p.value = *d;
    else if (const auto* s = std::get_if<std::string>(&value))
        p.value = SnakeValue(*s);
    else if (const auto* b = std::get_if<bool>(&value))
        p.value = std::string(*b ? "True" : "False");
    else
        p.value = std::get<Base::EnumText>(value).name;
    return p;
}

}  // namespace services
