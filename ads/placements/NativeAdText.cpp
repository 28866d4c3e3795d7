/*
 * Decodes text to code points, works on that array and encodes the result, so counting, cutting
 * and case changes deal in characters rather than bytes. Upper maps one code point to exactly one,
 * so Capitals keeps the character count.
 */
#include "ads/placements/NativeAdText.h"

#include <cstdint>
#include <vector>

#include "engine/ui/Font.h"

namespace Base::Ads::native_text {
namespace {

// The size of c decides between one and four bytes: the lead byte holds the top bits and each
// following byte six more. For U+00E9, 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29,
// giving 0xA9.
void Append(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(const std::vector<std::uint32_t>& chars, std::size_t count) {
    std::string out;
    // A lower bound, exact for ASCII; the string grows when characters take more bytes.
    out.reserve(count);
    for (std::size_t i = 0; i < count && i < chars.size(); ++i) Append(out, chars[i]);
    return out;
}

std::uint32_t Upper(std::uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters. 0xFF is left out because its
    // capital is not 0x20 below.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;                // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, with the run 0x139..0x148 and
        // 0x179..0x17E shifted by one.
        const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x101 is odd and becomes 0x100; 0x13A lies in a shifted run, so there the even one is
        // lower and becomes 0x139.
        const bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    // 0x3C2, the final sigma, has no capital 0x20 below it, so it stays as it is.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

std::string Clean(std::string_view text) {
    const auto chars = engine::DecodeUtf8(text);
    return Encode(chars, chars.size());
}

std::size_t Length(std::string_view text) { return engine::DecodeUtf8(text).size(); }

std::string Cut(std::string_view text, int limit) {
    const auto chars = engine::DecodeUtf8(text);
    const std::size_t n = limit < 0 ? 0 : static_cast<std::size_t>(limit);
    if (chars.size() <= n) return Encode(chars, chars.size());
    // The dots come on top of the limit: five characters cut at 3 give six.
    return Encode(chars, n) + "...";
}

std::string Capitals(std::string_view text) {
    auto chars = engine::DecodeUtf8(text);
    for (auto& c : chars) c = Upper(c);
    return Encode(chars, chars.size());
}

}  // namespace Base::Ads::native_text
